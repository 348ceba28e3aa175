// The fifth stage's boss: it stays on the floor and fills the arena with
// light bullets in a cycle of 1500 frames: level streams in two height
// bands, a walk to where the heroine stood, double rings that halt and then
// sweep round the firing point, a walk to a fixed spot, a falling curtain
// and a walk back.
#include <cmath>
#include <cstdint>

#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/boss_stages.h"
#include "play/effect_spawners.h"
#include "play/effects.h"
#include "play/geometry.h"
#include "play/player.h"
#include "shell/sound_effects.h"

namespace {

constexpr int CYCLE = 1500;
constexpr int FACE_AT = 0;
constexpr int STREAMS_AT = 30;
constexpr int WALK_TO_PLAYER_AT = 500;
constexpr double SHORT_WALK_FRAMES = 60;
constexpr int STOP_AT = 560;
constexpr int RINGS_AT = 630;
constexpr int WALK_TO_MIDDLE_AT = 1200;
constexpr double MIDDLE_X = 9920;
constexpr int HALT_AT = 1260;
constexpr int CURTAIN_AT = 1290;
constexpr int WALK_BACK_AT = 1400;
constexpr double BACK_X = 9700;
constexpr double LONG_WALK_FRAMES = 100;

// Every bullet of this boss is light: it costs the heroine 2 hit points.
constexpr int BULLET_DAMAGE = 2;
constexpr double BULLET_SIZE = 32;
constexpr int OPAQUE = 255;
constexpr int FLASH_IMAGE = 19;

// The streams: four groups of seven bursts of four stacked bullets, the
// groups alternating between a band above the boss's centre and one below.
constexpr int STREAM_GROUPS = 4;
constexpr int STREAM_GROUP_EVERY = 100;
constexpr int STREAM_BURSTS = 7;
constexpr int STREAM_BURST_EVERY = 10;
constexpr int STREAM_STACK = 4;
constexpr double STREAM_HIGH_BAND = -150;
constexpr double STREAM_STACK_SPACING = 25;
constexpr double STREAM_SPEED = 7;
constexpr int STREAM_LIFETIME = 300;

// The curtain: nine rows of five columns, not centred on the boss.
constexpr int CURTAIN_ROWS = 9;
constexpr int CURTAIN_ROW_EVERY = 10;
constexpr int CURTAIN_COLUMNS = 5;
constexpr double CURTAIN_LEFT = -400;
constexpr double CURTAIN_SPACING = 160;
constexpr double CURTAIN_HEIGHT = -400;
constexpr double CURTAIN_FALL = 6;
constexpr int CURTAIN_LIFETIME = 300;

// The rings: ten volleys of an inner and an outer ring of six.
constexpr int RING_VOLLEYS = 10;
constexpr int RING_VOLLEY_EVERY = 10;
constexpr int RING_SIZE = 6;
constexpr double RING_APART = PI / 3;
constexpr double RING_START = 30;
constexpr int RING_LIFETIME = 1000;
constexpr int INNER = 1;
constexpr int OUTER = 2;
// Each ring brakes to a halt by age 29, waits, turns a quarter turn at 50
// and sweeps round until 199, the inner ring twice as fast as the outer.
constexpr int BRAKE_FROM = 20;
constexpr int HALT_FROM = 30;
constexpr int SWEEP_AT = 50;
constexpr int SWEEP_UNTIL = 199;
constexpr double SWEEP_SPEED = 5;

struct Ring {
    double speed;
    double brake;
    double sweepTurn;
};

// Indexed by motion; 0 is unused.
constexpr Ring RINGS[] = {
    {0, 0, 0},
    {5, 0.5, PI / 78.5},
    {10, 1, PI / 157},
};

// A light bullet at (x, y) with its shot flash; nothing when the pool is
// full.
BossBullet* FireBullet(double x, double y, int lifetime, int motion) {
    BossBullet* b =
        SpawnBossBullet({x, y}, BULLET_SIZE, motion, lifetime, BULLET_DAMAGE, BLEND_NONE);
    if (!b) return nullptr;
    b->blendParam = OPAQUE;
    SpawnShotFlash(FLASH_IMAGE, {x, y});
    return b;
}

void FireStreamBurst(int group) {
    const double band = group % 2 == 0 ? STREAM_HIGH_BAND : 0;
    for (int k = 0; k < STREAM_STACK; ++k) {
        BossBullet* b = FireBullet(Boss.x, Boss.y + band + STREAM_STACK_SPACING * k,
                                   STREAM_LIFETIME, 1);
        if (b) b->vx = Boss.facingRight ? STREAM_SPEED : -STREAM_SPEED;
    }
    SoundRequests[SE_BOSS5_SHOT] = 1;
}

void FireCurtainRow() {
    for (int k = 0; k < CURTAIN_COLUMNS; ++k) {
        BossBullet* b = FireBullet(Boss.x + CURTAIN_LEFT + CURTAIN_SPACING * k,
                                   Boss.y + CURTAIN_HEIGHT, CURTAIN_LIFETIME, 1);
        if (!b) continue;
        b->direction = PI / 2;
        b->vy = CURTAIN_FALL;
    }
}

void FireRing(int motion) {
    for (int i = 0; i < RING_SIZE; ++i) {
        const double a = i * RING_APART;
        BossBullet* b = FireBullet(Boss.x + RING_START * std::cos(a),
                                   Boss.y + RING_START * std::sin(a), RING_LIFETIME, motion);
        if (!b) continue;
        b->direction = a;
        b->drawAngle = a;
        b->speed = RINGS[motion].speed;
    }
    SoundRequests[SE_BOSS5_SHOT] = 1;
}

// By the bullet's age before this frame's move.
void SteerRingBullet(BossBullet& b) {
    if (b.motion != INNER && b.motion != OUTER) return;
    const Ring& ring = RINGS[b.motion];
    if (b.age >= BRAKE_FROM && b.age < HALT_FROM) {
        b.speed -= ring.brake;
    } else if (b.age >= HALT_FROM && b.age < SWEEP_AT) {
        b.speed = 0;
    } else if (b.age == SWEEP_AT) {
        b.direction += PI / 2;
        b.drawAngle = b.direction;
        b.speed = SWEEP_SPEED;
    } else if (b.age > SWEEP_AT && b.age <= SWEEP_UNTIL) {
        b.direction += ring.sweepTurn;
        b.drawAngle = b.direction;
    }
}

void Walk(double toX, double frames, uint8_t facingRight) {
    Boss.facingRight = facingRight;
    Boss.vx = (toX - Boss.x) / frames;
    Boss.pose = BOSS_POSE_RUN;
}

}  // namespace

