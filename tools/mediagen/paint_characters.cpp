// The heroine, the three partners, the six bosses and the three opponents
// of the last battle, frame by frame.
#include "tools/mediagen/looks.h"
#include "tools/mediagen/painters.h"

namespace {

// Paints the animation frames of the heroine, the partners, the bosses and the last battle's
// spirits. For each figure, a Look fixes proportions, colours and parts, and a per-action Pose
// function maps a frame number to joint angles and offsets. DrawFigure draws the figure and
// FinishSprite completes it with INK. The matching Extras function then draws effects such as
// knife streaks, slash arcs, rings and glows on top. Boss frames are mirrored after their effects
// are added. The last-boss spirits are recoloured from a figure's brightness onto a glow.
constexpr float PI_F = 3.14159265f;
// Ink colour passed to FinishSprite for every figure sprite.
const Color INK = Hex(0x14101c);

// Fills only the size and colour fields. Hair, outfit, head, weapon, wings and the other parts
// keep their defaults unless the caller sets them.
Look MakeLook(float scale, float bulk, uint32_t skin, uint32_t hair, uint32_t top, uint32_t bottom,
              uint32_t boots, uint32_t accent, uint32_t eye)
{
    Look l;
    l.scale = scale;
    l.bulk = bulk;
    l.skin = Hex(skin);
    l.hair = Hex(hair);
    l.top = Hex(top);
    l.bottom = Hex(bottom);
    l.boots = Hex(boots);
    l.accent = Hex(accent);
    l.eye = Hex(eye);
    return l;
}

// The hip height that puts the feet of a figure standing straight on the
// bottom of a 96-px frame.
float StandingHip(const Look& l) { return 92.0f - 33.0f * l.scale; }

void Walk(Pose& p, float phase, float stride, float knee)
{
    // Legs swing in opposite directions and arms counter-swing at 60% of the stride. Each knee
    // bends only during its half of the cycle, with the near knee 1.3 rad ahead.
    float s = std::sin(phase);
    p.nearLeg = stride * s;
    p.farLeg = -stride * s;
    p.nearKnee = 0.1f + knee * std::max(0.0f, std::sin(phase + 1.3f));
    p.farKnee = 0.1f + knee * std::max(0.0f, std::sin(phase + 1.3f + PI_F));
    p.nearArm = -0.6f * stride * s;
    p.farArm = 0.6f * stride * s;
    p.nearElbow = 0.5f;
    p.farElbow = 0.5f;
    // The hip moves up to 1.6 px along y at phases 0 and π, twice per stride, where sin is 0 and
    // the legs pass each other.
    p.y -= 1.6f * std::fabs(std::cos(phase));
}

// Overhand throw positions of the near arm, wind-up to follow-through.
void Throw(Pose& p, int frame)
{
    // Indexed by frame, so frames run 0 to 3. The arm swings from behind the head down to the
    // front while the lean moves forward.
    const float arm[4] = {3.5f, 2.7f, 1.75f, 1.1f};
    const float elbow[4] = {0.5f, -0.5f, -0.1f, 0.2f};
    const float lean[4] = {-0.05f, 0.05f, 0.25f, 0.2f};
    p.nearArm = arm[frame];
    p.nearElbow = elbow[frame];
    p.lean += lean[frame];
    p.farArm = frame < 2 ? 0.9f : -0.5f;
    p.farElbow = 0.4f;
    // The knife shows only before release, on frames 0 and 1. On frame 0 it is turned half a
    // circle for the wind-up.
    p.weaponShown = frame < 2;
    p.weaponTurn = frame == 0 ? PI_F : 0.0f;
}

// Streaks behind a knife just let go.
void ThrowStreaks(Canvas& cv, Pt from, int count, float spread, float len)
{
    for (int k = 0; k < count; ++k) {
        // Angles are centred on 0. Three streaks with spread 0.22 point at -0.22, 0 and 0.22 rad,
        // and each ends in an arrowhead triangle.
        float a = (static_cast<float>(k) - static_cast<float>(count - 1) / 2) * spread;
        Pt to = from + Polar(len, a);
        GlowSegment(cv, from, to, 1.6f, Hex(0xbfe8ff), 0.9f);
        FillPolygon(cv, {to + Polar(2.0f, a + 1.57f), to + Polar(9.0f, a), to + Polar(2.0f, a - 1.57f)}, Hex(0xeef6ff));
    }
}

void SlashArc(Canvas& cv, Pt c, float r, float a0, float a1, Color col)
{
    for (int i = 0; i < 24; ++i) {
        float t0 = static_cast<float>(i) / 24, t1 = static_cast<float>(i + 1) / 24;
        // Width peaks mid-arc, 1 px at the ends and 4.5 px in the middle, in 24 segments.
        float w = std::sin(PI_F * (t0 + t1) / 2);
        GlowSegment(cv, c + Polar(r, Lerp(a0, a1, t0)), c + Polar(r, Lerp(a0, a1, t1)), 1.0f + 3.5f * w, col, 0.9f);
    }
}

Pose HeroinePose(const Look& l, int action, int f)
{
    Pose p;
    p.y = StandingHip(l);
    p.lean = 0.05f;
    p.nearLeg = 0.12f;
    p.farLeg = -0.1f;
    float t = static_cast<float>(f);
    switch (action) {
    case ACT_STAND:
        // The idle bob moves the hip by one pixel per frame and bends the elbow along with it.
        p.y += t;
        p.nearArm = 0.15f;
        p.nearElbow = 0.35f + 0.15f * t;
        p.farArm = -0.1f;
        p.flow = 0.2f + 0.05f * t;
        break;
    case ACT_WALK:
    case ACT_WALK_THROW:
        p.lean = 0.1f;
        p.flow = 0.4f;
        // A walk cycle lasts 6 frames and a dash cycle 4.
        Walk(p, t / 6 * TAU, 0.55f, 0.8f);
        if (action == ACT_WALK_THROW) {
            p.nearArm = 1.6f + 0.1f * std::sin(t / 6 * TAU);
            p.nearElbow = 0.0f;
            // While walking and throwing, the knife is hidden every third frame, which reads as
            // repeated throws.
            p.weaponShown = f % 3 != 0;
        }
        break;
    case ACT_DASH:
    case ACT_DASH_THROW:
        p.lean = 0.45f;
        p.flow = 1.0f;
        p.y += 2;
        Walk(p, t / 4 * TAU, 0.9f, 1.3f);
        p.nearArm = -0.9f;
        p.nearElbow = 0.7f;
        p.farArm = 0.6f;
        if (action == ACT_DASH_THROW) {
            p.nearArm = 1.45f;
            p.nearElbow = 0.0f;
            p.lean = 0.35f;
            p.weaponShown = f % 2 == 0;
        }
        break;
    case ACT_AIR:
    case ACT_AIR_THROW:
        p.y -= 5;
        p.nearLeg = 0.7f;
        p.nearKnee = 1.3f;
        p.farLeg = -0.15f;
        p.farKnee = 0.6f;
        p.nearArm = 0.9f;
        p.nearElbow = 0.6f;
        p.farArm = -0.6f;
        p.flow = 0.7f;
        if (action == ACT_AIR_THROW) {
            // Air throw frames run 0 to 3. The arm sweeps down and the figure leans further each
            // frame.
            const float arm[4] = {3.6f, 2.6f, 1.2f, 0.8f};
            p.x = 72;
            p.nearArm = arm[f];
            p.nearElbow = f == 0 ? 0.4f : 0.0f;
            p.weaponShown = f < 2;
            p.lean = 0.05f + 0.08f * t;
        }
        break;
    case ACT_THROW:
        p.nearLeg = 0.3f;
        p.farLeg = -0.35f;
        p.flow = 0.35f;
        Throw(p, f);
        break;
    case ACT_COMBO_THROW: {
        // Combo throw frames run 0 to 3. The elbow unfolds from bent to straight as the arm rises.
        const float arm[4] = {1.1f, 1.45f, 1.6f, 1.85f};
        const float elbow[4] = {2.4f, 1.2f, 0.0f, -0.25f};
        p.nearLeg = 0.35f;
        p.farLeg = -0.3f;
        p.lean = 0.15f + 0.05f * t;
        p.nearArm = arm[f];
        p.nearElbow = elbow[f];
        p.farArm = -0.4f;
        p.weaponShown = f < 2;
        p.weaponTurn = f == 0 ? PI_F : 0.0f;
        p.flow = 0.5f;
        break;
    }
    case ACT_DASH_SLASH: {
        // Dash slash frames run 0 to 3. The arm sweeps from overhead to low, matching the arcs
        // drawn on frames 1 and 2.
        const float arm[4] = {3.4f, 2.4f, 1.0f, 0.6f};
        p.lean = 0.55f;
        p.y += 6;
        p.nearLeg = 0.95f;
        p.nearKnee = 0.5f;
        p.farLeg = -0.9f;
        p.farKnee = 0.2f;
        p.nearArm = arm[f];
        p.nearElbow = 0.0f;
        p.farArm = -1.2f;
        p.flow = 1.0f;
        break;
    }
    case ACT_HURT:
        p.lean = -0.45f;
        p.head = -0.3f;
        p.nearArm = 2.2f;
        p.nearElbow = 0.5f;
        p.farArm = 2.6f;
        p.nearLeg = 0.5f;
        p.nearKnee = 0.9f;
        p.farLeg = 0.1f;
        p.farKnee = 0.6f;
        p.flow = 0.6f;
        break;
    case ACT_BOMB:
        p.y -= 4 + std::sin(t / 4 * TAU);
        p.nearArm = 2.5f;
        p.nearElbow = -0.3f;
        p.farArm = -2.5f;
        p.farElbow = 0.3f;
        p.nearLeg = 0.05f;
        p.nearKnee = 0.4f;
        p.farLeg = -0.05f;
        p.farKnee = 0.3f;
        p.flow = 0.5f + 0.3f * std::sin(t);
        p.glow = 0.8f;
        p.weaponShown = false;
        break;
    default:
        break;
    }
    return p;
}

void HeroineExtras(Canvas& cv, const Look& l, const Pose& p, int action, int f)
{
    // Effects are drawn after FinishSprite, so that pass does not touch them. Their positions
    // follow the hand computed from the same pose.
    Pt hand = NearHand(l, p);
    if (action == ACT_THROW && f == 2) ThrowStreaks(cv, hand + Pt{2, 0}, 1, 0, 22);
    if (action == ACT_COMBO_THROW && f == 2) ThrowStreaks(cv, hand + Pt{2, 0}, 1, 0, 22);
    if (action == ACT_AIR_THROW && f >= 2) ThrowStreaks(cv, hand, 3, 0.22f, f == 2 ? 34.0f : 52.0f);
    if (action == ACT_DASH_SLASH && (f == 1 || f == 2)) {
        Pt c{p.x + 6, p.y - 18};
        // Two arcs, a wider blue one and a white one inside it. Frame 2 sweeps further round than
        // frame 1.
        SlashArc(cv, c, 30, f == 1 ? -2.2f : -1.4f, f == 1 ? -0.2f : 1.1f, Hex(0x9fe0ff));
        SlashArc(cv, c, 24, f == 1 ? -2.0f : -1.2f, f == 1 ? -0.4f : 0.9f, Hex(0xffffff));
    }
    if (action == ACT_BOMB) {
        Pt c{p.x, p.y - 14};
        // The eight arcs are spaced π/4 and turn π/8 a frame, so the ring pattern repeats every
        // two frames.
        float turn = static_cast<float>(f) * PI_F / 8;
        FillRing(cv, c, 36, 0.9f, Hex(0xffd070, 0.8f), ADD);
        for (int k = 0; k < 8; ++k) {
            float a = turn + static_cast<float>(k) * TAU / 8;
            GlowSegment(cv, c + Polar(30, a), c + Polar(30, a + 0.45f), 1.5f, Hex(0xffc060), 0.8f);
        }
        // The centre glow pulses on odd frames.
        Glow(cv, c, 14 + 2 * static_cast<float>(f % 2), Hex(0xfff0c0), 0.5f);
    }
}

Canvas FigureFrame(int w, int h, const Look& l, const Pose& p, bool faceLeft)
{
    Canvas cv(w, h);
    DrawFigure(cv, l, p);
    FinishSprite(cv, INK);
    // Mirrors only after finishing, so the whole sprite is flipped.
    return faceLeft ? FlipX(cv) : cv;
}

// ---- partners -------------------------------------------------------------

Pose PartnerPose(int partner, const Look& l, bool attack, int f)
{
    Pose p;
    float t = static_cast<float>(f);
    // Idle partners hover 4 px above standing height on a four-frame bob.
    p.y = StandingHip(l) - 4 + 2.0f * std::sin(t / 4 * TAU);
    p.lean = 0.08f;
    p.flow = 0.3f + 0.1f * std::sin(t / 4 * TAU + 1);
    p.nearLeg = 0.15f;
    p.nearKnee = 0.35f;
    p.farLeg = -0.05f;
    p.farKnee = 0.5f;
    p.farArm = -0.15f + 0.05f * std::sin(t / 4 * TAU);
    p.farElbow = 0.4f;
    if (!attack) {
        if (partner == 0) {
            p.nearArm = 0.5f;
            p.nearElbow = 1.2f;
            // Partners 0 and 2 set a weapon turn for the idle grip, while partner 1 leaves it at
            // its default.
            p.weaponTurn = PI_F - 1.7f;
        } else if (partner == 1) {
            p.nearArm = 0.4f + 0.1f * std::sin(t / 4 * TAU);
            p.nearElbow = 0.9f;
        } else {
            p.nearArm = 0.5f;
            p.nearElbow = 0.8f;
            p.weaponTurn = -1.3f;
        }
        return p;
    }
    if (partner == 0) {
        const float arm[4] = {3.7f, 3.3f, 1.8f, 1.2f};
        const float lean[4] = {-0.15f, -0.25f, 0.3f, 0.25f};
        // Frames run 0 to 3. The weapon turn is taken from the arm and elbow angles: frame 2 gives
        // π/2 - 1.8, about -0.23 rad.
        p.nearArm = arm[f];
        p.nearElbow = f < 2 ? 0.1f : 0.0f;
        p.weaponTurn = PI_F / 2 - (arm[f] + p.nearElbow);
        p.weaponShown = f < 2;
        p.lean = lean[f];
        p.nearLeg = 0.4f;
        p.farLeg = -0.4f;
    } else if (partner == 1) {
        // A steep forward lunge with both legs trailing, and the near leg pumping on the
        // four-frame cycle.
        p.lean = 0.95f;
        p.y += 6;
        p.nearArm = 1.7f;
        p.nearElbow = 0.0f;
        p.farArm = -0.8f;
        p.nearLeg = -0.3f - 0.2f * std::sin(t / 4 * TAU);
        p.nearKnee = 0.9f;
        p.farLeg = -0.9f;
        p.farKnee = 0.3f;
        p.flow = 1.0f;
    } else {
        p.nearArm = 1.5f;
        p.nearElbow = 0.1f;
        p.weaponTurn = -2.44f;
        p.lean = 0.12f;
        // The glow grows by 0.2 each frame.
        p.glow = 0.3f + 0.2f * t;
    }
    return p;
}

void PartnerExtras(Canvas& cv, int partner, const Look& l, const Pose& p, int f)
{
    // The streak is drawn only on frame 2, the release frame of partner 0's throw.
    if (partner == 0 && f == 2) ThrowStreaks(cv, NearHand(l, p), 1, 0, 30);
    if (partner == 1) {
        for (int k = 0; k < 5; ++k) {
            // Five speed lines trail behind. The (f * 3 + k * 5) % 7 term shifts each one by 0 to
            // 6 px so they flicker between frames.
            float y = p.y - 30 + static_cast<float>(k) * 9 + static_cast<float>((f * 3 + k * 5) % 7);
            GlowSegment(cv, {p.x - 44 + static_cast<float>(k * 3), y}, {p.x - 14, y}, 1.2f, Hex(0xf0e080), 0.6f);
        }
    }
    if (partner == 2) {
        // The spell sits 22 px from the hand, angled up ahead. Its radius grows 3 px per frame.
        Pt tip = NearHand(l, p) + Polar(22.0f, -0.6f);
        float r = 6 + 3 * static_cast<float>(f);
        Glow(cv, tip, r, l.accent, 0.9f);
        FillRing(cv, tip, r + 4, 0.8f, WithAlpha(l.accent, 0.8f), ADD);
    }
}

// ---- bosses ---------------------------------------------------------------

Pose BossPose(int boss, const Look& l, int action, int f)
{
    Pose p;
    float t = static_cast<float>(f);
    p.y = StandingHip(l);
    p.lean = 0.05f;
    p.nearArm = 0.2f;
    p.nearElbow = 0.4f;
    p.farArm = -0.2f;
    p.nearLeg = 0.15f;
    p.farLeg = -0.15f;
    p.flow = 0.3f;
    p.wingBeat = 0.4f;
    // Bosses 1, 3 and 5 hover. They take shorter, softer strides and, in every action but the
    // jump, hang 3 px higher with their knees bent.
    bool floats = boss == 1 || boss == 3 || boss == 5;
    switch (action) {
    case BOSS_ACT_STAND:
        p.y += t;
        p.nearElbow += 0.2f * t;
        p.wingBeat = 0.3f + 0.4f * t;
        break;
    case BOSS_ACT_RUN:
        p.lean = 0.3f;
        p.flow = 0.8f;
        Walk(p, t / 4 * TAU, floats ? 0.4f : 0.8f, floats ? 0.5f : 1.1f);
        // Wing beat advances a third per frame, so it rises steadily across the run.
        p.wingBeat = t / 3;
        break;
    case BOSS_ACT_CAST:
        p.nearArm = 2.0f + 0.15f * std::sin(t / 4 * TAU);
        p.nearElbow = -0.2f;
        p.farArm = 2.3f;
        p.farElbow = -0.2f;
        p.glow = 0.4f + 0.15f * static_cast<float>(f % 2);
        p.wingBeat = t / 3;
        p.flow = 0.5f;
        break;
    case BOSS_ACT_ATTACK:
        Throw(p, f);
        // Bosses 2 and 4, with the ring blade and the sword, keep the weapon in hand for every
        // frame. The others let go after frame 1 like the heroine.
        p.weaponShown = boss == 2 || boss == 4 ? true : f < 2;
        p.nearLeg = 0.35f;
        p.farLeg = -0.35f;
        break;
    case BOSS_ACT_SPECIAL:
        // Special actions use a nine-frame cycle for the hover and the wings.
        p.y -= 3 + 2 * std::sin(t / 9 * TAU);
        p.nearArm = 2.6f;
        p.nearElbow = -0.2f;
        p.farArm = -2.6f;
        p.glow = 0.3f + 0.08f * t;
        p.wingBeat = 0.5f + 0.5f * std::sin(t / 9 * TAU);
        break;
    case BOSS_ACT_SPECIAL2:
        p.y -= 3;
        p.lean = 0.2f;
        p.nearArm = 1.6f;
        p.nearElbow = 0.0f;
        p.farArm = 1.4f;
        p.glow = 0.2f + 0.1f * std::fabs(std::sin(t / 9 * TAU * 2));
        p.wingBeat = t / 8;
        break;
    case BOSS_ACT_JUMP:
        p.y -= 6;
        p.nearLeg = 0.8f;
        p.nearKnee = 1.4f;
        p.farLeg = 0.1f;
        p.farKnee = 0.9f;
        p.nearArm = 2.2f;
        p.farArm = -1.0f;
        p.wingBeat = 0.0f;
        p.flow = 0.8f;
        break;
    default:
        break;
    }
    if (floats && action != BOSS_ACT_JUMP) {
        p.y -= 3;
        p.nearKnee += 0.3f;
        p.farKnee += 0.4f;
    }
    return p;
}

void BossExtras(Canvas& cv, int boss, const Look& l, const Pose& p, int action, int f)
{
    Pt hand = NearHand(l, p);
    float t = static_cast<float>(f);
    if (action == BOSS_ACT_CAST) {
        Glow(cv, hand, 6 + 2 * static_cast<float>(f % 2), l.accent, 0.9f);
        FillRing(cv, hand, 8 + t, 0.7f, WithAlpha(l.accent, 0.9f), ADD);
    }
    // Thrown-weapon bosses get a streak on the release frame, and boss 4 gets a red slash arc
    // instead.
    if (action == BOSS_ACT_ATTACK && f == 2 && boss != 2 && boss != 4) ThrowStreaks(cv, hand, 1, 0, 20);
    if (action == BOSS_ACT_ATTACK && boss == 4 && (f == 1 || f == 2)) SlashArc(cv, {p.x, p.y - 20}, 34, -2.0f, 0.9f, Hex(0xff5060));
    if (action == BOSS_ACT_SPECIAL) {
        Pt c{p.x, p.y - 40};
        for (int k = 0; k < 6; ++k) {
            // Six orbs spaced τ/6 turn τ/18 a frame, so their pattern repeats every three frames,
            // while the ring widens by 1 px a frame.
            float a = t * TAU / 18 + static_cast<float>(k) * TAU / 6;
            Glow(cv, c + Polar(20 + t, a), 3.5f, Hex(0xfff0b0), 0.9f);
        }
    }
    if (action == BOSS_ACT_SPECIAL2) {
        Pt c = hand + Pt{6, 0};
        // The charge glows brighter and the beam grows 2 px longer each frame.
        Glow(cv, c, 4 + t * 0.8f, Hex(0xfff4d0), 0.9f);
        GlowSegment(cv, c, c + Pt{10 + 2 * t, 0}, 1.5f, Hex(0xffe090), 0.7f);
    }
}

Canvas LastBossFrame(int which)
{
    // Three spirits of light, drawn only additively: on black.
    const uint32_t hue[3] = {0xff5a3c, 0x4a8cff, 0x5aff8c};
    // which must be 0 to 2, as it indexes hue. The figure is drawn in its hue with white skin and
    // eyes, so only its brightness matters below.
    Look l = MakeLook(1.25f, 1.0f, 0xffffff, 0xffffff, hue[which], hue[which], hue[which], hue[which], 0xffffff);
    l.hair_ = which == 1 ? HAIR_LONG : HAIR_SPIKY;
    l.outfit = which == 2 ? OUTFIT_ARMOR : OUTFIT_ROBE;
    l.head = which == 0 ? HEAD_HORNS : (which == 1 ? HEAD_HAT : HEAD_HELM);
    l.weapon = which == 2 ? WEAPON_SWORD : WEAPON_NONE;
    l.wings = which == 0;
    l.wing = Hex(hue[which]);
    Pose p;
    p.x = 64;
    p.y = 70;
    p.nearArm = 2.4f;
    p.nearElbow = -0.3f;
    p.farArm = -2.4f;
    p.nearLeg = 0.1f;
    p.nearKnee = 0.5f;
    p.farLeg = -0.1f;
    p.farKnee = 0.5f;
    p.flow = 0.6f;
    // The body goes to a separate canvas so its pixels can be recoloured rather than drawn
    // directly.
    Canvas body(128, 128);
    DrawFigure(body, l, p);
    Canvas cv(128, 128);
    Color c = Hex(hue[which]);
    Glow(cv, {64, 62}, 34, c, 0.7f);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const Color& s = body.at(x, y);
            if (s.a <= 0) continue;
            float lum = (s.r + s.g + s.b) / 3;
            // Mixes toward white by brightness: a dark pixel gets 30% white, a white one 80%.
            Put(cv, x, y, Mix(c, Hex(0xffffff), 0.3f + 0.5f * lum), s.a * 0.9f, ADD);
        }
    }
    Glow(cv, {64, 38}, 8, Hex(0xffffff), 0.8f);
    // Turns the additive image into a sprite whose coverage follows brightness.
    AlphaFromBrightness(cv);
    return cv;
}

}  // namespace

