// Text: fonts found through fontconfig, strings rendered with SDL_ttf and
// kept in a bounded cache of textures, and the printfDx message log.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdarg>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "platform/kit_internal.h"

using kit::S;

namespace {

constexpr size_t TEXT_CACHE_LIMIT = 256;
constexpr size_t PRINT_LINE_LIMIT = 32;
constexpr int DEFAULT_FONT_SIZE = 16;
constexpr int DEFAULT_EDGE = 1;

// ---- fontconfig -------------------------------------------------------------

bool FontconfigReady() {
    static bool ready = [] {
        if (FcInit() != FcTrue) return false;
        // fontconfig keeps what it parsed of its configuration until FcFini;
        // without it a leak checker reports it at exit.
        std::atexit([] { FcFini(); });
        return true;
    }();
    return ready;
}

// fontconfig's closest font to the pattern after its usual substitutions (to
// be destroyed by the caller), or null. It answers even when nothing really
// fits, so the caller checks what came back.
FcPattern* BestMatch(FcPattern* pattern) {
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    return FcFontMatch(nullptr, pattern, &result);
}

// The file of the installed family `family`, or "" when fontconfig has no
// font of exactly that family name.
std::string FamilyFile(const char* family) {
    if (!FontconfigReady() || !family || !*family) return "";
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPattern* match = BestMatch(pattern);
    std::string file;
    if (match) {
        FcChar8* name = nullptr;
        bool same = false;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            if (strcasecmp(reinterpret_cast<const char*>(name), family) == 0) same = true;
        }
        FcChar8* path = nullptr;
        if (same && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

// Any sans-serif font that covers Japanese, proportional or fixed width.
std::string JapaneseFile(bool proportional) {
    if (!FontconfigReady()) return "";
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(proportional ? "sans-serif" : "monospace"));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPattern* match = BestMatch(pattern);
    std::string file;
    if (match) {
        FcLangSet* langs = nullptr;
        FcChar8* path = nullptr;
        if (FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
            FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

// The game's proportional Japanese face (it asks for "ＭＳ Ｐゴシック").
const std::string& ProportionalFile() {
    static const std::string file = [] {
        for (const char* family : {"IPAPGothic", "IPAexGothic", "VL PGothic", "TakaoPGothic",
                                   "Noto Sans CJK JP", "Noto Sans JP"}) {
            std::string f = FamilyFile(family);
            if (!f.empty()) return f;
        }
        return JapaneseFile(true);
    }();
    return file;
}

// The default font of DrawFormatString and printfDx: fixed width.
const std::string& FixedFile() {
    static const std::string file = [] {
        for (const char* family : {"IPAGothic", "VL Gothic", "TakaoGothic",
                                   "Noto Sans Mono CJK JP", "IPAexGothic"}) {
            std::string f = FamilyFile(family);
            if (!f.empty()) return f;
        }
        std::string f = JapaneseFile(false);
        return f.empty() ? ProportionalFile() : f;
    }();
    return file;
}

// ---- formatting -------------------------------------------------------------

__attribute__((format(printf, 1, 0)))
std::string Format(const char* format, va_list args) {
    if (!format) return "";
    va_list copy;
    va_copy(copy, args);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) return "";
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(n));
    return out;
}

// ---- fonts ------------------------------------------------------------------

kit::Font* FontFor(int handle) {
    kit::State& s = S();
    if (handle <= 0 || static_cast<size_t>(handle) > s.fonts.size()) return nullptr;
    kit::Font& f = s.fonts[static_cast<size_t>(handle - 1)];
    return f.ttf ? &f : nullptr;
}

kit::Font* DefaultFont() {
    kit::State& s = S();
    if (!kit::Running()) return nullptr;
    if (!s.defaultFontTried) {
        s.defaultFontTried = true;
        const std::string& file = FixedFile();
        if (!file.empty()) {
            s.defaultFont.ttf = TTF_OpenFont(file.c_str(), DEFAULT_FONT_SIZE);
            s.defaultFont.size = DEFAULT_FONT_SIZE;
            s.defaultFont.edge = 0;
            s.defaultFont.antialias = true;
            if (s.defaultFont.ttf) s.defaultFont.lineSkip = TTF_FontLineSkip(s.defaultFont.ttf);
        }
    }
    return s.defaultFont.ttf ? &s.defaultFont : nullptr;
}

// Width in pixels of text (the widest line).
int TextWidth(const kit::Font& font, const std::string& text) {
    int widest = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font.ttf, line.c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
        start = end + 1;
    }
    return widest;
}

// The glyphs' alpha at (x, y), 0 outside them; a font without anti-aliasing
// has only full and none.
int GlyphAlpha(const SDL_Surface* glyphs, int x, int y, bool antialias) {
    if (x < 0 || y < 0 || x >= glyphs->w || y >= glyphs->h) return 0;
    const Uint8* row = static_cast<const Uint8*>(glyphs->pixels) +
                       static_cast<ptrdiff_t>(y) * glyphs->pitch;
    const int alpha = static_cast<int>(reinterpret_cast<const Uint32*>(row)[x] >> 24u);
    return antialias ? alpha : (alpha >= 128 ? 255 : 0);
}

// The dark edge's alpha at (x, y): the strongest glyph alpha within the
// edge's width, so the edge follows the glyphs' own anti-aliasing.
int EdgeAlpha(const SDL_Surface* glyphs, int x, int y, const kit::Font& font) {
    const int e = font.edge;
    int strongest = 0;
    for (int dy = -e; dy <= e && strongest < 255; ++dy) {
        for (int dx = -e; dx <= e; ++dx) {
            strongest = std::max(strongest, GlyphAlpha(glyphs, x + dx, y + dy, font.antialias));
        }
    }
    return strongest;
}

// White text (with a black edge for edge fonts) on a transparent ARGB
// surface; the colour comes from the texture's colour modulation when drawn,
// which leaves the black edge black.
SDL_Surface* RenderText(const kit::Font& font, const std::string& text) {
    const SDL_Color white = {255, 255, 255, 255};
    SDL_Surface* rendered = text.find('\n') == std::string::npos
                                ? TTF_RenderUTF8_Blended(font.ttf, text.c_str(), white)
                                : TTF_RenderUTF8_Blended_Wrapped(font.ttf, text.c_str(), white, 0);
    if (!rendered) return nullptr;
    SDL_Surface* glyphs = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!glyphs) return nullptr;
    const int e = font.edge;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, glyphs->w + 2 * e, glyphs->h + 2 * e,
                                                      32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        SDL_FreeSurface(glyphs);
        return nullptr;
    }
    for (int y = 0; y < out->h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                                static_cast<ptrdiff_t>(y) * out->pitch);
        for (int x = 0; x < out->w; ++x) {
            const int ta = GlyphAlpha(glyphs, x - e, y - e, font.antialias);
            const int ea = EdgeAlpha(glyphs, x - e, y - e, font);
            // White text over its black edge.
            int oa = ta + ea * (255 - ta) / 255;
            int grey = oa > 0 ? 255 * ta / oa : 0;
            row[x] = (static_cast<Uint32>(oa) << 24u) | (static_cast<Uint32>(grey) << 16u) |
                     (static_cast<Uint32>(grey) << 8u) | static_cast<Uint32>(grey);
        }
    }
    SDL_FreeSurface(glyphs);
    return out;
}

