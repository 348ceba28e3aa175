/*
 * Turns a Look and a Pose into a painted figure on a Canvas. Solve first converts the pose's
 * angles into joint positions scaled by look.scale, and every drawing helper reads those Joints
 * rather than the angles. DrawFigure then paints the parts back to front with OVER blending, so
 * call order is depth order: what hangs behind the body, the dimmed far limbs, near leg, torso,
 * scarf, head, near arm and finally the held weapon. Outline and rim light are left to
 * FinishSprite, a separate pass over the whole canvas.
 */
#include "tools/mediagen/figure.h"

namespace {

constexpr float PI_F = 3.14159265f;

// Angles run from straight down, positive toward +x, with y growing downward: Dir(0) is (0,1) and
// Dir(PI_F/2) is (1,0).
Pt Dir(float angle) { return {std::sin(angle), std::cos(angle)}; }

// Joint positions in canvas pixels for one pose, plus scale s, bulk, head radius, the combined
// torso and head tilt, and both forearm angles, which DrawWeapon reuses to aim the weapon.
struct Joints {
    float s, bulk;
    Pt hip, hipNear, hipFar, neck, shoulderNear, shoulderFar, head;
    Pt kneeNear, ankleNear, toeNear, kneeFar, ankleFar, toeFar;
    Pt elbowNear, handNear, elbowFar, handFar;
    float headR, upAngle;
    float nearForearm, farForearm;
};

// Builds the skeleton outward from the hip: up and side are the torso axes after the lean, the
// neck sits 22s up, shoulders 3s below it and offset front and back, and the head centre one head
// radius plus 2.5s beyond the neck along the tilted head axis. Default pose at s = 1: hip (48,56),
// neck (48,34), head (48,23).
Joints Solve(const Look& look, const Pose& p)
{
    Joints j{};
    float s = look.scale;
    j.s = s;
    j.bulk = look.bulk;
    j.headR = 8.5f * s;
    Pt up{std::sin(p.lean), -std::cos(p.lean)};
    Pt side{std::cos(p.lean), std::sin(p.lean)};
    j.hip = {p.x, p.y};
    j.hipNear = j.hip + side * (1.5f * s);
    j.hipFar = j.hip - side * (1.5f * s);
    j.neck = j.hip + up * (22.0f * s);
    j.shoulderNear = j.neck - up * (3.0f * s) + side * (1.5f * s);
    j.shoulderFar = j.neck - up * (3.0f * s) - side * (2.5f * s);
    j.upAngle = p.lean + p.head;
    j.head = j.neck + Pt{std::sin(j.upAngle), -std::cos(j.upAngle)} * (j.headR + 2.5f * s);
    // Thigh and shin are both 16s; the shin angle is the thigh angle minus the knee bend, and the
    // foot runs 7s at a right angle forward from the shin. Default near leg at s = 1: knee about
    // (51.1,71.9), shin angle 0, so ankle (51.1,87.9) and toe (58.1,87.9).
    auto leg = [&](Pt hip, float a, float knee, Pt& k, Pt& an, Pt& toe) {
        k = hip + Dir(a) * (16.0f * s);
        float shin = a - knee;
        an = k + Dir(shin) * (16.0f * s);
        toe = an + Dir(shin + PI_F / 2) * (7.0f * s);
    };
    leg(j.hipNear, p.nearLeg, p.nearKnee, j.kneeNear, j.ankleNear, j.toeNear);
    leg(j.hipFar, p.farLeg, p.farKnee, j.kneeFar, j.ankleFar, j.toeFar);
    // Upper arm 13s, forearm 12s; the elbow bend is added, swinging the forearm forward, and the
    // forearm's absolute angle is written out through fore.
    auto arm = [&](Pt sh, float a, float elbow, Pt& e, Pt& h, float& fore) {
        e = sh + Dir(a) * (13.0f * s);
        fore = a + elbow;
        h = e + Dir(fore) * (12.0f * s);
    };
    arm(j.shoulderNear, p.nearArm, p.nearElbow, j.elbowNear, j.handNear, j.nearForearm);
    arm(j.shoulderFar, p.farArm, p.farElbow, j.elbowFar, j.handFar, j.farForearm);
    return j;
}

// Four overlapping capsules from hip to toe, each drawn over the last: thigh, a short knee piece
// in the bottom colour, a boot starting 30% down the shin so it overlaps the knee piece ending at
// 35%, and the foot. dim darkens the far leg.
void DrawLeg(Canvas& cv, const Look& l, const Joints& j, Pt hip, Pt knee, Pt ankle, Pt toe, float dim)
{
    float r = 4.2f * j.s * j.bulk;
    bool bones = l.outfit == OUTFIT_BONES;
    Color thigh = Shade(bones ? l.skin : l.bottom, dim);
    Color boot = Shade(l.boots, dim);
    // Bones shrink the radius to 55% of 4.2·s·bulk; the knee knob drawn last is 1.5 times this
    // smaller radius.
    if (bones) r *= 0.55f;
    FillCapsule(cv, hip, knee, r * 1.1f, r, thigh);
    FillCapsule(cv, knee, Mix(knee, ankle, 0.35f), r, r * 0.9f, bones ? thigh : Shade(l.bottom, dim));
    FillCapsule(cv, Mix(knee, ankle, 0.3f), ankle, r * 0.95f, r * 0.85f, boot);
    FillCapsule(cv, ankle, toe, r * 0.85f, r * 0.6f, boot);
    if (bones) FillCircle(cv, knee, r * 1.5f, thigh);
}

// Upper arm, forearm, then hand on top. The forearm is the accent colour in armour, skin for
// bones, otherwise the top, and 5% darker than the sleeve; armour also colours hands like the
// boots.
void DrawArm(Canvas& cv, const Look& l, const Joints& j, Pt sh, Pt el, Pt hand, float dim)
{
    float r = 3.3f * j.s * j.bulk;
    bool bones = l.outfit == OUTFIT_BONES;
    if (bones) r *= 0.6f;
    Color sleeve = Shade(bones ? l.skin : l.top, dim);
    FillCapsule(cv, sh, el, r * 1.15f, r, sleeve);
    FillCapsule(cv, el, hand, r, r * 0.85f, Shade(l.outfit == OUTFIT_ARMOR ? l.accent : (bones ? l.skin : l.top), dim * 0.95f));
    FillCircle(cv, hand, r * 1.05f, Shade(l.outfit == OUTFIT_ARMOR ? l.boots : l.skin, dim));
    // The armour shoulder piece, 1.9 times the arm radius, is drawn last so it covers the shoulder
    // end of the upper arm.
    if (l.outfit == OUTFIT_ARMOR) FillCircle(cv, sh, r * 1.9f, Shade(l.accent, dim));
}

// Recomputes the same up and side axes as Solve from the lean. The waist is 8s above the hip and
// the chest 2s below the neck; garments and belt hang between these.
void DrawTorso(Canvas& cv, const Look& l, const Pose& p, const Joints& j)
{
    float s = j.s, b = j.bulk;
    Pt side{std::cos(p.lean), std::sin(p.lean)};
    Pt up{std::sin(p.lean), -std::cos(p.lean)};
    Pt waist = j.hip + up * (8.0f * s);
    Pt chest = j.neck - up * (2.0f * s);
    // Bones: a thin spine, four rib rings at 15%, 40%, 65% and 90% of the way from waist to chest,
    // a pelvis and an accent collarbone; the early return skips the belt.
    if (l.outfit == OUTFIT_BONES) {
        FillCapsule(cv, j.hip, j.neck, 2.0f * s, 2.0f * s, l.skin);
        for (int i = 0; i < 4; ++i) {
            Pt c = Mix(waist, chest, 0.15f + 0.25f * static_cast<float>(i));
            FillRing(cv, c, 5.5f * s * b, 1.1f * s, l.skin);
        }
        FillEllipse(cv, j.hip, 6.0f * s, 3.0f * s, p.lean, l.skin);
        FillCapsule(cv, chest - side * (6.0f * s), chest + side * (6.0f * s), 2.5f * s, 2.5f * s, l.accent);
        return;
    }
    // Six-point torso, wider at the chest (7.5s) than the hip (6s); the neck corners ignore bulk,
    // so heavier figures keep the same neck.
    std::vector<Pt> body = {
        j.hip - side * (6.0f * s * b), j.hip + side * (6.0f * s * b),
        chest + side * (7.5f * s * b), j.neck + side * (3.0f * s), j.neck - side * (4.0f * s),
        chest - side * (7.5f * s * b),
    };
    FillPolygon(cv, body, l.top);
    // Lower garment.
    float flare = 4.0f + 6.0f * p.flow;
    // flare pushes a skirt's back corner further toward -x as flow rises: 4 at flow 0, 10 at flow
    // 1, times s. These corner offsets are screen offsets from the hip, not turned with the lean.
    if (l.outfit == OUTFIT_COAT) {
        FillPolygon(cv, {waist - side * (6.5f * s * b), waist + side * (6.5f * s * b),
                         j.hip + Pt{8.0f, 14.0f} * s, j.hip + Pt{-9.0f - flare, 13.0f} * s},
                    Shade(l.top, 0.85f));
    } else if (l.outfit == OUTFIT_DRESS) {
        FillPolygon(cv, {waist - side * (5.5f * s * b), waist + side * (5.5f * s * b),
                         j.hip + Pt{11.0f, 15.0f} * s, j.hip + Pt{-11.0f - flare, 14.0f} * s},
                    l.bottom);
    } else if (l.outfit == OUTFIT_ROBE) {
        // The robe falls from the chest to 2 to 3s above the ankles' midpoint; its front corner is
        // at least 10s ahead of the hip, further if the near toe is, and its back corner at least
        // 10s behind plus the flare.
        Pt foot = Mix(j.ankleNear, j.ankleFar, 0.5f);
        FillPolygon(cv, {chest - side * (7.0f * s * b), chest + side * (7.0f * s * b),
                         Pt{std::max(j.toeNear.x, j.hip.x + 10.0f * s), foot.y - 3.0f * s},
                         Pt{std::min(j.ankleFar.x, j.hip.x - 10.0f * s) - flare * s, foot.y - 2.0f * s}},
                    l.bottom);
        FillCapsule(cv, waist - side * (6.0f * s), waist + side * (6.0f * s), 1.6f * s, 1.6f * s, l.accent);
    } else if (l.outfit == OUTFIT_ARMOR) {
        FillPolygon(cv, {waist - side * (7.0f * s * b), waist + side * (7.0f * s * b),
                         j.hip + Pt{9.0f, 10.0f} * s * b, j.hip + Pt{-9.0f, 10.0f} * s * b},
                    Shade(l.accent, 0.8f));
        FillEllipse(cv, chest + side * (1.0f * s), 6.0f * s * b, 5.0f * s * b, p.lean, Shade(l.accent, 1.1f));
    }
    // Every clothed outfit gets a belt across the waist in the boots colour, drawn over the
    // garment.
    FillCapsule(cv, waist - side * (6.0f * s * b), waist + side * (6.0f * s * b), 1.4f * s, 1.4f * s,
                Shade(l.boots, 1.0f));
}

// Everything that belongs behind the body: ponytail or long hair, cape and wings. DrawFigure
// paints this first so torso and limbs cover it.
void DrawHairBack(Canvas& cv, const Look& l, const Pose& p, const Joints& j)
{
    float s = j.s, r = j.headR;
    Pt h = j.head;
    float fl = p.flow;
    if (l.hair_ == HAIR_PONYTAIL) {
        Pt tie = h + Pt{-r * 0.9f, -r * 0.3f};
        // The ponytail bends back with flow: at flow 0 the mid point is (-6,5)s from the tie and
        // the end (-5,9)s further; at flow 1 these become (-14,0)s and (-14,1)s, nearly level.
        Pt mid = tie + Pt{-6.0f - 8.0f * fl, 5.0f - 5.0f * fl} * s;
        Pt end = mid + Pt{-5.0f - 9.0f * fl, 9.0f - 8.0f * fl} * s;
        FillCapsule(cv, tie, mid, 3.6f * s, 3.0f * s, l.hair);
        FillCapsule(cv, mid, end, 3.0f * s, 1.0f * s, l.hair);
    } else if (l.hair_ == HAIR_LONG) {
        // A five-point sheet from the crown down past the neck, 15% darker than the hair; flow
        // pulls its lower corners back and up.
        std::vector<Pt> back = {h + Pt{-r * 0.2f, -r}, h + Pt{r * 0.3f, r * 0.4f},
                                h + Pt{-r * 0.3f - 6.0f * fl * s, r + 16.0f * s - 8.0f * fl * s},
                                h + Pt{-r * 1.2f - 12.0f * fl * s, r + 13.0f * s - 10.0f * fl * s},
                                h + Pt{-r * 1.1f, -r * 0.2f}};
        FillPolygon(cv, back, Shade(l.hair, 0.85f));
    }
    if (l.cape) {
        Pt sh = Mix(j.shoulderNear, j.shoulderFar, 0.5f);
        // The cape hangs from the midpoint of the shoulders; reach grows from 10 to 26 with flow,
        // carrying the lower corners back while they rise.
        float reach = 10.0f + 16.0f * fl;
        FillPolygon(cv, {sh + Pt{3.0f, -1.0f} * s, sh + Pt{-4.0f, -2.0f} * s,
                         sh + Pt{-8.0f - reach, 30.0f - 10.0f * fl} * s, sh + Pt{-4.0f - reach * 0.4f, 36.0f - 6.0f * fl} * s},
                    Shade(l.accent, 0.75f));
    }
    if (l.wings) {
        Pt root = j.neck + Pt{-3.0f, 4.0f} * s;
        float beat = p.wingBeat;
        // Each feather edged a shade darker, so a fan of them stays a fan
        // over a robe of their own colour.
        for (int k = 0; k < 5; ++k) {
            // Each feather fans out 0.28 rad from the previous and the whole fan turns 1.3 rad
            // with wingBeat; lengths fall 30, 27, 24, 21, 18 times s.
            float a = -2.3f + 0.28f * static_cast<float>(k) + 1.3f * beat;
            float len = (30.0f - 3.0f * static_cast<float>(k)) * s;
            // The absolute sine keeps every tip at or behind the root on the x axis, whatever the
            // angle.
            Pt tip = root + Pt{-std::fabs(std::sin(a)) * len * 0.9f, -std::cos(a) * len};
            FillCapsule(cv, root, tip, 4.5f * s + 0.7f, 1.5f * s + 0.7f, Shade(l.wing, 0.72f));
            // Feathers are lightened 10% per step toward white, so the fifth is 40% white.
            FillCapsule(cv, root, tip, 4.5f * s, 1.5f * s, Mix(l.wing, Hex(0xffffff), 0.1f * static_cast<float>(k)));
        }
    }
}

// fwd is perpendicular to the head's up axis and points the way the figure faces, +x at no tilt;
// the eye is placed along it.
void DrawHead(Canvas& cv, const Look& l, const Pose& p, const Joints& j)
{
    float s = j.s, r = j.headR;
    Pt h = j.head;
    float a = j.upAngle;
    Pt fwd{std::cos(a), std::sin(a)};
    FillCapsule(cv, j.neck, h, 2.6f * s, 2.6f * s, l.outfit == OUTFIT_BONES ? l.skin : l.skin);
    // Skull heads take their own path, a jaw, one dark socket with a glowing eye and a mouth line,
    // then return without hair, normal eye or headgear.
    if (l.head == HEAD_SKULL) {
        FillCircle(cv, h, r, l.skin);
        FillCapsule(cv, h + Pt{1.0f, 4.0f} * s, h + Pt{5.0f, 7.0f} * s, 3.0f * s, 2.5f * s, l.skin);
        FillCircle(cv, h + fwd * (r * 0.45f) + Pt{0, -0.5f} * s, 2.4f * s, Hex(0x200810));
        FillCircle(cv, h + fwd * (r * 0.45f) + Pt{0, -0.5f} * s, 1.2f * s, l.eye);
        Glow(cv, h + fwd * (r * 0.45f), 3.0f * s, l.eye, 0.7f);
        FillCapsule(cv, h + Pt{-2.0f, 6.5f} * s, h + Pt{6.0f, 7.0f} * s, 0.6f * s, 0.6f * s, Hex(0x200810));
        return;
    }
    FillCircle(cv, h, r, l.skin);
    // Hair cap, set back from the face.
    if (l.hair_ != HAIR_NONE) {
        // The hair cap is the intersection of two distances: a circle 0.8s larger than the head
        // and moved back and up, and a half-plane; the max keeps only pixels inside both.
        FillShape(cv, h.x - r - 2, h.y - r - 2, h.x + r + 2, h.y + r,
                  [&](float x, float y) {
                      float d = Len(Pt{x, y} - (h + Pt{-1.2f * s, -0.8f * s})) - (r + 0.8f * s);
                      // Leave the face clear: a plane through the head cuts the cap.
                      Pt q = Pt{x, y} - h;
                      // The half-plane's unit normal (0.8,0.6) points forward and down: the front
                      // of the head, q = (r,0), gives 0.65r > 0 and is cleared; the back, q =
                      // (-r,0), gives -0.95r and keeps hair. It stays in screen axes, so it
                      // doesn't follow head tilt.
                      float face = (q.x * 0.8f + q.y * 0.6f) - r * 0.15f;
                      return std::max(d, face);
                  },
                  [&](float, float) { return l.hair; });
        FillPolygon(cv, {h + Pt{-r * 0.2f, -r * 1.05f}, h + Pt{r * 1.05f, -r * 0.3f},
                         h + Pt{r * 0.55f, -r * 0.05f}, h + Pt{r * 0.3f, -r * 0.45f}},
                    l.hair);
        if (l.hair_ == HAIR_SPIKY) {
            for (int k = 0; k < 4; ++k) {
                // Four spikes at -2.6 to -0.95 rad, from upper back to upper front at 0.8r, each
                // tip swept 0.4 rad plus 0.2 per unit of flow.
                float an = -2.6f + 0.55f * static_cast<float>(k);
                Pt base = h + Polar(r * 0.8f, an);
                FillPolygon(cv, {base + Polar(3.0f * s, an + 1.5f), base + Polar(3.0f * s, an - 1.5f),
                                 base + Polar(7.0f * s, an - 0.4f - 0.2f * p.flow)},
                            l.hair);
            }
        }
    }
    // The eye on the side the figure faces.
    Pt eye = h + fwd * (r * 0.5f) + Pt{0, 0.5f * s};
    FillEllipse(cv, eye, 1.3f * s, 2.0f * s, 0, Hex(0x1a1420));
    FillCircle(cv, eye + Pt{0.3f, 0.4f} * s, 0.8f * s, l.eye);
    switch (l.head) {
    case HEAD_HORNS:
        FillCapsule(cv, h + Pt{-1.0f, -r * 0.8f}, h + Pt{-6.0f, -r - 7.0f * s}, 2.4f * s, 0.8f * s, l.accent);
        FillCapsule(cv, h + Pt{3.0f, -r * 0.8f}, h + Pt{8.0f, -r - 6.0f * s}, 2.4f * s, 0.8f * s, Shade(l.accent, 1.2f));
        break;
    case HEAD_HELM:
        FillShape(cv, h.x - r - 2, h.y - r - 2, h.x + r + 2, h.y + r,
                  [&](float x, float y) {
                      float d = Len(Pt{x, y} - h) - (r + 1.2f * s);
                      return std::max(d, (y - h.y) - r * 0.1f);
                  },
                  [&](float, float) { return l.accent; });
        FillCapsule(cv, h + Pt{-r, -r * 0.05f}, h + Pt{r + 1.0f, -r * 0.05f}, 1.2f * s, 1.2f * s, Shade(l.accent, 0.6f));
        FillCapsule(cv, h + Pt{0, -r - 1.0f}, h + Pt{-5.0f, -r - 6.0f} * 1.0f, 1.5f * s, 0.8f * s, l.eye);
        break;
    case HEAD_HAT:
        // Brim, then a cone whose tip trails back 5s per unit of flow, then an accent band.
        FillEllipse(cv, h + Pt{0, -r * 0.55f}, r * 1.6f, 2.2f * s, -0.1f, Shade(l.top, 0.8f));
        FillPolygon(cv, {h + Pt{-r * 0.8f, -r * 0.6f}, h + Pt{r * 0.8f, -r * 0.7f},
                         h + Pt{-r * 1.1f - 5.0f * p.flow * s, -r * 2.6f}},
                    Shade(l.top, 0.8f));
        FillCapsule(cv, h + Pt{-r * 0.8f, -r * 0.75f}, h + Pt{r * 0.8f, -r * 0.85f}, 1.1f * s, 1.1f * s, l.accent);
        break;
    case HEAD_TURBAN:
        FillEllipse(cv, h + Pt{-0.5f, -r * 0.45f}, r * 1.05f, r * 0.7f, -0.15f, l.accent);
        FillCapsule(cv, h + Pt{-r, -r * 0.2f}, h + Pt{-r - 8.0f * s, r * 0.6f - 3.0f * p.flow * s}, 2.0f * s, 1.2f * s,
                    Shade(l.accent, 0.8f));
        break;
    case HEAD_HALO:
        FillRing(cv, h + Pt{-1.0f, -r - 4.0f * s}, r * 0.9f, 1.0f * s, Hex(0xfff0b0));
        Glow(cv, h + Pt{-1.0f, -r - 4.0f * s}, r, Hex(0xffe080), 0.35f);
        break;
    default:
        break;
    }
}

// Weapons follow the near forearm: a is its angle plus weaponTurn, d points along it and Dir(a ±
// 1.57) gives the two sides. Nothing is drawn if the pose hides the weapon or the look has none.
void DrawWeapon(Canvas& cv, const Look& l, const Pose& p, const Joints& j)
{
    if (!p.weaponShown || l.weapon == WEAPON_NONE) return;
    float s = j.s;
    Pt hand = j.handNear;
    float a = j.nearForearm + p.weaponTurn;
    Pt d = Dir(a);
    Color steel = Hex(0xdfe6ee);
    switch (l.weapon) {
    case WEAPON_KNIFE:
        FillPolygon(cv, {hand + Dir(a + 1.57f) * (1.6f * s), hand + d * (11.0f * s), hand + Dir(a - 1.57f) * (1.6f * s)}, steel);
        break;
    case WEAPON_SPEAR: {
        // The shaft runs 26s behind the hand and 30s ahead, with the head and an accent collar at
        // the front end.
        Pt back = hand - d * (26.0f * s), tip = hand + d * (30.0f * s);
        FillCapsule(cv, back, tip, 1.4f * s, 1.4f * s, Hex(0x7a5030));
        FillPolygon(cv, {tip + Dir(a + 1.57f) * (3.0f * s), tip + d * (12.0f * s), tip + Dir(a - 1.57f) * (3.0f * s)},
                    Hex(0xf0d8a0));
        FillCircle(cv, tip, 2.2f * s, l.accent);
        break;
    }
    case WEAPON_STAFF: {
        // Dir(a + PI_F) is -d, so the orb end sits 22s back along the forearm line and the foot
        // 18s ahead.
        Pt top = hand + Dir(a + PI_F) * (22.0f * s), bottom = hand + d * (18.0f * s);
        FillCapsule(cv, bottom, top, 1.5f * s, 1.5f * s, Hex(0x6a4a2a));
        FillCircle(cv, top, 4.0f * s, l.accent);
        Glow(cv, top, 6.0f * s, l.accent, 0.8f);
        break;
    }
    case WEAPON_SWORD:
        FillCapsule(cv, hand, hand + d * (26.0f * s), 2.0f * s, 0.6f * s, steel);
        FillCapsule(cv, hand + Dir(a + 1.57f) * (4.0f * s), hand + Dir(a - 1.57f) * (4.0f * s), 1.2f * s, 1.2f * s, l.accent);
        break;
    case WEAPON_SHIELD:
        // Rounded box: half-size 5s by 15s grown by 2s, so 14s by 34s overall, centred 3s ahead of
        // the hand in x only. Colour runs from 20% brighter at its top (hand.y - 17s) to 30%
        // darker at its bottom.
        FillShape(cv, hand.x - 10 * s, hand.y - 18 * s, hand.x + 10 * s, hand.y + 18 * s,
                  [&](float x, float y) {
                      Pt q = Pt{x, y} - (hand + Pt{3.0f * s, 0});
                      return std::max(std::fabs(q.x) - 5.0f * s, std::fabs(q.y) - 15.0f * s) - 2.0f * s;
                  },
                  [&](float, float y) { return Mix(Shade(l.accent, 1.2f), Shade(l.accent, 0.7f), (y - hand.y + 17 * s) / (34 * s)); });
        FillCircle(cv, hand + Pt{3.0f * s, 0}, 3.0f * s, l.eye);
        break;
    case WEAPON_CLAWS:
        // Three blades spread 0.25 rad apart around the forearm line.
        for (int k = -1; k <= 1; ++k)
            FillCapsule(cv, hand, hand + Dir(a + 0.25f * static_cast<float>(k)) * (9.0f * s), 1.0f * s, 0.3f * s, steel);
        break;
    case WEAPON_BONE:
        FillCapsule(cv, hand - d * (4.0f * s), hand + d * (16.0f * s), 1.8f * s, 2.2f * s, l.skin);
        FillCircle(cv, hand + d * (17.0f * s) + Dir(a + 1.57f) * (2.0f * s), 2.6f * s, l.skin);
        FillCircle(cv, hand + d * (17.0f * s) - Dir(a + 1.57f) * (2.0f * s), 2.6f * s, l.skin);
        break;
    case WEAPON_RING_BLADE: {
        // Centre 9s ahead with radius 9s puts the hand on the ring's rim; six teeth spaced TAU/6
        // apart reach out to 15s.
        Pt c = hand + d * (9.0f * s);
        FillRing(cv, c, 9.0f * s, 1.8f * s, Hex(0xf0c060));
        for (int k = 0; k < 6; ++k) {
            float an = static_cast<float>(k) * TAU / 6 + 0.3f;
            FillPolygon(cv, {c + Polar(8.0f * s, an), c + Polar(15.0f * s, an + 0.25f), c + Polar(9.0f * s, an + 0.5f)},
                        Hex(0xfff0c0));
        }
        break;
    }
    case WEAPON_CRYSTAL: {
        // The crystal floats 9s above and 2s ahead of the hand in screen axes and doesn't turn
        // with the arm.
        Pt c = hand + Pt{2.0f, -9.0f} * s;
        FillPolygon(cv, {c + Pt{0, -7.0f} * s, c + Pt{4.0f, 0} * s, c + Pt{0, 7.0f} * s, c + Pt{-4.0f, 0} * s}, l.accent);
        Glow(cv, c, 7.0f * s, l.accent, 0.8f);
        break;
    }
    default:
        break;
    }
}

// A band at the neck, then two tail segments trailing back at 90% and 80% brightness. At flow 0
// the mid point is (-7,3)s from the band, at flow 1 (-13,0)s.
void DrawScarf(Canvas& cv, const Look& l, const Pose& p, const Joints& j)
{
    if (!l.scarf) return;
    float s = j.s, fl = p.flow;
    Pt n = j.neck + Pt{0, -1.0f * s};
    FillCapsule(cv, n + Pt{-3.0f, 0} * s, n + Pt{3.5f, 0.5f} * s, 2.6f * s, 2.6f * s, l.accent);
    Pt mid = n + Pt{-7.0f - 6.0f * fl, 3.0f - 3.0f * fl} * s;
    Pt end = mid + Pt{-6.0f - 9.0f * fl, 6.0f - 6.0f * fl} * s;
    FillCapsule(cv, n + Pt{-2.0f, 0} * s, mid, 2.4f * s, 2.0f * s, Shade(l.accent, 0.9f));
    FillCapsule(cv, mid, end, 2.0f * s, 1.2f * s, Shade(l.accent, 0.8f));
}

}  // namespace