Look HeroineLook()
{
    Look l = MakeLook(1.0f, 1.0f, 0xf2d2bc, 0xdfe4ee, 0x48a0ae, 0x2a3044, 0x3a2a2a, 0xd23c46, 0x3a7ad8);
    l.hair_ = HAIR_PONYTAIL;
    l.scarf = true;
    l.weapon = WEAPON_KNIFE;
    return l;
}

Look PartnerLook(int partner)
{
    if (partner == 0) {
        Look l = MakeLook(1.05f, 1.15f, 0xe0b090, 0x7a2e1e, 0x8a3028, 0x4a3a30, 0x5a4030, 0xc89040, 0xe0a020);
        l.outfit = OUTFIT_ARMOR;
        l.cape = true;
        l.weapon = WEAPON_SPEAR;
        return l;
    }
    if (partner == 1) {
        Look l = MakeLook(0.95f, 0.9f, 0xf0d0b0, 0xe0d070, 0x3a8a4a, 0x2a4a30, 0x3a3020, 0xf0c040, 0x40b060);
        l.hair_ = HAIR_SPIKY;
        l.scarf = true;
        l.weapon = WEAPON_CLAWS;
        return l;
    }
    Look l = MakeLook(1.0f, 1.0f, 0xf0d8c8, 0xc0a0e0, 0x5a3a8c, 0x4a2a70, 0x2a2040, 0x70d0ff, 0x9a60e0);
    l.hair_ = HAIR_LONG;
    l.outfit = OUTFIT_ROBE;
    l.head = HEAD_HAT;
    l.weapon = WEAPON_STAFF;
    return l;
}

