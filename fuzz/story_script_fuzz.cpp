// A story script: read and played through for a while with the skip held.
#include "fuzz/fuzz_kit.h"
#include "scenes/story_player.h"
#include "scenes/story_script.h"
#include "shell/input.h"
#include "shell/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::ResetKit();
    fuzzkit::WriteInput("dat/csv/0_0_2.csv", data, size);
    SetDefaultButtons();
    LoadStoryScript(0, 0, 2);
    for (int frame = 0; frame < 64; ++frame) {
        PadHoldCounters[ButtonRoles[ROLE_SKIP]] = frame + 1;
        RunStoryScene(SCENE_STAGE_START);
    }
    return 0;
}
