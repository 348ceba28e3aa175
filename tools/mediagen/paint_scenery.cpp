// Places: the stage backgrounds and their tiles, and the six landscapes that
// the story pictures are painted from as well.
#include "tools/mediagen/painters.h"

namespace {

constexpr float PI_F = 3.14159265f;

float Fx(int v) { return static_cast<float>(v); }

// A silhouette layer: everything below the ridge height(x) is filled with a
// colour that darkens toward the bottom and is veiled by fog.
template <class Height>
void Ridge(Canvas& cv, Height height, Color top, Color bottom, Color fog, float fogAmount)
{
    for (int x = 0; x < cv.w; ++x) {
        float h = height(Fx(x) + 0.5f);
        for (int y = std::max(0, static_cast<int>(h)); y < cv.h; ++y) {
            float k = Clamp01(Fx(y) + 1.0f - h);
            float t = Clamp01((Fx(y) - h) / (Fx(cv.h) * 0.5f));
            Put(cv, x, y, Mix(Mix(top, bottom, t), fog, fogAmount), k);
        }
    }
}

// Hanging shapes from the ceiling down to depth(x).
template <class Depth>
void Ceiling(Canvas& cv, Depth depth, Color col)
{
    for (int x = 0; x < cv.w; ++x) {
        float d = depth(Fx(x) + 0.5f);
        for (int y = 0; y < std::min(cv.h, static_cast<int>(d) + 1); ++y) Put(cv, x, y, col, Clamp01(d - Fx(y)));
    }
}

void Sky(Canvas& cv, Color top, Color mid, Color bottom)
{
    for (int y = 0; y < cv.h; ++y) {
        float t = Fx(y) / Fx(cv.h);
        Color c = t < 0.55f ? Mix(top, mid, t / 0.55f) : Mix(mid, bottom, (t - 0.55f) / 0.45f);
        for (int x = 0; x < cv.w; ++x) Put(cv, x, y, c, 1);
    }
}

void Stars(Canvas& cv, Rng& rng, int count, float maxY)
{
    for (int i = 0; i < count; ++i) {
        Pt p{rng.Range(0, Fx(cv.w)), rng.Range(0, maxY)};
        float b = rng.Uniform();
        Put(cv, static_cast<int>(p.x), static_cast<int>(p.y), Hex(0xffffff), 0.3f + 0.7f * b, ADD);
        if (b > 0.93f) Glow(cv, p, 2.0f, Hex(0xc0d8ff), 0.6f);
    }
}

void Clouds(Canvas& cv, uint32_t seed, float y0, float y1, Color col, float density, float scale)
{
    for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y) {
        float band = std::sin(PI_F * (Fx(y) - y0) / (y1 - y0));
        for (int x = 0; x < cv.w; ++x) {
            float n = Fbm(Fx(x) / scale, Fx(y) / (scale * 0.35f), seed, 5);
            float k = Clamp01((n - (1 - density)) * 3) * band;
            if (k > 0) Put(cv, x, y, col, k);
        }
    }
}

void Fog(Canvas& cv, float y0, float y1, Color col)
{
    for (int y = static_cast<int>(y0); y < cv.h; ++y) {
        float k = Clamp01((Fx(y) - y0) / (y1 - y0));
        for (int x = 0; x < cv.w; ++x) Put(cv, x, y, col, k * col.a);
    }
}

void Tower(Canvas& cv, float x, float base, float w, float h, Color col, Color window, Rng& rng)
{
    FillRect(cv, x, base - h, x + w, base, col);
    for (float cx = x; cx < x + w; cx += w / 5) FillRect(cv, cx, base - h - w * 0.12f, cx + w / 10, base - h, col);
    for (int k = 0; k < static_cast<int>(h / 40); ++k) {
        if (rng.Uniform() < 0.45f) continue;
        float wy = base - h + 20 + 40 * Fx(k);
        FillRect(cv, x + w * 0.4f, wy, x + w * 0.6f, wy + 12, window);
        Glow(cv, {x + w * 0.5f, wy + 6}, 8, window, 0.25f);
    }
}

