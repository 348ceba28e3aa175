// Where the benchmarks start: a fresh game on the first frame of play in the
// second stage's first area, with the default data of the run folder loaded,
// so every measured frame has the real pictures and terrain to work with.
#pragma once

#include "platform/host.h"
#include "platform/kit.h"
#include "shell/game_reset.h"
#include "shell/scene.h"

// A fresh game with everything loaded that belongs to no stage.
// recordOnly: log the draws without rasterising them.
inline void StartNewGame(bool recordOnly) {
    HostOptions options;
    options.recordOnly = recordOnly;
    HostConfigure(options);
    ResetGameTables();
    DxLib_Init();
    RunSceneStep(SCENE_LOAD_ALL);
    RunSceneStep(SCENE_NEW_GAME);
}

inline void StartStageTwo(bool recordOnly) {
    StartNewGame(recordOnly);
    StageIndex = 1;
    RunSceneStep(SCENE_STAGE_START);
    RunSceneStep(SCENE_STAGE_PLAY);
}
