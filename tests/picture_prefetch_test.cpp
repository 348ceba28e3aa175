// Pictures decoded ahead on worker threads: the loads that follow give the
// same handles, sizes, pixels and failed loads as the same loads alone, in
// the drawing and the record-only host, and when the system refuses the
// threads or a decoding fails; the run in which the kit learns the files
// loads nothing, a batch dropped stops its workers at the next picture, and
// a batch's end leaves the heap giving large blocks back to the system.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <new>
#include <stop_token>
#include <string>
#include <system_error>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "tests/crafted_pictures.h"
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

class PicturePrefetchFixture : public testing::Test {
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

    void TearDown() override { HostSetDecodeHooks({}); }

    static void Start(bool recordOnly) {
        HostOptions options;
        options.recordOnly = recordOnly;
        HostConfigure(options);
        ASSERT_EQ(DxLib_Init(), 0);
    }

    // One picture loaded before the batch, so that a handle is in use and a
    // file is already in the kit when the batch comes.
    static Outcome Run(bool recordOnly, bool ahead) {
        Start(recordOnly);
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

class PicturePrefetch : public PicturePrefetchFixture,
                        public testing::WithParamInterface<bool> {};

TEST_P(PicturePrefetch, LoadsGiveWhatTheyGiveAlone) {
    const Outcome alone = Run(GetParam(), false);
    const Outcome ahead = Run(GetParam(), true);
    EXPECT_EQ(ahead, alone);
    EXPECT_EQ(alone.failed.size(), 2u);      // the missing and the spoiled file
}

// Learning the files neither loads nor logs; pictures decoded and never
// taken are freed with the kit (the sanitizer build checks).
TEST_P(PicturePrefetch, TheRunThatLearnsTheFilesLoadsNothing) {
    Start(GetParam());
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

// ---- what the system refuses, and a batch's end ---------------------------

std::atomic<int> ThreadsStarted, PicturesBegun;

void RefuseThreads() {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

void RefuseThreadsAfterTheFirst() {
    if (ThreadsStarted++ > 0) RefuseThreads();
}

void RunOutOfMemoryStartingThreads() {
    throw std::bad_alloc();
}

void FailDecoding(const char*, std::stop_token) {
    throw std::bad_alloc();
}

void FailDecodingTheJpeg(const char* path, std::stop_token) {
    if (std::string(path).ends_with(".jpg")) throw std::bad_alloc();
}

// A fault met by every batch of a run.
struct Fault {
    const char* name;
    HostDecodeHooks hooks;
};

void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.name; }

class PicturePrefetchFault : public PicturePrefetchFixture,
                             public testing::WithParamInterface<Fault> {};

// The loads decode on the game's thread what no worker decoded.
TEST_P(PicturePrefetchFault, LoadsGiveWhatTheyGiveAlone) {
    const Outcome alone = Run(false, false);
    ThreadsStarted = 0;
    HostSetDecodeHooks(GetParam().hooks);
    EXPECT_EQ(Run(false, true), alone);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PicturePrefetchFault,
    testing::Values(Fault{"NoThreadStarts", {RefuseThreads, nullptr}},
                    Fault{"NoMemoryForAThread", {RunOutOfMemoryStartingThreads, nullptr}},
                    Fault{"OneThreadStarts", {RefuseThreadsAfterTheFirst, nullptr}},
                    Fault{"EveryDecodingFails", {nullptr, FailDecoding}},
                    Fault{"OneDecodingFails", {nullptr, FailDecodingTheJpeg}}),
    [](const testing::TestParamInfo<Fault>& row) { return std::string(row.param.name); });

// The first picture holds its worker until the batch is dropped.
void HoldUntilDropped(const char*, std::stop_token dropped) {
    ++PicturesBegun;
    PicturesBegun.notify_all();
    std::mutex mutex;
    std::condition_variable_any never;
    std::unique_lock lock(mutex);
    never.wait(lock, dropped, [] { return false; });
}

// A batch dropped while its one worker decodes the first picture: the
// worker begins no other.
TEST_F(PicturePrefetchFixture, ADroppedBatchStopsAtTheNextPicture) {
    ThreadsStarted = 0;
    PicturesBegun = 0;
    HostSetDecodeHooks({RefuseThreadsAfterTheFirst, HoldUntilDropped});
    Start(false);
    PrefetchGraphs(LoadBatch);
    PicturesBegun.wait(0);
    DxLib_End();
    EXPECT_EQ(PicturesBegun, 1);
}

// The memory the process holds of its own, not of its files.
long ResidentAnonymousBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("RssAnon:")) return std::atol(line.c_str() + 8) * 1024;
    }
    return 0;
}

