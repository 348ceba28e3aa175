// The fourth stage's boss: it opens with a rain of falling bullets, walks to
// the arena's left, rises and hovers while two crosses of beams sweep round
// it in opposite senses, then comes down and chases the heroine, in a cycle
// of 1320 frames.
#include <cmath>
#include <cstdint>

#include "boss/charged_beams.h"
#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/boss_stages.h"
#include "platform/kit.h"
#include "play/effect_spawners.h"
#include "play/effects.h"
#include "play/geometry.h"
#include "play/player.h"
#include "shell/sound_effects.h"

namespace {

constexpr int CYCLE = 1320;
constexpr int FACE_AT = 0;
constexpr int RAIN_AT = 30;
constexpr int WALK_AT = 500;
constexpr double WALK_TO_X = 9920;
constexpr double WALK_FRAMES = 100;
constexpr int STOP_AT = 600;
constexpr int RISE_AT = 660;
constexpr double RISE_SPEED = -3;
constexpr int HOVER_AT = 700;
constexpr int CROSSES_AT = 800;
constexpr int DESCEND_AT = 1220;
constexpr int CHASE_AT = 1260;
constexpr double CHASE_SPEED = 6.6;

// The rain: thirty rows of four, each row 10 px further right than the last.
constexpr int RAIN_ROW_EVERY = 10;
constexpr int RAIN_LAST_ROW = 290;
constexpr int RAIN_ROW_SIZE = 4;
constexpr double RAIN_LEFT = 9700;
constexpr double RAIN_SPACING = 250;
constexpr double RAIN_HEIGHT = 300;
constexpr double RAIN_DRIFT = 1;
constexpr double RAIN_FALL = 4;
constexpr int RAIN_LIFETIME = 500;
constexpr int RAIN_DAMAGE = 1;
constexpr double RAIN_SIZE = 32;
constexpr int RAIN_MOTION = 1;
// An additive glow that flickers between 150 and 250.
constexpr int GLOW_SPREAD = 50;
constexpr int GLOW_MIDDLE = 200;

// The crosses: two of four arms, the second turned 60 degrees from the
// first, so one of its arms points at the heroine.
constexpr int CROSS_REPEAT = 420;
constexpr int CROSS_COUNT = 2;
constexpr int CROSS_ARMS = 4;
constexpr double CROSS_OFFSET = PI / 6;
constexpr double CROSS_APART = PI / 3;
constexpr double ARM_APART = PI / 2;
constexpr double ARM_ORIGIN = 60;
constexpr double ARM_LENGTH = 700;
constexpr double ARM_TURN_FRAMES = 80;
constexpr double ARM_TURN = 2 * PI;
constexpr int ARM_CHARGE_AT = 20;
constexpr double ARM_BLAST_HALF_WIDTH = 30;
constexpr int ARM_FLICKER_MIDDLE = 150;

void FireRainDrop(int f, int k) {
    const Point at = {RAIN_LEFT + f + RAIN_SPACING * k, Boss.y - RAIN_HEIGHT};
    BossBullet* b =
        SpawnBossBullet(at, RAIN_SIZE, RAIN_MOTION, RAIN_LIFETIME, RAIN_DAMAGE, BLEND_ADD);
    if (!b) return;
    b->vx = Boss.facingRight ? RAIN_DRIFT : -RAIN_DRIFT;
    b->vy = RAIN_FALL;
}

// The arm turns a full turn about the boss's firing position, its origin
// circling at 60 px, and comes to rest where it started.
void FireArm(double angle, int cross) {
    const Point origin = PointAlong({Boss.x, Boss.y}, ARM_ORIGIN, angle);
    Beam* b = FireChargingBeam(origin, angle, ARM_LENGTH, {Boss.x, Boss.y}, ARM_TURN_FRAMES,
                               cross == 0 ? ARM_TURN : -ARM_TURN);
    if (b) b->variant = cross;
}

void FireCrosses() {
    const double toPlayer = std::atan2(Player.y - Boss.y, Player.x - Boss.x);
    for (int i = 0; i < CROSS_COUNT; ++i) {
        for (int j = 0; j < CROSS_ARMS; ++j) {
            FireArm(toPlayer + CROSS_OFFSET + i * CROSS_APART + j * ARM_APART, i);
        }
    }
}

// Every arm bursts at 80, each with a ring at the boss.
void RunArm(Beam& b) {
    if (b.age == ARM_CHARGE_AT) SoundRequests[SE_BEAM_CHARGE] = 1;
    if (b.age == BEAM_BLAST_AT) SpawnBurstEffect({Boss.x, Boss.y});
    RunBeamBlast(b, ARM_BLAST_HALF_WIDTH, ARM_FLICKER_MIDDLE);
}

}  // namespace

void SetUpStage4Boss() {
    SetUpBossBody(BOSS_STAGE4, 10140, 350, 450);
}

// A floating boss has neither gravity nor floor: it rises 120 px from 660,
// hovers, and falls back from 1220.
void RunStage4BossBehaviour() {
    switch (Boss.frame % CYCLE) {
    case FACE_AT:
        BossStopFacingPlayer();
        break;
    case RAIN_AT:
        StartBossAttackInPose(ATTACK_BULLET_RAIN, BOSS_POSE_ATTACK);
        break;
    case WALK_AT:
        Boss.pose = BOSS_POSE_RUN;
        Boss.vx = (WALK_TO_X - Boss.x) / WALK_FRAMES;
        break;
    case STOP_AT:
        BossStop();
        break;
    case RISE_AT:
        Boss.vy = RISE_SPEED;
        Boss.floating = 1;
        Boss.jumpVy = RISE_SPEED;
        Boss.jumpRequest = 1;
        Boss.pose = BOSS_POSE_CAST;
        break;
    case HOVER_AT:
        Boss.vy = 0;
        break;
    case CROSSES_AT:
        StartBossAttack(ATTACK_ROTATING_CROSSES);
        break;
    case DESCEND_AT:
        Boss.floating = 0;
        Boss.pose = BOSS_POSE_STAND;
        break;
    case CHASE_AT:
        BossMoveTowardPlayer(CHASE_SPEED);
        Boss.pose = BOSS_POSE_RUN;
        break;
    default:
        break;
    }
}

// A row fired into a full pool loses its drops but still sounds.
void BossAttackBulletRain() {
    const int f = BossAttack.frame;
    if (f % RAIN_ROW_EVERY == 0 && f <= RAIN_LAST_ROW) {
        for (int k = 0; k < RAIN_ROW_SIZE; ++k) FireRainDrop(f, k);
        SoundRequests[SE_BOSS4_SHOT] = 1;
    }
    for (BossBullet& b : BossAttack.bullets) {
        if (b.active <= 0 || b.motion != RAIN_MOTION) continue;
        b.blendParam = static_cast<int>(RandomSpread(GLOW_SPREAD) + GLOW_MIDDLE);
    }
}

// The arms live out by 320, so the attack ends before its repeat comes.
void BossAttackRotatingCrosses() {
    if (BossAttack.frame % CROSS_REPEAT == 0) FireCrosses();
    for (Beam& b : Beams) {
        if (b.active > 0 && (b.variant == 0 || b.variant == 1)) RunArm(b);
    }
}
