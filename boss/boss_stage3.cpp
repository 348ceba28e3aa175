// The third stage's boss, in a cycle of 900 frames: it throws a spinning
// projectile that winds up in the air and flies off level, jumps and dashes
// through the air tossing flickering bullets upward, then fires pairs of
// thin aiming lines that sweep together onto where the heroine stood and
// burst into wide beams that shake the screen.
#include <cmath>
#include <cstdint>

#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/boss_stages.h"
#include "boss/charged_beams.h"
#include "boss/spinning_projectile.h"
#include "platform/kit.h"
#include "play/effects.h"
#include "play/geometry.h"
#include "play/player.h"
#include "shell/sound_effects.h"

namespace {

constexpr int CYCLE = 900;

// The cycle's clock readings. The facing changes only when the dash ends, so
// the throw, the jump and the dash go the way the boss faced at the end of
// the cycle before.
enum Stage3Clock {
    THROW_FROM = 30,
    THROW_UNTIL = 199,
    JUMP = 90,
    AIR_DASH = 120,
    DASH_ENDS = 196,
    BEAMS_FROM = 250,
    BEAMS_UNTIL = 599,
};

constexpr double JUMP_VY = -12;
constexpr double JUMP_VX = 2;
constexpr double DASH_VX = 5;

constexpr int TOSSES = 4;
constexpr int TOSS_EVERY = 24;
constexpr double TOSS_SPEED = -3;        // along straight down: it starts upward
constexpr double TOSS_GRAVITY = 0.1;
constexpr double TOSS_SPIN = PI / 15;
constexpr int TOSS_LIFETIME = 300;
constexpr int TOSS_DAMAGE = 10;
constexpr double TOSS_SIZE = 32;
constexpr int TOSS_MOTION = 1;
constexpr int FLICKER_LOW = 100;
constexpr int FLICKER_SPREAD = 144;

// Two aiming lines a quarter turn either side of the heroine swing onto
// her over the eased turn, their origins circling where the boss stood.
constexpr int SWEEP_BEAMS = 2;
constexpr double SWEEP_LENGTH = 700;
constexpr double SWEEP_MUZZLE = 60;
constexpr double SWEEP_TURN_FRAMES = 80;
constexpr double SWEEP_SPREAD = PI / 4;

// The sweep's warning before the blast, and the blast itself.
constexpr int BURST_SOUND_AGE = 20;
constexpr double BURST_HALF_WIDTH = 90;
constexpr int BURST_FLICKER_MIDDLE = 50;

double Facing(double speed) {
    return Boss.facingRight ? speed : -speed;
}

void Jump() {
    Boss.vy = JUMP_VY;
    Boss.jumpVy = JUMP_VY;
    Boss.jumpRequest = 1;
    Boss.vx = Facing(JUMP_VX);
    Boss.pose = BOSS_POSE_JUMP;
}

void AirDash() {
    Boss.vy = 0;
    Boss.floating = 1;
    Boss.vx = Facing(DASH_VX);
    StartBossAttackInPose(ATTACK_VERTICAL_TOSS, BOSS_POSE_RUN);
}

void EndDash() {
    Boss.floating = 0;
    BossStopFacingPlayer();
}

void Toss() {
    BossBullet* b = SpawnBossBullet({Boss.x, Boss.y}, TOSS_SIZE, TOSS_MOTION, TOSS_LIFETIME,
                                    TOSS_DAMAGE, BLEND_ADD);
    if (!b) return;
    b->blendParam = 255;
    b->direction = PI / 2;
    b->speed = TOSS_SPEED;
    SoundRequests[SE_BOSS3_SHOT] = 1;
}

void FireSweepBeam(int i, double aim) {
    const Point centre = {Boss.x, Boss.y};
    const double angle = aim - SWEEP_SPREAD + i * 2 * SWEEP_SPREAD;
    const Point origin = PointAlong(centre, SWEEP_MUZZLE, angle);
    Beam* beam = FireChargingBeam(origin, angle, SWEEP_LENGTH, centre, SWEEP_TURN_FRAMES,
                                  i == 0 ? SWEEP_SPREAD : -SWEEP_SPREAD);
    if (beam) beam->variant = i;
}

// Both beams pass through the same ages, so the sounds and the shake are
// asked for twice to the same effect. Below alpha 0 the kit draws nothing,
// so the beam flickers out about a quarter of the time and still burns.
void RunSweepLife(Beam& beam) {
    if (beam.age == BURST_SOUND_AGE) SoundRequests[SE_BEAM_BURST] = 1;
    RunBeamBlast(beam, BURST_HALF_WIDTH, BURST_FLICKER_MIDDLE);
}

}  // namespace

void SetUpStage3Boss() {
    SetUpBossBody(BOSS_STAGE3, 10140, 350, 400);
}

// The beams are asked for on every frame of their span, so a salvo starts
// as soon as the toss's last bullet is gone and, if it ends in time, a
// second follows at once.
void RunStage3BossBehaviour() {
    const int clock = Boss.frame % CYCLE;
    if (clock >= THROW_FROM && clock <= THROW_UNTIL) LaunchSpinningProjectile();
    if (clock == JUMP) Jump();
    if (clock == AIR_DASH) AirDash();
    if (clock == DASH_ENDS) EndDash();
    if (clock >= BEAMS_FROM && clock <= BEAMS_UNTIL) {
        StartBossAttackInPose(ATTACK_SWEEPING_BEAMS, BOSS_POSE_CAST);
    }
}

// Each toss rises from the boss's centre, stops about 43 px up and falls
// back ever faster, spinning and flickering.
void BossAttackVerticalToss() {
    if (BossAttack.frame % TOSS_EVERY == 0 && BossAttack.frame / TOSS_EVERY < TOSSES) Toss();
    for (BossBullet& b : BossAttack.bullets) {
        if (b.active <= 0 || b.motion != TOSS_MOTION) continue;
        b.speed += TOSS_GRAVITY;
        b.drawAngle += TOSS_SPIN;
        b.blendParam = FLICKER_LOW + GetRand(FLICKER_SPREAD);
    }
}

// The beams' update ages them after this step, so age here counts the
// frames since the spawn. The attack ends in the frame both go out.
void BossAttackSweepingBeams() {
    if (BossAttack.frame == 0) {
        const double aim = std::atan2(Player.y - Boss.y, Player.x - Boss.x);
        for (int i = 0; i < SWEEP_BEAMS; ++i) FireSweepBeam(i, aim);
    }
    for (Beam& beam : Beams) {
        if (beam.active > 0 && (beam.variant == 0 || beam.variant == 1)) RunSweepLife(beam);
    }
}
