// A block map: the first stage loaded over it and its field drawn.
#include "fuzz/fuzz_kit.h"
#include "play/play_field.h"
#include "play/player.h"
#include "play/stage_play.h"
#include "shell/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::ResetKit();
    fuzzkit::WriteInput("dat/blockmat/stage1.txt", data, size);
    InitPlayer();
    StageIndex = 0;
    RunStageLoader();
    DrawPlayField();
    return 0;
}
