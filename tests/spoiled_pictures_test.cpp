// Spoiled picture files fail to load at once, in the drawing and the
// record-only host alike, without a large allocation: each case runs in a
// child process whose address space is held to a little more than it uses,
// so a decoder that asks for gigabytes, or a reader that reads a file it
// should have refused by its size, fails the test, not the machine. And all
// pictures together stay within one total, however large each is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "tests/crafted_pictures.h"
#include "tests/kit_test_util.h"

namespace {

using crafted::Bytes;
using crafted::ChunkAt;
using crafted::LastScan;
using crafted::ProgressiveJpeg;
using crafted::PutBE32;

// Room for both hosts to start and load a small picture; a spoiled file
// must not cost more.
constexpr rlim_t ADDRESS_SPACE_HEADROOM = rlim_t{64} << 20;
// A good picture loads in milliseconds; a spoiled one once stalled for 12 s.
// Counted in processor time, which a busy machine does not stretch; loose
// for a sanitizer build.
constexpr double LOAD_CPU_MS_LIMIT = 2000;

Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A good 16 × 16 picture of noise, as PNG or JPEG.
Bytes GoodPicture(const kittest::TempDir& temp, const char* name) {
    std::vector<uint32_t> pixels(16 * 16);
    uint32_t seed = 7;
    for (uint32_t& p : pixels) p = 0xFF000000u | ((seed = seed * 1103515245u + 12345u) >> 8u);
    const std::string path = temp.File(name);
    if (!HostWriteTestImage(path.c_str(), 16, 16, pixels.data())) return {};
    return ReadBytes(path);
}

Bytes Halved(Bytes b) {
    b.resize(b.size() / 2);
    return b;
}

// Signature and size fields as the GIMP writes them, 65536 × 65536.
Bytes XcfHeader(const kittest::TempDir&) {
    const std::string head = "gimp xcf file";
    Bytes b(head.begin(), head.end());
    b.resize(26, 0);
    PutBE32(b, 14, 0x10000);
    PutBE32(b, 18, 0x10000);
    return b;
}

// A header claiming W × H, with its check sum made good.
template <uint32_t W, uint32_t H>
Bytes PngClaiming(const kittest::TempDir& temp) {
    Bytes b = GoodPicture(temp, "oversized.png");
    const size_t ihdr = ChunkAt(b, "IHDR");
    PutBE32(b, ihdr + 8, W);
    PutBE32(b, ihdr + 12, H);
    PutBE32(b, ihdr + 21, crafted::Crc32(&b[ihdr + 4], 17));
    return b;
}

// The data chunk claims 578,896,399 bytes of a file of a few hundred.
Bytes ChunkLongerThanFile(const kittest::TempDir& temp) {
    Bytes b = GoodPicture(temp, "long-chunk.png");
    PutBE32(b, ChunkAt(b, "IDAT"), 578896399u);
    return b;
}

Bytes TruncatedPng(const kittest::TempDir& temp) { return Halved(GoodPicture(temp, "cut.png")); }
Bytes TruncatedJpeg(const kittest::TempDir& temp) { return Halved(GoodPicture(temp, "cut.jpg")); }
Bytes EmptyFile(const kittest::TempDir&) { return {}; }
Bytes GoodPng(const kittest::TempDir& temp) { return GoodPicture(temp, "good.png"); }

// Once measured at 2.7 ms a scan for a file of 477 KB.
Bytes ManyScans(const kittest::TempDir&) { return ProgressiveJpeg(2048, 20000); }

// Past the passes of the largest picture in ten scans, and so refused,
// though it has fewer scans than the limit.
Bytes MorePassesThanTheLargestPictureInTenScans(const kittest::TempDir&) {
    return ProgressiveJpeg(2048, 41);
}

// libjpeg would decode every scan before the last, then fail on it.
Bytes LastScanOfAComponentTheFrameLacks(const kittest::TempDir&) {
    return ProgressiveJpeg(2048, 40, LastScan::OF_A_COMPONENT_THE_FRAME_LACKS);
}

// Three hundred texts, each inflating to 7.9 MB, around a good picture: the
// decoder would keep 2.4 GB of them, and take half a minute inflating them.
Bytes GoodPngAmongTextsOfGigabytes(const kittest::TempDir& temp) {
    return crafted::PngWithTexts(GoodPng(temp), 300, 7'900'000);
}

constexpr uintmax_t SPARSE_SIZE = uintmax_t{3} << 30;

struct SpoiledCase {
    const char* name;
    Bytes (*make)(const kittest::TempDir& temp);
    uintmax_t sparseSize = 0;   // the file then grown, sparse, to this size
    int side = 0;               // a good picture of this side among the spoil; 0: none
};

const SpoiledCase SPOILED_CASES[] = {
    {"XcfSignature", XcfHeader},
    {"OversizedHeader", PngClaiming<65535, 65535>},
    {"EachSideFitsButNotTheWhole", PngClaiming<8192, 8192>},
    {"ChunkLongerThanFile", ChunkLongerThanFile},
    {"TruncatedPng", TruncatedPng},
    {"TruncatedJpeg", TruncatedJpeg},
    {"Empty", EmptyFile},
    {"TwentyThousandScans", ManyScans},
    {"GoodPictureInASparseFileOfGigabytes", GoodPng, SPARSE_SIZE},
    {"MorePassesThanTheLargestPictureInTenScans", MorePassesThanTheLargestPictureInTenScans},
    {"LastScanOfAComponentTheFrameLacks", LastScanOfAComponentTheFrameLacks},
    {"GoodPngAmongTextsOfGigabytes", GoodPngAmongTextsOfGigabytes, 0, 16},
};

std::string CaseName(const ::testing::TestParamInfo<SpoiledCase>& info) {
    return info.param.name;
}

// The address space this process has mapped now, from /proc.
rlim_t AddressSpaceInUse() {
    unsigned long pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lu", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

bool HoldAddressSpace() {
    const rlim_t limit = AddressSpaceInUse() + ADDRESS_SPACE_HEADROOM;
    const rlimit held = {limit, limit};
    return setrlimit(RLIMIT_AS, &held) == 0;
}

// Loads the file in both hosts, by LoadGraph and LoadDivGraph: true when
// every load failed in time, or for a good picture among the spoil, loaded
// in time with its side; else false with what went wrong.
bool LoadsAsItShouldInBothHosts(const std::string& path, int side) {
    if (!HoldAddressSpace()) {
        std::fprintf(stderr, "cannot hold the address space\n");
        return false;
    }
    bool ok = true;
    for (bool recordOnly : {false, true}) {
        HostOptions options;
        options.recordOnly = recordOnly;
        HostConfigure(options);
        if (DxLib_Init() != 0) return false;
        const double start = kittest::ProcessCpuMs();
        int handles[4] = {};
        const int single = LoadGraph(path.c_str());
        const int sheet = LoadDivGraph(path.c_str(), 4, 2, 2, 8, 8, handles);
        const double spent = kittest::ProcessCpuMs() - start;
        int w = 0, h = 0;
        GetGraphSize(single, &w, &h);
        const bool asItShould =
            side == 0 ? single == -1 && sheet == -1 : single > 0 && sheet == 0 && w == side && h == side;
        if (!asItShould || spent > LOAD_CPU_MS_LIMIT) {
            std::fprintf(stderr, "%s host: LoadGraph %d (%d x %d), LoadDivGraph %d, %.0f ms\n",
                         recordOnly ? "record-only" : "drawing", single, w, h, sheet, spent);
            ok = false;
        }
        DxLib_End();
    }
    return ok;
}

// In the child, which alone writes the file and removes it again before it
// exits: exits 0 when every load went as it should, in time.
[[noreturn]] void LoadsAsItShouldInBothHostsAndExit(const SpoiledCase& spoiled) {
    bool ok = false;
    {
        const kittest::TempDir temp;
        const std::string path = temp.File("spoiled.png");
        if (temp.Ok()) {
            WriteBytes(path, spoiled.make(temp));
            if (spoiled.sparseSize) std::filesystem::resize_file(path, spoiled.sparseSize);
            ok = LoadsAsItShouldInBothHosts(path, spoiled.side);
        }
    }
    std::_Exit(ok ? 0 : 1);
}

class SpoiledPictureTest : public ::testing::TestWithParam<SpoiledCase> {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(SpoiledPictureTest, EndsAtOnceInBothHostsWithoutALargeAllocation) {
    EXPECT_EXIT(LoadsAsItShouldInBothHostsAndExit(GetParam()), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Pictures, SpoiledPictureTest, ::testing::ValuesIn(SPOILED_CASES),
                         CaseName);

// What one host loads the other loads too, with the same size: PNG,
// JPEG, a progressive JPEG of as many scans as libjpeg writes, and one of as
// many passes over its pixels as the largest picture in ten scans.
TEST(PictureAgreementTest, GoodPngAndJpegLoadInBothHostsWithTheirSize) {
    kittest::TempDir temp;
    ASSERT_TRUE(temp.Ok());
    ASSERT_FALSE(GoodPicture(temp, "good.png").empty());
    ASSERT_FALSE(GoodPicture(temp, "good.jpg").empty());
    WriteBytes(temp.File("progressive.jpg"), ProgressiveJpeg(64, 10));
    WriteBytes(temp.File("passes.jpg"), ProgressiveJpeg(2048, 40));
    const struct {
        const char* name;
        int side;
    } pictures[] = {{"good.png", 16}, {"good.jpg", 16}, {"progressive.jpg", 64}, {"passes.jpg", 2048}};
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        for (bool recordOnly : {false, true}) {
            HostOptions options;
            options.recordOnly = recordOnly;
            HostConfigure(options);
            ASSERT_EQ(DxLib_Init(), 0);
            int w = 0, h = 0;
            EXPECT_EQ(GetGraphSize(LoadGraph(temp.File(picture.name).c_str()), &w, &h), 0);
            EXPECT_EQ(w, picture.side);
            EXPECT_EQ(h, picture.side);
            DxLib_End();
        }
    }
}

// ---- the pictures' total ----------------------------------------------------

// The largest picture the kit takes: 64 MiB of pixels, of any shape.
constexpr int LARGEST_SIDE = 4096;
constexpr size_t LARGEST_BYTES = size_t{4} * LARGEST_SIDE * LARGEST_SIDE;
// The default pictures hold 122 MB at their peak, decoding included, over a
// whole game played through. The total allows a generous multiple of that,
// and the game stays under about a gigabyte.
constexpr size_t DEFAULT_SET_PEAK = 122'000'000;
constexpr size_t GAME_MEMORY = size_t{1} << 30;
constexpr int LARGEST_COPIES = 12;

bool StartHost(bool recordOnly) {
    HostOptions options;
    options.recordOnly = recordOnly;
    HostConfigure(options);
    return DxLib_Init() == 0;
}

// Canvases, the largest first, until the total refuses even one of 1 × 1:
// the bytes they took. Canvases hold their bytes in the record-only host
// too, where they cost no pixels: the total is measured there at no cost.
size_t FillTheTotal(std::vector<int>* canvases) {
    size_t made = 0;
    for (int side = LARGEST_SIDE; side >= 1; side /= 4) {
        for (int canvas; made < GAME_MEMORY && (canvas = MakeGraph(side, side)) != -1;) {
            canvases->push_back(canvas);
            made += size_t{4} * static_cast<size_t>(side) * static_cast<size_t>(side);
        }
    }
    return made;
}

size_t FillTheTotal() {
    std::vector<int> canvases;
    const size_t made = FillTheTotal(&canvases);
    for (int canvas : canvases) DeleteGraph(canvas);
    return made;
}

// A w × h picture of a gradient, as PNG or, named so, as JPEG.
std::string LargePicture(const kittest::TempDir& temp, const char* name, int w, int h) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<uint32_t>(i % 251u);
    const std::string path = temp.File(name);
    return HostWriteTestImage(path.c_str(), w, h, pixels.data()) ? path : "";
}

// The largest picture loads in the decoding ahead below; a row more is
// refused, though its sides fit.
TEST(PictureTotalTest, TheLargestPictureIsSixtyFourMebibytesOfAnyShape) {
    kittest::TempDir temp;
    ASSERT_TRUE(temp.Ok());
    const std::string taller = LargePicture(temp, "taller.jpg", LARGEST_SIDE, LARGEST_SIDE + 1);
    ASSERT_FALSE(taller.empty());
    ASSERT_TRUE(StartHost(false));
    EXPECT_EQ(LoadGraph(taller.c_str()), -1);
    EXPECT_EQ(HostLog().failedLoads, std::vector<std::string>{taller});
    EXPECT_GT(MakeGraph(2 * LARGEST_SIDE, LARGEST_SIDE / 2), 0);   // a backdrop's shape
    EXPECT_EQ(MakeGraph(LARGEST_SIDE, LARGEST_SIDE + 1), -1);
    DxLib_End();
}

// A load that the full total refuses fails as a failed load does; a canvas
// deleted gives its bytes back, and so does everything at the kit's end.
TEST(PictureTotalTest, CanvasesAndPicturesShareOneTotalGivenBackWhole) {
    kittest::TempDir temp;
    ASSERT_TRUE(temp.Ok());
    ASSERT_FALSE(GoodPicture(temp, "small.png").empty());
    const std::string small = temp.File("small.png");
    ASSERT_TRUE(StartHost(true));
    std::vector<int> canvases;
    const size_t total = FillTheTotal(&canvases);
    EXPECT_GE(total, 4 * DEFAULT_SET_PEAK);
    EXPECT_LE(total, GAME_MEMORY / 2);
    int frames[4];
    EXPECT_EQ(LoadGraph(small.c_str()), -1);
    EXPECT_EQ(LoadDivGraph(small.c_str(), 4, 2, 2, 8, 8, frames), -1);
    EXPECT_EQ(frames[0], -1);
    EXPECT_EQ(HostLog().failedLoads, (std::vector<std::string>{small, small}));
    EXPECT_EQ(MakeGraph(1, 1), -1);
    DeleteGraph(canvases.front());
    EXPECT_GT(LoadGraph(small.c_str()), 0);
    DxLib_End();
    ASSERT_TRUE(StartHost(true));
    EXPECT_EQ(FillTheTotal(), total);
    DxLib_End();
}

std::vector<std::string> Copies;   // the largest picture, under as many paths
std::vector<int> CopyHandles;

void LoadCopies() {
    CopyHandles.clear();
    for (const std::string& path : Copies) CopyHandles.push_back(LoadGraph(path.c_str()));
}

void LoadNothing() {}

void DeleteCopies() {
    for (int handle : CopyHandles) DeleteGraph(handle);
}

// The whole total, measured in a record-only kit of its own.
size_t TotalOfAFreshKit() {
    if (!StartHost(true)) return 0;
    const size_t total = FillTheTotal();
    DxLib_End();
    return total;
}

bool MakeCopies(const kittest::TempDir& temp) {
    const std::string largest = LargePicture(temp, "largest.png", LARGEST_SIDE, LARGEST_SIDE);
    Copies.clear();
    for (int i = 0; i < LARGEST_COPIES && !largest.empty(); ++i) {
        Copies.push_back(temp.File("copy" + std::to_string(i) + ".png"));
        std::filesystem::create_hard_link(largest, Copies.back());
    }
    return Copies.size() == LARGEST_COPIES;
}

// Which of the copies loaded, in load order: L loaded, - refused.
std::string CopiesLoaded() {
    std::string loaded;
    for (int handle : CopyHandles) loaded += handle > 0 ? 'L' : '-';
    return loaded;
}

// The copies loaded in turn, then decoded ahead on every thread; then
// two decoded ahead again, one loaded and the other dropped. True when the
// loads decoded ahead took the very copies the loads in turn took, from a
// half to the whole of the total (the working bytes of several decodes at
// once must not crowd them out), the rest failed as failed loads, every
// byte came back and the process stayed under the game's memory.
bool DecodeCopiesAhead() {
    const size_t total = TotalOfAFreshKit();
    if (!StartHost(false)) return false;
    LoadCopies();
    const std::string inTurn = CopiesLoaded();
    DeleteCopies();
    PrefetchGraphs(LoadCopies);
    LoadCopies();
    const std::string ahead = CopiesLoaded();
    DeleteCopies();
    const auto loaded = static_cast<size_t>(std::ranges::count(inTurn, 'L'));
    const size_t failed = HostLog().failedLoads.size();
    Copies.resize(2);
    PrefetchGraphs(LoadCopies);
    CopyHandles = {LoadGraph(Copies[0].c_str())};
    PrefetchGraphs(LoadNothing);
    DeleteCopies();
    DxLib_End();
    const size_t after = TotalOfAFreshKit();
    const auto peak = static_cast<size_t>(kittest::PeakResidentKb()) * 1024u;
    const bool ok = ahead == inTurn && 2 * loaded * LARGEST_BYTES >= total &&
                    loaded * LARGEST_BYTES <= total && failed == 2 * (LARGEST_COPIES - loaded) &&
                    after == total && peak < GAME_MEMORY;
    if (!ok) {
        std::fprintf(stderr, "in turn %s, ahead %s; %zu failed; total %zu, then %zu; peak %zu\n",
                     inTurn.c_str(), ahead.c_str(), failed, total, after, peak);
    }
    return ok;
}

// In the child, which alone makes the files: its memory is its own.
[[noreturn]] void DecodeCopiesAheadAndExit() {
    bool ok = false;
    {
        const kittest::TempDir temp;
        ok = temp.Ok() && MakeCopies(temp) && DecodeCopiesAhead();
    }
    std::_Exit(ok ? 0 : 1);
}

TEST(PictureTotalTest, PicturesDecodedAheadStayWithinTheTotalAndGiveItBack) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(DecodeCopiesAheadAndExit(), ::testing::ExitedWithCode(0), "");
}

// A picture whose decoding the total has no room for, though its file
// would fit, is refused by its header: the rest of the file is never read.
// Once there is room, the same file loads.
TEST(PictureTotalTest, APictureTheTotalCannotHoldIsRefusedByItsHeaderUnread) {
    constexpr size_t FILE_BYTES = size_t{4} << 20;
    constexpr int SIDE = 2048;                // 48 MiB of decoding
    constexpr int CANVAS = 1024, CANVASES = 12;
    kittest::TempDir temp;
    ASSERT_TRUE(temp.Ok());
    const std::string path = temp.File("padded.jpg");
    WriteBytes(path, crafted::PaddedJpeg(ProgressiveJpeg(SIDE, 1), FILE_BYTES));
    ASSERT_TRUE(StartHost(true));
    std::vector<int> largest;
    FillTheTotal(&largest);
    DeleteGraph(largest.back());              // 64 MiB of room, then 16
    for (int i = 0; i < CANVASES; ++i) ASSERT_GT(MakeGraph(CANVAS, CANVAS), 0);
    const long long before = kittest::BytesRead();
    EXPECT_EQ(LoadGraph(path.c_str()), -1);
    EXPECT_LT(kittest::BytesRead() - before, static_cast<long long>(FILE_BYTES / 8));
    DeleteGraph(largest.front());
    EXPECT_GT(LoadGraph(path.c_str()), 0);
    DxLib_End();
}

}  // namespace
