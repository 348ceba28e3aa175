// The big loads in the drawing offscreen host: the first frame, which loads
// every picture, sound and font that belongs to no stage, and a stage's
// loader, each on a fresh kit.
#include <benchmark/benchmark.h>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/stage_loaders.h"
#include "shell/game_reset.h"
#include "shell/scene.h"

namespace {

void TimeOnFreshKit(benchmark::State& state, void (*load)()) {
    for (auto _ : state) {
        state.PauseTiming();
        HostConfigure(HostOptions{});
        ResetGameTables();
        DxLib_Init();
        state.ResumeTiming();
        load();
        state.PauseTiming();
        DxLib_End();
        state.ResumeTiming();
    }
}

void BM_FirstFrame(benchmark::State& state) {
    TimeOnFreshKit(state, [] { RunSceneStep(SCENE_LOAD_ALL); });
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond);

// The sixth stage's loader, with the last battle's pictures.
void BM_StageLoader(benchmark::State& state) {
    TimeOnFreshKit(state, LoadStage6);
}
BENCHMARK(BM_StageLoader)->Unit(benchmark::kMillisecond);

}  // namespace
