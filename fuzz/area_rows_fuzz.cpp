// The area table: read, entered, followed by the camera and drawn.
#include "fuzz/fuzz_kit.h"
#include "play/area_entry.h"
#include "play/area_state.h"
#include "play/camera.h"
#include "play/play_field.h"
#include "play/player.h"
#include "shell/scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::ResetKit();
    fuzzkit::WriteInput("dat/csv/field0.csv", data, size);
    InitPlayer();
    StageIndex = 0;
    Area.areaIndex = static_cast<int>(size % 6);
    EnterAreaFromLeft();
    UpdateCamera();
    DrawPlayField();
    return 0;
}