Look BossLook(int boss)
{
    Look l;
    switch (boss) {
    case 0:
        l = MakeLook(1.1f, 1.1f, 0xe8e0c8, 0xe8e0c8, 0x3a2a2a, 0x3a2a2a, 0x5a4a3a, 0x8a2a2a, 0xff4030);
        l.hair_ = HAIR_NONE;
        l.outfit = OUTFIT_BONES;
        l.head = HEAD_SKULL;
        l.weapon = WEAPON_BONE;
        break;
    case 1:
        // A kestrel: cream and rufous, light against the rain.
        l = MakeLook(1.05f, 1.0f, 0xf0d8c8, 0x6a3a2a, 0xeadcc0, 0xc07038, 0x4a3020, 0xd8a060, 0xf0d040);
        l.hair_ = HAIR_LONG;
        l.outfit = OUTFIT_DRESS;
        l.wings = true;
        l.wing = l.accent;
        break;
    case 2:
        l = MakeLook(1.1f, 1.05f, 0xc08860, 0x201818, 0xe8903a, 0xa85a28, 0x4a3020, 0xf0d890, 0xf0c030);
        l.outfit = OUTFIT_ROBE;
        l.head = HEAD_TURBAN;
        l.weapon = WEAPON_RING_BLADE;
        break;
    case 3:
        // A pale frost robe, light against the dark cavern.
        l = MakeLook(1.05f, 1.0f, 0xe8e0f0, 0x40c0c8, 0xd0c8ec, 0x9088c0, 0x3a3458, 0x80f0ff, 0x60f0ff);
        l.hair_ = HAIR_LONG;
        l.outfit = OUTFIT_ROBE;
        l.weapon = WEAPON_CRYSTAL;
        break;
    case 4:
        // Steel plate with a crimson cape, bright against the dark hall.
        l = MakeLook(1.18f, 1.25f, 0x8a7a8a, 0xd0d0d0, 0xb8b8cc, 0x7a7a92, 0x3a3440, 0xc02838, 0xff3030);
        l.outfit = OUTFIT_ARMOR;
        l.head = HEAD_HORNS;
        l.cape = true;
        l.weapon = WEAPON_SWORD;
        break;
    default:
        l = MakeLook(1.12f, 1.0f, 0xf4ece0, 0xf0e4c0, 0xe8e8f4, 0xd0d0e8, 0xb09040, 0xe0b040, 0xd0a020);
        l.hair_ = HAIR_LONG;
        l.outfit = OUTFIT_ROBE;
        l.head = HEAD_HALO;
        // White, as the words see them spread at the tower top.
        l.wings = true;
        l.wing = Hex(0xf8f8fc);
        break;
    }
    return l;
}

