// Where the benchmarks start: a fresh game at a stage's start, with the
// default data of the run folder loaded, so every measured frame has the
// real pictures and terrain to work with.
#pragma once

#include "platform/host.h"
#include "platform/kit.h"
#include "play/enemies.h"
#include "play/stage_loaders.h"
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

// Every game runs the first stage's loader first, which alone loads the
// boss's hit-point bar.
inline void StartStage(int stageIndex, bool recordOnly) {
    StartNewGame(recordOnly);
    LoadStage1();
    StageIndex = stageIndex;
    RunSceneStep(SCENE_STAGE_START);
}

// The first frame of play in the second stage's first area.
inline void StartStageTwo(bool recordOnly) {
    StartStage(1, recordOnly);
    RunSceneStep(SCENE_STAGE_PLAY);
}

// Twenty of each kind over the second stage's first area, on its floor at
// y 400 or hovering above it, with hit points enough to outlive the run.
inline void FillEnemies() {
    ClearEnemies();
    ClearEnemySpawnList();
    for (int slot = 0; slot < ENEMY_COUNT; ++slot) {
        const int kind = slot % ENEMY_BEHAVIOUR_COUNT;
        const bool flies = kind == ENEMY_HOVER || kind == ENEMY_HOVER_DRIFT;
        EnemySpawnList[slot] = {100.0 + 17 * slot, flies ? 330.0 : 356.0, 48, 88, kind, slot,
                                kind, 1000000, slot * 7};
    }
    EnemySpawnRowCount = ENEMY_COUNT;
    SpawnEnemies();
}
