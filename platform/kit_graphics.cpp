// Images, draw state, the draws, the back buffer and its flip, and the
// screenshots of the host.
#include <SDL.h>
#include <SDL_image.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit_internal.h"

using kit::S;

namespace kit {

namespace {

bool CreateScreenSurface(SDL_Surface** surface) {
    if (*surface) SDL_FreeSurface(*surface);
    *surface = SDL_CreateRGBSurfaceWithFormat(0, SCREEN_W, SCREEN_H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!*surface) return false;
    SDL_FillRect(*surface, nullptr, 0xFF000000u);
    return true;
}

#if defined(__SANITIZE_ADDRESS__)
// The leak check of a sanitizer build runs as the process ends, after SDL
// has unloaded the GL driver, whose data alone held two blocks Mesa's driver
// keeps to the end: kept loaded, its data still holds them when the check
// looks. Opened again once the loader has listed it, as the list is walked
// under the loader's lock.
void KeepGlDriverLoaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            if (std::string_view(info->dlpi_name).ends_with("_dri.so")) {
                static_cast<std::vector<std::string>*>(found)->emplace_back(info->dlpi_name);
            }
            return 0;
        },
        &drivers);
    for (const std::string& driver : drivers) dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

// The window and its renderer: a GPU one where there is one, else SDL's
// software renderer, and then the kit draws pictures itself.
bool OpenWindow() {
    State& s = S();
    // Full screen starts as a borderless window over the whole display, as
    // well as asking for full screen: with no window manager to honour the
    // request, a window made at 640 × 480 would stay that size while SDL
    // took it for the display's.
    SDL_Rect place = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, SCREEN_W, SCREEN_H};
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (!s.windowed) {
        flags = SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
        if (SDL_GetDisplayBounds(0, &place) != 0) return false;
    }
    s.window = SDL_CreateWindow(s.title.c_str(), place.x, place.y, place.w, place.h, flags);
    if (!s.window) return false;
    // A GL driver that draws on the processor (Mesa's llvmpipe) starts a
    // thread a core, and waits for ever on any the system refuses. Where the
    // user may not start that many and one for the sound (a limit on their
    // processes), the window takes SDL's software renderer and shows its
    // pixels without GL as well (SDL would hand them to a GL renderer):
    // neither starts a thread, and the kit draws itself.
    if (!ThreadsGranted(SDL_GetCPUCount() + 1)) {
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    }
    // No vertical sync: the game paces its frames itself (Sleep), and vsync
    // on top of that would fight it on displays not at 60 Hz.
    s.presenter = SDL_CreateRenderer(s.window, -1,
                                     SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!s.presenter) s.presenter = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    SDL_RendererInfo info;
    if (!s.presenter || SDL_GetRendererInfo(s.presenter, &info) != 0) return false;
#if defined(__SANITIZE_ADDRESS__)
    KeepGlDriverLoaded();
#endif
    // SDL_RENDER_DRIVER may have named the software renderer even so.
    s.kitDraws = (info.flags & SDL_RENDERER_ACCELERATED) == 0;
    if (!s.windowed) SDL_ShowCursor(SDL_DISABLE);
    if (s.captured) {
        SDL_FreeSurface(s.captured);
        s.captured = nullptr;
    }
    return true;
}

// The back buffer as the window shows it, scaled to fit the window,
// letterboxed, at every flip (PresentBackBuffer): the GPU renderer draws
// into it; where the kit draws, it is a copy of backBuffer made at the flip.
// SDL_RenderSetLogicalSize is not used: a resize (or the switch to full
// screen) arriving while the back buffer is the render target would give
// the target the window's scale and offsets.
bool CreateWindowBackBuffer() {
    State& s = S();
    s.back = SDL_CreateTexture(s.presenter, SDL_PIXELFORMAT_ARGB8888,
                               s.kitDraws ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET,
                               SCREEN_W, SCREEN_H);
    if (!s.back) return false;
    SDL_SetTextureBlendMode(s.back, SDL_BLENDMODE_NONE);
    // Scaled up to the window, it is smoother with linear filtering.
    SDL_SetTextureScaleMode(s.back, SDL_ScaleModeLinear);
    if (s.kitDraws) return true;
    s.renderer = s.presenter;
    if (SDL_SetRenderTarget(s.renderer, s.back) != 0) return false;
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    return true;
}

}  // namespace

bool GraphicsStart() {
    State& s = S();
    const bool window = s.options.kind == HostKind::WINDOW;
    s.rasterise = window || !s.options.recordOnly;
    s.draw = kit::DrawState{};
    if (window) {
        if (!OpenWindow()) return false;
    } else {
        if (!CreateScreenSurface(&s.screen)) return false;
        s.kitDraws = s.rasterise;
    }
    // The kit draws pictures into the back buffer itself; the renderer over
    // it draws text and boxes.
    if (s.kitDraws) {
        if (!CreateScreenSurface(&s.backBuffer)) return false;
        s.renderer = SDL_CreateSoftwareRenderer(s.backBuffer);
        if (!s.renderer) return false;
    }
    return !window || CreateWindowBackBuffer();
}

