// Pictures decoded ahead on worker threads: the loads that follow give the
// same handles, sizes, pixels and failed loads as the same loads alone, in
// the drawing and the record-only host, and the run in which the kit learns
// the files loads nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "tests/kit_test_util.h"

namespace {

using kittest::Argb;

constexpr int SHEET_FRAMES = 3;
constexpr int FRAME = 8;

// The batch's files and what its loads gave; plain globals, as a game's
// loader fills its own.
std::vector<std::string> Paths;
std::vector<int> Handles;

// Whole pictures, then a sheet cut into frames from the last path.
void LoadBatch() {
    Handles.clear();
    for (size_t i = 0; i + 1 < Paths.size(); ++i) Handles.push_back(LoadGraph(Paths[i].c_str()));
    int frames[SHEET_FRAMES];
    LoadDivGraph(Paths.back().c_str(), SHEET_FRAMES, SHEET_FRAMES, 1, FRAME, FRAME, frames);
    Handles.insert(Handles.end(), frames, frames + SHEET_FRAMES);
}

struct Outcome {
    std::vector<int> handles;
    std::vector<int> widths;
    std::vector<std::string> failed;
    uint32_t pixel = 0;              // the first picture drawn at (0, 0)
    bool operator==(const Outcome&) const = default;
};

class PicturePrefetch : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.Ok());
        auto write = [&](const std::string& name, int w, int h, uint32_t colour) {
            const std::vector<uint32_t> argb(static_cast<size_t>(w * h), colour);
            EXPECT_TRUE(HostWriteTestImage(temp.File(name).c_str(), w, h, argb.data()));
            return temp.File(name);
        };
        const std::string red = write("red.png", 16, 12, Argb(255, 200, 10, 10));
        const std::string spoiled = write("spoiled.png", 20, 20, Argb(128, 0, 90, 0));
        std::ofstream(spoiled, std::ios::binary | std::ios::in).write("\x89PNX", 4);
        Paths = {red,
                 write("photo.jpg", 40, 30, Argb(255, 10, 10, 200)),
                 temp.File("missing.png"),
                 spoiled,
                 red,                  // loaded again: the kit's copy
                 write("wide.png", 300, 2, Argb(64, 1, 2, 3)),
                 write("sheet.png", SHEET_FRAMES * FRAME, FRAME, Argb(255, 0, 255, 0))};
    }

    void Start() {
        HostOptions options;
        options.recordOnly = GetParam();
        HostConfigure(options);
        ASSERT_EQ(DxLib_Init(), 0);
    }

    // One picture loaded before the batch, so that a handle is in use and a
    // file is already in the kit when the batch comes.
    Outcome Run(bool ahead) {
        Start();
        Outcome o;
        o.handles.push_back(LoadGraph(Paths[5].c_str()));
        if (ahead) PrefetchGraphs(LoadBatch);
        LoadBatch();
        o.handles.insert(o.handles.end(), Handles.begin(), Handles.end());
        for (int handle : o.handles) {
            int w = 0, h = 0;
            GetGraphSize(handle, &w, &h);
            o.widths.push_back(w);
        }
        o.failed = HostLog().failedLoads;
        DrawGraph(0, 0, Handles[0], 1);
        ScreenFlip();
        o.pixel = HostScreenPixel(0, 0);
        DxLib_End();
        return o;
    }

    kittest::TempDir temp;
};

TEST_P(PicturePrefetch, LoadsGiveWhatTheyGiveAlone) {
    const Outcome alone = Run(false);
    const Outcome ahead = Run(true);
    EXPECT_EQ(ahead, alone);
    EXPECT_EQ(alone.failed.size(), 2u);      // the missing and the spoiled file
}

// Learning the files neither loads nor logs; pictures decoded and never
// taken are freed with the kit (the sanitizer build checks).
TEST_P(PicturePrefetch, TheRunThatLearnsTheFilesLoadsNothing) {
    Start();
    PrefetchGraphs(LoadBatch);
    EXPECT_EQ(HostLiveImages(), 0);
    EXPECT_EQ(Handles, std::vector<int>(Handles.size(), -1));
    EXPECT_TRUE(HostLog().failedLoads.empty());
    PrefetchGraphs(LoadBatch);               // the first batch left untaken
    DxLib_End();
}

std::string HostName(const testing::TestParamInfo<bool>& host) {
    return host.param ? "RecordOnly" : "Drawing";
}

INSTANTIATE_TEST_SUITE_P(BothHosts, PicturePrefetch, testing::Values(false, true), HostName);

}  // namespace