void Tree(Canvas& cv, float x, float base, float h, Color col)
{
    for (int k = 0; k < 4; ++k) {
        float y = base - h * (0.25f + 0.22f * Fx(k));
        float w = h * (0.32f - 0.06f * Fx(k));
        FillPolygon(cv, {{x - w, y + h * 0.2f}, {x, y - h * 0.25f}, {x + w, y + h * 0.2f}}, col);
    }
    FillRect(cv, x - h * 0.03f, base - h * 0.2f, x + h * 0.03f, base, col);
}

void Crystal(Canvas& cv, Pt base, float h, float lean, Color col)
{
    Pt tip = base + Polar(h, -PI_F / 2 + lean);
    Pt side = Polar(h * 0.18f, lean);
    FillPolygon(cv, {base - side, tip - side * 0.2f, tip + side * 0.2f, base + side}, col);
    FillPolygon(cv, {base, tip - side * 0.2f, tip + side * 0.2f, base + side}, Shade(col, 1.3f));
    Glow(cv, Mix(base, tip, 0.6f), h * 0.3f, col, 0.35f);
}

// The clouds part over the marsh: a long rift of clear sky, warm where the
// sun stands behind it, its frayed edges lit silver.
void CloudRift(Canvas& cv, Pt sun, Pt size, uint32_t seed)
{
    for (int y = 0; y < static_cast<int>(sun.y + size.y * 2); ++y) {
        for (int x = 0; x < cv.w; ++x) {
            Pt d{(Fx(x) - sun.x) / size.x, (Fx(y) - sun.y) / size.y};
            float frayed = Len(d) + 0.8f * (Fbm(Fx(x) / 40, Fx(y) / 14, seed + 11, 4) - 0.5f);
            float clear = Clamp01((1 - frayed) * 5);
            float lining = Clamp01(1 - std::fabs(frayed - 1.06f) * 10);
            if (clear > 0) Put(cv, x, y, Mix(Hex(0xffeccc), Hex(0x7ab0dc), Clamp01(Len(d) * 1.6f)), clear);
            if (lining > 0) Put(cv, x, y, Hex(0xd8e0e8), lining * 0.3f, ADD);
        }
    }
    Glow(cv, sun, size.y * 0.55f, Hex(0xfff0d0), 0.7f);
}

// Light falling through the rift onto the marsh, in broad soft beams.
void LightShafts(Canvas& cv, Pt sun, float ground, uint32_t seed)
{
    Rng rng(seed + 5);
    for (int k = 0; k < 7; ++k) {
        Pt foot{sun.x + rng.Range(-0.45f, 0.45f) * Fx(cv.w), ground};
        GlowSegment(cv, sun, foot, rng.Range(10, 26), Hex(0xfff0c8), rng.Range(0.08f, 0.16f));
    }
}

// The rain: streaks as it falls, or drops hanging still where the witch
// holds them, each a bead drawn to a point with a glint; fewer held drops,
// as each is a larger mark.
void MarshRain(Canvas& cv, MarshWeather weather, Rng& rng)
{
    float W = Fx(cv.w), H = Fx(cv.h);
    bool held = weather == MARSH_RAIN_HELD;
    for (int k = 0; k < static_cast<int>(W * H / (held ? 1800 : 2500)); ++k) {
        Pt p{rng.Range(0, W), rng.Range(0, H)};
        if (!held) {
            GlowSegment(cv, p, p + Pt{-3, 22}, 0.6f, Hex(0xa0b8c8), 0.35f);
            continue;
        }
        float r = rng.Range(1.8f, 3.4f);
        Color water = Hex(0x9ab8cc, 0.7f);
        Glow(cv, p, r * 3, Hex(0x6a90b0), 0.2f);
        FillCircle(cv, p, r, water);
        FillPolygon(cv, {p + Pt{-r * 0.9f, -r * 0.4f}, p + Pt{0, -r * 2.6f}, p + Pt{r * 0.9f, -r * 0.4f}}, water);
        FillCircle(cv, p + Pt{r * 0.2f, r * 0.25f}, r * 0.55f, Hex(0xd8ecf8, 0.5f));
        FillCircle(cv, p + Pt{-r * 0.35f, -r * 0.4f}, r * 0.3f, Hex(0xffffff, 0.95f));
    }
}

