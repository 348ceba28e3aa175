// The status display, the boss gauge and the digit pictures.
#include <string>

#include "tools/mediagen/lettering.h"
#include "tools/mediagen/painters.h"

namespace {

// The digit is written with std::to_string and centred on the picture. Score and combo digits have
// their own styles, while HUD_OPTION_DIGIT and every other kind take the last style.
Canvas Digit(const MediaEntry& e, int digit)
{
    Canvas cv(e.width, e.height);
    std::string text = std::to_string(digit);
    Pt c{static_cast<float>(e.width) / 2, static_cast<float>(e.height) / 2};
    if (e.a == HUD_SCORE_DIGIT) {
        DrawLettering(cv, {text.c_str(), 26, Hex(0xffffff), Hex(0x9ad8ff), Hex(0x10182a), 2}, c.x, c.y);
    } else if (e.a == HUD_COMBO_DIGIT) {
        DrawLettering(cv, {text.c_str(), 46, Hex(0xfff4a0), Hex(0xff7a20), Hex(0x3a0c00), 3}, c.x, c.y);
    } else {
        DrawLettering(cv, {text.c_str(), 52, Hex(0xffffff), Hex(0x80c0ff), Hex(0x0a1a3a), 3}, c.x, c.y);
    }
    return cv;
}

// A gauge: the frame leaves the strip x 3-184, y 2-25 open for the fill.
Canvas BarFrame(const MediaEntry& e, Color metal)
{
    Canvas cv(e.width, e.height);
    float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
    // Each point's value is a signed distance. outer is positive outside the picture, and inner is
    // positive outside the opening from x 3 to w-4 and y 2 to h-3. max(outer, -inner) is negative
    // only in the band between them, so the opening stays clear. The metal shades from 1.3 at the
    // top to 0.6 at the bottom.
    FillShape(cv, 0, 0, w, h,
              [&](float x, float y) {
                  float outer = std::max(std::max(-x, x - w), std::max(-y, y - h));
                  float inner = std::max(std::max(3 - x, x - (w - 4)), std::max(2 - y, y - (h - 3)));
                  return std::max(outer, -inner);
              },
              [&](float, float y) { return Mix(Shade(metal, 1.3f), Shade(metal, 0.6f), y / h); });
    // Five tick marks divide the 181 px span from x 3 into sixths, e.g. k=1 at x 33.2 and k=3 at x
    // 93.5.
    for (int k = 1; k < 6; ++k) {
        float x = 3 + 181.0f * static_cast<float>(k) / 6;
        FillRect(cv, x, 2, x + 1, 6, WithAlpha(metal, 0.8f));
    }
    // A one-pixel half-white highlight runs along the top edge.
    FillRect(cv, 0, 0, w, 1, Hex(0xffffff, 0.5f));
    return cv;
}

Canvas BarBack(const MediaEntry& e, uint32_t tint)
{
    Canvas cv(e.width, e.height);
    FillRect(cv, 2, 1, static_cast<float>(e.width) - 2, static_cast<float>(e.height) - 1, Hex(tint, 0.85f));
    for (int y = 2; y < e.height - 2; y += 4)
        FillRect(cv, 3, static_cast<float>(y), static_cast<float>(e.width) - 3, static_cast<float>(y) + 1, Hex(0x000000, 0.25f));
    return cv;
}

Canvas BarFill(const MediaEntry& e, uint32_t light, uint32_t mid, uint32_t dark)
{
    Canvas cv(e.width, e.height);
    for (int y = 0; y < e.height; ++y) {
        // Dividing by height-1 makes the last row exactly the dark hue. The top 35% blends light
        // to mid and the rest blends mid to dark, with every pixel in a row the same colour.
        float t = static_cast<float>(y) / static_cast<float>(e.height - 1);
        Color c = t < 0.35f ? Mix(Hex(light), Hex(mid), t / 0.35f) : Mix(Hex(mid), Hex(dark), (t - 0.35f) / 0.65f);
        for (int x = 0; x < e.width; ++x) Put(cv, x, y, c, 1.0f);
    }
    return cv;
}

Canvas StatusPortrait(const MediaEntry& e)
{
    // A full 256 by 384 portrait is painted only to be sampled below.
    Canvas face = PaintPortrait(MediaEntry{"", MEDIA_PNG, 256, 384, 1, PAINT_PORTRAIT, 0, 1}, 0);
    Canvas cv(e.width, e.height);
    // The backing is a box from 2 to 112 by 2 to 80, grown by 2 px, so its corners are rounded.
    FillShape(cv, 0, 0, static_cast<float>(e.width), static_cast<float>(e.height),
              [&](float x, float y) { return std::max(std::max(2 - x, x - 112), std::max(2 - y, y - 80)) - 2; },
              [&](float, float y) { return Mix(Hex(0x2a4a6a), Hex(0x101828), y / 84); });
    // The portrait's face, shrunk to the frame.
    const float sx = 58, sy = 70, scale = 0.62f;
    for (int y = 4; y < e.height - 4; ++y) {
        for (int x = 4; x < e.width - 4; ++x) {
            // Each output pixel maps to source point (58 + x / 0.62, 70 + y / 0.62). For example,
            // x=4 reads near 64.5 and x=100 reads near 219.3.
            float fx = sx + static_cast<float>(x) / scale, fy = sy + static_cast<float>(y) / scale;
            Color sum{};
            // Four neighbouring samples are averaged, and samples that fall outside the portrait
            // add nothing. The summed colour is then divided by the summed alpha and drawn with
            // that alpha as coverage. Empty pixels are skipped, which also avoids dividing by
            // zero.
            for (int k = 0; k < 4; ++k) {
                int px = static_cast<int>(fx) + (k & 1), py = static_cast<int>(fy) + (k >> 1);
                if (px < 0 || py < 0 || px >= face.w || py >= face.h) continue;
                const Color& s = face.at(px, py);
                sum = {sum.r + s.r / 4, sum.g + s.g / 4, sum.b + s.b / 4, sum.a + s.a / 4};
            }
            if (sum.a > 0) Put(cv, x, y, {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, 1}, sum.a);
        }
    }
    FillShape(cv, 0, 0, static_cast<float>(e.width), static_cast<float>(e.height),
              [&](float x, float y) {
                  float d = std::max(std::max(2 - x, x - 112), std::max(2 - y, y - 80)) - 2;
                  // Taking |d| - 1.5 turns the backing's edge into a 3 px border, drawn last over
                  // the face.
                  return std::fabs(d) - 1.5f;
              },
              [&](float, float) { return Hex(0xd8e8ff); });
    return cv;
}

Canvas ComboBack(const MediaEntry& e)
{
    Canvas cv(e.width, e.height);
    float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
    // A dark slanted backing, with an orange strip along its lower edge under the word.
    FillPolygon(cv, {{12, 8}, {w - 2, 8}, {w - 14, h - 6}, {0, h - 6}}, Hex(0x301000, 0.55f));
    FillPolygon(cv, {{12, h - 10}, {w - 10, h - 10}, {w - 12, h - 6}, {10, h - 6}}, Hex(0xff8020, 0.9f));
    DrawLettering(cv, {"HIT!", 30, Hex(0xffffff), Hex(0xffc040), Hex(0x3a0c00), 3}, w - 44, h / 2 - 2);
    return cv;
}

Canvas ScoreBack(const MediaEntry& e)
{
    Canvas cv(e.width, e.height);
    float w = static_cast<float>(e.width), h = static_cast<float>(e.height);
    FillPolygon(cv, {{0, 2}, {w - 10, 2}, {w, h - 2}, {0, h - 2}}, Hex(0x0a1020, 0.6f));
    FillRect(cv, 0, h - 3, w - 2, h - 2, Hex(0x80c0ff, 0.8f));
    DrawLettering(cv, {"SCORE", 16, Hex(0xffffff), Hex(0x9ad8ff), Hex(0x0a1020), 2}, 34, h / 2);
    return cv;
}

Canvas Level(const MediaEntry& e, int level)
{
    Canvas cv(e.width, e.height);
    const uint32_t hue[3] = {0x80c0ff, 0x80ffa0, 0xffc040};
    // level must be 1 to 3. It picks the hue and how many of the three pips are lit, e.g. level 2
    // lights the first two.
    Color c = Hex(hue[level - 1]);
    FillPolygon(cv, {{0, 4}, {108, 4}, {116, 28}, {0, 28}}, Hex(0x0a1020, 0.6f));
    DrawLettering(cv, {"POWER", 14, Hex(0xffffff), c, Hex(0x0a1020), 2}, 28, 16);
    for (int k = 0; k < 3; ++k) {
        Pt p{66 + 16 * static_cast<float>(k), 16};
        bool on = k < level;
        FillPolygon(cv, {p + Pt{0, -8}, p + Pt{6, 0}, p + Pt{0, 8}, p + Pt{-6, 0}}, on ? c : Hex(0x303848));
        if (on) Glow(cv, p, 5, c, 0.5f);
    }
    Outline(cv, Hex(0x0a1020), 1.0f);
    return cv;
}

Canvas BombIcon(const MediaEntry& e)
{
    Canvas cv(e.width, e.height);
    Pt c{16, 17};
    FillCircle(cv, c, 13, Hex(0xd8a030));
    FillCircle(cv, c, 10.5f, Hex(0xfff4d8));
    FillRect(cv, 13, 1, 19, 5, Hex(0xd8a030));
    // Twelve dots are spaced evenly on a circle of radius 8.5, with two hands drawn from the
    // centre, one up and one toward the lower right.
    for (int k = 0; k < 12; ++k) {
        float a = static_cast<float>(k) * TAU / 12;
        FillCircle(cv, c + Polar(8.5f, a), 0.8f, Hex(0x5a4020));
    }
    FillCapsule(cv, c, c + Pt{0, -7}, 1.1f, 0.8f, Hex(0x2a2030));
    FillCapsule(cv, c, c + Pt{5, 2}, 1.1f, 0.8f, Hex(0x2a2030));
    RimLight(cv, 0.4f);
    Outline(cv, Hex(0x20140a), 1.2f);
    return cv;
}

}  // namespace