void SetUpStage5Boss() {
    SetUpBossBody(BOSS_STAGE5, 10140, 350, 450);
}

// Each walk's speed is fixed as it starts, so on a flat floor the boss
// arrives where it was sent; the walk at 1200 faces the heroine, the one
// at 1400 always faces left.
void RunStage5BossBehaviour() {
    switch (Boss.frame % CYCLE) {
    case FACE_AT:
        BossStopFacingPlayer();
        break;
    case STREAMS_AT:
        StartBossAttackInPose(ATTACK_HORIZONTAL_STREAMS, BOSS_POSE_ATTACK);
        break;
    case WALK_TO_PLAYER_AT:
        Walk(Player.x, SHORT_WALK_FRAMES, static_cast<uint8_t>(IsPlayerRightOfBoss()));
        break;
    case STOP_AT:
        BossStopFacingPlayer();
        break;
    case RINGS_AT:
        StartBossAttackInPose(ATTACK_SPIRAL_RINGS, BOSS_POSE_ATTACK);
        break;
    case WALK_TO_MIDDLE_AT:
        Walk(MIDDLE_X, SHORT_WALK_FRAMES, static_cast<uint8_t>(IsPlayerRightOfBoss()));
        break;
    case HALT_AT:
        BossStop();
        break;
    case CURTAIN_AT:
        StartBossAttackInPose(ATTACK_FALLING_CURTAIN, BOSS_POSE_CAST);
        break;
    case WALK_BACK_AT:
        Walk(BACK_X, LONG_WALK_FRAMES, 0);
        break;
    default:
        break;
    }
}

void BossAttackHorizontalStreams() {
    const int f = BossAttack.frame;
    const int group = f / STREAM_GROUP_EVERY;
    const int within = f % STREAM_GROUP_EVERY;
    if (group < STREAM_GROUPS && within % STREAM_BURST_EVERY == 0 &&
        within / STREAM_BURST_EVERY < STREAM_BURSTS) {
        FireStreamBurst(group);
    }
}

// The curtain makes no sound.
void BossAttackFallingCurtain() {
    const int f = BossAttack.frame;
    if (f % CURTAIN_ROW_EVERY == 0 && f / CURTAIN_ROW_EVERY < CURTAIN_ROWS) FireCurtainRow();
}

// A bullet fired in this call is steered too before its first move.
void BossAttackSpiralRings() {
    const int f = BossAttack.frame;
    if (f % RING_VOLLEY_EVERY == 0 && f / RING_VOLLEY_EVERY < RING_VOLLEYS) {
        FireRing(INNER);
        FireRing(OUTER);
    }
    for (BossBullet& b : BossAttack.bullets) {
        if (b.active > 0) SteerRingBullet(b);
    }
}