// The marsh: fir woods in fog under low clouds, in rain, with the rain held
// still, or with the clouds parting once the rain is over.
void Marsh(Canvas& cv, MarshWeather weather, uint32_t seed)
{
    float W = Fx(cv.w), H = Fx(cv.h);
    Rng rng(seed);
    bool over = weather == MARSH_RAIN_OVER;
    Pt sun{W * 0.62f, H * 0.14f};
    Sky(cv, Hex(0x1a2230), Hex(0x3a4a5a), Hex(0x5a6a70));
    Clouds(cv, seed, 0, H * 0.45f, Hex(0x2a323e, 0.9f), 0.6f, W * 0.05f + 60);
    if (over) CloudRift(cv, sun, {W * 0.34f, H * 0.11f}, seed);
    Ridge(cv, [&](float x) { return H * 0.5f - H * 0.12f * Fbm(x / (W * 0.06f + 90), 0.3f, seed, 4); },
          Hex(0x34464a), Hex(0x2a3a3a), over ? Hex(0x9aa89c) : Hex(0x6a7a80), 0.5f);
    for (float x = 0; x < W; x += rng.Range(18, 40)) Tree(cv, x, H * 0.72f, rng.Range(H * 0.12f, H * 0.2f), Hex(0x24343a));
    Fog(cv, H * 0.55f, H * 0.85f, over ? Hex(0x8a9a8a, 0.5f) : Hex(0x5a6a70, 0.5f));
    if (over) LightShafts(cv, sun, H * 0.8f, seed);
    for (float x = 0; x < W; x += rng.Range(40, 90)) Tree(cv, x, H * 0.95f, rng.Range(H * 0.25f, H * 0.4f), Hex(0x121c20));
    if (!over) MarshRain(cv, weather, rng);
}

// The stolen lights held in the sky above the tower top, swirling into the
// sun the sages kindle from them: the lamps of every village drawn out along
// three arms round a bright heart, each trailing the way it came as it
// circles in. The swirl is a disc seen from the side, squashed in height.
void StolenLightsSwirl(Canvas& cv, Pt heart, float reach, uint32_t seed)
{
    constexpr int ARMS = 3;
    constexpr float SQUASH = 0.55f, TWIST = 2.0f, INNER = 14;
    auto along = [&](float arm, float r) {
        Pt d = Polar(r, arm * TAU / ARMS + TWIST * std::log(r / INNER));
        return heart + Pt{d.x, d.y * SQUASH};
    };
    Glow(cv, heart, reach * 0.45f, Hex(0xff9a40), 0.3f);
    for (int arm = 0; arm < ARMS; ++arm)
        for (float r = INNER; r < reach; r += 4)
            GlowSegment(cv, along(Fx(arm), r), along(Fx(arm), r + 4), 2 + r * 0.05f, Hex(0xffb860), 0.14f);
    Rng rng(seed + 13);
    for (int k = 0; k < 200; ++k) {
        float arm = Fx(rng.Int(ARMS)) + rng.Range(-0.15f, 0.15f);
        float r = INNER + 6 + (reach - INNER - 6) * std::pow(rng.Uniform(), 0.8f);
        Pt p = along(arm, r);
        Color lamp = Mix(Hex(0xffb040), Hex(0xfff0c8), rng.Uniform());
        GlowSegment(cv, p, along(arm, r * 1.08f), 0.9f, lamp, 0.4f);
        Glow(cv, p, rng.Range(2.0f, 4.5f), lamp, 0.9f);
        FillCircle(cv, p, 1.2f, Hex(0xfff8e8));
    }
    Glow(cv, heart, 28, Hex(0xfff0c8), 0.9f);
    FillCircle(cv, heart, 10, Hex(0xfffaf0));
}