long MinorFaults() {
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Whether blocks come from the C library's heap: a sanitizer's own heap
// holds the blocks freed back a while.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool LIBRARY_HEAP = false;
#else
constexpr bool LIBRARY_HEAP = true;
#endif

// A batch keeps the memory the heap frees while it runs; once every picture
// is taken, a large block freed goes back to the system.
TEST_F(PicturePrefetchFixture, ALargeBlockFreedAfterABatchGoesBack) {
    if (!LIBRARY_HEAP) GTEST_SKIP() << "the sanitizer keeps the blocks freed";
    Start(false);
    PrefetchGraphs(LoadBatch);
    LoadBatch();
    constexpr size_t BLOCK = 48 << 20;
    char* volatile block = static_cast<char*>(std::malloc(BLOCK));
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, BLOCK);
    const long held = ResidentAnonymousBytes();
    std::free(block);
    EXPECT_GT(held - ResidentAnonymousBytes(), long{BLOCK} * 3 / 4);
    DxLib_End();
}

// A batch leaves the C library's heap to itself. Once a large block has
// been freed, the library keeps a smaller block freed for the next one, not
// handing it back to the system to fault it in afresh each time, as it did
// frame after frame once a batch had fixed its thresholds.
TEST_F(PicturePrefetchFixture, ABatchLeavesTheHeapToTheLibrary) {
    if (!LIBRARY_HEAP) GTEST_SKIP() << "the sanitizer has a heap of its own";
    // The library raises its thresholds for blocks of up to 32 MiB freed;
    // the block is larger than any hole the loads leave in the heap.
    constexpr size_t LARGE = 31 << 20, BLOCK = 30 << 20, PAGE = 4096;
    constexpr int TIMES = 10;
    Start(false);
    PrefetchGraphs(LoadBatch);
    LoadBatch();
    PrefetchGraphs([] {});   // the batch is over, whatever its loads left
    auto touchAndFree = [](size_t bytes) {
        auto* block = static_cast<volatile char*>(std::malloc(bytes));
        ASSERT_NE(block, nullptr);
        for (size_t at = 0; at < bytes; at += PAGE) block[at] = 1;
        std::free(const_cast<char*>(block));
    };
    touchAndFree(LARGE);
    const long before = MinorFaults();
    for (int i = 0; i < TIMES; ++i) touchAndFree(BLOCK);
    EXPECT_LT(MinorFaults() - before, long{2 * BLOCK / PAGE});
    DxLib_End();
}

// A picture that fails late in its decoding (its last scan asks for a table
// never defined) fails once: its load does not decode it again after its
// worker, nor read its file again.
TEST_F(PicturePrefetchFixture, APictureThatFailsLateIsDecodedOnce) {
    constexpr size_t FILE_BYTES = size_t{2} << 20;
    const std::string late = temp.File("late.jpg");
    const crafted::Bytes bytes = crafted::PaddedJpeg(
        crafted::ProgressiveJpeg(256, 10, crafted::LastScan::WITH_A_TABLE_NEVER_DEFINED), FILE_BYTES);
    std::ofstream(late, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Paths = {late, Paths.back()};
    Start(true);
    const long long before = kittest::BytesRead();
    PrefetchGraphs(LoadBatch);
    LoadBatch();
    EXPECT_EQ(Handles.front(), -1);
    EXPECT_LT(kittest::BytesRead() - before, static_cast<long long>(FILE_BYTES * 3 / 2));
    DxLib_End();
}

// Large pictures decoded on every worker: once the batch is over, the heaps
// of the workers hold no more than before it (the record-only host keeps no
// pixels of its own).
TEST_F(PicturePrefetchFixture, ABatchGivesItsMemoryBack) {
    if (!LIBRARY_HEAP) GTEST_SKIP() << "the sanitizer keeps the blocks freed";
    constexpr int SIDE = 1024, PICTURES = 16;
    Paths.clear();
    {
        const std::vector<uint32_t> argb(SIDE * SIDE, Argb(255, 40, 80, 120));
        for (int i = 0; i < PICTURES; ++i) {
            Paths.push_back(temp.File("large" + std::to_string(i) + ".png"));
            ASSERT_TRUE(HostWriteTestImage(Paths.back().c_str(), SIDE, SIDE, argb.data()));
        }
    }
    Start(true);
    const long before = ResidentAnonymousBytes();
    PrefetchGraphs(LoadBatch);
    LoadBatch();
    EXPECT_LT(ResidentAnonymousBytes() - before, long{SIDE} * SIDE * 4);
    DxLib_End();
}

}  // namespace
