// Frame costs of the pause in the rasterising host: the frame that copies
// the screen, and a paused frame (the copy drawn, the menu over it).
// Run by hand from the run folder (the default data must be in dat/):
// ./zeruka_bench --benchmark_filter=Pause
#include <benchmark/benchmark.h>

#include "bench/stage_start.h"
#include "platform/kit.h"
#include "play/play_field.h"
#include "scenes/pause_menus.h"
#include "shell/input.h"
#include "shell/scene.h"

namespace {

void PressPause(int counter) {
    PadHoldCounters[ButtonRoles[ROLE_PAUSE]] = counter;
}

// The pause key's frame: the field drawn, the old copy released, the new
// one made and filled from the screen.
void BM_PauseTakesTheScreenshot(benchmark::State& state) {
    StartStageTwo(false);
    for (auto _ : state) {
        state.PauseTiming();
        ClearDrawScreen();
        DrawPlayField();
        SceneState = SCENE_STAGE_PLAY;
        PressPause(1);
        state.ResumeTiming();
        UpdatePause();
    }
    state.counters["images"] = HostLiveImages();
    DxLib_End();
}
BENCHMARK(BM_PauseTakesTheScreenshot);

void BM_PausedFrame(benchmark::State& state) {
    StartStageTwo(false);
    DrawPlayField();
    SceneState = SCENE_STAGE_PLAY;
    PressPause(1);
    UpdatePause();
    PressPause(0);
    for (auto _ : state) {
        ClearDrawScreen();
        RunSceneStep(SceneState);
        UpdatePause();
    }
    DxLib_End();
}
BENCHMARK(BM_PausedFrame);

}  // namespace