// The sixth stage: a sea of stars and light mist above the clouds, ledges of
// the tower's top afloat in it, under the moon or under the stolen lights.
void TowerTop(Canvas& cv, TowerTopSky sky, uint32_t seed)
{
    float W = Fx(cv.w), H = Fx(cv.h);
    Rng rng(seed);
    Sky(cv, Hex(0x0a0418), Hex(0x2a1040), Hex(0x503060));
    for (int y = 0; y < cv.h; ++y) {
        for (int x = 0; x < cv.w; ++x) {
            float n = Fbm(Fx(x) / (W * 0.08f + 60), Fx(y) / 120, seed, 5);
            float k = Clamp01((n - 0.45f) * 2.2f);
            if (k > 0) Put(cv, x, y, Mix(Hex(0x8040c0), Hex(0x40a0ff), Noise(Fx(x) / 300, Fx(y) / 300, seed + 7)), k * 0.5f, ADD);
        }
    }
    Stars(cv, rng, static_cast<int>(W * H / 500), H);
    if (sky == TOWER_TOP_MOON) {
        Glow(cv, {W * 0.45f, H * 0.3f}, H * 0.2f, Hex(0xffe0c0), 0.4f);
        FillCircle(cv, {W * 0.45f, H * 0.3f}, H * 0.12f, Hex(0xe0d0f0));
        FillCircle(cv, {W * 0.45f - H * 0.03f, H * 0.3f - H * 0.02f}, H * 0.11f, Hex(0xb0a0d0));
    } else {
        StolenLightsSwirl(cv, {W * 0.5f, H * 0.24f}, W * 0.27f, seed);
    }
    for (float x = 60; x < W; x += rng.Range(250, 420)) {
        float y = rng.Range(H * 0.45f, H * 0.75f), w = rng.Range(60, 140);
        FillPolygon(cv, {{x - w, y}, {x + w, y}, {x + w * 0.5f, y + w * 0.4f}, {x, y + w * 0.8f}, {x - w * 0.5f, y + w * 0.3f}}, Hex(0x201030));
        FillRect(cv, x - w, y - 4, x + w, y, Hex(0x6a5a8a));
    }
}

