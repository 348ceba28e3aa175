// What a Vorbis stream's setup header makes libvorbis allocate, read before
// libvorbis sees it: counted field by field on streams written by hand,
// well within the bound for real encoder output, and past it for files of a
// few kilobytes that would crash the game or take gigabytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/ogg_loop.h"
#include "platform/vorbis_setup.h"
#include "tests/crafted_sounds.h"
#include "tests/sound_files.h"

namespace {

using crafted_sounds::Codebook;
using crafted_sounds::Residue;
using crafted_sounds::Stream;
using sound_files::Bytes;

constexpr long long NO_LIMIT = 1LL << 62;

struct CostCase {
    const char* name;
    Stream stream;
    long long cost;
};

void PrintTo(const CostCase& row, std::ostream* os) {
    *os << row.name;
}

Stream WithBooks(std::vector<Codebook> books, std::vector<Residue> residues = {Residue{}}) {
    Stream stream;
    stream.books = std::move(books);
    stream.residues = std::move(residues);
    return stream;
}

Stream WithFloors(bool floorZero, int partitions) {
    Stream stream = WithBooks({Codebook{1, 16, 1}});
    stream.floorZero = floorZero;
    stream.floorPartitions = partitions;
    return stream;
}

// A codebook costs its entries, a lookup table its entries times its
// dimensions, a residue's map its classifications to the power of its
// classbook's dimensions times those dimensions. Each row's residue map is
// counted only if every field before it was read in step.
const CostCase COST_CASES[] = {
    {"TheSmallestStream", Stream{}, 2 + 1},
    {"LengthsInRuns", WithBooks({Codebook{1, 1000}}), 1000 + 1},
    {"ALengthForEveryEntry", WithBooks({Codebook{1, 1000, 0, true}}), 1000 + 1},
    {"AnImplicitLookupTable", WithBooks({Codebook{4, 625, 1}}), 625 + 625 * 4 + 4},
    {"AListedLookupTable", WithBooks({Codebook{2, 64, 2}}), 64 + 64 * 2 + 2},
    {"ResiduesEachWithAMap", WithBooks({Codebook{3, 64}}, {{4, 0}, {4, 0}, {2, 0}}),
     64 + 2 * 64 * 3 + 8 * 3},
    {"ResiduesOfDifferentBooks", WithBooks({Codebook{1, 4}, Codebook{2, 9}}, {{3, 1}, {4, 0}}),
     4 + 9 + 9 * 2 + 4},
    {"AFloorOfTypeZero", WithFloors(true, 0), 16 + 16 + 1},
    {"AFloorOfPartitions", WithFloors(false, 31), 16 + 16 + 1},
};

class SetupCost : public ::testing::TestWithParam<CostCase> {};

TEST_P(SetupCost, CountsWhatLibvorbisWouldAllocate) {
    const Bytes file = crafted_sounds::CraftedOgg(GetParam().stream);
    EXPECT_EQ(OggCodebookCost(file, NO_LIMIT), GetParam().cost);
    // Chained links are all set up at once.
    Bytes chain = file;
    chain.insert(chain.end(), file.begin(), file.end());
    chain.insert(chain.end(), file.begin(), file.end());
    EXPECT_EQ(OggCodebookCost(chain, NO_LIMIT), 3 * GetParam().cost);
}

std::string CostName(const ::testing::TestParamInfo<CostCase>& row) {
    return row.param.name;
}

INSTANTIATE_TEST_SUITE_P(Streams, SetupCost, ::testing::ValuesIn(COST_CASES), CostName);

// A minute of a sweep through the layouts and encoder qualities a track may
// come in: the libvorbis encoder's codebooks are a fifth of the bound or
// less, and the game's own tracks cost what theirs do.
TEST(SetupCost, RealMusicIsWellWithinTheBound) {
    struct Layout { int channels; int rate; float quality; };
    const Layout layouts[] = {
        {1, 8000, -0.1f}, {2, 8000, -0.1f}, {2, 44100, 0.4f}, {2, 48000, 1.0f}, {6, 48000, 1.0f},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(::testing::Message() << layout.channels << " channels at " << layout.rate
                                          << " Hz, quality " << layout.quality);
        std::vector<int16_t> samples;
        for (int i = 0; i < layout.rate / 10 * layout.channels; ++i) {
            samples.push_back(static_cast<int16_t>(9000 * std::sin(0.001 * i * i / layout.channels)));
        }
        const Bytes file = sound_files::EncodeOgg(samples, layout.channels, layout.rate,
                                                  layout.quality);
        const long long cost = OggCodebookCost(file, NO_LIMIT);
        EXPECT_GT(cost, 0);
        EXPECT_LE(cost * 4, OGG_CODEBOOK_LIMIT);
        OggClaim claim;
        EXPECT_NE(OpenOgg(file, SOUND_TRACK_MAX_MS, claim), nullptr);
    }
    const Bytes title = sound_files::ReadBytes(
        (std::filesystem::path(ZERUKA_RUN_DIR) / "dat/bgm/ttl_0.ogg").string());
    EXPECT_LE(OggCodebookCost(title, NO_LIMIT) * 4, OGG_CODEBOOK_LIMIT);
}

// Counting stops once past the limit: a header declaring billions of
// entries is not walked through.
TEST(SetupCost, StopsOncePastTheLimit) {
    const Bytes file = crafted_sounds::CraftedOgg(crafted_sounds::CodebooksOfAGigabyte());
    const long long whole = OggCodebookCost(file, NO_LIMIT);
    EXPECT_EQ(whole, 255LL * (1 << 19) + 1);
    const long long stopped = OggCodebookCost(file, 1000);
    EXPECT_GT(stopped, 1000);
    EXPECT_LE(stopped, 1 << 19);
}

struct BoundCase {
    const char* name;
    Bytes file;
    bool opens;
};

void PrintTo(const BoundCase& row, std::ostream* os) {
    *os << row.name;
}

Stream OneBook(uint32_t entries) {
    return crafted_sounds::ManyCodebooks(1, entries);
}

// The files the bound must stop, each a few kilobytes at most: one codebook
// whose sort overflows the stack; 255 codebooks that take 1.3 GB, sixteen
// chained links of them 3.2 GB; lookup tables and residue maps sized by
// dimensions rather than entries (256 tables, 8.6 GB). One codebook sized
// to the bound, sorted in 4 MB of stack, is taken.
std::vector<BoundCase> BoundCases() {
    const Stream manyBooks = crafted_sounds::CodebooksOfAGigabyte();
    return {
        {"ACodebookOf2To20Entries", crafted_sounds::CraftedOgg(OneBook(1u << 20)), false},
        {"TwoHundredAndFiftyFiveCodebooksOf2To19Entries", crafted_sounds::CraftedOgg(manyBooks),
         false},
        {"SixteenChainedCopiesOfThem", crafted_sounds::ChainedOgg(16, manyBooks), false},
        {"LookupTablesOf8191Dimensions",
         crafted_sounds::CraftedOgg(crafted_sounds::WideLookupTables(256)), false},
        {"SixtyFourResiduesMappingOneClassbook",
         crafted_sounds::CraftedOgg(crafted_sounds::SharedResidueMaps()), false},
        {"OneEntryPastTheBound", crafted_sounds::CraftedOgg(OneBook(1u << 19)), false},
        {"AtTheBound", crafted_sounds::CraftedOgg(OneBook((1u << 19) - 1)), true},
    };
}

class CodebookBound : public ::testing::TestWithParam<BoundCase> {};

TEST_P(CodebookBound, RefusesWhatCostsMoreThanMusicNeeds) {
    const BoundCase& row = GetParam();
    sound_files::DecodedOgg decoded;
    ASSERT_EQ(sound_files::DecodeWhole(row.file, SOUND_TRACK_MAX_MS, decoded), row.opens);
    if (!row.opens) return;
    EXPECT_FALSE(decoded.spoiled);
    EXPECT_EQ(decoded.Frames(), crafted_sounds::StreamFrames(Stream{}));
}

std::string BoundName(const ::testing::TestParamInfo<BoundCase>& row) {
    return row.param.name;
}

INSTANTIATE_TEST_SUITE_P(Files, CodebookBound, ::testing::ValuesIn(BoundCases()), BoundName);

}  // namespace