void GraphicsStop() {
    State& s = S();
    for (Texture& t : s.textures) {
        if (t.tex) SDL_DestroyTexture(t.tex);
        if (t.opaque) SDL_DestroyTexture(t.opaque);
        kit::ReleasePictureBytes(t.heldBytes);
    }
    s.textures.clear();
    s.images.clear();
    s.textureByPath.clear();
    if (s.back) SDL_DestroyTexture(s.back);
    s.back = nullptr;
    if (s.presenter && s.presenter != s.renderer) SDL_DestroyRenderer(s.presenter);
    s.presenter = nullptr;
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    s.renderer = nullptr;
    if (s.backBuffer) SDL_FreeSurface(s.backBuffer);
    s.backBuffer = nullptr;
    if (s.window) SDL_DestroyWindow(s.window);
    s.window = nullptr;
    s.kitDraws = false;
    // The screen surfaces (offscreen screen, window capture) stay: they hold
    // the last flipped picture for screenshots after the kit has ended.
}

void TargetBackBuffer() {
    State& s = S();
    if (s.kitDraws || !s.back) return;
    SDL_SetRenderTarget(s.renderer, nullptr);
    SDL_SetRenderTarget(s.renderer, s.back);
}

bool OffScreenRect(float x, float y, float w, float h) {
    return x >= static_cast<float>(SCREEN_W) || y >= static_cast<float>(SCREEN_H) ||
           x + w <= 0.0f || y + h <= 0.0f;
}

bool PrepareTexture(SDL_Texture* tex, int* scaleModeSlot, bool useAlpha,
                    int colourR, int colourG, int colourB) {
    State& s = S();
    SDL_BlendMode blend;
    int alpha = 255;
    switch (s.draw.blendMode) {
    case DX_BLENDMODE_ALPHA:
        if (s.draw.blendStrength <= 0) return false;
        blend = SDL_BLENDMODE_BLEND;
        alpha = s.draw.blendStrength;
        break;
    case DX_BLENDMODE_ADD:
        if (s.draw.blendStrength <= 0) return false;
        blend = SDL_BLENDMODE_ADD;
        alpha = s.draw.blendStrength;
        break;
    default:
        blend = useAlpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        break;
    }
    SDL_SetTextureBlendMode(tex, blend);
    SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(alpha));
    SDL_SetTextureColorMod(tex, static_cast<Uint8>(colourR * s.draw.brightR / 255),
                           static_cast<Uint8>(colourG * s.draw.brightG / 255),
                           static_cast<Uint8>(colourB * s.draw.brightB / 255));
    if (scaleModeSlot) {
        int want =
            s.draw.drawMode == DX_DRAWMODE_BILINEAR ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
        if (*scaleModeSlot != want) {
            // The scale mode is read when the queued draws run: flush the
            // draws made with the old mode first.
            SDL_RenderFlush(s.renderer);
            SDL_SetTextureScaleMode(tex, static_cast<SDL_ScaleMode>(want));
            *scaleModeSlot = want;
        }
    }
    return true;
}

}  // namespace kit

namespace {

using kit::Image;
using kit::State;
using kit::Texture;

Image* ImageFor(int handle) {
    State& s = S();
    // Handles count from 1; 0 and below wrap past any count.
    const size_t slot = static_cast<size_t>(static_cast<unsigned>(handle) - 1u);
    if (slot >= s.images.size()) return nullptr;
    Image* img = &s.images[slot];
    return img->live ? img : nullptr;
}

// ---- picture files --------------------------------------------------------

Uint32* Row(SDL_Surface* surface, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                     static_cast<ptrdiff_t>(y) * surface->pitch);
}

// A draw with transparent = 0 needs an opaque copy only of a picture with
// some alpha below 255.
bool AnyAlpha(SDL_Surface* argb) {
    bool found = false;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h && !found; ++y) {
        const Uint32* row = Row(argb, y);
        for (int x = 0; x < argb->w && !found; ++x) found = (row[x] >> 24u) != 0xFFu;
    }
    SDL_UnlockSurface(argb);
    return found;
}

// Every failed picture load is named in the offscreen hosts' log. Kept from
// throwing: it also names the loads that ran out of memory.
void LogFailedLoad(const char* path) {
    try {
        S().log.failedLoads.emplace_back(path);
    } catch (const std::bad_alloc&) {
    }
}

// A picture road that runs out of memory fails as a failed load does, and
// the game goes on without that picture.
template <typename Road>
int UnlessOutOfMemory(const char* path, Road road) {
    try {
        return road();
    } catch (const std::bad_alloc&) {
        if (path) LogFailedLoad(path);
        return -1;
    }
}

// A freed texture slot is taken again first. -1, with the texture's
// bytes given back, when the table cannot grow.
int StoreTexture(Texture t) {
    State& s = S();
    t.live = true;
    for (size_t i = 0; i < s.textures.size(); ++i) {
        if (!s.textures[i].live) {
            s.textures[i] = std::move(t);
            return static_cast<int>(i);
        }
    }
    try {
        s.textures.push_back(std::move(t));
    } catch (const std::bad_alloc&) {
        if (t.tex) SDL_DestroyTexture(t.tex);
        kit::ReleasePictureBytes(t.heldBytes);
        return -1;
    }
    return static_cast<int>(s.textures.size()) - 1;
}

