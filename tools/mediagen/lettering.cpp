/*
 * Renders text into a Canvas through SDL_ttf, with a font file located by fontconfig.
 * OpenLettering must run first to set the font path and check it loads; CloseLettering frees every
 * cached size. Fonts open lazily, one per point size, kept in a map that is only touched under
 * FontLock along with every render. DrawLettering turns renderings into coverage masks and lays
 * them on the canvas with Put, an optional outline mask first and the fill over it.
 */
#include "tools/mediagen/lettering.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <string>

namespace {

// The face is shared by the painting threads; the font library is not
// thread-safe, so every use takes the lock.
std::mutex FontLock;
// A failed open is stored as nullptr, so it isn't retried and callers must check.
std::map<int, TTF_Font*> Fonts;
std::string FontPath;

constexpr const char* DEFAULT_FONT = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";

// Accepts fontconfig's best match only if its file name contains the expected stem, since a match
// may be a substitute; otherwise falls back to DEFAULT_FONT.
std::string FindFont()
{
    std::string found;
    if (FcInit()) {
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("IPAPGothic"));
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pat, &result);
        FcChar8* file = nullptr;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            std::string f = reinterpret_cast<const char*>(file);
            if (f.find("ipagp") != std::string::npos) found = f;
        }
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pat);
    }
    return found.empty() ? DEFAULT_FONT : found;
}

// Caller must hold FontLock.
TTF_Font* FontOfSize(int size)
{
    auto it = Fonts.find(size);
    if (it != Fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(FontPath.c_str(), size);
    Fonts[size] = f;
    return f;
}

// The glyph coverage of the text (with the outline grown by `outline`).
std::vector<float> Mask(TTF_Font* font, const char* text, int outline, int* w, int* h)
{
    // The outline is a setting on the shared font, so it is reset to 0 right after rendering.
    TTF_SetFontOutline(font, outline);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    TTF_SetFontOutline(font, 0);
    std::vector<float> mask;
    *w = *h = 0;
    if (!s) return mask;
    // RGBA32 puts alpha at byte 3 of each 4-byte pixel whatever the rendered format; only that
    // alpha is kept, as 0..1 coverage.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return mask;
    *w = c->w;
    *h = c->h;
    mask.resize(static_cast<size_t>(c->w * c->h));
    for (int y = 0; y < c->h; ++y) {
        auto* row = static_cast<uint8_t*>(c->pixels) + y * c->pitch;
        for (int x = 0; x < c->w; ++x)
            mask[static_cast<size_t>(y * c->w + x)] = static_cast<float>(row[x * 4 + 3]) / 255.0f;
    }
    SDL_FreeSurface(c);
    return mask;
}

}  // namespace

bool OpenLettering()
{
    // FontPath is written here without the lock, so this must finish before any thread measures or
    // draws. The size-20 test font is closed at once.
    if (TTF_Init() != 0) return false;
    FontPath = FindFont();
    TTF_Font* f = TTF_OpenFont(FontPath.c_str(), 20);
    if (!f) return false;
    TTF_CloseFont(f);
    return true;
}

void CloseLettering()
{
    // Skips the null entries left by failed opens.
    for (auto& [size, font] : Fonts)
        if (font) TTF_CloseFont(font);
    Fonts.clear();
    TTF_Quit();
}

void MeasureLettering(const Lettering& l, int* w, int* h)
{
    std::lock_guard<std::mutex> hold(FontLock);
    *w = *h = 0;
    if (TTF_Font* f = FontOfSize(l.size)) TTF_SizeUTF8(f, l.text, w, h);
}

void DrawLettering(Canvas& cv, const Lettering& l, float cx, float cy, Blend blend)
{
    std::vector<float> glyphs, edge;
    int gw = 0, gh = 0, ew = 0, eh = 0;
    {
        std::lock_guard<std::mutex> hold(FontLock);
        TTF_Font* f = FontOfSize(l.size);
        if (!f) return;
        glyphs = Mask(f, l.text, 0, &gw, &gh);
        if (l.edge.a > 0 && l.edgeWidth > 0) edge = Mask(f, l.text, l.edgeWidth, &ew, &eh);
    }
    // Centres the fill on (cx, cy): gw = 41, cx = 100 gives 79.5, rounded to 80.
    int gx = static_cast<int>(std::lround(cx - static_cast<float>(gw) / 2));
    int gy = static_cast<int>(std::lround(cy - static_cast<float>(gh) / 2));
    if (!edge.empty()) {
        // The outline mask is larger by edgeWidth on each side, so it starts that far up and left.
        int ex = gx - l.edgeWidth, ey = gy - l.edgeWidth;
        for (int y = 0; y < eh; ++y)
            for (int x = 0; x < ew; ++x)
                Put(cv, ex + x, ey + y, l.edge, edge[static_cast<size_t>(y * ew + x)], blend);
    }
    for (int y = 0; y < gh; ++y) {
        // max(1, gh - 1) keeps a one-row mask from dividing by zero and makes the last row exactly
        // bottom.
        Color c = Mix(l.top, l.bottom, static_cast<float>(y) / static_cast<float>(std::max(1, gh - 1)));
        for (int x = 0; x < gw; ++x) Put(cv, gx + x, gy + y, c, glyphs[static_cast<size_t>(y * gw + x)], blend);
    }
}
