// A terrain-segment file: the first stage loaded over it and played for a
// few frames, so the terrain query runs against what it read.
#include "fuzz/fuzz_kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::LoadFirstStageWith("dat/mapdat/stage1map.txt", data, size);
    for (int frame = 0; frame < 4; ++frame) RunSceneStep(SCENE_STAGE_PLAY);
    return 0;
}
