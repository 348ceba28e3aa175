// The second stage's boss: in a cycle of 750 frames it jumps to the left and
// hovers to fire four fans that bend downward, falls, sends a carrier shot
// that lets bullets rise from its path, jumps to the right and hovers to lay
// two rings of bullets that stop and then race off, and falls again.
#include <cstdint>

#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/boss_stages.h"
#include "play/effect_images.h"
#include "play/effect_spawners.h"
#include "play/effects.h"
#include "play/geometry.h"
#include "shell/sound_effects.h"

namespace {

constexpr int CYCLE = 750;

// The cycle's clock readings. The jumps go left first and right second
// wherever the heroine is; the boss turns to her only when it stops.
enum Stage2Clock {
    LEFT_JUMP = 60,
    FAN_HOVER = 94,
    LEFT_FALL = 169,
    LEFT_STOP = 203,
    CARRIER = 350,
    RIGHT_JUMP = 500,
    RING_HOVER = 530,
    RIGHT_FALL = 650,
    RIGHT_STOP = 680,
};

constexpr double LEFT_JUMP_VY = -17;
constexpr double LEFT_JUMP_VX = -6.5;
constexpr double RIGHT_JUMP_VY = -15;
constexpr double RIGHT_JUMP_VX = 7.3;

constexpr int BULLET_DAMAGE = 10;
constexpr double BULLET_SIZE = 32;
// Each attack's own rule works every frame on its bullets of motion 1 (the
// fan and ring bullets, the carrier); the carrier's released bullets just
// fly straight.
constexpr int STEERED = 1;
constexpr int RELEASED = 2;

constexpr int FAN_VOLLEYS = 4;
constexpr int FAN_EVERY = 15;
constexpr int FAN_BULLETS = 4;
constexpr double FAN_MUZZLE = 20;
constexpr double FAN_SPEED = 5;
constexpr int FAN_LIFETIME = 300;
// Each frame a fan bullet closes this share of the angle left to straight
// down.
constexpr double FAN_BEND = 70;

constexpr double CARRIER_SPEED = 7;
constexpr int CARRIER_LIFETIME = 200;
constexpr int CARRIER_RELEASES = 6;
constexpr int CARRIER_RELEASE_EVERY = 15;
constexpr double RELEASED_SPEED = 10;
constexpr int RELEASED_LIFETIME = 300;

constexpr int RING_BULLETS = 20;
constexpr int RING_SIZE = 10;
constexpr int RING_EVERY = 5;
constexpr double RING_MUZZLE = 30;
constexpr double RING_SPEED = 5;
constexpr int RING_LIFETIME = 300;
constexpr int RING_SLOWS_UNTIL = 30;
constexpr double RING_SLOWING = 20;
constexpr int RING_HANGS_UNTIL = 110;
constexpr double RING_SPEEDING = 0.2;
// Every ring bullet swings toward down-right, whichever side it hung on.
constexpr double RING_HEADING = PI / 4;
constexpr double RING_SWING = 100;

Point BossCentre() {
    return {Boss.x, Boss.y};
}

// A bullet in a free slot with what all three attacks share, flying
// `speed` along `direction`; nullptr when the pool is full.
BossBullet* Fire(Point at, double direction, double speed, int lifetime, int motion) {
    BossBullet* b = SpawnBossBullet(at, BULLET_SIZE, motion, lifetime, BULLET_DAMAGE, BLEND_NONE);
    if (!b) return nullptr;
    b->direction = direction;
    b->drawAngle = direction;
    b->speed = speed;
    return b;
}

void Jump(double vy, double vx) {
    Boss.vy = vy;
    Boss.jumpVy = vy;
    Boss.vx = vx;
    Boss.jumpRequest = 1;
    SoundRequests[SE_JUMP] = 1;
    Boss.pose = BOSS_POSE_JUMP;
}

void Hover(int attack, int pose) {
    Boss.vx = 0;
    Boss.vy = 0;
    Boss.floating = 1;
    StartBossAttackInPose(attack, pose);
}

// After landing the boss slides on with the fall's speed until it stops.
void Fall(double vx) {
    Boss.vx = vx;
    Boss.floating = 0;
    Boss.pose = BOSS_POSE_JUMP;
}

// 0, PI/4, 3PI/4 and PI: straight down is left out.
double FanAngle(int i) {
    return (i + i / 2) * PI / 4;
}

// The first ring points at 0, PI/5, ...; the second is turned half a step.
double RingAngle(int n) {
    return (n % RING_SIZE) * PI / 5 + (n / RING_SIZE) * PI / 10;
}

void FireFan() {
    for (int i = 0; i < FAN_BULLETS; ++i) {
        const double angle = FanAngle(i);
        const Point muzzle = PointAlong(BossCentre(), FAN_MUZZLE, angle);
        const BossBullet* b = Fire(muzzle, angle, FAN_SPEED, FAN_LIFETIME, STEERED);
        if (b) SpawnShotFlash(EFFECT_IMAGE_RING, {b->x, b->y});
    }
    SoundRequests[SE_BOSS2_SHOT] = 1;
}

void FireCarrier() {
    BossBullet* b = Fire(BossCentre(), 0, 0, CARRIER_LIFETIME, STEERED);
    if (!b) return;
    b->vx = Boss.facingRight ? CARRIER_SPEED : -CARRIER_SPEED;
    SpawnBurstEffect({b->x, b->y});
    SoundRequests[SE_BOSS2_SHOT] = 1;
}

bool IsReleaseAge(int age) {
    return age % CARRIER_RELEASE_EVERY == 0 && age / CARRIER_RELEASE_EVERY < CARRIER_RELEASES;
}

void FireRingBullet(int n) {
    const double angle = RingAngle(n);
    const Point muzzle = PointAlong(BossCentre(), RING_MUZZLE, angle);
    const BossBullet* b = Fire(muzzle, angle, RING_SPEED, RING_LIFETIME, STEERED);
    if (!b) return;
    SpawnShotFlash(EFFECT_IMAGE_RING, {b->x, b->y});
    SoundRequests[SE_BOSS2_SHOT] = 1;
}

// Slows, hangs still, then speeds off toward down-right. Angles are never
// brought into one turn, so a bullet fired far round swings the long way.
void SteerRingBullet(BossBullet& b) {
    if (b.age < RING_SLOWS_UNTIL) {
        b.speed -= b.speed / RING_SLOWING;
    } else if (b.age < RING_HANGS_UNTIL) {
        b.speed = 0;
    } else if (b.age > RING_HANGS_UNTIL) {
        b.speed += RING_SPEEDING;
        b.direction += (RING_HEADING - b.direction) / RING_SWING;
        b.drawAngle = b.direction;
    }
}

}  // namespace