// The cached texture of text in a font (key 0: the default font).
const kit::TextEntry* CachedText(const kit::Font& font, int fontKey, const std::string& text) {
    kit::State& s = S();
    std::string key = std::to_string(fontKey);
    key += '\x1f';
    key += text;
    auto found = s.textIndex.find(key);
    if (found != s.textIndex.end()) {
        s.textCache.splice(s.textCache.begin(), s.textCache, found->second);
        return &*found->second;
    }
    SDL_Surface* surface = RenderText(font, text);
    if (!surface) return nullptr;
    kit::TextEntry entry;
    entry.key = key;
    entry.w = surface->w;
    entry.h = surface->h;
    entry.tex = SDL_CreateTextureFromSurface(s.renderer, surface);
    SDL_FreeSurface(surface);
    if (!entry.tex) return nullptr;
    s.textCache.push_front(std::move(entry));
    s.textIndex[key] = s.textCache.begin();
    while (s.textCache.size() > TEXT_CACHE_LIMIT) {
        kit::TextEntry& old = s.textCache.back();
        SDL_DestroyTexture(old.tex);
        s.textIndex.erase(old.key);
        s.textCache.pop_back();
    }
    return &s.textCache.front();
}

int DrawText(const kit::Font& font, int fontKey, int x, int y, unsigned int color,
             const std::string& text) {
    kit::State& s = S();
    if (!s.rasterise || text.empty()) return 0;
    // Cheap cull before any rendering: text starting right of or below the
    // screen.
    if (x >= kit::SCREEN_W || y >= kit::SCREEN_H) return 0;
    const kit::TextEntry* entry = CachedText(font, fontKey, text);
    if (!entry) return -1;
    SDL_FRect dst = {static_cast<float>(x - font.edge), static_cast<float>(y - font.edge),
                     static_cast<float>(entry->w), static_cast<float>(entry->h)};
    if (kit::OffScreenRect(dst.x, dst.y, dst.w, dst.h)) return 0;
    if (!kit::PrepareTexture(entry->tex, nullptr, true, static_cast<int>((color >> 16u) & 0xFFu),
                             static_cast<int>((color >> 8u) & 0xFFu),
                             static_cast<int>(color & 0xFFu)))
        return 0;
    return SDL_RenderCopyF(s.renderer, entry->tex, nullptr, &dst) == 0 ? 0 : -1;
}

}  // namespace

