// The five kinds of field enemy: shield soldier, wisp, bat, stone golem and
// hound. Painted facing right, mirrored to face left as the game expects.
#include "tools/mediagen/figure.h"
#include "tools/mediagen/painters.h"

namespace {

constexpr float PI_F = 3.14159265f;
const Color INK = Hex(0x120c14);

Look SoldierLook()
{
    Look l;
    l.scale = 1.05f;
    l.bulk = 1.15f;
    l.skin = Hex(0xc8a890);
    l.hair = Hex(0x302820);
    l.top = Hex(0x9a9aae);
    l.bottom = Hex(0x6a6a80);
    l.boots = Hex(0x2a2228);
    l.accent = Hex(0xd8b050);   // brass shield and plates
    l.eye = Hex(0xffd040);
    l.outfit = OUTFIT_ARMOR;
    l.head = HEAD_HELM;
    l.weapon = WEAPON_SHIELD;
    return l;
}

// Both poses build the figure from SoldierLook, and the guard glint is placed with NearHand on
// that same look and pose. Walking takes its phase as f / 4 of a turn, so frames 0 to 3 make one
// stride and frame 4 repeats frame 0.
Canvas Soldier(bool guard, int f)
{
    Look l = SoldierLook();
    Pose p;
    float t = static_cast<float>(f);
    // With scale 1.05 this is 92 - 34.65 = 57.35 before any bob or crouch.
    p.y = 92 - 33 * l.scale;
    if (!guard) {
        float ph = t / 4 * TAU;
        p.lean = 0.1f;
        // The legs swing in opposite directions, up to 0.45 each way.
        p.nearLeg = 0.45f * std::sin(ph);
        p.farLeg = -p.nearLeg;
        // Each knee bends only while its sine is positive and otherwise stays at 0.1. The extra PI
        // makes the two knees take turns.
        p.nearKnee = 0.1f + 0.6f * std::max(0.0f, std::sin(ph + 1.3f));
        p.farKnee = 0.1f + 0.6f * std::max(0.0f, std::sin(ph + 1.3f + PI_F));
        // Using |cos| lifts the body up to 1.5 px twice per stride, once for each footfall.
        p.y -= 1.5f * std::fabs(std::cos(ph));
        p.nearArm = 0.5f;
        p.nearElbow = 0.9f;
        p.farArm = -0.3f * std::sin(ph);
    } else {
        // Positive y is downward, so the guard crouch sits 4 px lower.
        p.y += 4;
        p.lean = 0.25f;
        p.nearLeg = 0.55f;
        p.nearKnee = 0.8f;
        p.farLeg = -0.4f;
        p.farKnee = 0.5f;
        p.nearArm = 1.1f;
        p.nearElbow = 0.5f;
        p.farArm = 0.2f;
    }
    Canvas cv(96, 96);
    DrawFigure(cv, l, p);
    // The glint is added after FinishSprite, so that pass does not touch it.
    FinishSprite(cv, INK);
    if (guard) {
        // A glint travels across the raised shield.
        Pt hand = NearHand(l, p);
        // The glint's y offset runs -12, -4, 4, 12 over frames 0 to 3, so it sweeps 24 px across
        // the shield.
        Glow(cv, hand + Pt{3, -12 + 8 * t}, 3.0f, Hex(0xffffff), 0.8f);
    }
    return cv;
}

Canvas Wisp(int f)
{
    Canvas cv(96, 96);
    // A four-frame cycle: t is 0, PI/2, PI and 3PI/2.
    float t = static_cast<float>(f) / 4 * TAU;
    Pt c{48, 40 + 2 * std::sin(t)};
    Color body = Hex(0x6ad0ff, 0.9f), deep = Hex(0x2a5ab0, 0.95f);
    // Five tendrils sit 7 px apart, from -14 to +14 about the centre. Offsetting each one's phase
    // by k keeps them from swaying together. They are drawn before the body so the body hides
    // their roots.
    for (int k = 0; k < 5; ++k) {
        float x = c.x - 14 + 7 * static_cast<float>(k);
        Pt a{x, c.y + 12};
        Pt m{x + 4 * std::sin(t + static_cast<float>(k)), c.y + 28};
        Pt b{x - 4 * std::sin(t + static_cast<float>(k) + 1), c.y + 44};
        FillCapsule(cv, a, m, 3.2f, 2.4f, deep);
        FillCapsule(cv, m, b, 2.4f, 0.8f, deep);
    }
    FillEllipse(cv, c, 22, 17 + std::sin(t), 0, deep);
    // The lighter body is raised 2 px and is smaller than the deep ellipse beneath it, which
    // leaves a dark rim along the bottom. Both ellipses swell by sin(t).
    FillEllipse(cv, c + Pt{0, -2}, 19, 14 + std::sin(t), 0, body);
    FillEllipse(cv, c + Pt{-6, -7}, 7, 4, -0.4f, Hex(0xd8f4ff, 0.8f));
    FillCircle(cv, c + Pt{8, 1}, 4.5f, Hex(0x102040));
    FillCircle(cv, c + Pt{9, 0}, 2.0f, Hex(0xfff060));
    Outline(cv, Hex(0x0a1430), 1.2f);
    // The glow comes after Outline, so it spreads past the inked edge.
    Glow(cv, c, 20, Hex(0x60c0ff), 0.35f);
    return cv;
}

Canvas Bat(bool flying, int f)
{
    Canvas cv(96, 96);
    // Pale for a bat, so it shows against night skies and dark stone.
    Color fur = Hex(0xa070a8), wing = Hex(0xc080b8), membrane = Hex(0xe8a0c8);
    Pt c{48, 46};
    // The resting pose ignores f.
    if (!flying) {
        // Hanging at rest, wings folded round the body.
        FillEllipse(cv, c + Pt{0, 4}, 13, 22, 0, wing);
        FillEllipse(cv, c + Pt{0, -2}, 10, 14, 0, fur);
        FillPolygon(cv, {c + Pt{-8, -14}, c + Pt{-5, -26}, c + Pt{-1, -14}}, fur);
        FillPolygon(cv, {c + Pt{1, -14}, c + Pt{5, -26}, c + Pt{8, -14}}, fur);
        FillCircle(cv, c + Pt{5, -6}, 2.2f, Hex(0xffe040));
        FillCircle(cv, c + Pt{-2, -6}, 2.2f, Hex(0xffe040));
    } else {
        // At frame 0 beat is 1, so lift is -16 (wings raised) and the body drops 3 px. At frame 2
        // both are reversed.
        float beat = std::cos(static_cast<float>(f) / 4 * TAU);
        c.y += 3 * beat;
        for (int side = -1; side <= 1; side += 2) {
            float s = static_cast<float>(side);
            float lift = -16 * beat;
            Pt shoulder = c + Pt{4 * s, -4};
            Pt elbow = shoulder + Pt{18 * s, lift - 4};
            Pt tip = elbow + Pt{18 * s, lift * 0.6f + 10};
            // The membrane on the -x side is darkened to 75% so the two wings read apart. The wing
            // bones are drawn over the membrane.
            FillPolygon(cv, {shoulder, elbow, tip, c + Pt{24 * s, 12 + lift * 0.3f}, c + Pt{8 * s, 10}},
                        side < 0 ? Shade(membrane, 0.75f) : membrane);
            FillCapsule(cv, shoulder, elbow, 2.0f, 1.5f, wing);
            FillCapsule(cv, elbow, tip, 1.5f, 0.8f, wing);
        }
        // The body and head are painted after both wings, so they cover the shoulders.
        FillEllipse(cv, c, 10, 12, 0, fur);
        FillCircle(cv, c + Pt{6, -10}, 7, fur);
        FillPolygon(cv, {c + Pt{2, -14}, c + Pt{4, -23}, c + Pt{7, -15}}, fur);
        FillPolygon(cv, {c + Pt{7, -15}, c + Pt{11, -22}, c + Pt{12, -12}}, fur);
        FillCircle(cv, c + Pt{10, -11}, 2.0f, Hex(0xffe040));
        FillPolygon(cv, {c + Pt{9, -6}, c + Pt{13, -6}, c + Pt{11, -2}}, Hex(0xf0f0f0));
    }
    RimLight(cv, 0.4f);
    Outline(cv, INK, 1.2f);
    return cv;
}

// The golem: a boulder asleep (t = 0) unfolding into a stone giant (t = 1).
Canvas Golem(float wake, int walkFrame)
{
    Canvas cv(96, 96);
    Color stone = Hex(0x8a8270), dark = Hex(0x5a5448), moss = Hex(0x5a7a3a);
    // The centre rises from y 72 when asleep to 50 when fully awake.
    Pt c{48, 90 - 18 - 22 * wake};
    // A negative walkFrame means standing still. Otherwise the stride repeats every four frames.
    float walk = walkFrame < 0 ? 0 : std::sin(static_cast<float>(walkFrame) / 4 * TAU);
    // Legs appear only once wake passes 0.2. They are drawn before the body so the boulder
    // overlaps the hips.
    if (wake > 0.2f) {
        float legH = 22 * wake;
        for (int side = -1; side <= 1; side += 2) {
            float s = static_cast<float>(side);
            Pt hip = c + Pt{6 * s, 12};
            Pt foot = hip + Pt{6 * walk * s, legH};
            FillCapsule(cv, hip, foot, 8, 7, side < 0 ? Shade(dark, 0.9f) : dark);
            // The foot block's bottom is capped at y 93. With wake 1 the foot is at 84, so the
            // block ends at 89 and the cap does not apply.
            FillRect(cv, foot.x - 9, foot.y - 3, foot.x + 10, std::min(93.0f, foot.y + 5), Shade(dark, 0.8f));
        }
    }
    FillEllipse(cv, c, 26, 22 - 2 * wake, 0, stone);
    FillEllipse(cv, c + Pt{-6, -10}, 14, 7, -0.3f, Hex(0xa8a08a));
    FillEllipse(cv, c + Pt{-10, -18}, 12, 5, -0.2f, moss);
    for (int k = 0; k < 4; ++k) {
        Pt a = c + Pt{-18 + 11 * static_cast<float>(k), -4 + 6 * static_cast<float>(k % 2)};
        FillCapsule(cv, a, a + Pt{5, 7}, 0.8f, 0.5f, Hex(0x3a362e));
    }
    if (wake > 0.2f) {
        float arm = 0.3f + 0.4f * walk;
        Pt sh = c + Pt{16, -6};
        Pt hand = sh + Pt{10 + 8 * std::sin(arm), 18 * wake};
        FillCapsule(cv, sh, hand, 7, 9, Shade(stone, 0.95f));
        FillCircle(cv, c + Pt{14, -22 * wake + 2}, 10 * wake + 2, stone);
    }
    // The eye opens as it wakes.
    Pt eye = c + Pt{16, -6 - 16 * wake};
    if (wake > 0.1f) {
        FillEllipse(cv, eye, 4, 3 * wake + 0.5f, 0, Hex(0x201410));
        FillCircle(cv, eye + Pt{1, 0}, 1.8f * wake + 0.4f, Hex(0xff9030));
        Glow(cv, eye, 4, Hex(0xff8020), 0.6f * wake);
    } else {
        FillCapsule(cv, eye - Pt{4, 0}, eye + Pt{4, 0}, 0.8f, 0.8f, Hex(0x2a2620));
    }
    RimLight(cv, 0.5f);
    Outline(cv, INK, 1.3f);
    return cv;
}

Canvas Hound(int f)
{
    Canvas cv(96, 96);
    // A six-frame stride. The bob uses twice the phase, so the body rises and falls twice per
    // stride.
    float ph = static_cast<float>(f) / 6 * TAU;
    Color fur = Hex(0xa07050), dark = Hex(0x6a4a38), belly = Hex(0xd0b090);
    float bob = 2 * std::sin(ph * 2);
    Pt hip{32, 62 + bob}, sh{62, 60 + bob};
    // The knee swings by a = 0.6 sin(phase). For example, at phase PI/2, a = 0.6 and the knee sits
    // about (5.6, 9.9) from the root. The paw reaches back only while cos(phase) is positive, and
    // its y is held at 92 or above.
    auto leg = [&](Pt root, float phase, Color col) {
        float a = 0.6f * std::sin(phase);
        Pt knee = root + Pt{10 * std::sin(a), 12 * std::cos(a)};
        Pt paw = knee + Pt{6 * std::sin(a - 0.5f * std::max(0.0f, std::cos(phase))), 12};
        paw.y = std::min(paw.y, 92.0f);
        FillCapsule(cv, root, knee, 5, 3.5f, col);
        FillCapsule(cv, knee, paw, 3.5f, 2.5f, col);
        FillEllipse(cv, paw + Pt{2, 0}, 4, 2.5f, 0, col);
    };
    // The far legs are drawn first in the darker fur and the near legs after the body, so the near
    // pair overlaps it. The near legs are shifted 0.2 from the far ones, which breaks strict
    // symmetry.
    leg(hip + Pt{-2, 2}, ph + PI_F, dark);
    leg(sh + Pt{-2, 2}, ph, dark);
    // The tail runs back and up from the hip and sways with sin(ph).
    FillCapsule(cv, hip - Pt{4, 4}, hip + Pt{-24, -12 - 6 * std::sin(ph)}, 4, 1.5f, fur);
    FillEllipse(cv, Mix(hip, sh, 0.5f), 22, 11, -0.05f, fur);
    FillEllipse(cv, Mix(hip, sh, 0.55f) + Pt{0, 6}, 16, 5, 0, belly);
    leg(hip, ph + PI_F * 0.8f, fur);
    leg(sh, ph + 0.2f, fur);
    Pt head = sh + Pt{16, -10};
    FillEllipse(cv, head, 10, 8, 0.2f, fur);
    FillPolygon(cv, {head + Pt{4, -4}, head + Pt{20, 2}, head + Pt{18, 7}, head + Pt{4, 6}}, fur);
    FillPolygon(cv, {head + Pt{-6, -4}, head + Pt{-4, -16}, head + Pt{2, -6}}, dark);
    FillCircle(cv, head + Pt{4, -2}, 2, Hex(0xffd020));
    FillPolygon(cv, {head + Pt{9, 5}, head + Pt{11, 9}, head + Pt{13, 5}}, Hex(0xf0f0e0));
    FillCircle(cv, head + Pt{19, 3}, 1.8f, Hex(0x1a1010));
    RimLight(cv, 0.45f);
    Outline(cv, INK, 1.2f);
    return cv;
}

}  // namespace

Canvas PaintEnemy(const MediaEntry& e, int frame)
{
    Canvas cv;
    switch (e.a) {
    case ENEMY_SOLDIER_WALK: cv = Soldier(false, frame); break;
    case ENEMY_SOLDIER_GUARD: cv = Soldier(true, frame); break;
    case ENEMY_WISP: cv = Wisp(frame); break;
    case ENEMY_BAT_FLAP: cv = Bat(true, frame); break;
    case ENEMY_BAT_REST: cv = Bat(false, 0); break;
    case ENEMY_GOLEM_SLEEP: cv = Golem(0, -1); break;
    // Shown backwards while it wakes: the last frame is nearest the boulder.
    case ENEMY_GOLEM_WAKE: cv = Golem(1.0f - 0.22f * static_cast<float>(frame), -1); break;
    case ENEMY_GOLEM_WALK: cv = Golem(1.0f, frame); break;
    // Any kind not listed above becomes the hound.
    default: cv = Hound(frame); break;
    }
    // Every case is mirrored.
    return FlipX(cv);
}