// The six landscapes. `arena` picks the boss-arena variant of stages 4
// and 5; `seed` varies the details between pictures.
void Landscape(Canvas& cv, int stage, bool arena, uint32_t seed)
{
    float W = Fx(cv.w), H = Fx(cv.h);
    Rng rng(seed);
    switch (stage) {
    case 1: {
        Sky(cv, Hex(0x2a1a4a), Hex(0xd0604a), Hex(0xf0b060));
        Glow(cv, {W * 0.7f, H * 0.62f}, H * 0.18f, Hex(0xffd080), 0.9f);
        FillCircle(cv, {W * 0.7f, H * 0.62f}, H * 0.08f, Hex(0xfff0c0));
        Clouds(cv, seed, H * 0.1f, H * 0.5f, Hex(0x8a3a5a, 0.6f), 0.45f, W * 0.04f + 60);
        Ridge(cv, [&](float x) { return H * 0.58f - H * 0.15f * Fbm(x / (W * 0.05f + 80), 0.5f, seed, 4); },
              Hex(0x5a3060), Hex(0x4a2850), Hex(0xd07060), 0.35f);
        for (float x = 20; x < W; x += rng.Range(120, 260)) {
            float h = rng.Range(H * 0.15f, H * 0.35f);
            Tower(cv, x, H * 0.78f, rng.Range(40, 70), h, Hex(0x2a1830), Hex(0xffb050), rng);
        }
        Ridge(cv, [&](float x) { return H * 0.8f - 12 * Noise(x / 40, 1, seed); }, Hex(0x1a1020), Hex(0x100810), Hex(0x000000), 0);
        break;
    }
    case 2: Marsh(cv, MARSH_RAIN, seed); break;
    case 3: {
        Sky(cv, Hex(0x3a6ab0), Hex(0xe8b070), Hex(0xf8d890));
        Glow(cv, {W * 0.3f, H * 0.3f}, H * 0.2f, Hex(0xfff0c0), 0.7f);
        FillCircle(cv, {W * 0.3f, H * 0.3f}, H * 0.06f, Hex(0xfffff0));
        Ridge(cv, [&](float x) { return H * 0.55f - H * 0.08f * std::sin(x / (W * 0.04f + 60)) - 10 * Noise(x / 50, 0, seed); },
              Hex(0xd09a60), Hex(0xb07a48), Hex(0xf0c890), 0.4f);
        for (float x = 40; x < W; x += rng.Range(160, 320)) {
            float h = rng.Range(H * 0.15f, H * 0.3f), w = rng.Range(18, 30);
            Color stone = Hex(0x8a6040);
            FillRect(cv, x, H * 0.7f - h, x + w, H * 0.7f, stone);
            FillRect(cv, x - 6, H * 0.7f - h - 10, x + w + 6, H * 0.7f - h, Shade(stone, 1.1f));
            if (rng.Uniform() < 0.5f) {
                FillRect(cv, x + 90, H * 0.7f - h, x + 90 + w, H * 0.7f, stone);
                FillRing(cv, {x + 45 + w / 2, H * 0.7f - h}, 45, 7, stone);
            }
        }
        Ridge(cv, [&](float x) { return H * 0.75f - H * 0.06f * std::sin(x / (W * 0.02f + 40) + 1) - 8 * Noise(x / 30, 2, seed); },
              Hex(0xc08048), Hex(0x905a30), Hex(0, 0), 0);
        break;
    }
    case 4: {
        Sky(cv, Hex(0x06121a), Hex(0x0e2a36), Hex(0x123a40));
        Ridge(cv, [&](float x) { return H * 0.55f - H * 0.2f * Fbm(x / (W * 0.03f + 50), 0.1f, seed, 4); },
              Hex(0x14303a), Hex(0x0c2028), Hex(0x1a4a50), 0.3f);
        for (int k = 0; k < static_cast<int>(W / (arena ? 50 : 90)); ++k) {
            Pt b{rng.Range(0, W), rng.Range(H * 0.55f, H * 0.9f)};
            Crystal(cv, b, rng.Range(H * 0.05f, arena ? H * 0.3f : H * 0.16f), rng.Range(-0.4f, 0.4f),
                    Mix(Hex(0x40d0e0), Hex(0x8060ff), rng.Uniform()));
        }
        Ceiling(cv, [&](float x) {
            float spike = std::pow(std::fabs(std::sin(x / 23.0f + 3 * Noise(x / 90, 0, seed))), 8.0f);
            return H * 0.08f + H * 0.1f * Fbm(x / 70, 4, seed, 3) + H * 0.18f * spike;
        }, Hex(0x081418));
        Ridge(cv, [&](float x) { return H * 0.9f - 10 * Fbm(x / 40, 3, seed, 3); }, Hex(0x0a1a20), Hex(0x040a0e), Hex(0, 0), 0);
        if (arena) Glow(cv, {W * 0.5f, H * 0.5f}, H * 0.35f, Hex(0x40a0ff), 0.25f);
        break;
    }
    case 5: {
        if (!arena) {
            Sky(cv, Hex(0x060a20), Hex(0x1a2050), Hex(0x3a3a6a));
            Stars(cv, rng, static_cast<int>(W * H / 900), H * 0.7f);
            Glow(cv, {W * 0.8f, H * 0.2f}, H * 0.12f, Hex(0xc0d0ff), 0.5f);
            FillCircle(cv, {W * 0.8f, H * 0.2f}, H * 0.07f, Hex(0xf0f4ff));
            Ridge(cv, [&](float x) { return H * 0.65f - H * 0.18f * Fbm(x / (W * 0.05f + 80), 0.7f, seed, 4); },
                  Hex(0x1a1a3a), Hex(0x141430), Hex(0x3a3a6a), 0.3f);
            for (float x = 60; x < W; x += rng.Range(260, 420))
                Tower(cv, x, H * 0.85f, rng.Range(60, 100), rng.Range(H * 0.4f, H * 0.7f), Hex(0x10102a), Hex(0xffc060), rng);
            Ridge(cv, [&](float) { return H * 0.85f; }, Hex(0x0c0c20), Hex(0x06060e), Hex(0, 0), 0);
        } else {
            Sky(cv, Hex(0x1a0a14), Hex(0x3a1420), Hex(0x1a0a10));
            for (float x = 0; x < W; x += 220) {
                FillRect(cv, x + 60, H * 0.2f, x + 160, H * 0.62f, Hex(0x3a2050));
                FillCircle(cv, {x + 110, H * 0.2f}, 50, Hex(0x3a2050));
                Glow(cv, {x + 110, H * 0.35f}, 50, Hex(0xc04080), 0.3f);
                FillRect(cv, x, 0, x + 40, H, Hex(0x2a1018));
                FillRect(cv, x - 6, H * 0.85f, x + 46, H, Hex(0x20080e));
                FillPolygon(cv, {{x + 70, H * 0.05f}, {x + 150, H * 0.05f}, {x + 150, H * 0.45f}, {x + 110, H * 0.38f}, {x + 70, H * 0.45f}},
                            Hex(0x8a1020, 0.7f));
            }
            Ridge(cv, [&](float) { return H * 0.86f; }, Hex(0x301018), Hex(0x100408), Hex(0, 0), 0);
        }
        break;
    }
    default: TowerTop(cv, TOWER_TOP_MOON, seed); break;
    }
}

