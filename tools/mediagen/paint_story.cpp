// The story scenes' pictures: the backdrops of the places (back), the dimmed
// pages (text) and the key moments (sashie), each showing what story_cast.cpp
// says it shows. Every one keeps the bottom of the screen dark and even, for
// the speaker's name and the text rows.
#include "tools/mediagen/looks.h"
#include "tools/mediagen/painters.h"

namespace {

constexpr float PI_F = 3.14159265f;

float Fx(int v) { return static_cast<float>(v); }

void Veil(Canvas& cv, Color mood, float amount)
{
    for (Color& c : cv.px) c = Mix(c, WithAlpha(mood, c.a), amount);
}

// The text window: the picture sinks toward near black over the 18 px above
// its edge (y 362), where the portraits' feet stand, and below the edge it is
// one solid dark, so the name (y 370) and the rows (y 400 to 480) read alike
// over every place and nothing of the place shows between the letters.
void TextWindow(Canvas& cv)
{
    constexpr int EDGE = 362, SINK = 18;
    const Color dark = Hex(0x05070c);
    for (int y = EDGE - SINK; y < EDGE; ++y) {
        float k = SmoothStep(Fx(EDGE - SINK), Fx(EDGE), Fx(y)) * 0.85f;
        for (int x = 0; x < cv.w; ++x) Put(cv, x, y, dark, k);
    }
    FillRect(cv, 0, EDGE, Fx(cv.w), Fx(cv.h), dark);
    FillRect(cv, 20, EDGE, 620, EDGE + 1, Hex(0x8090b0, 0.5f));
}

void NightSky(Canvas& cv, Color top, Color bottom, int stars, uint32_t seed)
{
    FillVerticalGradient(cv, 0, Fx(cv.h), top, bottom);
    Rng rng(seed);
    for (int i = 0; i < stars; ++i) {
        Pt p{rng.Range(0, Fx(cv.w)), rng.Range(0, Fx(cv.h) * 0.6f)};
        Put(cv, static_cast<int>(p.x), static_cast<int>(p.y), Hex(0xffffff), rng.Range(0.3f, 1.0f), ADD);
    }
}

void Hills(Canvas& cv, float base, float height, Color col, uint32_t seed)
{
    for (int x = 0; x < cv.w; ++x) {
        float top = base - height * Fbm(Fx(x) / 160, 0.5f, seed, 3);
        FillRect(cv, Fx(x), top, Fx(x) + 1, Fx(cv.h), col);
    }
}

// A road from the bottom of the picture to the horizon, and the tower far off
// on it: a thin shadow with the stolen lights circling its top.
void RoadToTower(Canvas& cv, bool night, uint32_t seed)
{
    float W = Fx(cv.w), horizon = 300;
    if (night)
        NightSky(cv, Hex(0x060a1c), Hex(0x2a2a50), 260, seed);
    else
        FillVerticalGradient(cv, 0, Fx(cv.h), Hex(0x2a1a4a), Hex(0xf0a060));
    Hills(cv, horizon, 50, night ? Hex(0x141830) : Hex(0x4a2848), seed);
    float tx = W * 0.7f;
    FillPolygon(cv, {{tx - 9, horizon - 10}, {tx - 4, 70}, {tx + 4, 70}, {tx + 9, horizon - 10}}, Hex(0x0a0814));
    FillEllipse(cv, {tx, 70}, 14, 5, 0, Hex(0x0a0814));
    for (int k = 0; k < 12; ++k) Glow(cv, Pt{tx, 58} + Polar(26, TAU * Fx(k) / 12), 3, Hex(0xffd080), 0.8f);
    Glow(cv, {tx, 58}, 30, Hex(0xffc060), 0.35f);
    Hills(cv, horizon + 40, 20, night ? Hex(0x0c0e1c) : Hex(0x2a1830), seed + 1);
    FillPolygon(cv, {{W * 0.42f, Fx(cv.h)}, {W * 0.66f, horizon + 30}, {W * 0.68f, horizon + 30}, {W * 0.78f, Fx(cv.h)}},
                night ? Hex(0x2a2a3a) : Hex(0x6a4a4a));
}

// The heroine's village at night: houses on a hill, their windows dark or
// lit. Where they are lit, the last of the freed lights are still coming
// home: a warm glowing drop over a roof here and there, sinking straight to
// it with a short fading trail, nothing like a streak of rain.
void Village(Canvas& cv, bool lit, uint32_t seed)
{
    NightSky(cv, Hex(0x040818), Hex(0x1a2040), 300, seed);
    Hills(cv, 300, 60, Hex(0x101428), seed);
    Rng rng(seed + 3);
    std::vector<Pt> roofs;
    for (float x = 30; x < Fx(cv.w) - 40; x += rng.Range(70, 110)) {
        float base = 330 + rng.Range(-10, 10), w = rng.Range(44, 64), h = rng.Range(34, 48);
        Color wall = Hex(0x1c1a26), roof = Hex(0x2a1a1e);
        FillRect(cv, x, base - h, x + w, base, wall);
        FillPolygon(cv, {{x - 6, base - h}, {x + w / 2, base - h - 26}, {x + w + 6, base - h}}, roof);
        roofs.push_back({x + w / 2, base - h - 26});
        for (int k = 0; k < 2; ++k) {
            float wx = x + 8 + Fx(k) * (w - 24);
            FillRect(cv, wx, base - h + 10, wx + 10, base - h + 22, lit ? Hex(0xffd080) : Hex(0x0a0a12));
            if (lit) Glow(cv, {wx + 5, base - h + 16}, 14, Hex(0xffb050), 0.5f);
        }
    }
    if (!lit) return;
    for (size_t k = 0; k < roofs.size(); k += 2) {
        Pt p = roofs[k] - Pt{0, rng.Range(40, 150)};
        for (int t = 5; t >= 1; --t) FillCircle(cv, p - Pt{0, 2.4f * Fx(t)}, 3.2f - 0.45f * Fx(t), Hex(0xffb050, 0.5f - 0.08f * Fx(t)));
        Glow(cv, p, 16, Hex(0xffa040), 0.6f);
        FillCircle(cv, p, 3.6f, Hex(0xffd890));
        FillCircle(cv, p, 1.8f, Hex(0xfff6e0));
    }
}

// A tall crystal in the middle of the cave, and deep in it one of the stolen
// lights, small and warm, flickering on its way to the tower. It stands
// between the two portraits' places, so it shows while either side talks.
void LightInCrystal(Canvas& cv, float base, float height)
{
    const float x = 320;
    Pt foot{x, base}, tip{x + 14, base - height};
    Pt side{height * 0.16f, 0};
    Glow(cv, Mix(foot, tip, 0.5f), height * 0.4f, Hex(0x40a0e0), 0.3f);
    FillPolygon(cv, {foot - side, tip - side * 0.15f, tip + side * 0.15f, foot + side}, Hex(0x4aa8d8, 0.8f));
    FillPolygon(cv, {foot, tip, tip + side * 0.15f, foot + side}, Hex(0x7ad0f0, 0.8f));
    // Laid over the crystal's blue, not added to it, so it stays warm.
    Pt light = Mix(foot, tip, 0.42f);
    for (float r = 16; r > 4; r -= 2) FillCircle(cv, light, r, Hex(0xff8a30, 0.14f));
    FillCircle(cv, light, 4, Hex(0xffc060));
    FillCircle(cv, light, 2, Hex(0xfff0c8));
}

// The square of the burnt city and its broken altar, seen from the square's
// near end: flagstones from the towers' feet down to the text panel, and at
// the back of the square, on a dais of two steps, the altar block under a
// cracked slab, the ring of the Ash Ring cut in its face and embers still
// glowing on it, a broken pillar at each side. It stands right of the
// heroine's portrait, so it shows while she talks.
constexpr float ALTAR_X = 450, ALTAR_FOOT = 338, SQUARE_TOP = 332;

void AltarSquare(Canvas& cv)
{
    const Color flag = Hex(0x2a1c26), joint = Hex(0x140c14);
    for (int y = static_cast<int>(SQUARE_TOP); y < cv.h; ++y) {
        float t = (Fx(y) - SQUARE_TOP) / (Fx(cv.h) - SQUARE_TOP);
        for (int x = 0; x < cv.w; ++x) Put(cv, x, y, Shade(flag, 1.1f - 0.4f * t), 1);
    }
    FillRect(cv, 0, SQUARE_TOP, Fx(cv.w), SQUARE_TOP + 1.5f, Hex(0x5a3a44));
    // Rows of flags widening toward the viewer, their joints running to the altar.
    float gap = 8;
    for (float y = SQUARE_TOP + gap; y < Fx(cv.h); gap *= 1.45f, y += gap) FillRect(cv, 0, y, Fx(cv.w), y + 1, joint);
    for (int k = -8; k <= 8; ++k)
        FillCapsule(cv, {ALTAR_X + 40 * Fx(k), SQUARE_TOP}, {ALTAR_X + 160 * Fx(k), Fx(cv.h)}, 0.5f, 0.8f, joint);

    const Color stone = Hex(0x3a2a34), face = Hex(0x2e2029), edge = Hex(0x6a4a50);
    const float x = ALTAR_X, y = ALTAR_FOOT;
    FillRect(cv, x - 120, y - 24, x + 120, y, Shade(stone, 0.85f));  // the lower step
    FillRect(cv, x - 120, y - 24, x + 120, y - 22, edge);
    FillRect(cv, x - 96, y - 42, x + 96, y - 24, stone);  // the upper step
    FillRect(cv, x - 96, y - 42, x + 96, y - 40, edge);
    FillRect(cv, x - 62, y - 98, x + 62, y - 42, face);   // the block
    FillRect(cv, x - 62, y - 98, x - 58, y - 42, Shade(edge, 0.8f));
    FillRing(cv, {x, y - 70}, 15, 2.4f, Hex(0xb04a28, 0.85f));  // the Ash Ring, cut in
    Glow(cv, {x, y - 70}, 20, Hex(0xff6030), 0.25f);
    // The slab over it, its right end broken off and fallen against the step.
    FillPolygon(cv, {{x - 76, y - 110}, {x + 44, y - 110}, {x + 56, y - 102}, {x + 50, y - 96}, {x - 76, y - 96}}, edge);
    FillPolygon(cv, {{x - 76, y - 110}, {x + 44, y - 110}, {x + 40, y - 106}, {x - 76, y - 106}}, Mix(edge, Hex(0xd08070), 0.3f));
    FillPolygon(cv, {{x + 64, y - 62}, {x + 96, y - 68}, {x + 100, y - 42}, {x + 60, y - 42}}, Shade(edge, 0.75f));
    // Embers on the slab.
    Glow(cv, {x - 16, y - 112}, 30, Hex(0xff8040), 0.45f);
    for (int k = 0; k < 5; ++k) FillCircle(cv, {x - 40 + 16 * Fx(k), y - 112 - 2 * Fx(k % 2)}, 2, Hex(0xffb060));
    // The pillars: the left snapped high, the right low and jagged.
    FillPolygon(cv, {{x - 112, y - 42}, {x - 112, y - 174}, {x - 100, y - 184}, {x - 92, y - 168}, {x - 86, y - 176}, {x - 86, y - 42}}, stone);
    FillRect(cv, x - 112, y - 174, x - 108, y - 42, Shade(edge, 0.8f));
    FillPolygon(cv, {{x + 86, y - 42}, {x + 86, y - 128}, {x + 96, y - 140}, {x + 102, y - 124}, {x + 112, y - 134}, {x + 112, y - 42}}, stone);
    FillRect(cv, x + 86, y - 128, x + 90, y - 42, Shade(edge, 0.8f));
}

// The first stage's boss, who has no portrait, risen on the square in front
// of the altar: its feet on the flags well before the dais, its shadow under
// them, its body over the left of the altar's steps.
void BoneWarden(Canvas& cv)
{
    const float x = ALTAR_X - 70, feet = 352;
    FillEllipse(cv, {x, feet + 2}, 46, 6, 0, Hex(0x000000, 0.55f));
    Look l = BossLook(0);
    l.scale = 1.7f;
    Pose p;
    p.x = Fx(cv.w) - 1 - x;   // drawn facing right, then turned to face the heroine on the left
    p.y = feet - 36 * l.scale;
    p.nearArm = 2.2f;
    p.farArm = -0.5f;
    Canvas fig(cv.w, cv.h);
    DrawFigure(fig, l, p);
    FinishSprite(fig, Hex(0x100808));
    Blit(cv, FlipX(fig), 0, 0);
}

// A tall tower in front with its outer stair climbing round it.
void StairTower(Canvas& cv)
{
    FillRect(cv, 360, 0, 540, Fx(cv.h), Hex(0x12102a));
    for (int k = 0; k < 7; ++k) {
        float y = 360 - 56 * Fx(k);
        FillPolygon(cv, {{340, y}, {560, y - 40}, {560, y - 32}, {340, y + 8}}, Hex(0x2a2440));
        FillRect(cv, 340, y, 560, y + 1.5f, Hex(0xc8a060, 0.6f));
    }
    for (int k = 0; k < 4; ++k) Glow(cv, {450, 80 + 80 * Fx(k)}, 8, Hex(0xffc060), 0.5f);
}

// One sign of spell-script: a few strokes square to the stone, cut in a
// small cell and glowing faintly, as a spell still at work in it would.
void Glyph(Canvas& cv, Pt c, Rng& rng)
{
    for (int k = 0; k < 3; ++k) {
        Pt a = c + Pt{rng.Range(-4, 4), rng.Range(-5, 5)};
        GlowSegment(cv, a, a + Polar(rng.Range(3, 6), Fx(rng.Int(4)) * PI_F / 2), 0.7f, Hex(0xa878e8), 0.5f);
    }
}

// The spell-script the tower's master carved all through its great hall: a
// line of signs down both sides of every arch and down every pillar (the
// arches stand 220 px apart, as the landscape paints them).
void CarvedSpells(Canvas& cv, uint32_t seed)
{
    Rng rng(seed + 17);
    for (float x = 0; x < Fx(cv.w); x += 220) {
        for (float y = 60; y < 300; y += 16) {
            Glyph(cv, {x + 48, y}, rng);
            Glyph(cv, {x + 172, y}, rng);
        }
        for (float y = 30; y < 340; y += 16) Glyph(cv, {x + 20, y}, rng);
    }
}

// One wall of the valley, steep from the sky to the floor: a jagged face,
// its rock laid in strata, lit along the edge that faces the sun, and scored
// with sets of parallel cuts as if by blades. `side` is -1 for the left wall.
void CliffWall(Canvas& cv, float side, float face, float floor, uint32_t seed)
{
    float W = Fx(cv.w);
    auto edge = [&](float y) { return face + side * (34 * Fbm(y / 50, side, seed, 3) + 18 * (1 - y / floor)); };
    Color rock = Hex(0x7a4630), lit = Hex(0xc88a58);
    FillShape(cv, side < 0 ? 0 : face - 80, 0, side < 0 ? face + 80 : W, floor,
              [&](float x, float y) { return y > floor ? y - floor : side * (edge(y) - x); },
              [&](float x, float y) {
                  float strata = 0.85f + 0.15f * std::sin(y / 7 + 3 * Fbm(x / 40, y / 90, seed + 1, 2));
                  float sunward = Clamp01(1 - std::fabs(x - edge(y)) / 14);
                  return Shade(Mix(rock, lit, side > 0 ? sunward : 0.4f * sunward), strata);
              });
    Rng rng(seed + 2);
    for (int k = 0; k < 4; ++k) {
        float reach = rng.Range(24, 44);
        float x = side < 0 ? rng.Range(6, face - 80) : rng.Range(face + 40, W - 50);
        Pt a{x, 30 + Fx(k) * (floor - 110) / 4 + rng.Range(0, 30)};
        Pt along = Polar(reach, rng.Range(0.3f, 0.7f)), apart = Polar(6, rng.Range(0.3f, 0.7f) - PI_F / 2);
        for (int cut = 0; cut < 3; ++cut) {
            Pt from = a + apart * Fx(cut);
            FillCapsule(cv, from, from + along, 1.6f, 0.6f, Hex(0x3a1c12));
            FillCapsule(cv, from + Pt{0, 1.8f}, from + along + Pt{0, 1.8f}, 0.7f, 0.3f, Hex(0xe8a870, 0.7f));
        }
    }
}

// A sword stuck point first in the ground at `foot`, leaning by `lean`.
void StuckBlade(Canvas& cv, Pt foot, float length, float lean)
{
    Pt up = Polar(1, -PI_F / 2 + lean), across{-up.y, up.x};
    float w = length * 0.07f;
    Pt guard = foot + up * (length * 0.72f), top = foot + up * length;
    FillPolygon(cv, {foot - across * (w * 0.3f), foot + across * (w * 0.3f), guard + across * w, guard - across * w},
                Hex(0x9aa4b0));
    FillPolygon(cv, {foot, foot + across * (w * 0.3f), guard + across * w, guard}, Hex(0xdde4ec));
    FillCapsule(cv, guard - across * (w * 2.4f), guard + across * (w * 2.4f), w * 0.5f, w * 0.5f, Hex(0x6a4a28));
    FillCapsule(cv, guard, top, w * 0.4f, w * 0.4f, Hex(0x3a2418));
    FillCircle(cv, top, w * 0.6f, Hex(0xb08840));
}

// A ring blade, the smith's own kind, sunk half into the ground.
void SunkRingBlade(Canvas& cv, Pt centre, float r)
{
    FillShape(cv, centre.x - r - 2, centre.y - r - 2, centre.x + r + 2, centre.y,
              [&](float x, float y) {
                  return std::max(std::fabs(Len(Pt{x, y} - centre) - r) - r * 0.14f, y - centre.y);
              },
              [&](float x, float y) {
                  return Mix(Hex(0xe8eef4), Hex(0x8a94a0), Clamp01((x - centre.x + y - centre.y) / (2 * r) + 0.5f));
              });
}

// The valley of the blade smith: steep cliffs close it on both sides, and
// its floor in front bristles with blades, the farther ones smaller.
void BladeValley(Canvas& cv, uint32_t seed)
{
    constexpr float FLOOR_FAR = 302, FLOOR_NEAR = 352;
    CliffWall(cv, -1, 128, FLOOR_NEAR, seed);
    CliffWall(cv, 1, 492, FLOOR_NEAR, seed + 7);
    Rng rng(seed + 3);
    std::vector<Pt> feet;
    for (int k = 0; k < 90; ++k) feet.push_back({rng.Range(20, Fx(cv.w) - 20), rng.Range(FLOOR_FAR, FLOOR_NEAR)});
    std::sort(feet.begin(), feet.end(), [](Pt a, Pt b) { return a.y < b.y; });
    for (Pt foot : feet) {
        float near = (foot.y - FLOOR_FAR) / (FLOOR_NEAR - FLOOR_FAR);
        float size = 22 + 64 * near * near;
        if (rng.Uniform() < 0.15f)
            SunkRingBlade(cv, foot, size * 0.3f);
        else
            StuckBlade(cv, foot, size, rng.Range(-0.45f, 0.45f));
    }
}

// A pair of wings spread from the shoulders at `root`, rows of feathers
// fanning out, the far wing smaller behind the body.
void SpreadWings(Canvas& cv, Pt root, float span, Color wing)
{
    for (float side : {1.0f, -1.0f}) {
        float size = side < 0 ? span : span * 0.7f;
        for (int row = 0; row < 3; ++row) {
            int count = 8 - 2 * row;
            float reach = size * (1 - 0.3f * Fx(row));
            Color feather = Mix(Shade(wing, 0.9f), wing, 0.5f * Fx(row));
            for (int k = 0; k < count; ++k) {
                float t = Fx(k) / Fx(count - 1);
                float a = -PI_F / 2 + side * (0.3f + 1.5f * t);
                float len = reach * (0.75f + 0.25f * t);
                Pt mid = root + Polar(len * 0.55f, a);
                FillEllipse(cv, mid, len * 0.5f + 1.5f, len * 0.09f + 1.5f, a, Shade(wing, 0.6f));
                FillEllipse(cv, mid, len * 0.5f, len * 0.09f, a, feather);
            }
        }
    }
}

Canvas Enlarged(const Canvas& src, int k)
{
    Canvas out(src.w * k, src.h * k);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) out.at(x, y) = src.at(x / k, y / k);
    return out;
}