// Solves the whole skeleton again for one point; nothing is kept between calls.
Pt NearHand(const Look& look, const Pose& pose) { return Solve(look, pose).handNear; }

void DrawFigure(Canvas& cv, const Look& l, const Pose& p)
{
    Joints j = Solve(l, p);
    // The aura goes down before any body part, so everything painted after lies over it: radius
    // 26s, strength 0.6 times glow.
    if (p.glow > 0) Glow(cv, Mix(j.hip, j.neck, 0.5f), 26.0f * j.s, l.accent, 0.6f * p.glow);
    DrawHairBack(cv, l, p, j);
    DrawArm(cv, l, j, j.shoulderFar, j.elbowFar, j.handFar, 0.72f);
    DrawLeg(cv, l, j, j.hipFar, j.kneeFar, j.ankleFar, j.toeFar, 0.72f);
    DrawLeg(cv, l, j, j.hipNear, j.kneeNear, j.ankleNear, j.toeNear, 1.0f);
    DrawTorso(cv, l, p, j);
    DrawScarf(cv, l, p, j);
    DrawHead(cv, l, p, j);
    // The near arm comes after torso and head so it passes in front of them, and the weapon last,
    // over the hand.
    DrawArm(cv, l, j, j.shoulderNear, j.elbowNear, j.handNear, 1.0f);
    DrawWeapon(cv, l, p, j);
}

void FinishSprite(Canvas& cv, Color outline)
{
    // Both passes cover the whole canvas, so anything else already on cv is lit and outlined too.
    RimLight(cv, 0.45f);
    Outline(cv, outline, 1.3f);
}