Color TileStone(int stage)
{
    const uint32_t stone[6] = {0x6a5060, 0x4a5a4a, 0xb08050, 0x2a4a58, 0x5a4a5a, 0x4a3a6a};
    return Hex(stone[stage - 1]);
}

void TileTexture(Canvas& cv, int stage, uint32_t seed)
{
    Color base = TileStone(stage);
    for (int y = 0; y < cv.h; ++y) {
        for (int x = 0; x < cv.w; ++x) {
            float n = Fbm(Fx(x) / 16, Fx(y) / 16, seed, 3, 5);
            float grain = Noise(Fx(x) / 3, Fx(y) / 3, seed + 9, 27);
            Put(cv, x, y, Shade(base, 0.7f + 0.45f * n + 0.1f * grain), 1);
        }
    }
    // Stones laid in rows, the joints seamless across tiles.
    for (int row = 0; row < 4; ++row) {
        float y = Fx(row) * 20;
        FillRect(cv, 0, y, Fx(cv.w), y + 1.5f, Shade(base, 0.45f));
        float off = row % 2 ? 20.0f : 0.0f;
        for (float x = off; x < Fx(cv.w); x += 40) FillRect(cv, x, y, x + 1.5f, y + 20, Shade(base, 0.45f));
    }
}

void SurfaceLip(Canvas& cv, int stage)
{
    const uint32_t lip[6] = {0x8a6a50, 0x4a8a3a, 0xe8c080, 0x40c0c0, 0x8a7a9a, 0xc0a0ff};
    Color c = Hex(lip[stage - 1]);
    for (int x = 0; x < cv.w; ++x) {
        float h = 12 + 4 * std::sin(Fx(x) * TAU / 40) + 3 * std::sin(Fx(x) * TAU / 20 + 1);
        for (int y = 0; y < static_cast<int>(h) + 1; ++y)
            Put(cv, x, y, Mix(Shade(c, 1.25f), Shade(c, 0.8f), Fx(y) / h), Clamp01(h - Fx(y)));
    }
    FillRect(cv, 0, 0, Fx(cv.w), 2, Shade(c, 1.5f));
}

void Stair(Canvas& cv, int piece, uint32_t seed)
{
    // The tower's stairs: 01/02 a full flight up to the right/left, 03 the
    // stone under a flight, 04/05 the lower and upper half of a gentle
    // flight up to the right, 06/07 the same to the left, 08 a landing, 09
    // a railing post, 10 a carpet runner, 11 the arch under a flight.
    Canvas body(80, 80);
    TileTexture(body, 5, seed);
    Color carpet = Hex(0x8a1a2a), edge = Hex(0xc8a060);
    auto steps = [&](float y0, float y1, bool left) {
        // Steps rising from y0 at the low side to y1 at the high side.
        int n = 4;
        for (int x = 0; x < 80; ++x) {
            int k = std::min(n - 1, x * n / 80);
            float top = y0 - (y0 - y1) * Fx(k + 1) / Fx(n);
            int col = left ? 79 - x : x;
            for (int y = 0; y < 80; ++y) {
                Color& d = cv.at(col, y);
                if (Fx(y) >= top) d = body.at(col, y);
                if (Fx(y) >= top && Fx(y) < top + 4) d = {edge.r, edge.g, edge.b, 1};
            }
        }
    };
    switch (piece) {
    case 1: steps(80, 0, false); break;
    case 2: steps(80, 0, true); break;
    case 3: cv = body; break;
    case 4: steps(80, 40, false); break;
    case 5: steps(40, 0, false); for (int y = 40; y < 80; ++y) for (int x = 0; x < 80; ++x) cv.at(x, y) = body.at(x, y); break;
    case 6: steps(80, 40, true); break;
    case 7: steps(40, 0, true); for (int y = 40; y < 80; ++y) for (int x = 0; x < 80; ++x) cv.at(x, y) = body.at(x, y); break;
    case 8:
        cv = body;
        FillRect(cv, 0, 0, 80, 6, edge);
        break;
    case 9:
        FillRect(cv, 34, 10, 46, 80, Shade(edge, 0.8f));
        FillCircle(cv, {40, 10}, 8, edge);
        FillRect(cv, 0, 20, 80, 25, Shade(edge, 0.9f));
        Outline(cv, Hex(0x20100a), 1.0f);
        break;
    case 10:
        cv = body;
        FillRect(cv, 0, 0, 80, 14, carpet);
        FillRect(cv, 0, 12, 80, 14, edge);
        break;
    default:
        cv = body;
        FillShape(cv, 0, 20, 80, 80, [&](float x, float y) { return 30 - Len(Pt{x - 40, y - 80}); },
                  [&](float, float) { return Hex(0x0a060a); });
        FillRing(cv, {40, 80}, 32, 3, edge);
        break;
    }
}

