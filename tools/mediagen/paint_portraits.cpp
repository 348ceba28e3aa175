// Story portraits: a bust per character, turned a little to the left (the
// left slot mirrors it to face right), one picture per expression.
#include "tools/mediagen/looks.h"
#include "tools/mediagen/painters.h"
#include "tools/mediagen/story_cast.h"

namespace {

constexpr float PI_F = 3.14159265f;
const Color LINE = Hex(0x2a1a1e);

// The values run 0 to 8 in this order. PaintBust clamps the expression number into that range, so
// this numbering must stay in step with those numbers.
enum Expression {
    EX_NEUTRAL, EX_SMILE, EX_ANGRY, EX_SAD, EX_SURPRISED, EX_DETERMINED, EX_FLUSTERED,
    EX_EYES_CLOSED, EX_SHOUT,
};

// The scripts stand every portrait with its centre at y 170: its top 22 px
// lie above the screen and its foot on the text panel's edge. So the bust is
// painted this much lower than it is drawn, and the tallest headgear (hat,
// horns, halo) stays below the screen's top. Its foot is cut straight and
// solid where the panel takes over: the backdrop never shows through a body.
constexpr int DROP = 28;

// Copies the bust into a canvas of the same size, DROP pixels lower. The bust's bottom DROP rows
// fall past the last row, and the top DROP rows keep whatever a fresh canvas holds.
Canvas Lowered(const Canvas& bust)
{
    Canvas cv(bust.w, bust.h);
    Blit(cv, bust, 0, DROP);
    return cv;
}

// Lit from above, the bust sinks into shadow toward its foot, as the place
// sinks into the panel's dark beside it; it stays solid all the way down.
void ShadeFoot(Canvas& cv)
{
    // Each row's factor k stays 1 down to 70 rows above the foot, then eases to 0.4 on the last
    // row. Only colour is scaled and alpha is kept, so no pixel becomes see-through.
    for (int y = 0; y < cv.h; ++y) {
        float k = 1 - 0.6f * SmoothStep(static_cast<float>(cv.h) - 70, static_cast<float>(cv.h), static_cast<float>(y));
        for (int x = 0; x < cv.w; ++x) {
            Color& c = cv.at(x, y);
            c = {c.r * k, c.g * k, c.b * k, c.a};
        }
    }
}

// Draws an elliptical arc from angle a0 to a1 in radians, as 16 capsules between points on the
// ellipse. With y growing downward, angles between PI and TAU trace the upper half and angles
// between 0 and PI the lower half.
void Arc(Canvas& cv, Pt c, float rx, float ry, float a0, float a1, float width, Color col)
{
    const int n = 16;
    for (int i = 0; i < n; ++i) {
        float t0 = Lerp(a0, a1, static_cast<float>(i) / n), t1 = Lerp(a0, a1, static_cast<float>(i + 1) / n);
        FillCapsule(cv, c + Pt{rx * std::cos(t0), ry * std::sin(t0)}, c + Pt{rx * std::cos(t1), ry * std::sin(t1)}, width, width, col);
    }
}

// Closed eyes and the smiling left eye return early as a single arc. The smile is thus a wink: the
// right eye falls through and is drawn open. Every other case paints the white, the clipped iris,
// the pupil and the highlight, then the lid, and for sad or shout a tear.
void Eye(Canvas& cv, Pt c, float size, Color iris, Color skin, int ex, bool left)
{
    // These are half sizes of the white. At size 1 the white is 28 by 20 pixels; it drops to 15
    // tall when angry or determined and grows to 26 tall when surprised.
    float w = 14 * size, h = 10 * size;
    if (ex == EX_EYES_CLOSED) {
        Arc(cv, c + Pt{0, -3}, w, 6, 0.2f, PI_F - 0.2f, 2.2f, LINE);
        return;
    }
    if (ex == EX_SMILE && left) {
        Arc(cv, c + Pt{0, 4}, w, 8, PI_F + 0.3f, TAU - 0.3f, 2.4f, LINE);
        return;
    }
    if (ex == EX_SURPRISED) h *= 1.3f;
    if (ex == EX_ANGRY || ex == EX_DETERMINED) h *= 0.75f;
    FillEllipse(cv, c, w, h, 0, Hex(0xfdfaf6));
    // A surprised eye gets a smaller iris (5.5 rather than 7.5 times size), which leaves more
    // white around it.
    float ir = (ex == EX_SURPRISED ? 5.5f : 7.5f) * size;
    // Both irises shift 2.5*size toward -x. A sad iris sits 2 px below the white's centre instead
    // of 0.5.
    Pt ic = c + Pt{-2.5f * size, ex == EX_SAD ? 2.0f : 0.5f};
    // The distance is the larger of the white's ellipse term and the iris circle, so only pixels
    // inside both get iris colour: the iris is clipped to the white. The ellipse term is its
    // normalised radius minus one, scaled by h into rough pixels. The colour runs from a dark tint
    // at the iris's top edge to a light one at its bottom.
    FillShape(cv, c.x - w, c.y - h, c.x + w, c.y + h,
              [&](float x, float y) {
                  float inEye = (std::sqrt((x - c.x) * (x - c.x) / (w * w) + (y - c.y) * (y - c.y) / (h * h)) - 1) * h;
                  return std::max(inEye, Len(Pt{x, y} - ic) - ir);
              },
              [&](float, float y) { return Mix(Shade(iris, 0.55f), Shade(iris, 1.25f), (y - ic.y + ir) / (2 * ir)); });
    FillCircle(cv, ic, ir * 0.45f, Hex(0x140c18));
    FillCircle(cv, ic + Pt{-ir * 0.35f, -ir * 0.4f}, ir * 0.3f, Hex(0xffffff));
    // Upper lid: flat and slanted when angry, a heavy arc otherwise.
    if (ex == EX_ANGRY) {
        // For angry only, a skin-coloured band hides the top of the eye, and inner mirrors it
        // between the two eyes. For the left eye, the band's lower edge sits 8 px lower at its -x
        // end than at its +x end; the right eye gets the mirror image.
        float inner = left ? 1.0f : -1.0f;
        FillPolygon(cv, {c + Pt{-w - 2, -h - 6 + 5 * inner}, c + Pt{w + 2, -h - 6 - 5 * inner},
                         c + Pt{w + 2, -h * 0.2f - 4 * inner}, c + Pt{-w - 2, -h * 0.2f + 4 * inner}},
                    skin);
    }
    // The lid line is drawn after the angry band so that it stays visible on top of it.
    Arc(cv, c + Pt{0, 1}, w + 1, h + 1, PI_F + 0.15f, TAU - 0.1f, 2.6f, LINE);
    // A tear whose centre sits 10 px below the white and 4 px toward -x, with a small glint.
    if (ex == EX_SAD || ex == EX_SHOUT) {
        FillEllipse(cv, c + Pt{-4, h + 10}, 3.5f, 6, 0, Hex(0xa0d8ff, 0.85f));
        FillCircle(cv, c + Pt{-5, h + 7}, 1.2f, Hex(0xffffff));
    }
}

// The inner end points toward +x for the left eye. A positive tilt drops the inner end and lifts
// the outer end by 0.4 of it. Angry (tilt 6) puts the ends at y-12 and y-22.4; sad (tilt -5) puts
// them at y-23 and y-18. Surprise raises both ends by 8 px.
void Brow(Canvas& cv, Pt c, int ex, bool left, Color col)
{
    float inner = left ? 1.0f : -1.0f;   // the inner end points toward the nose
    float tilt = 0;
    float lift = -18;
    // Shout reuses the angry slant, and determined takes half of it.
    if (ex == EX_ANGRY || ex == EX_SHOUT || ex == EX_DETERMINED) tilt = ex == EX_DETERMINED ? 3.0f : 6.0f;
    if (ex == EX_SAD || ex == EX_FLUSTERED) tilt = -5;
    if (ex == EX_SURPRISED) lift = -26;
    Pt in = c + Pt{10 * inner, lift + tilt};
    Pt out = c + Pt{-12 * inner, lift - tilt * 0.4f - 2};
    FillCapsule(cv, in, out, 2.6f, 1.6f, col);
}

// Arcs centred above the mouth point take the lower half and curve upward: the smile, which closed
// eyes share. Arcs centred below take the upper half and bow downward: sad, and the lip under
// angry's clenched teeth. Neutral and determined fall through to a flat, slightly tilted line.
void Mouth(Canvas& cv, Pt c, int ex)
{
    Color lip = Hex(0x8a3a3a), inside = Hex(0x4a1420);
    switch (ex) {
    case EX_SMILE:
    case EX_EYES_CLOSED:
        Arc(cv, c + Pt{0, -6}, 11, 8, 0.35f, PI_F - 0.35f, 1.6f, lip);
        break;
    case EX_ANGRY:
        FillEllipse(cv, c, 10, 4, 0, inside);
        FillRect(cv, c.x - 8, c.y - 3, c.x + 8, c.y - 0.5f, Hex(0xffffff));
        Arc(cv, c + Pt{0, 8}, 11, 7, PI_F + 0.5f, TAU - 0.5f, 1.4f, lip);
        break;
    case EX_SAD:
        Arc(cv, c + Pt{0, 6}, 8, 5, PI_F + 0.5f, TAU - 0.5f, 1.5f, lip);
        break;
    case EX_SURPRISED:
        FillEllipse(cv, c + Pt{0, 2}, 5, 7, 0, inside);
        break;
    case EX_FLUSTERED:
        // Four short strokes alternate up and down and join end to end into one zigzag from x-9 to
        // x+9. The first runs from (-9,-1) to (-4.5,2), and the next runs back up to (0,-1).
        for (int k = 0; k < 4; ++k)
            FillCapsule(cv, c + Pt{-9 + 4.5f * static_cast<float>(k), (k % 2) ? 2.0f : -1.0f},
                        c + Pt{-4.5f + 4.5f * static_cast<float>(k), (k % 2) ? -1.0f : 2.0f}, 1.2f, 1.2f, lip);
        break;
    case EX_SHOUT:
        FillEllipse(cv, c + Pt{0, 4}, 12, 10, 0, inside);
        FillEllipse(cv, c + Pt{0, 9}, 7, 4, 0, Hex(0xc05060));
        FillRect(cv, c.x - 10, c.y - 5, c.x + 10, c.y - 2, Hex(0xffffff));
        break;
    default:
        FillCapsule(cv, c - Pt{8, 0}, c + Pt{7, 0.5f}, 1.4f, 1.2f, lip);
        break;
    }
}

// Drawn first, so the clothes and face cover it. x 128 is the axis every part in this file is
// placed around. Long hair is one slab reaching the foot; a ponytail is two tapering capsules on
// the +x side.
void BackHair(Canvas& cv, const Look& l, int character)
{
    Color hair = Shade(l.hair, 0.8f);
    if (l.hair_ == HAIR_LONG)
        FillPolygon(cv, {{60, 120}, {196, 120}, {222, 330}, {190, 384}, {66, 384}, {34, 330}}, hair);
    if (l.hair_ == HAIR_PONYTAIL) {
        FillCapsule(cv, {186, 118}, {214, 200}, 20, 14, hair);
        FillCapsule(cv, {214, 200}, {206, 300}, 14, 4, hair);
    }
    if (character == 4) {
        // Feather ornaments fanning behind the head.
        for (int k = 0; k < 5; ++k) {
            // Five feathers sit at angles from -2.6 to -1.4 radians, each 40 px from a root right
            // of the head and laid along its angle. They fan from up-left to nearly straight up,
            // each mixed 15% further toward white.
            float a = -2.6f + 0.3f * static_cast<float>(k);
            Pt root{190, 140};
            FillEllipse(cv, root + Polar(40, a), 34, 9, a, Mix(l.accent, Hex(0xffffff), 0.15f * static_cast<float>(k)));
        }
    }
    // Wings need both the look's flag and character 8. On each side, four feathers each rise 30 px
    // and spread 8 px further out per step. A slightly larger, darker ellipse under each feather
    // gives it an edge, and later feathers are lighter.
    if (l.wings && character == 8)
        for (int side = -1; side <= 1; side += 2)
            for (int k = 0; k < 4; ++k) {
                float s = static_cast<float>(side), fk = static_cast<float>(k);
                Pt mid{128 + s * (96 + 8 * fk), 250 - 30 * fk};
                FillEllipse(cv, mid, 41.5f, 13.5f, s * (0.9f + 0.25f * fk), Shade(l.wing, 0.72f));
                FillEllipse(cv, mid, 40, 12, s * (0.9f + 0.25f * fk), Mix(Shade(l.wing, 0.9f), l.wing, 0.33f * fk));
            }
}

// The neck, torso and a dark V at the collar are always painted. The outfit and scarf layers are
// separate checks, so a scarf adds to any outfit. Character 0 alone gets a light strip down the
// front.
void Clothes(Canvas& cv, const Look& l, int character)
{
    FillCapsule(cv, {124, 196}, {124, 262}, 20, 22, Shade(l.skin, 0.88f));
    FillPolygon(cv, {{18, 384}, {36, 286}, {86, 252}, {166, 252}, {218, 286}, {238, 384}}, l.top);
    FillPolygon(cv, {{86, 252}, {124, 300}, {166, 252}, {150, 248}, {124, 272}, {102, 248}}, Shade(l.top, 0.7f));
    if (l.outfit == OUTFIT_ARMOR) {
        FillEllipse(cv, {50, 292}, 40, 28, -0.4f, l.accent);
        FillEllipse(cv, {206, 292}, 40, 28, 0.4f, l.accent);
        FillEllipse(cv, {124, 340}, 50, 30, 0, Shade(l.accent, 0.85f));
    }
    if (l.outfit == OUTFIT_ROBE) {
        FillPolygon(cv, {{86, 252}, {124, 330}, {166, 252}, {180, 262}, {124, 384}, {72, 262}}, l.accent);
        FillPolygon(cv, {{96, 256}, {124, 316}, {156, 256}}, l.bottom);
    }
    if (l.scarf) {
        FillCapsule(cv, {84, 246}, {168, 246}, 14, 14, l.accent);
        FillPolygon(cv, {{150, 250}, {176, 250}, {186, 340}, {162, 336}}, Shade(l.accent, 0.85f));
    }
    if (l.outfit == OUTFIT_DRESS) {
        FillEllipse(cv, {124, 262}, 46, 12, 0, l.accent);
    }
    if (character == 0) FillRect(cv, 60, 330, 70, 384, Shade(l.top, 1.3f));
}

// The cap is an ellipse around (128,140), 66 by 74, cut by a line through y 120 on the axis. That
// line tilts down toward +x, reaching y 110 at x 62 and y 130 at x 194, and the cap stops there.
// Its colour lightens toward the top.
void FrontHair(Canvas& cv, const Look& l, int character)
{
    Color hair = l.hair, light = Mix(l.hair, Hex(0xffffff), 0.35f);
    // The cap over the skull, then strands over the forehead.
    FillShape(cv, 50, 60, 206, 200,
              [&](float x, float y) {
                  float cap = Len(Pt{(x - 128) / 66, (y - 140) / 74}) * 66 - 66;
                  float open = y - 120 - 0.15f * (x - 128);
                  return std::max(cap, open);
              },
              [&](float, float y) { return Mix(light, hair, Clamp01((y - 70) / 60)); });
    // Strands are spaced evenly from x 70 to 188: six normally, seven when spiky. Lengths swing
    // between 18 and 50 px with a phase set by the character number, so each character keeps one
    // fringe across all its expressions. Tips lean toward -x, more when spiky.
    int strands = l.hair_ == HAIR_SPIKY ? 7 : 6;
    for (int k = 0; k < strands; ++k) {
        float x = 70 + 118.0f * static_cast<float>(k) / static_cast<float>(strands - 1);
        float len = 34 + 16 * std::sin(static_cast<float>(k) * 1.7f + static_cast<float>(character));
        float sway = l.hair_ == HAIR_SPIKY ? -14 : -6;
        FillPolygon(cv, {{x - 14, 104}, {x + 12, 104}, {x + sway, 104 + len}}, k % 2 ? hair : Shade(hair, 0.9f));
    }
    if (l.hair_ == HAIR_LONG || l.hair_ == HAIR_PONYTAIL) {
        FillPolygon(cv, {{62, 120}, {80, 118}, {74, 236}, {56, 210}}, hair);
        FillPolygon(cv, {{194, 120}, {176, 118}, {184, 230}, {200, 206}}, Shade(hair, 0.9f));
    }
    if (l.hair_ == HAIR_SPIKY)
        for (int k = 0; k < 5; ++k) {
            float a = -2.8f + 0.45f * static_cast<float>(k);
            Pt base = Pt{128, 130} + Polar(60, a);
            FillPolygon(cv, {base + Polar(14, a + 1.6f), base + Polar(14, a - 1.6f), base + Polar(34, a - 0.3f)}, hair);
        }
    // A 35% white sheen along the crown, drawn last so that it lies over every strand.
    Arc(cv, {128, 120}, 46, 30, PI_F + 0.6f, TAU - 0.9f, 3, WithAlpha(Hex(0xffffff), 0.35f));
}

// The horns grow from a steel helm: a dome over the skull down to a riveted
// brow band, guards over the cheeks, the fringe showing beneath. Its steel is
// the sprite's grey head.
void HornedHelm(Canvas& cv, const Look& l)
{
    // The dome is an ellipse around (128,130) cut flat at y 122, and the band at y 120 hides that
    // cut. Cheek guards hang from y 116 to about 198 on both sides. Seven rivets sit 20 px apart,
    // from x 68 to 188.
    Color steel = l.hair, dark = Shade(l.hair, 0.62f);
    FillShape(cv, 56, 56, 200, 126,
              [&](float x, float y) { return std::max(Len(Pt{(x - 128) / 70, (y - 130) / 72}) * 70 - 70, y - 122); },
              [&](float, float y) { return Mix(Mix(steel, Hex(0xffffff), 0.3f), steel, Clamp01((y - 64) / 50)); });
    for (float side : {-1.0f, 1.0f}) {
        float out = 128 + 70 * side, in = 128 + 50 * side;
        FillPolygon(cv, {{out, 116}, {in, 116}, {in + 4 * side, 168}, {in + 12 * side, 198}, {out + 2 * side, 180}}, steel);
    }
    FillCapsule(cv, {58, 120}, {198, 120}, 5, 5, dark);
    for (int k = 0; k < 7; ++k) FillCircle(cv, {68 + 20 * static_cast<float>(k), 120}, 2, Mix(steel, Hex(0xffffff), 0.5f));
}

// A sword held upright at the bust's side, the gauntlet on its grip just
// above the foot of the picture, the blade rising past the helm.
void SwordInHand(Canvas& cv, const Look& l)
{
    // The forearm goes down first so that the hilt and fist lie over it. The blade is a pale full
    // shape plus a darker copy of its +x half, which gives a ridge down the middle. The fist, in
    // the look's boots colour, covers the grip 24 px below the guard, with three finger lines.
    const float x = 216, guard = 288, tip = 30;
    FillCapsule(cv, {x, guard + 26}, {188, 384}, 15, 18, l.accent);
    FillPolygon(cv, {{x - 9, guard}, {x + 9, guard}, {x + 8, tip + 30}, {x, tip}, {x - 8, tip + 30}}, Hex(0xdfe6ee));
    FillPolygon(cv, {{x, guard}, {x + 9, guard}, {x + 8, tip + 30}, {x, tip}}, Hex(0xb4bcc8));
    FillCapsule(cv, {x - 26, guard + 2}, {x + 26, guard + 2}, 6, 6, l.accent);
    FillCapsule(cv, {x, guard + 8}, {x, guard + 44}, 5, 5, Hex(0x3a2418));
    FillCircle(cv, {x, guard + 46}, 7, l.accent);
    FillCapsule(cv, {x - 6, guard + 24}, {x + 6, guard + 24}, 13, 13, l.boots);
    for (int k = 0; k < 3; ++k) {
        float y = guard + 17 + 7 * static_cast<float>(k);
        FillCapsule(cv, {x - 10, y}, {x + 4, y}, 1, 1, Shade(l.boots, 0.6f));
    }
}

// Drawn after the front hair, so headgear sits over it. Each horn rises from the helm as a thick
// capsule out to (128±72, 40), then a thinner one ending near y 6.
void DrawHeadgear(Canvas& cv, const Look& l, int character)
{
    switch (l.head) {
    case HEAD_HAT:
        FillEllipse(cv, {128, 96}, 104, 18, -0.05f, Shade(l.top, 0.8f));
        FillPolygon(cv, {{70, 96}, {186, 92}, {150, 34}, {96, 6}, {108, 44}}, Shade(l.top, 0.8f));
        FillPolygon(cv, {{74, 92}, {182, 88}, {180, 76}, {76, 80}}, l.accent);
        break;
    case HEAD_HORNS:
        HornedHelm(cv, l);
        for (int side = -1; side <= 1; side += 2) {
            float s = static_cast<float>(side);
            FillCapsule(cv, {128 + 44 * s, 86}, {128 + 72 * s, 40}, 12, 7, l.accent);
            FillCapsule(cv, {128 + 72 * s, 40}, {128 + 66 * s, 6}, 7, 2, Shade(l.accent, 1.2f));
        }
        break;
    case HEAD_TURBAN:
        FillEllipse(cv, {128, 92}, 74, 46, 0, l.accent);
        for (int k = 0; k < 3; ++k) Arc(cv, {128, 110 - 14 * static_cast<float>(k)}, 70, 24, PI_F + 0.3f, TAU - 0.3f, 2, Shade(l.accent, 0.8f));
        FillCircle(cv, {128, 74}, 9, Hex(0xd02030));
        break;
    case HEAD_HALO:
        FillRing(cv, {128, 58}, 50, 5, Hex(0xfff0b0));
        Glow(cv, {128, 58}, 36, Hex(0xffe080), 0.3f);
        break;
    default:
        break;
    }
    // Character 6 gets a crown on top of whatever headgear its look has. The five spikes stand 20
    // px apart: the middle one is 22 px tall and the outer two 10. Their bases drop 3 px per step
    // outward.
    if (character == 6) {
        for (int k = -2; k <= 2; ++k) {
            Pt base{128 + 20 * static_cast<float>(k), 88 + 3 * std::fabs(static_cast<float>(k))};
            FillPolygon(cv, {base + Pt{-6, 0}, base + Pt{0, -22 + 6 * std::fabs(static_cast<float>(k))}, base + Pt{6, 0}}, l.accent);
        }
        Glow(cv, {128, 76}, 14, l.accent, 0.5f);
    }
}

// The oval's half width shrinks from 60 to 34 px between y 150 and 220, while its centre drifts
// from x 126 to 120; this puts the chin off centre. One ear is painted, on the +x side, and the +x
// eye is drawn 5% larger.
void Face(Canvas& cv, const Look& l, int character, int ex)
{
    Color skin = l.skin;
    FillShape(cv, 56, 60, 200, 230,
              [&](float x, float y) {
                  // An oval narrowing to the chin, the chin a little left.
                  float t = Clamp01((y - 150) / 70);
                  float rx = 60 - 26 * t * t;
                  float cx = 126 - 6 * t;
                  return Len(Pt{(x - cx) / rx, (y - 148) / 70}) * 60 - 60;
              },
              [&](float, float y) { return Mix(skin, Shade(skin, 0.92f), Clamp01((y - 120) / 100)); });
    FillEllipse(cv, {190, 160}, 9, 14, 0.1f, Shade(skin, 0.9f));
    Color iris = l.eye;
    Eye(cv, {100, 160}, 1.0f, iris, skin, ex, true);
    Eye(cv, {152, 160}, 1.05f, iris, skin, ex, false);
    Color browCol = Shade(l.hair, 0.6f);
    Brow(cv, {100, 160}, ex, true, browCol);
    Brow(cv, {152, 160}, ex, false, browCol);
    FillCapsule(cv, {122, 180}, {119, 188}, 1.2f, 1.6f, Shade(skin, 0.75f));
    Mouth(cv, {122, 207}, ex);
    // Smile and flustered both blush. Flustered also adds a sweat drop high on the +x side.
    if (ex == EX_FLUSTERED || ex == EX_SMILE) {
        FillEllipse(cv, {88, 186}, 13, 5, 0, Hex(0xff7080, 0.35f));
        FillEllipse(cv, {162, 186}, 13, 5, 0, Hex(0xff7080, 0.35f));
    }
    if (ex == EX_FLUSTERED) FillEllipse(cv, {176, 124}, 5, 8, 0.3f, Hex(0xa0d8ff, 0.9f));
    if (character == 1) FillCapsule(cv, {160, 176}, {172, 196}, 1.2f, 1.2f, Shade(skin, 0.7f));
    // Three dots per cheek, at x 82, 88, 94 and 152, 158, 164, with y alternating between 182 and
    // 185.
    if (character == 2)
        for (int k = 0; k < 6; ++k)
            FillCircle(cv, {82 + 6 * static_cast<float>(k % 3) + (k > 2 ? 70.0f : 0.0f), 182 + 3 * static_cast<float>(k % 2)}, 1.3f, Shade(skin, 0.75f));
}

}  // namespace

