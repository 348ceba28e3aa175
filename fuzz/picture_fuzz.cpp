// A picture file, loaded whole and cut into frames in the drawing host and
// in the record-only host: the two must agree on whether it loaded and on
// its size.
#include <cstdio>

#include "fuzz/fuzz_kit.h"

namespace {

struct Loaded {
    int handle, w, h, sheet;
};

Loaded LoadIn(bool recordOnly) {
    fuzzkit::StartKit(recordOnly);
    Loaded loaded = {};
    loaded.handle = LoadGraph("dat/img/fuzz.png");
    GetGraphSize(loaded.handle, &loaded.w, &loaded.h);
    int frames[4] = {};
    loaded.sheet = LoadDivGraph("dat/img/fuzz.png", 4, 2, 2, 8, 8, frames);
    if (!recordOnly) DrawGraph(0, 0, loaded.handle, 0);
    DxLib_End();
    return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::EnterWorkFolder();
    fuzzkit::WriteInput("dat/img/fuzz.png", data, size);
    const Loaded drawing = LoadIn(false);
    const Loaded recorded = LoadIn(true);
    if ((drawing.handle > 0) != (recorded.handle > 0) || drawing.w != recorded.w ||
        drawing.h != recorded.h || drawing.sheet != recorded.sheet) {
        std::fprintf(stderr, "the hosts disagree: %d %dx%d %d against %d %dx%d %d\n",
                     drawing.handle, drawing.w, drawing.h, drawing.sheet, recorded.handle,
                     recorded.w, recorded.h, recorded.sheet);
        std::abort();
    }
    return 0;
}