// Three cages, a captive partner in each.
void Cages(Canvas& cv)
{
    for (int k = 0; k < 3; ++k) {
        float cx = 140 + 180 * Fx(k);
        Look l = CastLook(k + 1);
        l.scale = 1.6f;
        Pose p;
        p.x = cx;
        p.y = 250;
        p.nearArm = 0.6f;
        p.farArm = -0.3f;
        DrawFigure(cv, l, p);
        for (int b = 0; b < 7; ++b) FillRect(cv, cx - 66 + 22 * Fx(b), 130, cx - 62 + 22 * Fx(b), 336, Hex(0x3a3440));
        FillRect(cv, cx - 72, 124, cx + 72, 134, Hex(0x4a4450));
        FillRect(cv, cx - 72, 332, cx + 72, 342, Hex(0x4a4450));
    }
}

// A canvas drawn k times larger, each pixel read between the four nearest
// of the original.
Canvas Scaled(const Canvas& src, float k)
{
    Canvas out(static_cast<int>(Fx(src.w) * k), static_cast<int>(Fx(src.h) * k));
    auto at = [&](int x, int y) { return src.at(std::clamp(x, 0, src.w - 1), std::clamp(y, 0, src.h - 1)); };
    for (int y = 0; y < out.h; ++y) {
        for (int x = 0; x < out.w; ++x) {
            float fx = (Fx(x) + 0.5f) / k - 0.5f, fy = (Fx(y) + 0.5f) / k - 0.5f;
            int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
            float tx = fx - Fx(x0), ty = fy - Fx(y0);
            Color a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
            auto mix = [&](float Color::*ch) { return Lerp(Lerp(a.*ch, b.*ch, tx), Lerp(c.*ch, d.*ch, tx), ty); };
            out.at(x, y) = {mix(&Color::r), mix(&Color::g), mix(&Color::b), mix(&Color::a)};
        }
    }
    return out;
}

