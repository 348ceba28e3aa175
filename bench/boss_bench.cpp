// Frame costs of a boss fight at its worst: all 248 boss bullets and all
// 128 beams live. Run by hand from the run folder (the default data must be
// in dat/): ./zeruka_bench --benchmark_filter=Boss
#include <benchmark/benchmark.h>

#include "bench/stage_start.h"
#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/boss_fight.h"
#include "platform/kit.h"
#include "play/camera.h"
#include "play/geometry.h"
#include "play/player.h"

namespace {

// The second stage's boss set up, the heroine mid-screen before it.
void StartBossFight(bool recordOnly) {
    StartStageTwo(recordOnly);
    SetUpBossFight();
    Player.x = 9800;
    Player.y = 355;
    CameraX = 9600;
    CameraY = 120;
}

// Every bullet spread over the screen, slow and long-lived; a fresh attack
// whose step spawns nothing of its own keeps them all in use.
void FillBullets() {
    BossAttack = BossShooter{};
    BossAttack.state = SHOOTER_RUNNING;
    BossAttack.attackId = BOSS_ATTACK_COUNT - 1;
    for (int i = 0; i < BOSS_BULLET_COUNT; ++i) {
        BossBullet& b = BossAttack.bullets[i];
        b.active = 1;
        b.image = i % 2;
        b.blendMode = i % 3;
        b.blendParam = 200;
        b.lifetime = 1000;
        b.scale = 1.0;
        b.direction = 0.05 * i;
        b.speed = 0.5;
        b.x = 9620 + (i * 37) % 600;
        b.y = 140 + (i * 53) % 440;
        CentreBulletBox(b, 32, 32);
    }
}

// Every beam turning about the arena's middle, half of them harmful, none
// of them touching the heroine (who would otherwise be knocked about).
void FillBeams() {
    for (int i = 0; i < BEAM_COUNT; ++i) {
        Beam& b = Beams[i];
        b = Beam{};
        b.active = 1;
        b.variant = i % 2;
        b.alpha = 170;
        b.angle = b.baseAngle = 2 * PI * i / BEAM_COUNT;
        b.halfWidth = 30;
        b.length = 700;
        b.hitFactor = i % 2 == 0 ? 0.5 : 0;
        b.x = b.turnFromX = 10300;
        b.y = b.turnFromY = 200;
        b.mode = 1;
        b.turnFrames = 80;
        b.angleStep = PI / 4;
        b.turnCentreX = 10250;
        b.turnCentreY = 200;
    }
}

// A whole frame of the fight: the heroine, the boss, the attack's step with
// the bullets and beams, and the field's drawing, refilled every frame.
// state.range(0): 1 record-only, 0 rasterised.
void BM_BossFightFullPools(benchmark::State& state) {
    StartBossFight(state.range(0) == 1);
    for (auto _ : state) {
        state.PauseTiming();
        FillBullets();
        FillBeams();
        state.ResumeTiming();
        ClearDrawScreen();
        RunBossFight();
    }
    state.counters["bullets"] = CountLiveBossBullets();
    state.counters["beams"] = CountLiveBeams();
    DxLib_End();
}
BENCHMARK(BM_BossFightFullPools)->Arg(1)->Arg(0)->ArgName("recordOnly");

// The heroine's tests against every bullet and beam, the collision pass's
// boss share.
void BM_BeamHitTest(benchmark::State& state) {
    StartBossFight(true);
    FillBeams();
    UpdateBeams();
    for (auto _ : state) benchmark::DoNotOptimize(CheckPlayerBeamHit());
    DxLib_End();
}
BENCHMARK(BM_BeamHitTest);

}  // namespace
