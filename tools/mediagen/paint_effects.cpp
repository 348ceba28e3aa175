// Light: effects, bullets, beams, knives and the partners' shots. Most are
// drawn additively by the game, so they are painted as light on black with
// alpha following brightness.
#include "tools/mediagen/lettering.h"
#include "tools/mediagen/painters.h"

namespace {

constexpr float PI_F = 3.14159265f;

Canvas Light(int w, int h) { return Canvas(w, h); }

Pt Centre(const Canvas& cv) { return {static_cast<float>(cv.w) / 2, static_cast<float>(cv.h) / 2}; }

// The game adds many copies of some of these pictures on one spot (twenty
// bomb rings on the heroine, dozens of hit flashes on one enemy), so every
// trace of light must end before the border, or the stack shows the
// picture's square. The outer band is cleared and the light eases in over
// an eighth of each side inside it; a square picture, round by design, also
// fades out toward the circle inside its border, so a stack of it stays
// round.
void FadeEdges(Canvas& cv)
{
    const int clear = std::clamp(std::min(cv.w, cv.h) / 16, 1, 4);
    auto weight = [clear](int at, int size) {
        float d = static_cast<float>(std::min(at, size - 1 - at));
        float ramp = std::min(12.0f, static_cast<float>(size) / 8);
        if (d < static_cast<float>(clear)) return 0.0f;
        return ramp < 1 ? 1.0f : SmoothStep(static_cast<float>(clear) - 1, static_cast<float>(clear) + ramp, d);
    };
    const Pt c = Centre(cv);
    const float reach = c.x - static_cast<float>(clear);
    for (int y = 0; y < cv.h; ++y) {
        float wy = weight(y, cv.h);
        for (int x = 0; x < cv.w; ++x) {
            Color& px = cv.at(x, y);
            float k = wy * weight(x, cv.w);
            if (cv.w == cv.h) {
                float r = Len(Pt{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - c) / reach;
                k *= 1 - SmoothStep(0.8f, 1.0f, r);
            }
            px = {px.r * k, px.g * k, px.b * k, px.a * k};
        }
    }
}

Canvas Done(Canvas cv)
{
    FadeEdges(cv);
    AlphaFromBrightness(cv);
    return cv;
}

// A star of n spikes.
void Spikes(Canvas& cv, Pt c, int n, float inner, float outer, float phase, Color col, float width)
{
    for (int k = 0; k < n; ++k) {
        float a = phase + static_cast<float>(k) * TAU / static_cast<float>(n);
        float len = (k % 2 == 0) ? outer : outer * 0.6f;
        GlowSegment(cv, c + Polar(inner, a), c + Polar(len, a), width, col, 0.9f);
    }
}

void Burst(Canvas& cv, uint64_t seed, Color hot, Color cool, float radius)
{
    Pt c = Centre(cv);
    Rng rng(seed);
    Glow(cv, c, radius * 0.55f, cool, 0.8f);
    for (int k = 0; k < 14; ++k) {
        Pt p = c + Polar(rng.Range(0, radius * 0.45f), rng.Range(0, TAU));
        Glow(cv, p, rng.Range(radius * 0.12f, radius * 0.25f), Mix(cool, hot, rng.Uniform()), 0.7f);
    }
    Glow(cv, c, radius * 0.25f, hot, 1.0f);
    Glow(cv, c, radius * 0.1f, Hex(0xffffff), 1.0f);
}

void Crescent(Canvas& cv, Pt c, float r, float a0, float a1, float width, Color col)
{
    const int n = 40;
    for (int i = 0; i < n; ++i) {
        float t0 = static_cast<float>(i) / n, t1 = static_cast<float>(i + 1) / n;
        float w = std::sin(PI_F * (t0 + t1) / 2);
        GlowSegment(cv, c + Polar(r, Lerp(a0, a1, t0)), c + Polar(r, Lerp(a0, a1, t1)), 0.5f + width * w, col, 0.8f);
    }
}

Canvas Effect(const MediaEntry& e)
{
    Canvas cv = Light(e.width, e.height);
    Pt c = Centre(cv);
    float r = static_cast<float>(std::min(e.width, e.height)) / 2;
    switch (e.a) {
    case EFF_BOSS_BURST:
        Burst(cv, 11, Hex(0xfff0a0), Hex(0xff6020), r);
        break;
    case EFF_DEATH_BURST:
        Burst(cv, 23, Hex(0xffffc0), Hex(0xff9030), r);
        Spikes(cv, c, 12, r * 0.2f, r * 0.9f, 0.2f, Hex(0xffc060), 1.5f);
        break;
    case EFF_HURT_FLASH:
        Glow(cv, c, r * 0.55f, Hex(0xff3040), 0.9f);
        FillRing(cv, c, r * 0.7f, 2.0f, Hex(0xff8080), ADD);
        Spikes(cv, c, 8, r * 0.2f, r * 0.95f, 0, Hex(0xffd0d0), 1.6f);
        break;
    case EFF_SLASH: {
        // Small, since the dash-slash hit draws it five times over.
        const float k = static_cast<float>(e.width) / 128;
        Crescent(cv, {c.x - 40 * k, c.y + 30 * k}, 60 * k, -1.45f, -0.15f, 5.0f * k, Hex(0x80d0ff));
        Crescent(cv, {c.x - 40 * k, c.y + 30 * k}, 56 * k, -1.35f, -0.25f, 2.0f * k, Hex(0xffffff));
        break;
    }
    case EFF_SLASH_ALT:
        Crescent(cv, {c.x - 40, c.y - 30}, 60, 0.15f, 1.45f, 5.0f, Hex(0xffa0ff));
        Crescent(cv, {c.x - 40, c.y - 30}, 56, 0.25f, 1.35f, 2.0f, Hex(0xffffff));
        break;
    case EFF_HIT_FLASH:
        Glow(cv, c, r * 0.35f, Hex(0xffffff), 1.0f);
        Spikes(cv, c, 8, 0, r * 0.95f, 0.39f, Hex(0xffe8a0), 1.4f);
        break;
    case EFF_SPARK:
        GlowSegment(cv, {4, c.y}, {static_cast<float>(e.width) - 8, c.y}, 2.5f, Hex(0xffc050), 0.8f);
        GlowSegment(cv, {30, c.y}, {static_cast<float>(e.width) - 6, c.y}, 1.2f, Hex(0xffffff), 1.0f);
        break;
    case EFF_DUST:
        for (int k = 0; k < 10; ++k) {
            float a = static_cast<float>(k) * TAU / 10;
            Glow(cv, c + Polar(r * 0.55f, a), r * 0.2f, Hex(0xc8c0b0), 0.45f);
        }
        FillRing(cv, c, r * 0.6f, 3, Hex(0xe0d8c8, 0.5f), ADD);
        break;
    case EFF_PUFF:
        for (int y = 0; y < e.height; ++y) {
            float t = static_cast<float>(y) / static_cast<float>(e.height);
            for (int x = 0; x < e.width; ++x) {
                float dx = (static_cast<float>(x) + 0.5f - c.x) / (c.x * (1 - 0.6f * t));
                float k = std::exp(-dx * dx * 2) * (1 - t) * std::min(1.0f, t * 8);
                Put(cv, x, y, Hex(0xe8e4d8), k * 0.8f, ADD);
            }
        }
        break;
    case EFF_SPEAR_TRAIL:
        for (int k = 0; k < 3; ++k)
            Crescent(cv, c, r * (0.45f + 0.15f * static_cast<float>(k)), 0.4f + static_cast<float>(k), 0.4f + static_cast<float>(k) + 3.6f,
                     3.0f, Hex(0xffa050));
        Glow(cv, c, r * 0.3f, Hex(0xff8030), 0.5f);
        break;
    case EFF_BOMB_STREAK:
        for (int y = 0; y < e.height; ++y) {
            float t = static_cast<float>(y) / static_cast<float>(e.height);
            for (int x = 0; x < e.width; ++x) {
                float dx = (static_cast<float>(x) + 0.5f - c.x) / c.x;
                float core = std::exp(-dx * dx * 30), halo = std::exp(-dx * dx * 4);
                // Eases in at the knife and tapers off toward the streak's far end.
                float fade = std::min(1.0f, t * 10) * (1 - SmoothStep(0.45f, 1.0f, t));
                Put(cv, x, y, Hex(0xffd080), halo * fade * 0.7f, ADD);
                Put(cv, x, y, Hex(0xffffff), core * fade, ADD);
            }
        }
        break;
    case EFF_BOMB_RING:
        FillRing(cv, c, r * 0.72f, 3, Hex(0xffe0a0), ADD);
        FillRing(cv, c, r * 0.72f, 1.2f, Hex(0xffffff), ADD);
        Glow(cv, c, r * 0.6f, Hex(0xff9040), 0.2f);
        break;
    case EFF_BURST_RING:
        FillRing(cv, c, r * 0.75f, 2.5f, Hex(0xa0e0ff), ADD);
        Spikes(cv, c, 16, r * 0.5f, r * 0.95f, 0.1f, Hex(0xc0f0ff), 1.2f);
        Glow(cv, c, r * 0.3f, Hex(0x80c0ff), 0.6f);
        break;
    case EFF_RAIN:
        // Drawn with alpha, not added: a pale streak along +x, its tail
        // fading out behind and its head rounded off.
        for (int x = 1; x < e.width - 1; ++x) {
            float t = static_cast<float>(x) / static_cast<float>(e.width - 1);
            float k = 0.75f * t * (1 - SmoothStep(0.85f, 1.0f, t));
            FillRect(cv, static_cast<float>(x), 1, static_cast<float>(x) + 1, 3, Hex(0xc8dcff, k));
        }
        return cv;
    case EFF_GO: {
        Lettering go{"GO!", 64, Hex(0xfff4a0), Hex(0xffa020), Hex(0x401000), 4};
        DrawLettering(cv, go, c.x - 22, c.y);
        // The arrow's tip and outline stop short of the picture's border.
        FillPolygon(cv, {{c.x + 50, c.y - 14}, {c.x + 72, c.y - 14}, {c.x + 72, c.y - 26},
                         {c.x + 96, c.y}, {c.x + 72, c.y + 26}, {c.x + 72, c.y + 14}, {c.x + 50, c.y + 14}},
                    Hex(0xffc040));
        Outline(cv, Hex(0x401000), 2.0f);
        return cv;
    }
    case EFF_WIND:
        for (int k = 0; k < 5; ++k) {
            float y = 10 + 11 * static_cast<float>(k);
            GlowSegment(cv, {8 + 9 * static_cast<float>(k % 3), y}, {static_cast<float>(e.width) - 10, y + 2}, 1.3f, Hex(0xd0f0ff), 0.6f);
        }
        break;
    case EFF_DASH_GLOW:
        for (int k = 0; k < 9; ++k) {
            float y = 14 + 8.5f * static_cast<float>(k);
            float x0 = 6 + 13 * static_cast<float>((k * 5) % 4);
            GlowSegment(cv, {x0, y}, {static_cast<float>(e.width) - 14, y}, 1.8f, Hex(0xf0e070), 0.8f);
        }
        Glow(cv, {static_cast<float>(e.width) - 20, c.y}, 22, Hex(0xffe080), 0.6f);
        break;
    case EFF_CHARGE:
        Glow(cv, c, r * 0.35f, Hex(0xa0ffd0), 1.0f);
        Spikes(cv, c, 4, 0, r * 0.95f, 0, Hex(0xe0fff0), 1.0f);
        break;
    case EFF_SHOT_FLASH:
        Glow(cv, c, r * 0.5f, Hex(0xffd060), 0.9f);
        Spikes(cv, c, 6, r * 0.1f, r * 0.95f, 0.52f, Hex(0xfff0c0), 2.0f);
        break;
    case EFF_DEATH_LIGHT:
        Glow(cv, c, r * 0.45f, Hex(0xfff0e0), 1.0f);
        Glow(cv, c, r * 0.2f, Hex(0xffffff), 1.0f);
        Spikes(cv, c, 4, 0, r * 0.9f, PI_F / 4, Hex(0xffe0f0), 0.9f);
        break;
    case EFF_ITEM:
        Glow(cv, c, r * 0.5f, Hex(0x60c0ff), 1.0f);
        break;
    case EFF_POWER_ITEM:
        FillPolygon(cv, {{c.x, 3}, {c.x + 9, c.y}, {c.x, static_cast<float>(e.height) - 3}, {c.x - 9, c.y}}, Hex(0x60a0ff, 0.9f), ADD);
        FillPolygon(cv, {{c.x, 7}, {c.x + 4, c.y}, {c.x, c.y + 4}, {c.x - 5, c.y - 2}}, Hex(0xd0f0ff), ADD);
        Glow(cv, c, r * 0.6f, Hex(0x4080ff), 0.6f);
        break;
    case EFF_CURSOR:
        for (int x = 0; x < e.width; ++x) {
            float t = static_cast<float>(x) / static_cast<float>(e.width);
            float k = std::min(1.0f, t * 6) * (1 - t);
            for (int y = 0; y < e.height; ++y) {
                float dy = (static_cast<float>(y) + 0.5f - c.y) / 12;
                Put(cv, x, y, Hex(0x6090ff), k * std::exp(-dy * dy) * 0.8f, ADD);
            }
        }
        FillPolygon(cv, {{14, c.y - 12}, {38, c.y}, {14, c.y + 12}, {20, c.y}}, Hex(0xffffff), ADD);
        Glow(cv, {28, c.y}, 9, Hex(0xa0c8ff), 0.9f);
        break;
    default:
        break;
    }
    return Done(cv);
}

void Bullet(Canvas& cv, int style, int frame)
{
    Pt c = Centre(cv);
    float r = static_cast<float>(cv.w) / 2;
    switch (style) {
    case BULLET_BONE:
        // Drawn unblended: a solid bone with a dark outline.
        FillCapsule(cv, c - Pt{9, 0}, c + Pt{9, 0}, 2.5f, 2.5f, Hex(0xeee4cc));
        for (int s = -1; s <= 1; s += 2) {
            float x = c.x + 10 * static_cast<float>(s);
            FillCircle(cv, {x, c.y - 3}, 3.5f, Hex(0xeee4cc));
            FillCircle(cv, {x, c.y + 3}, 3.5f, Hex(0xeee4cc));
        }
        RimLight(cv, 0.5f);
        Outline(cv, Hex(0x3a1010), 1.2f);
        return;
    case BULLET_FEATHER:
        FillPolygon(cv, {{3, c.y}, {c.x, c.y - 6}, {static_cast<float>(cv.w) - 3, c.y - 1},
                         {static_cast<float>(cv.w) - 3, c.y + 1}, {c.x, c.y + 6}},
                    Hex(0xb0c8f0));
        FillCapsule(cv, {4, c.y}, {static_cast<float>(cv.w) - 2, c.y}, 0.8f, 0.6f, Hex(0x405080));
        Glow(cv, {8, c.y}, 4, Hex(0xa0d0ff), 0.6f);
        Outline(cv, Hex(0x1a2040), 1.0f);
        return;
    case BULLET_EMBER:
        // White-hot sparks from the smith's forge: they fly over a haze of
        // their own orange, so they read by a wide white core, and they
        // fill the box they hurt with.
        Glow(cv, c, r * 0.7f, Hex(0xff7020), 0.5f);
        Spikes(cv, c, 4, r * 0.2f, r * 0.85f, 0, Hex(0xffe8b0), 1.4f);
        Glow(cv, c, r * 0.42f, Hex(0xfff4d8), 1.0f);
        Glow(cv, c, r * 0.22f, Hex(0xffffff), 1.0f);
        break;
    case BULLET_CRYSTAL:
        // Rose shards: they rain through a cyan cavern, so they take the
        // colour it has none of.
        FillPolygon(cv, {{2, c.y}, {c.x, c.y - 7}, {static_cast<float>(cv.w) - 4, c.y}, {c.x, c.y + 7}}, Hex(0xff60b0), ADD);
        FillPolygon(cv, {{6, c.y}, {c.x, c.y - 3}, {c.x + 6, c.y}, {c.x, c.y + 3}}, Hex(0xfff0f8), ADD);
        Glow(cv, c, r * 0.6f, Hex(0xff3080), 0.5f);
        break;
    case BULLET_STAR:
        // Unblended and small: a hard golden star.
        for (int k = 0; k < 5; ++k) {
            float a = -PI_F / 2 + static_cast<float>(k) * TAU / 5;
            FillPolygon(cv, {c + Polar(4, a - 0.63f), c + Polar(r - 1, a), c + Polar(4, a + 0.63f)}, Hex(0xffd040));
        }
        FillCircle(cv, c, 4.5f, Hex(0xfff0a0));
        Outline(cv, Hex(0x6a2a00), 1.0f);
        return;
    case BULLET_STAR_BIG:
        Glow(cv, c, r * 0.6f, Hex(0xff4080), 0.9f);
        Spikes(cv, c, 8, 0, r * 0.9f, 0, Hex(0xffb0d0), 1.3f);
        Glow(cv, c, r * 0.25f, Hex(0xffffff), 1.0f);
        break;
    case BULLET_LAST: {
        const uint32_t hue[3] = {0xff5a3c, 0x4a8cff, 0x5aff8c};
        Glow(cv, c, r * 0.55f, Hex(hue[frame]), 1.0f);
        GlowSegment(cv, c, c + Pt{r * 0.9f, 0}, r * 0.2f, Hex(hue[frame]), 0.7f);
        Glow(cv, c - Pt{2, 0}, r * 0.22f, Hex(0xffffff), 1.0f);
        break;
    }
    case BULLET_BLADE_WHEEL:
        FillRing(cv, c, r * 0.45f, 3.0f, Hex(0xe8c070));
        for (int k = 0; k < 6; ++k) {
            float a = static_cast<float>(k) * TAU / 6;
            FillPolygon(cv, {c + Polar(r * 0.4f, a), c + Polar(r * 0.95f, a + 0.3f), c + Polar(r * 0.5f, a + 0.7f)}, Hex(0xf4f0e0));
        }
        FillCircle(cv, c, 5, Hex(0xc06020));
        RimLight(cv, 0.5f);
        Outline(cv, Hex(0x301808), 1.2f);
        return;
    case BULLET_FLARE:
        // The flash at a beam's origin, which often stands on the boss: a
        // tight core with short rays, not a sun that hides the body.
        Glow(cv, c, r * 0.2f, Hex(0xffe0a0), 1.0f);
        Spikes(cv, c, 12, r * 0.05f, r * 0.5f, 0, Hex(0xfff4d0), 1.2f);
        Glow(cv, c, r * 0.08f, Hex(0xffffff), 1.0f);
        break;
    default:
        break;
    }
    FadeEdges(cv);
    AlphaFromBrightness(cv);
}

// A beam's light across its width: an edge hue, a middle hue and a white
// core, each a bell whose sharpness says how narrow it is.
struct BeamLight {
    uint32_t edge, middle;
    float coreSharpness;
};

// The valley's beams cross a haze of their own hues and first show as lines
// 4 px wide that aim the blast, so their core is white and wide enough to
// survive that squeeze.
const BeamLight BEAM_LIGHTS[5] = {
    {0xff8040, 0xffe0a0, 16},   // stage 3: ember
    {0xff4060, 0xffc8d8, 16},   // stage 3, second body
    {0x40c0ff, 0xb0f0ff, 60},   // stage 4: crystal
    {0x40c0ff, 0xb0f0ff, 60},
    {0xc060ff, 0xf0c0ff, 60},   // last battle
};

}  // namespace

Canvas PaintEffect(const MediaEntry& e, int) { return Effect(e); }

Canvas PaintBullet(const MediaEntry& e, int frame)
{
    Canvas cv(e.width, e.height);
    Bullet(cv, e.a, frame);
    return cv;
}

Canvas PaintBeamOrigin(const MediaEntry& e, int)
{
    // Drawn upright at every beam's origin, up to eight of them 60 px around
    // the boss that fires: a small hot muzzle whose light ends some 20 px
    // out, so the boss between them stays in sight.
    const BeamLight& light = BEAM_LIGHTS[std::min(4, e.a + e.b)];
    constexpr float REACH = 18;
    Canvas cv(e.width, e.height);
    Pt c = Centre(cv);
    Glow(cv, c, REACH * 0.4f, Hex(light.edge), 1.0f);
    FillRing(cv, c, REACH * 0.5f, 1.0f, Hex(light.middle), ADD);
    Spikes(cv, c, 4, REACH * 0.2f, REACH, PI_F / 4 + PI_F / 4 * static_cast<float>(e.b), Hex(light.middle), 1.0f);
    Glow(cv, c, REACH * 0.2f, Hex(0xffffff), 1.0f);
    return Done(cv);
}

Canvas PaintBeamBody(const MediaEntry& e, int)
{
    // The width spans the beam, the height runs along it from the origin.
    const BeamLight& light = BEAM_LIGHTS[std::min(4, e.a + e.b)];
    Canvas cv(e.width, e.height);
    float cx = static_cast<float>(e.width) / 2;
    for (int y = 0; y < e.height; ++y) {
        float ripple = 0.85f + 0.15f * std::sin(static_cast<float>(y) * 0.2f + static_cast<float>(e.b));
        for (int x = 0; x < e.width; ++x) {
            float dx = (static_cast<float>(x) + 0.5f - cx) / cx;
            Put(cv, x, y, Hex(light.edge), std::exp(-dx * dx * 3) * 0.8f * ripple, ADD);
            Put(cv, x, y, Hex(light.middle), std::exp(-dx * dx * 14) * ripple, ADD);
            Put(cv, x, y, Hex(0xffffff), std::exp(-dx * dx * light.coreSharpness), ADD);
        }
    }
    return Done(cv);
}

Canvas PaintKnife(const MediaEntry& e, int)
{
    Canvas cv(e.width, e.height);
    float cy = static_cast<float>(e.height) / 2;
    Color blade = e.a == 0 ? Hex(0xe8f0ff) : Hex(0xffe8c0);
    GlowSegment(cv, {2, cy}, {20, cy}, 2.0f, Hex(0x6090ff), 0.5f);
    FillCapsule(cv, {8, cy}, {17, cy}, 2.2f, 2.2f, Hex(0x5a3020));
    FillCapsule(cv, {17, cy - 4}, {17, cy + 4}, 1.2f, 1.2f, Hex(0xd0a040));
    FillPolygon(cv, {{18, cy - 3}, {33, cy - 2.5f}, {45, cy}, {33, cy + 2.5f}, {18, cy + 3}}, blade);
    FillCapsule(cv, {19, cy - 0.8f}, {40, cy}, 0.5f, 0.3f, Hex(0xffffff));
    Outline(cv, Hex(0x101828), 1.0f);
    return cv;
}

Canvas PaintPartnerShot(const MediaEntry& e, int)
{
    Canvas cv(e.width, e.height);
    Pt c = Centre(cv);
    if (e.a == 0) {
        // The thrown spear, pointing right, wrapped in fire.
        float w = static_cast<float>(e.width);
        for (int x = 0; x < e.width; ++x) {
            float t = static_cast<float>(x) / w;
            for (int y = 0; y < e.height; ++y) {
                float dy = (static_cast<float>(y) + 0.5f - c.y) / (6 + 30 * (1 - t) * t * 2);
                Put(cv, x, y, Hex(0xff7020), std::exp(-dy * dy) * t * 0.8f, ADD);
            }
        }
        GlowSegment(cv, {20, c.y}, {w - 40, c.y}, 2.5f, Hex(0xffc070), 1.0f);
        FillPolygon(cv, {{w - 44, c.y - 8}, {w - 4, c.y}, {w - 44, c.y + 8}}, Hex(0xfff0c0), ADD);
        Glow(cv, {w - 30, c.y}, 12, Hex(0xffe0a0), 0.9f);
    } else {
        float r = static_cast<float>(e.width) / 2;
        Glow(cv, c, r * 0.5f, Hex(0x70d0ff), 1.0f);
        FillRing(cv, c, r * 0.6f, 1.5f, Hex(0xc0f0ff), ADD);
        Glow(cv, c, r * 0.2f, Hex(0xffffff), 1.0f);
    }
    return Done(cv);
}