// The altar at the tower top: a great table of pale stone on a dais of
// three broad steps running down to the text panel, its slab lit along the
// edge, its face carved in panels with a glowing band of script, a bowl of
// light burning at each end.
void SummitAltar(Canvas& cv, float x, float top)
{
    const Color stone = Hex(0x4a3866), dark = Hex(0x2a1e40), edge = Hex(0xb8a8e0);
    constexpr float SLAB = 12, FACE = 36;
    for (int k = 0; k < 3; ++k) {
        float y = top + SLAB + FACE + 10 * Fx(k), half = 176 + 34 * Fx(k);
        FillRect(cv, x - half, y, x + half, Fx(cv.h), Shade(stone, 0.8f - 0.14f * Fx(k)));
        FillRect(cv, x - half, y, x + half, y + 2, Shade(edge, 0.8f - 0.15f * Fx(k)));
    }
    FillRect(cv, x - 130, top + SLAB, x + 130, top + SLAB + FACE, stone);  // the table's face
    for (int k = 0; k < 4; ++k) {
        float px = x - 122 + 62 * Fx(k);
        FillRect(cv, px, top + SLAB + 4, px + 54, top + SLAB + FACE - 4, dark);
        FillRect(cv, px, top + SLAB + 4, px + 54, top + SLAB + 5, Shade(edge, 0.6f));
    }
    GlowSegment(cv, {x - 118, top + SLAB + FACE / 2}, {x + 118, top + SLAB + FACE / 2}, 1.2f, Hex(0xffd890), 0.8f);
    FillRect(cv, x - 144, top, x + 144, top + SLAB, Shade(stone, 1.2f));  // the slab
    FillRect(cv, x - 144, top, x + 144, top + 2, edge);
    for (float side : {-1.0f, 1.0f}) {
        Pt bowl{x + 124 * side, top - 8};
        FillPolygon(cv, {bowl + Pt{-14, -4}, bowl + Pt{14, -4}, bowl + Pt{8, 8}, bowl + Pt{-8, 8}}, Shade(edge, 0.7f));
        Glow(cv, bowl + Pt{0, -12}, 22, Hex(0xffc060), 0.7f);
        FillEllipse(cv, bowl + Pt{0, -10}, 5, 9, 0, Hex(0xfff0c0));
    }
}