Canvas PaintHud(const MediaEntry& e, int)
{
    // e.b is the digit for the digit kinds and the level for HUD_LEVEL. Any kind not listed here
    // draws the bomb icon.
    switch (e.a) {
    case HUD_SCORE_DIGIT:
    case HUD_COMBO_DIGIT:
    case HUD_OPTION_DIGIT: return Digit(e, e.b);
    case HUD_PORTRAIT: return StatusPortrait(e);
    case HUD_BAR_FRAME: return BarFrame(e, Hex(0x8aa8c8));
    case HUD_BOSS_BAR_FRAME: return BarFrame(e, Hex(0xb08a6a));
    case HUD_BAR_BACK: return BarBack(e, 0x101828);
    case HUD_BOSS_BAR_BACK: return BarBack(e, 0x200a10);
    case HUD_BAR_FILL: return BarFill(e, 0xd0fff0, 0x40e0a0, 0x0a7a60);
    case HUD_BOSS_BAR_FILL: return BarFill(e, 0xffe0c0, 0xff5030, 0x901020);
    case HUD_COMBO_BACK: return ComboBack(e);
    case HUD_SCORE_BACK: return ScoreBack(e);
    case HUD_LEVEL: return Level(e, e.b);
    default: return BombIcon(e);
    }
}
