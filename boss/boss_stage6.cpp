// The sixth stage's boss fights with beams alone, in a cycle of 1400
// frames: two level beams across the arena at random heights, a shielded
// phase in which it rushes at the heroine unseen, and a wheel of eight beams
// that turns about the arena's middle. Once it is beaten the final talk
// leads into the last battle.
#include <cmath>
#include <cstdint>

#include "boss/charged_beams.h"
#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/boss_stages.h"
#include "platform/kit.h"
#include "play/effect_spawners.h"
#include "play/geometry.h"
#include "shell/sound_effects.h"

namespace {

constexpr int CYCLE = 1400;
constexpr int FACE_AT = 0;
constexpr int LEVEL_BEAMS_AT = 30;
constexpr int SHIELD_AT = 500;
constexpr int RUSH_AT = 545;
constexpr double RUSH_SPEED = 5.0;
constexpr int RUSH_ENDS = 633;
constexpr int UNSHIELD_AT = 678;
constexpr int WHEEL_AT = 750;
// No picture draws this pose: the rush comes unseen.
constexpr int UNSEEN_POSE = 9;

constexpr double LIVE_HIT_FACTOR = 0.5;

// The level beams: one in each band, anywhere up to 60 px above or below
// its middle, fired from the arena's side the boss faces away from.
constexpr double BANDS[] = {120, 360};
constexpr double BAND_SPREAD = 60;
constexpr double LEFT_ORIGIN_X = 9700;
constexpr double RIGHT_ORIGIN_X = 10140;
constexpr double LEVEL_LENGTH = 700;
constexpr double LEVEL_TURN_FRAMES = 80;
constexpr int LEVEL_CHARGE_AT = 10;
constexpr double LEVEL_BLAST_HALF_WIDTH = 30;
constexpr int LEVEL_FLICKER_MIDDLE = 150;

// The wheel: a cross from the arena's middle and four beams along the sides
// of a 600-px square around it, each toward the next corner clockwise.
constexpr int WHEEL_SPOKES = 8;
constexpr int WHEEL_CROSS = 4;
constexpr double WHEEL_CENTRE_X = 9920;
constexpr double WHEEL_CENTRE_Y = 270;
constexpr double WHEEL_SIDE_OFFSET = 300;
constexpr double WHEEL_TURN_FRAMES = 300;
constexpr int GROW_FROM = 30;
constexpr int GROW_UNTIL = 59;
constexpr double GROW_STEP = 10;
constexpr int WHEEL_LIVE_AT = 60;
constexpr double WHEEL_HALF_WIDTH = 30;
// The half-turn's ease is clocked by the beam's own age, not by the time
// since it starts, so its first step already jumps about a quarter turn.
constexpr int WHEEL_TURN_AT = 90;
constexpr double WHEEL_TURN = PI;
// The width falls from 10 at 500 through nothing at 560 and on below zero,
// so the beam draws mirrored; it still hurts until 580.
constexpr int WHEEL_NARROW_FROM = 500;
constexpr int WHEEL_NARROW_TO = 560;
constexpr double WHEEL_NARROW_WIDTH = 10;
constexpr int WHEEL_HARMLESS_AT = 580;
constexpr int WHEEL_OUT_AT = 600;

bool IsOwnBeam(const Beam& b) {
    return b.active > 0 && (b.variant == 0 || b.variant == 1);
}

void FireLevelBeam(double band) {
    const double y = band - BAND_SPREAD + GetRand(10000) * 2 * BAND_SPREAD / 10000;
    const Point origin = {Boss.facingRight ? LEFT_ORIGIN_X : RIGHT_ORIGIN_X, y};
    FireChargingBeam(origin, Boss.facingRight ? 0 : PI, LEVEL_LENGTH, {Boss.x, Boss.y},
                     LEVEL_TURN_FRAMES, 0);
}

void RunLevelBeam(Beam& b) {
    if (b.age == 0) SpawnBeamFlash({b.x, b.y});
    if (b.age == LEVEL_CHARGE_AT) SoundRequests[SE_BEAM_CHARGE] = 1;
    RunBeamBlast(b, LEVEL_BLAST_HALF_WIDTH, LEVEL_FLICKER_MIDDLE);
}

void FireSpoke(int i) {
    const int j = i / WHEEL_CROSS;
    const double out = i * PI / 2;
    const Point origin = PointAlong({WHEEL_CENTRE_X, WHEEL_CENTRE_Y}, WHEEL_SIDE_OFFSET * j, out);
    Beam* b = FireChargingBeam(origin, (i + j) * PI / 2, 0, {WHEEL_CENTRE_X, WHEEL_CENTRE_Y},
                               WHEEL_TURN_FRAMES, 0);
    if (b) b->variant = j;
}

void RunSpoke(Beam& b) {
    const int age = b.age;
    if (age >= GROW_FROM && age <= GROW_UNTIL) b.length += GROW_STEP;
    if (age == WHEEL_LIVE_AT) {
        b.halfWidth = WHEEL_HALF_WIDTH;
        b.hitFactor = LIVE_HIT_FACTOR;
    }
    if (age == WHEEL_TURN_AT) {
        b.angleStep = WHEEL_TURN;
        b.baseAngle = b.angle;
        b.turnFrames = WHEEL_TURN_FRAMES;
    }
    if (age >= WHEEL_NARROW_FROM) {
        b.halfWidth = (WHEEL_NARROW_TO - age) * WHEEL_NARROW_WIDTH /
                      (WHEEL_NARROW_TO - WHEEL_NARROW_FROM);
    }
    if (age == WHEEL_HARMLESS_AT) b.hitFactor = 0;
    if (age == WHEEL_OUT_AT) b.active = 0;
}

}  // namespace