// Wexa at the altar: her bust as her portraits paint it, drawn larger and
// rising behind the altar's table, the halo over her head, her white wings
// spread wide from behind her shoulders.
void WexaAtTheAltar(Canvas& cv, float x, float altarTop)
{
    constexpr float K = 1.12f;
    const float top = altarTop - 300;   // the bust's top: its shoulders stand over the table
    Look l = CastLook(8);
    SpreadWings(cv, {x - 4, top + 236 * K}, 250, l.wing);
    Canvas bust = Scaled(PaintBust(8, 0, false), K);
    Blit(cv, bust, static_cast<int>(x - 128 * K), static_cast<int>(top));
}

void Sages(Canvas& cv)
{
    for (int k = 0; k < 3; ++k) {
        MediaEntry spirit{};
        spirit.b = k;
        Canvas big = Enlarged(PaintLastBoss(spirit, 0), 2);
        Blit(cv, big, 64 + 190 * k - 10, k == 1 ? 10 : 50, ADD);
    }
}

void FallingLights(Canvas& cv, uint32_t seed)
{
    Rng rng(seed);
    for (int k = 0; k < 40; ++k) {
        Pt p{rng.Range(0, Fx(cv.w)), rng.Range(0, 300)};
        Pt d = Pt{rng.Range(-30, 10), rng.Range(50, 90)};
        GlowSegment(cv, p, p + d, 1.2f, Hex(0xffe0a0), 0.8f);
        Glow(cv, p + d, 4, Hex(0xfff0c0), 0.9f);
    }
}

