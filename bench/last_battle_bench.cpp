// Frame costs of the last battle at its worst: every bullet of the three
// shooters and every beam live, and the partner's hundred shots lying over
// all three opponents, striking them on every frame. Run by hand from the
// run folder: ./zeruka_bench --benchmark_filter=LastBattle
#include <benchmark/benchmark.h>

#include "bench/stage_start.h"
#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/last_battle.h"
#include "platform/kit.h"
#include "play/camera.h"
#include "play/effects.h"
#include "play/geometry.h"
#include "play/player.h"
#include "play/special_attack.h"

namespace {

// The last stage's battle set up, the heroine before the opponents.
void StartLastBattle(bool recordOnly) {
    StartStage(5, recordOnly);
    SetUpLastBattle();
    Player.x = 9800;
    Player.y = 355;
    CameraX = 9600;
    CameraY = 120;
}

// Each shooter's bullets spread over the screen, slow and long-lived, under
// a pattern that fires nothing more; the beams stand still across the arena,
// half of them harmful, none touching the heroine.
void FillShooters() {
    for (int s = 0; s < LAST_BOSS_SHOOTER_COUNT; ++s) {
        BossShooter& shooter = LastBossShooters[s];
        shooter = BossShooter{};
        shooter.state = SHOOTER_RUNNING;
        shooter.attackId = LAST_BOSS_PATTERN_COUNT - 1;
        for (int i = 0; i < BOSS_BULLET_COUNT; ++i) {
            BossBullet& b = shooter.bullets[i];
            b.active = 1;
            b.image = i % 2;
            b.blendMode = BLEND_ADD;
            b.blendParam = 255;
            b.lifetime = 1000;
            b.scale = 1.0;
            b.direction = 0.05 * (i + s);
            b.speed = 0.5;
            b.x = 9620 + (i * 37 + s * 11) % 600;
            b.y = 140 + (i * 53 + s * 7) % 440;
            CentreBulletBox(b, 32, 32);
        }
    }
    for (int i = 0; i < BEAM_COUNT; ++i) {
        Beam& b = Beams[i];
        b = Beam{};
        b.active = 1;
        b.age = 60;
        b.variant = i % 2;
        b.alpha = 170;
        b.angle = b.baseAngle = -PI / 2;
        b.halfWidth = 30;
        b.length = 700;
        b.hitFactor = i % 2 == 0 ? 0.5 : 0;
        b.x = b.turnFromX = b.turnCentreX = 9900 + (i % 16) * 20;
        b.y = b.turnFromY = b.turnCentreY = 450;
    }
}

// The partner's shots stacked over the three opponents, who are given their
// hit points back so the hits go on.
void FillPartnerShots() {
    PartnerAttack.active = 1;
    for (int i = 0; i < SPECIAL_SHOT_COUNT; ++i) {
        Projectile& shot = PartnerAttack.shots[i];
        shot = Projectile{};
        shot.active = 1;
        shot.damage = 1;
        shot.x = 10140;
        shot.y = 120 + (i % 3) * 120;
        shot.box = {shot.x - 20, shot.y - 20, shot.x + 20, shot.y + 20, 40, 40};
    }
    for (BossBody& body : LastBosses) body.hp = body.maxHp;
}

// A whole frame of the battle, refilled every frame. state.range(0): 1
// record-only, 0 rasterised.
void BM_LastBattleSaturated(benchmark::State& state) {
    StartLastBattle(state.range(0) == 1);
    for (auto _ : state) {
        state.PauseTiming();
        FillShooters();
        FillPartnerShots();
        state.ResumeTiming();
        ClearDrawScreen();
        RunLastBattle();
    }
    state.counters["bullets"] = CountLiveLastBossBullets();
    state.counters["beams"] = CountLiveBeams();
    DxLib_End();
}
BENCHMARK(BM_LastBattleSaturated)->Arg(1)->Arg(0)->ArgName("recordOnly");

}  // namespace