// The kit's copy of a decoded picture, which takes the picture: the picture
// itself where the kit draws, a renderer texture in a window on a GPU, its
// size alone in the record-only host.
bool CopyPicture(SDL_Surface* argb, Texture* t) {
    State& s = S();
    t->w = argb->w;
    t->h = argb->h;
    t->hasAlpha = s.rasterise && AnyAlpha(argb);
    if (s.kitDraws) {
        t->pixels.reset(argb);
        return true;
    }
    if (s.rasterise) t->tex = SDL_CreateTextureFromSurface(s.renderer, argb);
    SDL_FreeSurface(argb);
    return !s.rasterise || t->tex != nullptr;
}

// The texture takes over the decoded picture's bytes in the pictures' total.
// While a copy and the picture are both there, the copy's bytes are held
// too, in every host alike (where the kit draws, the picture is its own
// copy), so that every host refuses the same pictures. False, with the
// bytes given back, when no copy was made.
bool KeepPicture(SDL_Surface* argb, Texture* t) {
    const size_t bytes = kit::PictureBytes(argb->w, argb->h);
    const bool copying = kit::HoldPictureBytes(bytes);
    const bool kept = copying && CopyPicture(argb, t);
    if (copying) {
        kit::ReleasePictureBytes(bytes);
    } else {
        SDL_FreeSurface(argb);
    }
    if (!kept) {
        kit::ReleasePictureBytes(bytes);
        return false;
    }
    t->heldBytes = bytes;
    return true;
}

// Loads a picture file into the texture table, once per path. The
// record-only host decodes it too, to agree with the drawing host on what
// loaded, but keeps only its size (a texture without pixels). Returns the
// texture index through texture; false on failure, with the path logged.
bool LoadPicture(const char* path, int* texture, int* w, int* h) {
    State& s = S();
    *texture = -1;
    *w = *h = 0;
    auto found = s.textureByPath.find(path);
    if (found != s.textureByPath.end()) {
        const Texture& t = s.textures[static_cast<size_t>(found->second)];
        *texture = found->second;
        *w = t.w;
        *h = t.h;
        return true;
    }
    SDL_Surface* argb = kit::TakePicture(path);
    Texture t;
    if (!argb || !KeepPicture(argb, &t)) {
        LogFailedLoad(path);
        return false;
    }
    *w = t.w;
    *h = t.h;
    *texture = StoreTexture(std::move(t));
    if (*texture < 0) {
        LogFailedLoad(path);
        return false;
    }
    s.textureByPath.emplace(path, *texture);
    return true;
}

// A deleted image's slot is taken again first, so that a game making and
// deleting an image per pause keeps its tables flat.
int AddImage(int texture, int x, int y, int w, int h) {
    State& s = S();
    Image img;
    img.texture = texture;
    img.x = x;
    img.y = y;
    img.w = w;
    img.h = h;
    for (size_t i = 0; i < s.images.size(); ++i) {
        if (!s.images[i].live) {
            s.images[i] = img;
            return static_cast<int>(i) + 1;
        }
    }
    s.images.push_back(img);
    return static_cast<int>(s.images.size());
}

bool TextureInUse(int texture) {
    for (const Image& img : S().images) {
        if (img.live && img.texture == texture) return true;
    }
    return false;
}

void FreeTexture(int texture) {
    State& s = S();
    Texture& t = s.textures[static_cast<size_t>(texture)];
    if (t.tex) SDL_DestroyTexture(t.tex);
    if (t.opaque) SDL_DestroyTexture(t.opaque);
    kit::ReleasePictureBytes(t.heldBytes);
    t = Texture{};
    std::erase_if(s.textureByPath, [texture](const auto& entry) { return entry.second == texture; });
}

// The texture to draw an image with: for transparent = 0 a picture with
// alpha is drawn from an opaque copy (made once, from its file).
SDL_Texture* TextureForDraw(const Image& img, int transparent, int** scaleSlot, bool* useAlpha) {
    State& s = S();
    Texture& t = s.textures[static_cast<size_t>(img.texture)];
    if (transparent || !t.hasAlpha) {
        *scaleSlot = &t.scaleMode;
        *useAlpha = t.hasAlpha;
        return t.tex;
    }
    if (!t.opaque) {
        std::string path;
        for (const auto& [p, index] : s.textureByPath) {
            if (index == img.texture) path = p;
        }
        SDL_Surface* argb = path.empty() ? nullptr : kit::DecodePicture(path.c_str());
        if (!argb) return nullptr;
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            Uint32* row = Row(argb, y);
            for (int x = 0; x < argb->w; ++x) row[x] |= 0xFF000000u;
        }
        SDL_UnlockSurface(argb);
        t.opaque = SDL_CreateTextureFromSurface(s.renderer, argb);
        kit::FreePicture(argb);
        if (!t.opaque) return nullptr;
    }
    *scaleSlot = &t.opaqueScaleMode;
    *useAlpha = false;
    return t.opaque;
}