namespace kit {

// The default font is opened as the kit starts, not by the first text drawn
// in play: the fighting scenes' frame-rate text would otherwise wait on the
// font file in the middle of a fight.
void TextStart() {
    if (S().rasterise) DefaultFont();
}

void TextStop() {
    State& s = S();
    for (TextEntry& e : s.textCache) {
        if (e.tex) SDL_DestroyTexture(e.tex);
    }
    s.textCache.clear();
    s.textIndex.clear();
    for (Font& f : s.fonts) {
        if (f.ttf) TTF_CloseFont(f.ttf);
    }
    s.fonts.clear();
    if (s.defaultFont.ttf) TTF_CloseFont(s.defaultFont.ttf);
    s.defaultFont = Font{};
    s.defaultFontTried = false;
}

void DrawPrintLog() {
    State& s = S();
    if (s.printLines.empty() || !s.rasterise) return;
    Font* font = DefaultFont();
    if (!font) return;
    // The log is drawn plainly, whatever the game's draw state.
    const kit::DrawState game = s.draw;
    s.draw.blendMode = DX_BLENDMODE_NOBLEND;
    s.draw.brightR = s.draw.brightG = s.draw.brightB = 255;
    int y = 0;
    for (const std::string& line : s.printLines) {
        if (y >= SCREEN_H) break;
        DrawText(*font, 0, 0, y, 0xFFFFFFu, line);
        y += font->lineSkip;
    }
    s.draw = game;
}

}  // namespace kit

// ---- the kit's text operations ----------------------------------------------

int CreateFontToHandle(const char* face, int size, int thickness, int fontType, int /*charSet*/,
                       int edgeSize, int italic, int /*handle*/) {
    kit::State& s = S();
    if (!kit::Running()) return -1;
    // Any face the game names maps to a proportional Japanese face, unless
    // that very family is installed.
    std::string file = FamilyFile(face);
    if (file.empty()) file = ProportionalFile();
    if (file.empty()) {
        s.log.failedLoads.push_back(face ? face : "");
        return -1;
    }
    kit::Font font;
    font.size = size > 0 ? size : DEFAULT_FONT_SIZE;
    font.ttf = TTF_OpenFont(file.c_str(), font.size);
    if (!font.ttf) {
        s.log.failedLoads.push_back(file);
        return -1;
    }
    int type = fontType < 0 ? 0 : fontType;
    // Font types: 0 normal, 1 edge, 2 anti-aliased, 3 anti-aliased with
    // an edge; 0x12 / 0x13 and 0x22 / 0x23 the finer anti-aliasing.
    int base = type & 0x0F;
    bool edged = base == 1 || base == 3;
    font.antialias = base >= 2 || (type & 0xF0) != 0;
    font.edge = edged ? kit::Clamp(edgeSize < 0 ? DEFAULT_EDGE : edgeSize, 1, 8) : 0;
    int style = TTF_STYLE_NORMAL;
    if (thickness >= 7) style |= TTF_STYLE_BOLD;
    if (italic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(font.ttf, style);
    font.lineSkip = TTF_FontLineSkip(font.ttf);
    s.fonts.push_back(font);
    return static_cast<int>(s.fonts.size());
}

int DrawFormatString(int x, int y, unsigned int color, const char* format, ...) {
    if (!kit::Running()) return -1;
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    kit::LogDraw(KitOp::DRAW_STRING, 0, {double(x), double(y), double(color)});
    kit::LogDrawText(text);
    if (!S().rasterise) return 0;
    kit::Font* font = DefaultFont();
    if (!font) return -1;
    return DrawText(*font, 0, x, y, color, text);
}

int DrawFormatStringToHandle(int x, int y, unsigned int color, int font, const char* format, ...) {
    if (!kit::Running()) return -1;
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    kit::LogDraw(KitOp::DRAW_STRING, font, {double(x), double(y), double(color)});
    kit::LogDrawText(text);
    kit::Font* f = FontFor(font);
    if (!f) return -1;
    return DrawText(*f, font, x, y, color, text);
}

int GetDrawFormatStringWidthToHandle(int font, const char* format, ...) {
    if (!kit::Running()) return -1;
    kit::Font* f = FontFor(font);
    if (!f) return -1;
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    return TextWidth(*f, text);
}

int printfDx(const char* format, ...) {
    kit::State& s = S();
    if (s.phase == kit::Phase::ENDED) return -1;
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    for (char ch : text) {
        if (!s.printLineOpen) {
            s.printLines.emplace_back();
            s.printLineOpen = true;
        }
        if (ch == '\n') {
            s.printLineOpen = false;
        } else {
            s.printLines.back() += ch;
        }
    }
    if (s.printLines.size() > PRINT_LINE_LIMIT) {
        s.printLines.erase(s.printLines.begin(),
                           s.printLines.end() - static_cast<std::ptrdiff_t>(PRINT_LINE_LIMIT));
    }
    s.log.printed = s.printLines;
    return 0;
}