// The messenger room at the tower top: a turret rising out of the tower
// below, one arched window lit, and someone in it waving. It stands between
// the two portraits' places, so it shows while either side talks.
void MessengerRoom(Canvas& cv)
{
    const float x = 328, top = 206, half = 28;
    Color stone = Hex(0x1e1430), edge = Hex(0x6a5a8a);
    FillRect(cv, x - half, top, x + half, Fx(cv.h), stone);
    FillRect(cv, x - half, top, x - half + 2, Fx(cv.h), edge);
    FillPolygon(cv, {{x - half - 8, top + 2}, {x, top - 34}, {x + half + 8, top + 2}}, Hex(0x2a1a38));
    FillPolygon(cv, {{x - half - 8, top + 2}, {x, top - 34}, {x, top + 2}}, Shade(edge, 0.8f));
    // The window, lit from within, and the one waving in it.
    const float wx0 = x - 11, wx1 = x + 11, wy0 = top + 36, wy1 = top + 78;
    Glow(cv, {x, (wy0 + wy1) / 2}, 26, Hex(0xffb050), 0.45f);
    FillRect(cv, wx0, wy0 + 10, wx1, wy1, Hex(0xffd890));
    FillCircle(cv, {x, wy0 + 11}, 11, Hex(0xffd890));
    Color figure = Hex(0x2a1a24);
    FillCircle(cv, {x - 1, wy0 + 16}, 4.5f, figure);
    FillPolygon(cv, {{x - 8, wy1}, {x - 6, wy0 + 24}, {x + 4, wy0 + 24}, {x + 6, wy1}}, figure);
    FillCapsule(cv, {x + 3, wy0 + 25}, {x + 9, wy0 + 8}, 1.8f, 1.5f, figure);
    FillRect(cv, wx0 - 3, wy1, wx1 + 3, wy1 + 3, edge);
}

