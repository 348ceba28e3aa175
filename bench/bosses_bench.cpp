// Frame costs of the boss fights at their busiest: the fourth boss's two
// crosses of beams burst wide and flickering while the screen shakes, and
// the fifth boss's rings with all 120 bullets in play. Each measured frame
// is the whole fight frame (heroine, effects, boss, attack, beams and the
// field's drawing) from the same peak state.
// Run by hand from the run folder (the default data must be in dat/):
// ./zeruka_bench --benchmark_filter=Boss
#include <benchmark/benchmark.h>

#include "bench/boss_fight_start.h"
#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "platform/kit.h"
#include "shell/scene.h"

namespace {

FightState Peak;

// The boss fight the game reaches, the scene already at the fight.
void StartFight(int stage, bool recordOnly) {
    StartBossFight(stage, recordOnly);
    SceneState = SCENE_BOSS_FIGHT;
}

// Puts the boss's clock at `clock` and fights on until the attack's frame
// reaches `attackFrame`.
void FightUntil(int clock, int attackFrame) {
    Boss.frame = clock;
    do {
        ClearDrawScreen();
        RunSceneStep(SCENE_BOSS_FIGHT);
    } while (BossAttack.frame < attackFrame);
}

// state.range(0): 1 record-only, 0 rasterised.
void RunPeakFrames(benchmark::State& state) {
    Peak.Save();
    for (auto _ : state) {
        state.PauseTiming();
        Peak.Restore();
        state.ResumeTiming();
        ClearDrawScreen();
        RunSceneStep(SCENE_BOSS_FIGHT);
    }
    state.counters["beams"] = CountLiveBeams();
    state.counters["bullets"] = CountLiveBossBullets();
    DxLib_End();
}

// Eight beams at full width, each flickering; the screen shaking.
void BM_BossCrossesPeakFrame(benchmark::State& state) {
    StartFight(3, state.range(0) == 1);
    FightUntil(800, 100);
    RunPeakFrames(state);
}
BENCHMARK(BM_BossCrossesPeakFrame)->Arg(1)->Arg(0)->ArgName("recordOnly");

// All ten volleys out: 120 bullets sweeping round.
void BM_BossRingsPeakFrame(benchmark::State& state) {
    StartFight(4, state.range(0) == 1);
    FightUntil(630, 100);
    RunPeakFrames(state);
}
BENCHMARK(BM_BossRingsPeakFrame)->Arg(1)->Arg(0)->ArgName("recordOnly");

}  // namespace