// Draws the source rectangle src of an image (in the image's own
// coordinates) onto dst, rotated clockwise by angle radians about dst's
// centre and mirrored when flip.
int DrawImage(const Image& img, const SDL_Rect& src, const SDL_FRect& dst, double angle,
              bool flip, int transparent) {
    State& s = S();
    if (!s.rasterise || img.texture < 0) return 0;
    if (dst.w <= 0.0f || dst.h <= 0.0f) return 0;
    if (angle == 0.0) {
        if (kit::OffScreenRect(dst.x, dst.y, dst.w, dst.h)) return 0;
    } else {
        float r = 0.5f * std::sqrt(dst.w * dst.w + dst.h * dst.h);
        float cx = dst.x + 0.5f * dst.w, cy = dst.y + 0.5f * dst.h;
        if (kit::OffScreenRect(cx - r, cy - r, 2.0f * r, 2.0f * r)) return 0;
    }
    SDL_Rect source = {img.x + src.x, img.y + src.y, src.w, src.h};
    if (s.kitDraws) {
        const Texture& t = s.textures[static_cast<size_t>(img.texture)];
        if (kit::BlitStrengthDraws())
            kit::BlitPicture(t, source, dst, angle, flip, transparent && t.hasAlpha);
        return 0;
    }
    int* slot = nullptr;
    bool useAlpha = false;
    SDL_Texture* tex = TextureForDraw(img, transparent, &slot, &useAlpha);
    if (!tex) return -1;
    if (!kit::PrepareTexture(tex, slot, useAlpha)) return 0;
    if (angle == 0.0 && !flip) return SDL_RenderCopyF(s.renderer, tex, &source, &dst);
    return SDL_RenderCopyExF(s.renderer, tex, &source, &dst, angle * (180.0 / M_PI), nullptr,
                             flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

int DrawWhole(int image, float x, float y, int transparent) {
    Image* img = ImageFor(image);
    if (!img) return -1;
    SDL_Rect src = {0, 0, img->w, img->h};
    SDL_FRect dst = {x, y, static_cast<float>(img->w), static_cast<float>(img->h)};
    return DrawImage(*img, src, dst, 0.0, false, transparent) == 0 ? 0 : -1;
}

int DrawRota(double x, double y, double scale, double angle, int image, int transparent,
             int turn) {
    Image* img = ImageFor(image);
    if (!img) return -1;
    if (!S().rasterise) return 0;   // the effects' hundreds a frame end at the log
    if (!(scale > 0.0)) return 0;
    double w = img->w * scale, h = img->h * scale;
    SDL_Rect src = {0, 0, img->w, img->h};
    SDL_FRect dst = {static_cast<float>(x - w / 2.0), static_cast<float>(y - h / 2.0),
                     static_cast<float>(w), static_cast<float>(h)};
    return DrawImage(*img, src, dst, angle, turn != 0, transparent) == 0 ? 0 : -1;
}

uint8_t Channel(unsigned int colour, int shift) {
    return static_cast<uint8_t>((colour >> static_cast<unsigned>(shift)) & 0xFFu);
}

}  // namespace

// ---- images -----------------------------------------------------------------

namespace {

int LoadWhole(const char* path) {
    if (kit::NotePictureLoad(path)) return -1;
    int texture, w, h;
    if (!LoadPicture(path, &texture, &w, &h)) return -1;
    return AddImage(texture, 0, 0, w, h);
}

int LoadSheet(const char* path, int count, int countX, int countY, int width, int height,
              int* handles) {
    if (kit::NotePictureLoad(path)) return -1;
    if (countX <= 0 || countY <= 0 || width <= 0 || height <= 0 ||
        static_cast<long long>(countX) * countY < count) {
        LogFailedLoad(path);
        return -1;
    }
    int texture, w, h;
    if (!LoadPicture(path, &texture, &w, &h)) return -1;
    if (static_cast<long long>(countX) * width > w ||
        static_cast<long long>(countY) * height > h) {
        LogFailedLoad(path);
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        handles[i] = AddImage(texture, (i % countX) * width, (i / countX) * height, width, height);
    }
    return 0;
}

// A canvas starts black. A window's texture is filled a row at a time, so
// that even the largest canvas costs no second copy.
bool FillCanvas(Texture* t) {
    State& s = S();
    if (s.kitDraws) {
        t->pixels.reset(SDL_CreateRGBSurfaceWithFormat(0, t->w, t->h, 32, SDL_PIXELFORMAT_ARGB8888));
        return t->pixels && SDL_FillRect(t->pixels.get(), nullptr, 0xFF000000u) == 0;
    }
    const std::vector<Uint32> black(static_cast<size_t>(t->w), 0xFF000000u);
    t->tex = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                               t->w, t->h);
    if (!t->tex) return false;
    for (int y = 0; y < t->h; ++y) {
        const SDL_Rect row = {0, y, t->w, 1};
        SDL_UpdateTexture(t->tex, &row, black.data(), t->w * 4);
    }
    return true;
}

// A canvas holds its bytes in the pictures' total as a decoded picture
// does, in every host: the record-only host keeps its size alone.
int MakeCanvas(int width, int height) {
    Texture t;
    t.w = width;
    t.h = height;
    t.heldBytes = kit::PictureBytes(width, height);
    if (!kit::HoldPictureBytes(t.heldBytes)) return -1;
    bool made = !S().rasterise;
    try {
        made = made || FillCanvas(&t);
    } catch (const std::bad_alloc&) {
    }
    if (!made) {
        kit::ReleasePictureBytes(t.heldBytes);
        return -1;
    }
    const int texture = StoreTexture(std::move(t));
    return texture < 0 ? -1 : AddImage(texture, 0, 0, width, height);
}

}  // namespace