Canvas PaintHeroine(const MediaEntry& e, int frame)
{
    Look l = HeroineLook();
    Pose p = HeroinePose(l, e.a, frame);
    Canvas cv = FigureFrame(e.width, e.height, l, p, false);
    HeroineExtras(cv, l, p, e.a, frame);
    return cv;
}

Canvas PaintPartner(const MediaEntry& e, int frame)
{
    Look l = PartnerLook(e.a);
    Pose p = PartnerPose(e.a, l, e.b == 1, frame);
    Canvas cv = FigureFrame(e.width, e.height, l, p, false);
    if (e.b == 1) PartnerExtras(cv, e.a, l, p, frame);
    return cv;
}

Canvas PaintBoss(const MediaEntry& e, int frame)
{
    Look l = BossLook(e.a);
    Pose p = BossPose(e.a, l, e.b, frame);
    // Unlike FigureFrame, this adds the effects before mirroring, so they flip with the boss.
    Canvas cv(e.width, e.height);
    DrawFigure(cv, l, p);
    FinishSprite(cv, INK);
    BossExtras(cv, e.a, l, p, e.b, frame);
    return FlipX(cv);
}

// The frame number is unused: each spirit has one frame, chosen by e.b.
Canvas PaintLastBoss(const MediaEntry& e, int) { return LastBossFrame(e.b); }
