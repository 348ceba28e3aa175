// Where the benchmarks start: a fresh game at a stage's start, with the
// default data of the run folder loaded, so every measured frame has the
// real pictures and terrain to work with.
#pragma once

#include "platform/host.h"
#include "platform/kit.h"
#include "play/stage_loaders.h"
#include "shell/game_reset.h"
#include "shell/scene.h"

// recordOnly: log the draws without rasterising them. Every game runs the
// first stage's loader first, which alone loads the boss's hit-point bar.
inline void StartStage(int stageIndex, bool recordOnly) {
    HostOptions options;
    options.recordOnly = recordOnly;
    HostConfigure(options);
    ResetGameTables();
    DxLib_Init();
    RunSceneStep(SCENE_LOAD_ALL);
    RunSceneStep(SCENE_NEW_GAME);
    LoadStage1();
    StageIndex = stageIndex;
    RunSceneStep(SCENE_STAGE_START);
}

// The first frame of play in the second stage's first area.
inline void StartStageTwo(bool recordOnly) {
    StartStage(1, recordOnly);
    RunSceneStep(SCENE_STAGE_PLAY);
}
