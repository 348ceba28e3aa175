// Frame costs of the second and third stages' boss fights at their busiest:
// the fight is played from its set-up through one whole cycle of the boss
// with the heroine standing where the arena put her, and the frame with the
// most bullets, beams and effects in play is measured again and again from
// the same state. Run by hand from the run folder (the default data must be
// in dat/): ./zeruka_bench --benchmark_filter=BossFight
#include <benchmark/benchmark.h>

#include "bench/boss_fight_start.h"
#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "platform/kit.h"
#include "play/effects.h"
#include "shell/scene.h"

namespace {

FightState Busiest;

// What is in play, a beam counted by how many bullet-sized pictures its
// body covers: a burst beam fills a band of the screen.
double Business() {
    constexpr double BULLET_AREA = 32 * 32;
    double beams = 0;
    for (const Beam& b : Beams) {
        if (b.active == 1) beams += 2 * b.halfWidth * b.length / BULLET_AREA;
    }
    return CountLiveBossBullets() + CountLiveEffects() + beams;
}

// Plays one cycle and leaves Busiest holding the state before its busiest
// frame: a second run from the start stops there.
void ReachBusiestFrame(int stageIndex, bool recordOnly, int cycle) {
    StartBossFight(stageIndex, recordOnly);
    int busiestAt = 0;
    double most = -1;
    for (int f = 0; f < cycle; ++f) {
        ClearDrawScreen();
        RunSceneStep(SCENE_BOSS_FIGHT);
        if (Business() > most) {
            most = Business();
            busiestAt = f;
        }
    }
    DxLib_End();
    StartBossFight(stageIndex, recordOnly);
    for (int f = 0; f < busiestAt; ++f) {
        ClearDrawScreen();
        RunSceneStep(SCENE_BOSS_FIGHT);
    }
    Busiest.Save();
}

// state.range(0): the stage index; state.range(1): 1 record-only, 0
// rasterised.
void BM_BossFightBusiestFrame(benchmark::State& state) {
    const int stageIndex = static_cast<int>(state.range(0));
    const int cycle = stageIndex == 1 ? 750 : 900;
    ReachBusiestFrame(stageIndex, state.range(1) == 1, cycle);
    for (auto _ : state) {
        state.PauseTiming();
        Busiest.Restore();
        state.ResumeTiming();
        ClearDrawScreen();
        RunSceneStep(SCENE_BOSS_FIGHT);
    }
    Busiest.Restore();
    state.counters["clock"] = Boss.frame;
    state.counters["bullets"] = CountLiveBossBullets();
    state.counters["beams"] = CountLiveBeams();
    state.counters["effects"] = CountLiveEffects();
    DxLib_End();
}
BENCHMARK(BM_BossFightBusiestFrame)
    ->ArgsProduct({{1, 2}, {1, 0}})
    ->ArgNames({"stageIndex", "recordOnly"});

}  // namespace
