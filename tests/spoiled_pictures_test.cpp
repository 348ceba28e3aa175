// Spoiled picture files fail to load at once, in the drawing and the
// record-only host alike, without a large allocation: each case runs in a
// child process whose address space is held to a little more than it uses,
// so a decoder that asks for gigabytes fails the test, not the machine.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "tests/kit_test_util.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr rlim_t ADDRESS_SPACE_HEADROOM = rlim_t{1} << 30;   // 1 GiB
// A good picture loads in milliseconds; a spoiled one once stalled for 12 s.
// The bound is loose for a busy machine and a sanitizer build.
constexpr auto LOAD_TIME_LIMIT = std::chrono::milliseconds(2000);

Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void PutBE32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

uint32_t Crc32(const unsigned char* p, size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1u) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

size_t ChunkAt(const Bytes& png, const char* type) {
    for (size_t at = 12; at + 4 <= png.size(); ++at) {
        if (std::equal(type, type + 4, png.begin() + static_cast<std::ptrdiff_t>(at))) return at - 4;
    }
    return 0;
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

// A header claiming 65535 × 65535, with its check sum made good.
Bytes OversizedPng(const kittest::TempDir& temp) {
    Bytes b = GoodPicture(temp, "oversized.png");
    const size_t ihdr = ChunkAt(b, "IHDR");
    PutBE32(b, ihdr + 8, 65535);
    PutBE32(b, ihdr + 12, 65535);
    PutBE32(b, ihdr + 21, Crc32(&b[ihdr + 4], 17));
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

struct SpoiledCase {
    const char* name;
    Bytes (*make)(const kittest::TempDir& temp);
};

const SpoiledCase SPOILED_CASES[] = {
    {"XcfSignature", XcfHeader},
    {"OversizedHeader", OversizedPng},
    {"ChunkLongerThanFile", ChunkLongerThanFile},
    {"TruncatedPng", TruncatedPng},
    {"TruncatedJpeg", TruncatedJpeg},
    {"Empty", EmptyFile},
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

// In the child: loads the file in both hosts, by LoadGraph and LoadDivGraph.
// Exits 0 when every load failed in time, else 1 with what went wrong.
[[noreturn]] void LoadInBothHostsAndExit(const std::string& path) {
    if (!HoldAddressSpace()) {
        std::fprintf(stderr, "cannot hold the address space\n");
        std::_Exit(1);
    }
    bool ok = true;
    for (bool recordOnly : {false, true}) {
        HostOptions options;
        options.recordOnly = recordOnly;
        HostConfigure(options);
        if (DxLib_Init() != 0) std::_Exit(1);
        const auto start = std::chrono::steady_clock::now();
        int handles[4] = {};
        const int single = LoadGraph(path.c_str());
        const int sheet = LoadDivGraph(path.c_str(), 4, 2, 2, 8, 8, handles);
        const auto spent = std::chrono::steady_clock::now() - start;
        if (single != -1 || sheet != -1 || spent > LOAD_TIME_LIMIT) {
            std::fprintf(stderr, "%s host: LoadGraph %d, LoadDivGraph %d, %lld ms\n",
                         recordOnly ? "record-only" : "drawing", single, sheet,
                         static_cast<long long>(
                             std::chrono::duration_cast<std::chrono::milliseconds>(spent).count()));
            ok = false;
        }
        DxLib_End();
    }
    std::_Exit(ok ? 0 : 1);
}

class SpoiledPictureTest : public ::testing::TestWithParam<SpoiledCase> {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    kittest::TempDir temp;
};

TEST_P(SpoiledPictureTest, FailsAtOnceInBothHostsWithoutALargeAllocation) {
    ASSERT_TRUE(temp.Ok());
    const Bytes bytes = GetParam().make(temp);
    const std::string path = temp.File("spoiled.png");
    WriteBytes(path, bytes);
    EXPECT_EXIT(LoadInBothHostsAndExit(path), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Pictures, SpoiledPictureTest, ::testing::ValuesIn(SPOILED_CASES),
                         CaseName);

// What one host loads the other loads too, with the same size.
TEST(PictureAgreementTest, GoodPngAndJpegLoadInBothHostsWithTheirSize) {
    kittest::TempDir temp;
    ASSERT_TRUE(temp.Ok());
    for (const char* name : {"good.png", "good.jpg"}) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(GoodPicture(temp, name).empty());
        for (bool recordOnly : {false, true}) {
            HostOptions options;
            options.recordOnly = recordOnly;
            HostConfigure(options);
            ASSERT_EQ(DxLib_Init(), 0);
            int w = 0, h = 0;
            EXPECT_EQ(GetGraphSize(LoadGraph(temp.File(name).c_str()), &w, &h), 0);
            EXPECT_EQ(w, 16);
            EXPECT_EQ(h, 16);
            DxLib_End();
        }
    }
}

}  // namespace