// The fight is drawn over the stage pictures, so they stay in the back:
// darker and greyer than the same places in the story scenes, below the
// middle tones of the bodies and with room above them for the light that
// bullets, beams and effects add. The tiles, the ground the fight stands
// on, are kept a little brighter than the distance behind.
struct Grade {
    float dim;    // brightness kept
    float grey;   // colour taken out
};

constexpr Grade BACKGROUND_GRADE[6] = {
    {0.50f, 0.25f},   // 1: dusk over the town
    {0.45f, 0.30f},   // 2: rain over the marsh
    {0.30f, 0.00f},   // 3: the ruins at dusk, still warm
    {0.50f, 0.45f},   // 4: the crystal cavern
    {0.55f, 0.25f},   // 5: the tower by night and its hall
    {0.40f, 0.25f},   // 6: the sky above it
};
constexpr float TILE_LIFT = 1.35f;

void ApplyGrade(Canvas& cv, Grade g)
{
    for (Color& c : cv.px) {
        float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        Color muted = Mix(c, {grey, grey, grey, c.a}, g.grey);
        c = {muted.r * g.dim, muted.g * g.dim, muted.b * g.dim, c.a};
    }
}

Grade TileGrade(int stage)
{
    Grade g = BACKGROUND_GRADE[stage - 1];
    return {std::min(1.0f, g.dim * TILE_LIFT), g.grey};
}

}  // namespace

void PaintLandscape(Canvas& cv, int stage, bool arena, uint32_t seed) { Landscape(cv, stage, arena, seed); }

void PaintMarsh(Canvas& cv, MarshWeather weather, uint32_t seed) { Marsh(cv, weather, seed); }

void PaintTowerTop(Canvas& cv, TowerTopSky sky, uint32_t seed) { TowerTop(cv, sky, seed); }

Canvas PaintBackground(const MediaEntry& e, int)
{
    Canvas cv(e.width, e.height);
    Landscape(cv, e.a, e.b == 1, static_cast<uint32_t>(HashString(e.path)));
    ApplyGrade(cv, BACKGROUND_GRADE[e.a - 1]);
    return cv;
}

Canvas PaintTile(const MediaEntry& e, int)
{
    Canvas cv(e.width, e.height);
    uint32_t seed = static_cast<uint32_t>(e.a * 31);
    switch (e.b) {
    case TILE_AIR: break;
    case TILE_GROUND: TileTexture(cv, e.a, seed); break;
    case TILE_SURFACE: TileTexture(cv, e.a, seed); SurfaceLip(cv, e.a); break;
    case TILE_WALL:
        TileTexture(cv, e.a, seed + 5);
        FillRect(cv, 0, 0, 80, 3, Hex(0xffffff, 0.25f));
        FillRect(cv, 0, 77, 80, 80, Hex(0x000000, 0.35f));
        if (e.a == 4) Crystal(cv, {40, 70}, 40, 0.2f, Hex(0x40e0f0));
        break;
    case TILE_PLATFORM: {
        Canvas slab(80, 80);
        TileTexture(slab, e.a, seed + 3);
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 80; ++x) cv.at(x, y) = slab.at(x, y);
        SurfaceLip(cv, e.a);
        Crystal(cv, {20, 30}, 14, 3.1f, Hex(0x60e0ff));
        Crystal(cv, {58, 30}, 10, 3.0f, Hex(0x8080ff));
        break;
    }
    default: Stair(cv, e.b - TILE_STAIR + 1, seed); break;
    }
    ApplyGrade(cv, TileGrade(e.a));
    return cv;
}