int LoadGraph(const char* path, int /*notUse3D*/) {
    if (!kit::Running() || !path) return -1;
    return UnlessOutOfMemory(path, [path] { return LoadWhole(path); });
}

int LoadDivGraph(const char* path, int count, int countX, int countY, int width, int height,
                 int* handles) {
    if (!handles || count <= 0) return -1;
    std::fill_n(handles, count, -1);
    if (!kit::Running() || !path) return -1;
    const int loaded = UnlessOutOfMemory(path, [&] {
        return LoadSheet(path, count, countX, countY, width, height, handles);
    });
    if (loaded != 0) std::fill_n(handles, count, -1);
    return loaded;
}

int MakeGraph(int width, int height) {
    if (!kit::Running() || !kit::PictureFits(width, height)) return -1;
    return UnlessOutOfMemory(nullptr, [=] { return MakeCanvas(width, height); });
}

// The pixels go with the last handle that shows them: frames cut from one
// sheet keep it until every one of them is deleted.
int DeleteGraph(int image) {
    if (!kit::Running()) return -1;
    Image* img = ImageFor(image);
    if (!img) return -1;
    img->live = false;
    if (img->texture >= 0 && !TextureInUse(img->texture)) FreeTexture(img->texture);
    return 0;
}

namespace {

int CopyScreen(int x1, int y1, int x2, int y2, int image) {
    State& s = S();
    Image* img = ImageFor(image);
    if (!img) return -1;
    if (!s.rasterise || img->texture < 0) return 0;
    const int cx1 = kit::Clamp(x1, 0, kit::SCREEN_W), cy1 = kit::Clamp(y1, 0, kit::SCREEN_H);
    const int cx2 = kit::Clamp(x2, 0, kit::SCREEN_W), cy2 = kit::Clamp(y2, 0, kit::SCREEN_H);
    // The copy lands as far into the picture as the screen's edge lies from
    // the corner asked for, which may be more than an int holds: measured in
    // 64 bits, and narrowed once the copy is known to fall in the picture.
    const int64_t intoX = int64_t{cx1} - x1, intoY = int64_t{cy1} - y1;
    const int64_t wide = std::min(int64_t{cx2 - cx1}, img->w - intoX);
    const int64_t high = std::min(int64_t{cy2 - cy1}, img->h - intoY);
    if (wide <= 0 || high <= 0) return -1;
    const int dx = static_cast<int>(intoX), dy = static_cast<int>(intoY);
    const int w = static_cast<int>(wide), h = static_cast<int>(high);
    Texture& t = s.textures[static_cast<size_t>(img->texture)];
    if (s.kitDraws) {
        SDL_RenderFlush(s.renderer);
        for (int row = 0; row < h; ++row) {
            const Uint32* from = Row(s.backBuffer, cy1 + row) + cx1;
            Uint32* to = t.Pixels() + static_cast<size_t>(img->y + dy + row) * t.w + img->x + dx;
            for (int x = 0; x < w; ++x) to[x] = from[x] | 0xFF000000u;   // a screen has no alpha
        }
        return 0;
    }
    std::vector<Uint32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_Rect from = {cx1, cy1, w, h};
    if (SDL_RenderReadPixels(s.renderer, &from, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0)
        return -1;
    for (Uint32& p : pixels) p |= 0xFF000000u;   // a screen has no alpha
    SDL_Rect to = {img->x + dx, img->y + dy, w, h};
    if (SDL_UpdateTexture(t.tex, &to, pixels.data(), w * 4) != 0) return -1;
    if (t.opaque) {
        SDL_DestroyTexture(t.opaque);
        t.opaque = nullptr;
        t.opaqueScaleMode = -1;
    }
    return 0;
}

}  // namespace

int GetDrawScreenGraph(int x1, int y1, int x2, int y2, int image) {
    if (!kit::Running()) return -1;
    return UnlessOutOfMemory(nullptr, [=] { return CopyScreen(x1, y1, x2, y2, image); });
}

int GetGraphSize(int image, int* width, int* height) {
    Image* img = kit::Running() ? ImageFor(image) : nullptr;
    if (width) *width = img ? img->w : 0;
    if (height) *height = img ? img->h : 0;
    return img ? 0 : -1;
}

// ---- draw state -------------------------------------------------------------

int SetDrawBlendMode(int mode, int strength) {
    if (mode < DX_BLENDMODE_NOBLEND || mode > DX_BLENDMODE_ADD) return -1;
    State& s = S();
    s.draw.blendMode = static_cast<uint8_t>(mode);
    s.draw.blendStrength = static_cast<uint8_t>(kit::Clamp(strength, 0, 255));
    return 0;
}

int SetDrawBright(int red, int green, int blue) {
    State& s = S();
    s.draw.brightR = static_cast<uint8_t>(kit::Clamp(red, 0, 255));
    s.draw.brightG = static_cast<uint8_t>(kit::Clamp(green, 0, 255));
    s.draw.brightB = static_cast<uint8_t>(kit::Clamp(blue, 0, 255));
    return 0;
}

int SetDrawMode(int mode) {
    if (mode != DX_DRAWMODE_NEAREST && mode != DX_DRAWMODE_BILINEAR) return -1;
    S().draw.drawMode = static_cast<uint8_t>(mode);
    return 0;
}

unsigned int GetColor(int red, int green, int blue) {
    return (static_cast<unsigned int>(kit::Clamp(red, 0, 255)) << 16u) |
           (static_cast<unsigned int>(kit::Clamp(green, 0, 255)) << 8u) |
           static_cast<unsigned int>(kit::Clamp(blue, 0, 255));
}

// ---- draws --------------------------------------------------------------------

namespace {

// DrawGraph when the kit is not running or the log is full.
[[gnu::noinline]] int DrawGraphAfterGrowing(int x, int y, int image, int transparent) {
    if (!kit::Running()) return -1;
    kit::GrowDrawLog();
    return DrawGraph(x, y, image, transparent);
}

}  // namespace

// The tiles draw 4,608 times a frame, most of them off screen, so the common
// path makes no call that must come back: it logs the draw, then either
// hands over to the rasteriser or, record-only, just answers.
int DrawGraph(int x, int y, int image, int transparent) {
    if (!kit::Running() || !kit::LogDrawFits()) [[unlikely]] {
        return DrawGraphAfterGrowing(x, y, image, transparent);
    }
    kit::LogDraw(KitOp::DRAW_GRAPH, image, x, y, transparent);
    if (S().rasterise) {
        return DrawWhole(image, static_cast<float>(x), static_cast<float>(y), transparent);
    }
    return ImageFor(image) ? 0 : -1;
}

int DrawGraphF(float x, float y, int image, int transparent) {
    if (!kit::Running()) return -1;
    kit::LogDraw(KitOp::DRAW_GRAPH_F, image, {x, y, double(transparent)});
    return DrawWhole(image, x, y, transparent);
}

int DrawRotaGraph(int x, int y, double scale, double angle, int image, int transparent,
                  int turn) {
    if (!kit::Running()) return -1;
    kit::LogDraw(KitOp::DRAW_ROTA_GRAPH, image,
                 {double(x), double(y), scale, angle, double(transparent), double(turn)});
    return DrawRota(x, y, scale, angle, image, transparent, turn);
}

int DrawRotaGraphF(float x, float y, double scale, double angle, int image, int transparent,
                   int turn) {
    if (!kit::Running()) return -1;
    kit::LogDraw(KitOp::DRAW_ROTA_GRAPH_F, image,
                 {x, y, scale, angle, double(transparent), double(turn)});
    return DrawRota(x, y, scale, angle, image, transparent, turn);
}

int DrawRectGraph(int x, int y, int srcX, int srcY, int width, int height, int image,
                  int transparent, int turn) {
    if (!kit::Running()) return -1;
    kit::LogDraw(KitOp::DRAW_RECT_GRAPH, image,
                 {double(x), double(y), double(srcX), double(srcY), double(width),
                  double(height), double(transparent), double(turn)});
    Image* img = ImageFor(image);
    if (!img) return -1;
    // Clip the source rectangle to the image, in a type that holds the sum
    // of any two ints; the destination moves with the cut (from the other
    // side when mirrored).
    const int64_t sx0 = std::max(srcX, 0), sy0 = std::max(srcY, 0);
    const int64_t sx1 = std::min(int64_t{srcX} + width, int64_t{img->w});
    const int64_t sy1 = std::min(int64_t{srcY} + height, int64_t{img->h});
    if (sx1 <= sx0 || sy1 <= sy0) return -1;
    const int64_t dx = x + (turn ? srcX + int64_t{width} - sx1 : sx0 - srcX);
    const int64_t dy = y + (sy0 - srcY);
    SDL_Rect src = {static_cast<int>(sx0), static_cast<int>(sy0), static_cast<int>(sx1 - sx0),
                    static_cast<int>(sy1 - sy0)};
    SDL_FRect dst = {static_cast<float>(dx), static_cast<float>(dy),
                     static_cast<float>(src.w), static_cast<float>(src.h)};
    return DrawImage(*img, src, dst, 0.0, turn != 0, transparent) == 0 ? 0 : -1;
}

namespace {

// A quad owns the pixels whose centres lie inside it or on its left or top
// edge, not those on its right or bottom edge, so quads that share an edge
// (the strips of a bar, the pieces of a beam) cover every pixel along it
// once. The software rasteriser leaves whole columns out at fractional
// edges, so each corner goes to it on the pixel grid where that rule puts
// the edge: the first pixel whose centre is at or past it.
float PixelEdge(float c) {
    return std::ceil(c - 0.5f);
}

}  // namespace

int DrawModiGraphF(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                   float y4, int image, int transparent) {
    if (!kit::Running()) return -1;
    State& s = S();
    kit::LogDraw(KitOp::DRAW_MODI_GRAPH_F, image,
                 {x1, y1, x2, y2, x3, y3, x4, y4, double(transparent)});
    Image* img = ImageFor(image);
    if (!img) return -1;
    if (!s.rasterise || img->texture < 0) return 0;
    float minX = std::min(std::min(x1, x2), std::min(x3, x4));
    float maxX = std::max(std::max(x1, x2), std::max(x3, x4));
    float minY = std::min(std::min(y1, y2), std::min(y3, y4));
    float maxY = std::max(std::max(y1, y2), std::max(y3, y4));
    if (kit::OffScreenRect(minX, minY, maxX - minX, maxY - minY)) return 0;
    const float corners[8] = {PixelEdge(x1), PixelEdge(y1), PixelEdge(x2), PixelEdge(y2),
                              PixelEdge(x3), PixelEdge(y3), PixelEdge(x4), PixelEdge(y4)};
    if (s.kitDraws) {
        const Texture& t = s.textures[static_cast<size_t>(img->texture)];
        SDL_Rect source = {img->x, img->y, img->w, img->h};
        if (kit::BlitStrengthDraws()) kit::BlitQuad(t, source, corners, transparent && t.hasAlpha);
        return 0;
    }
    int* slot = nullptr;
    bool useAlpha = false;
    SDL_Texture* tex = TextureForDraw(*img, transparent, &slot, &useAlpha);
    if (!tex) return -1;
    if (!kit::PrepareTexture(tex, slot, useAlpha)) return 0;
    // The draw state goes into the vertex colours (SDL_RenderGeometry does
    // not apply the texture's colour and alpha modulation).
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    Uint8 alpha = s.draw.blendMode == DX_BLENDMODE_NOBLEND ? 255 : s.draw.blendStrength;
    SDL_Color colour = {s.draw.brightR, s.draw.brightG, s.draw.brightB, alpha};
    const Texture& t = s.textures[static_cast<size_t>(img->texture)];
    float u0 = static_cast<float>(img->x) / static_cast<float>(t.w);
    float v0 = static_cast<float>(img->y) / static_cast<float>(t.h);
    float u1 = static_cast<float>(img->x + img->w) / static_cast<float>(t.w);
    float v1 = static_cast<float>(img->y + img->h) / static_cast<float>(t.h);
    SDL_Vertex v[4] = {
        {{corners[0], corners[1]}, colour, {u0, v0}},
        {{corners[2], corners[3]}, colour, {u1, v0}},
        {{corners[4], corners[5]}, colour, {u1, v1}},
        {{corners[6], corners[7]}, colour, {u0, v1}},
    };
    static const int INDICES[6] = {0, 1, 2, 0, 2, 3};
    return SDL_RenderGeometry(s.renderer, tex, v, 4, INDICES, 6) == 0 ? 0 : -1;
}

namespace {

// The part of a rectangle, given in 64 bits, that lies on the screen; false
// when none does.
bool ScreenPart(int64_t x, int64_t y, int64_t w, int64_t h, SDL_Rect* part) {
    const int64_t left = std::max(x, int64_t{0}), top = std::max(y, int64_t{0});
    const int64_t right = std::min(x + w, int64_t{kit::SCREEN_W});
    const int64_t bottom = std::min(y + h, int64_t{kit::SCREEN_H});
    if (right <= left || bottom <= top) return false;
    *part = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
             static_cast<int>(bottom - top)};
    return true;
}

// The rectangles a box is drawn as, cut to the screen: the whole box, or its
// outline as four that do not overlap (a blended corner must not be drawn
// twice). Corners at the two ends of an int are further apart than an int
// holds, so the sides are measured in 64 bits. Returns how many show.
int BoxParts(int x1, int y1, int x2, int y2, bool fill, SDL_Rect (&parts)[4]) {
    const int64_t w = int64_t{x2} - x1, h = int64_t{y2} - y1;
    int n = 0;
    const auto add = [&](int64_t x, int64_t y, int64_t partW, int64_t partH) {
        if (ScreenPart(x, y, partW, partH, &parts[n])) ++n;
    };
    if (fill) {
        add(x1, y1, w, h);
        return n;
    }
    add(x1, y1, w, 1);
    if (h > 1) add(x1, int64_t{y2} - 1, w, 1);
    if (h > 2) {
        add(x1, int64_t{y1} + 1, 1, h - 2);
        if (w > 1) add(int64_t{x2} - 1, int64_t{y1} + 1, 1, h - 2);
    }
    return n;
}

}  // namespace