void SetUpStage2Boss() {
    SetUpBossBody(BOSS_STAGE2, 10140, 350, 350);
}

void RunStage2BossBehaviour() {
    switch (Boss.frame % CYCLE) {
    case LEFT_JUMP: Jump(LEFT_JUMP_VY, LEFT_JUMP_VX); break;
    case FAN_HOVER: Hover(ATTACK_CURVING_FAN, BOSS_POSE_RUN); break;
    case LEFT_FALL: Fall(LEFT_JUMP_VX); break;
    case LEFT_STOP: BossStopFacingPlayer(); break;
    case CARRIER:
        StartBossAttackInPose(ATTACK_CARRIER_SHOT, BOSS_POSE_CAST);
        break;
    case RIGHT_JUMP: Jump(RIGHT_JUMP_VY, RIGHT_JUMP_VX); break;
    case RING_HOVER: Hover(ATTACK_PAUSING_RINGS, BOSS_POSE_ATTACK); break;
    case RIGHT_FALL: Fall(RIGHT_JUMP_VX); break;
    case RIGHT_STOP: BossStopFacingPlayer(); break;
    default: break;
    }
}

// A fan fired in this call is already bent before its first move.
void BossAttackCurvingFan() {
    if (BossAttack.frame % FAN_EVERY == 0 && BossAttack.frame / FAN_EVERY < FAN_VOLLEYS) {
        FireFan();
    }
    for (BossBullet& b : BossAttack.bullets) {
        if (b.active <= 0 || b.motion != STEERED) continue;
        b.direction += (PI / 2 - b.direction) / FAN_BEND;
        b.drawAngle = b.direction;
    }
}

// The carrier's first release comes in the call that fires it, from the
// boss's centre; six in all, however long it flies.
void BossAttackCarrierShot() {
    if (BossAttack.frame == 0) FireCarrier();
    for (const BossBullet& carrier : BossAttack.bullets) {
        if (carrier.active <= 0 || carrier.motion != STEERED || !IsReleaseAge(carrier.age)) {
            continue;
        }
        if (Fire({carrier.x, carrier.y}, -PI / 2, RELEASED_SPEED, RELEASED_LIFETIME, RELEASED)) {
            SoundRequests[SE_BOSS2_SHOT] = 1;
        }
    }
}

void BossAttackPausingRings() {
    const int frame = BossAttack.frame;
    if (frame % RING_EVERY == 0 && frame / RING_EVERY < RING_BULLETS) {
        FireRingBullet(frame / RING_EVERY);
    }
    for (BossBullet& b : BossAttack.bullets) {
        if (b.active > 0 && b.motion == STEERED) SteerRingBullet(b);
    }
}
