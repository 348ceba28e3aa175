// A block map: the first stage loaded over it and its field drawn.
#include "fuzz/fuzz_kit.h"
#include "play/play_field.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::LoadFirstStageWith("dat/blockmat/stage1.txt", data, size);
    DrawPlayField();
    return 0;
}