int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fill) {
    if (!kit::Running()) return -1;
    State& s = S();
    kit::LogDraw(KitOp::DRAW_BOX, static_cast<int>(color),
                 {double(x1), double(y1), double(x2), double(y2), double(fill)});
    if (!s.rasterise) return 0;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return 0;
    SDL_Rect parts[4];
    const int shown = BoxParts(x1, y1, x2, y2, fill != 0, parts);
    if (shown == 0) return 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    int alpha = 255;
    if (s.draw.blendMode != DX_BLENDMODE_NOBLEND) {
        if (s.draw.blendStrength <= 0) return 0;
        blend = s.draw.blendMode == DX_BLENDMODE_ADD ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        alpha = s.draw.blendStrength;
    }
    SDL_SetRenderDrawBlendMode(s.renderer, blend);
    const kit::DrawState& d = s.draw;
    SDL_SetRenderDrawColor(s.renderer, static_cast<Uint8>(Channel(color, 16) * d.brightR / 255),
                           static_cast<Uint8>(Channel(color, 8) * d.brightG / 255),
                           static_cast<Uint8>(Channel(color, 0) * d.brightB / 255),
                           static_cast<Uint8>(alpha));
    return SDL_RenderFillRects(s.renderer, parts, shown) == 0 ? 0 : -1;
}

