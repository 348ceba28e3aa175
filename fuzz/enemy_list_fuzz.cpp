// An enemy list: read, spawned, and a few frames of update, death and drawing.
#include "fuzz/fuzz_kit.h"
#include "play/area_state.h"
#include "play/enemies.h"
#include "play/player.h"
#include "shell/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::ResetKit();
    fuzzkit::WriteInput("dat/csv/honban/stage0-0.csv", data, size);
    InitPlayer();
    StageIndex = 0;
    Area.areaIndex = 0;
    LoadEnemySpawnList();
    SpawnEnemies();
    for (int frame = 0; frame < 4; ++frame) {
        UpdateEnemies();
        MoveEnemyBoxes();
        CheckEnemyHits();
        DrawEnemies();
        ClearDeadEnemies();
    }
    return 0;
}