uint32_t Seed(const MediaEntry& e) { return static_cast<uint32_t>(HashString(e.path)); }

}  // namespace

Canvas PaintBackdrop(const MediaEntry& e, int)
{
    Canvas cv(e.width, e.height);
    // The tower top is never seen in the story before the stolen lights
    // are there to see.
    if (e.b == 6)
        PaintTowerTop(cv, TOWER_TOP_STOLEN_LIGHTS, Seed(e));
    else
        PaintLandscape(cv, e.b, false, Seed(e));
    if (e.b == 1) AltarSquare(cv);
    if (e.b == 3) BladeValley(cv, Seed(e));
    if (e.b == 4) LightInCrystal(cv, 352, 170);
    if (e.b == 5) StairTower(cv);
    TextWindow(cv);
    return cv;
}

// text01 to text09, each as story_cast.cpp describes it.
Canvas PaintTextScene(const MediaEntry& e, int)
{
    Canvas cv(e.width, e.height);
    switch (e.b) {
    case 1:
        PaintLandscape(cv, 1, false, Seed(e));
        AltarSquare(cv);
        Veil(cv, Hex(0x201030), 0.5f);
        BoneWarden(cv);
        break;
    case 2: PaintMarsh(cv, MARSH_RAIN_HELD, Seed(e)); Veil(cv, Hex(0x101828), 0.3f); break;
    case 3: PaintMarsh(cv, MARSH_RAIN_OVER, Seed(e)); break;
    case 4: RoadToTower(cv, true, Seed(e)); break;
    case 5: PaintLandscape(cv, 4, true, Seed(e)); Veil(cv, Hex(0x08202a), 0.3f); LightInCrystal(cv, 356, 220); break;
    case 6: PaintLandscape(cv, 5, false, Seed(e)); StairTower(cv); Veil(cv, Hex(0x100828), 0.4f); break;
    case 7: PaintLandscape(cv, 5, true, Seed(e)); Veil(cv, Hex(0x200008), 0.3f); CarvedSpells(cv, Seed(e)); break;
    case 8: RoadToTower(cv, false, Seed(e)); break;
    default: Village(cv, false, Seed(e)); break;
    }
    TextWindow(cv);
    return cv;
}

// sashie01 to sashie05, each as story_cast.cpp describes it.
Canvas PaintIllustration(const MediaEntry& e, int)
{
    Canvas cv(e.width, e.height);
    switch (e.b) {
    case 1: PaintLandscape(cv, 1, false, Seed(e)); Veil(cv, Hex(0x100810), 0.55f); Cages(cv); break;
    case 2:
        PaintTowerTop(cv, TOWER_TOP_STOLEN_LIGHTS, Seed(e));
        Veil(cv, Hex(0x000000), 0.35f);
        WexaAtTheAltar(cv, 400, 288);
        SummitAltar(cv, 400, 288);
        break;
    case 3: PaintTowerTop(cv, TOWER_TOP_STOLEN_LIGHTS, Seed(e)); Veil(cv, Hex(0x000000), 0.25f); Sages(cv); break;
    case 4: PaintLandscape(cv, 6, false, Seed(e)); MessengerRoom(cv); FallingLights(cv, Seed(e)); break;
    default: Village(cv, true, Seed(e)); break;
    }
    TextWindow(cv);
    return cv;
}