// ---- per frame ----------------------------------------------------------------

namespace {

// The window host keeps a copy of the back buffer from the moment a
// screenshot was asked for or a flip hook watches.
void CaptureBackBuffer() {
    State& s = S();
    if (!s.captureFlips && !s.onFlip) return;
    if (!s.captured) {
        s.captured = SDL_CreateRGBSurfaceWithFormat(0, kit::SCREEN_W, kit::SCREEN_H, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
        if (!s.captured) return;
    }
    SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s.captured->pixels,
                         s.captured->pitch);
}

// The largest 640 × 480 rectangle that fits the window's output, centred:
// the rest stays black.
SDL_Rect LetterboxFor(int outputW, int outputH) {
    SDL_Rect fit = {0, 0, kit::SCREEN_W, kit::SCREEN_H};
    if (outputW <= 0 || outputH <= 0) return fit;
    if (static_cast<long long>(outputW) * kit::SCREEN_H >=
        static_cast<long long>(outputH) * kit::SCREEN_W) {
        fit.h = outputH;
        fit.w = outputH * kit::SCREEN_W / kit::SCREEN_H;
    } else {
        fit.w = outputW;
        fit.h = outputW * kit::SCREEN_H / kit::SCREEN_W;
    }
    fit.x = (outputW - fit.w) / 2;
    fit.y = (outputH - fit.h) / 2;
    return fit;
}

// The window host: the back buffer scaled onto the window with black bars.
void PresentBackBuffer() {
    State& s = S();
    if (s.kitDraws) {
        SDL_RenderFlush(s.renderer);
        SDL_UpdateTexture(s.back, nullptr, s.backBuffer->pixels, s.backBuffer->pitch);
    }
    SDL_Renderer* window = s.presenter;
    SDL_SetRenderTarget(window, nullptr);
    SDL_RenderSetViewport(window, nullptr);
    SDL_SetRenderDrawColor(window, 0, 0, 0, 255);
    SDL_RenderClear(window);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(window, &ow, &oh);
    const SDL_Rect fit = LetterboxFor(ow, oh);
    SDL_RenderCopy(window, s.back, nullptr, &fit);
    SDL_RenderPresent(window);
    kit::TargetBackBuffer();
}

// The offscreen host: the back buffer copied onto the screen surface,
// where screenshots and pixel reads find it.
void CopyBackBufferToScreen() {
    State& s = S();
    SDL_RenderFlush(s.renderer);
    std::memcpy(s.screen->pixels, s.backBuffer->pixels,
                static_cast<size_t>(s.screen->pitch) * kit::SCREEN_H);
}

}  // namespace