void SetUpStage6Boss() {
    SetUpBossBody(BOSS_STAGE6, 10140, 350, 500);
}

// The level beams run from clock 30 to 350 and the wheel from 750 to 1350,
// so the two never meet; the boss is shielded from 500 to 677.
void RunStage6BossBehaviour() {
    switch (Boss.frame % CYCLE) {
    case FACE_AT:
        BossFacePlayer();
        break;
    case LEVEL_BEAMS_AT:
        StartBossAttackInPose(ATTACK_HORIZONTAL_BEAMS, BOSS_POSE_ATTACK);
        break;
    case SHIELD_AT:
        Boss.state = BOSS_SHIELDED;
        Boss.pose = BOSS_POSE_SPECIAL;
        break;
    case RUSH_AT:
        BossMoveTowardPlayer(RUSH_SPEED);
        Boss.pose = UNSEEN_POSE;
        break;
    case RUSH_ENDS:
        Boss.vx = 0;
        BossFacePlayer();
        Boss.pose = BOSS_POSE_SPECIAL2;
        break;
    case UNSHIELD_AT:
        Boss.state = BOSS_ACTIVE;
        Boss.pose = BOSS_POSE_STAND;
        break;
    case WHEEL_AT:
        StartBossAttackInPose(ATTACK_BEAM_WHEEL, BOSS_POSE_ATTACK);
        break;
    default:
        break;
    }
}

void BossAttackHorizontalBeams() {
    if (BossAttack.frame == 0) {
        for (double band : BANDS) FireLevelBeam(band);
    }
    for (Beam& b : Beams) {
        if (IsOwnBeam(b)) RunLevelBeam(b);
    }
}

// No sound, flash or shake at any point of the wheel.
void BossAttackBeamWheel() {
    if (BossAttack.frame == 0) {
        for (int i = 0; i < WHEEL_SPOKES; ++i) FireSpoke(i);
    }
    for (Beam& b : Beams) {
        if (IsOwnBeam(b)) RunSpoke(b);
    }
}
