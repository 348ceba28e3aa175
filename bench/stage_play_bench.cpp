// Frame costs of stage play in the offscreen host. Run by hand from the run
// folder (the default data must be in dat/): ./zeruka_bench
#include <benchmark/benchmark.h>

#include "bench/stage_start.h"
#include "platform/kit.h"
#include "play/area_state.h"
#include "play/block_map.h"
#include "play/camera.h"
#include "play/play_field.h"
#include "play/stage_play.h"
#include "shell/scene.h"

namespace {

// state.range(0): 1 record-only, 0 rasterised.
void BM_StagePlayFrame(benchmark::State& state) {
    StartStageTwo(state.range(0) == 1);
    for (auto _ : state) {
        ClearDrawScreen();
        RunSceneStep(SCENE_STAGE_PLAY);
    }
    state.SetLabel(Area.playPhase == PLAY_RUN ? "playing" : "not playing");
    DxLib_End();
}
BENCHMARK(BM_StagePlayFrame)->Arg(1)->Arg(0)->ArgName("recordOnly");

// The tile layer with every cell holding a tile, against one with tiles
// only in the 9 × 7 cells the screen shows: the kit drops off-screen draws,
// so the full grid should cost little more than the visible part.
void BM_TileLayer(benchmark::State& state) {
    StartStageTwo(false);
    CameraX = 1000;
    CameraY = 300;
    const bool everyCell = state.range(0) == 1;
    for (int row = 0; row < BLOCK_ROWS; ++row) {
        for (int column = 0; column < BLOCK_COLUMNS; ++column) {
            const bool onScreen = column >= 12 && column <= 20 && row >= 3 && row <= 9;
            BlockMap[row][column] = everyCell || onScreen ? 1 : BLOCK_NONE;
        }
    }
    for (auto _ : state) {
        ClearDrawScreen();
        DrawBackgroundAndBlocks();
    }
    DxLib_End();
}
BENCHMARK(BM_TileLayer)->Arg(1)->Arg(0)->ArgName("everyCell");

}  // namespace