int ClearDrawScreen() {
    if (!kit::Running()) return -1;
    State& s = S();
    kit::ClearDrawLog();
    if (!s.renderer) return 0;
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    return SDL_RenderClear(s.renderer) == 0 ? 0 : -1;
}

int ScreenFlip() {
    if (!kit::Running()) return -1;
    State& s = S();
    if (s.renderer) {
        kit::DrawPrintLog();
        if (s.window) {
            CaptureBackBuffer();
            PresentBackBuffer();
        } else {
            CopyBackBufferToScreen();
        }
    }
    s.log.flips++;
    if (s.onFlip) s.onFlip(s.frame < 0 ? 0 : s.frame, s.hookUser);
    return 0;
}

// ---- host screenshots -------------------------------------------------------

namespace {

constexpr int TEST_JPEG_QUALITY = 90;

SDL_Surface* FlippedScreen() {
    State& s = S();
    if (s.options.kind == HostKind::OFFSCREEN) return s.screen;
    s.captureFlips = true;   // from the next flip on
    return s.captured;
}

}  // namespace

bool HostSaveScreenshot(const char* path) {
    if (!path) return false;
    SDL_Surface* screen = FlippedScreen();
    if (!screen) return false;
    return IMG_SavePNG(screen, path) == 0;
}

uint32_t HostScreenPixel(int x, int y) {
    SDL_Surface* screen = FlippedScreen();
    if (!screen || x < 0 || y < 0 || x >= screen->w || y >= screen->h) return 0;
    return Row(screen, y)[x];
}

int HostLiveImages() {
    return static_cast<int>(std::count_if(S().images.begin(), S().images.end(),
                                          [](const Image& img) { return img.live; }));
}

int HostLiveTextures() {
    return static_cast<int>(std::count_if(S().textures.begin(), S().textures.end(),
                                          [](const Texture& t) { return t.live; }));
}

bool HostWriteTestImage(const char* path, int width, int height, const uint32_t* argb) {
    if (!path || !argb || width <= 0 || height <= 0) return false;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    for (int y = 0; y < height; ++y) {
        std::memcpy(Row(surface, y), argb + static_cast<size_t>(y) * static_cast<size_t>(width),
                    static_cast<size_t>(width) * 4u);
    }
    const size_t length = std::strlen(path);
    const bool jpeg = length >= 4 && std::strcmp(path + length - 4, ".jpg") == 0;
    bool ok = (jpeg ? IMG_SaveJPG(surface, path, TEST_JPEG_QUALITY) : IMG_SavePNG(surface, path)) == 0;
    SDL_FreeSurface(surface);
    return ok;
}
