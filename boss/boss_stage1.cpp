// The first stage's boss: it stands facing the heroine, tosses five spinning
// bullets forward in high arcs, and now and then dashes at her, in a cycle
// of 400 frames.
#include <cstdint>

#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/boss_stages.h"
#include "platform/kit.h"
#include "play/effects.h"
#include "play/geometry.h"
#include "play/player.h"
#include "shell/sound_effects.h"

namespace {

constexpr int CYCLE = 400;
constexpr int FACE_UNTIL = 30;
constexpr int TOSS_AT = 30;
// Each frame from 200 to 240 dashes when it meets a fresh draw, so a cycle
// may dash once, several times or not at all.
constexpr int DASH_FROM = 200;
constexpr int DASH_SPREAD = 40;
constexpr double DASH_SPEED = 6.0;
constexpr int DASH_ENDS = 300;

constexpr int TOSS_COUNT = 5;
constexpr int TOSS_EVERY = 40;
constexpr double FIRST_TOSS_SPEED = 6;
constexpr double TOSS_RISE = -6;
constexpr double TOSS_GRAVITY = 0.1;
constexpr double TOSS_SPIN = PI / 15;
constexpr int TOSS_LIFETIME = 300;
constexpr int TOSS_DAMAGE = 10;
constexpr double TOSS_SIZE = 32;
constexpr int ARC_MOTION = 1;

// The k-th toss flies the slower the later it comes.
void Toss(int k) {
    BossBullet* b = SpawnBossBullet({Boss.x, Boss.y}, TOSS_SIZE, ARC_MOTION, TOSS_LIFETIME,
                                    TOSS_DAMAGE, BLEND_NONE);
    if (!b) return;
    const double speed = FIRST_TOSS_SPEED - k;
    b->vx = Boss.facingRight ? speed : -speed;
    b->vy = TOSS_RISE;
    SoundRequests[SE_BOSS1_SHOT] = 1;
}

}  // namespace

void SetUpStage1Boss() {
    SetUpBossBody(BOSS_STAGE1, 10140, 360, 300);
}

// A fresh draw every frame, whatever the clock.
void RunStage1BossBehaviour() {
    const int clock = Boss.frame % CYCLE;
    const int dashAt = DASH_FROM + GetRand(DASH_SPREAD);
    if (clock < FACE_UNTIL) {
        BossStopFacingPlayer();
        Boss.vy = 0;
    } else if (clock == TOSS_AT) {
        StartBossAttackInPose(ATTACK_ARC_TOSS, BOSS_POSE_ATTACK);
    } else if (clock == dashAt) {
        SoundRequests[SE_BOSS_DASH] = 1;
        BossMoveTowardPlayer(DASH_SPEED);
        Boss.pose = BOSS_POSE_RUN;
    } else if (clock == DASH_ENDS) {
        BossStop();
    }
}

// A bullet thrown in this call is already arced before its first move.
void BossAttackArcToss() {
    for (int k = 0; k < TOSS_COUNT; ++k) {
        if (BossAttack.frame == TOSS_EVERY * k) Toss(k);
    }
    for (BossBullet& b : BossAttack.bullets) {
        if (b.active <= 0 || b.motion != ARC_MOTION) continue;
        b.vy += TOSS_GRAVITY;
        b.drawAngle += TOSS_SPIN;
    }
}