// Each face is drawn from its own arena sprite's look, so the two agree.
Look CastLook(int character)
{
    // The look is picked by the member's figure kind; partners and bosses are chosen by the
    // member's index. The character number is used unchecked as the list index.
    const CastMember& m = StoryCast()[static_cast<size_t>(character)];
    if (m.figure == FIGURE_HEROINE) return HeroineLook();
    if (m.figure == FIGURE_PARTNER) return PartnerLook(m.index);
    return BossLook(m.index);
}

// Layers go back to front: back hair, clothes, sword, face, front hair, headgear. Rim light and
// then outline act on the whole figure. The fringe must follow the face: its strands reach y 154
// and so fall over the brows near y 142.
Canvas PaintBust(int character, int expression, bool wings)
{
    Canvas cv(BUST_W, BUST_H);
    // Out-of-range numbers land on the nearest end. A character of 12 paints character 8, and an
    // expression of -1 gives the neutral face.
    character = std::clamp(character, 0, 8);
    int ex = std::clamp(expression, 0, 8);
    Look l = CastLook(character);
    // The wings argument can only remove wings; it never adds them to a look without them.
    l.wings = l.wings && wings;
    BackHair(cv, l, character);
    Clothes(cv, l, character);
    // A sword is the one weapon a bust can hold whole.
    if (l.weapon == WEAPON_SWORD) SwordInHand(cv, l);
    Face(cv, l, character, ex);
    FrontHair(cv, l, character);
    DrawHeadgear(cv, l, character);
    RimLight(cv, 0.3f);
    Outline(cv, Hex(0x1a1014), 2.0f);
    return cv;
}

Canvas PaintPortrait(const MediaEntry& e, int)
{
    // e.a is the character and e.b the expression. Wings are allowed, so the look alone decides
    // them. Shading runs after lowering, so it darkens the foot where it sits in the final
    // picture.
    Canvas lowered = Lowered(PaintBust(e.a, e.b, true));
    ShadeFoot(lowered);
    return lowered;
}
