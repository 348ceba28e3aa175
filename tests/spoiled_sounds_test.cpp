// Spoiled sounds in the window game with a sound device open (SDL's dummy
// drivers), where every sound is decoded and converted for the device: each
// spoiled file (a header's false claims, a sound longer than its kind may
// last, a track of too many links or bytes, codebooks that would crash
// libvorbis or take gigabytes) fails its load as a missing sound does, and
// the game goes on to the title. The offscreen hosts only probe their
// sounds, so only this host meets what the decoding and the conversion make
// of a file.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "platform/ogg_loop.h"
#include "scenes/picture_fade.h"
#include "shell/game_reset.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "tests/crafted_sounds.h"
#include "tests/kit_test_util.h"
#include "tests/run_data_links.h"
#include "tests/sound_files.h"

namespace {

namespace fs = std::filesystem;
using sound_files::Bytes;

constexpr const char* EFFECT = "dat/se/button_kettei.wav";
constexpr const char* TITLE_TRACK = "dat/bgm/ttl_0.ogg";
constexpr int TITLE_FRAMES = 10;      // played on the title before the game is closed
constexpr int FRAME_LIMIT = 600;      // the road to the title takes a handful

// Offsets in a plain WAV: the fmt chunk first, then the data chunk.
constexpr size_t WAV_CHANNELS = 22, WAV_RATE = 24, WAV_BLOCK_ALIGN = 32, WAV_BITS = 34;
constexpr size_t WAV_DATA_LENGTH = 40;
// In an Ogg page's header.
constexpr size_t OGG_GRANULE = 6, OGG_SERIAL = 14, OGG_CHECKSUM = 22, OGG_SEGMENT_COUNT = 26;
constexpr size_t OGG_HEADER = 27;

void PutLittle(Bytes& b, size_t at, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) b.at(at + i) = static_cast<unsigned char>(value >> (8 * i));
}

uint32_t OggChecksum(const unsigned char* data, size_t size) {
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc ^= static_cast<uint32_t>(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// Where each page of an Ogg file starts; empty when it is not one whole.
std::vector<size_t> OggPages(const Bytes& b) {
    std::vector<size_t> pages;
    size_t page = 0;
    while (page + OGG_HEADER <= b.size() && std::equal(b.begin() + page, b.begin() + page + 4, "OggS")) {
        pages.push_back(page);
        const size_t segments = b[page + OGG_SEGMENT_COUNT];
        size_t body = 0;
        for (size_t s = 0; s < segments && page + OGG_HEADER + s < b.size(); ++s) {
            body += b[page + OGG_HEADER + s];
        }
        page += OGG_HEADER + segments + body;
    }
    if (page != b.size()) pages.clear();
    return pages;
}

// A page changed and its checksum made good again, so the reader believes it.
void RewritePage(Bytes& b, size_t page, size_t at, uint64_t value, int bytes) {
    const std::vector<size_t> pages = OggPages(b);
    ASSERT_LT(page, pages.size());
    const size_t start = pages[page];
    const size_t end = page + 1 < pages.size() ? pages[page + 1] : b.size();
    PutLittle(b, start + at, value, bytes);
    PutLittle(b, start + OGG_CHECKSUM, 0, 4);
    PutLittle(b, start + OGG_CHECKSUM, OggChecksum(&b[start], end - start), 4);
}

void ClaimLength(Bytes& b, uint64_t granule) {
    RewritePage(b, OggPages(b).size() - 1, OGG_GRANULE, granule, 8);
}

struct SpoiledSound {
    const char* name;
    const char* file;
    void (*spoil)(Bytes& b);
};

// A page's packet renamed, its checksum good: the first page holds the
// identification header alone, "\x01vorbis", the second opens with the
// comment header, "\x03vorbis".
void RenamePacket(Bytes& b, size_t page) {
    const std::vector<size_t> pages = OggPages(b);
    ASSERT_GT(pages.size(), page);
    const size_t body = OGG_HEADER + b[pages[page] + OGG_SEGMENT_COUNT];
    RewritePage(b, page, body + 1, 'x', 1);
}

// A second stream chained after the track whose first page is not Vorbis.
void ChainSpoiledStream(Bytes& b) {
    const std::vector<size_t> pages = OggPages(b);
    ASSERT_GT(pages.size(), 1u);
    Bytes link(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(pages[1]));
    ASSERT_NO_FATAL_FAILURE(RewritePage(link, 0, OGG_SERIAL, 0x5eed, 4));
    ASSERT_NO_FATAL_FAILURE(RenamePacket(link, 0));
    b.insert(b.end(), link.begin(), link.end());
}

// A packed WAV of `rate` Hz that lasts one block more than `maxMs`.
Bytes PackedWavPast(const crafted_sounds::WavKind& kind, int rate, long long maxMs) {
    const size_t blocks = static_cast<size_t>(FramesWithin(maxMs, rate)) / kind.framesPerBlock + 1;
    return crafted_sounds::PackedWav(kind, rate, blocks);
}

const SpoiledSound SPOILED_SOUNDS[] = {
    {"RateZero", EFFECT, [](Bytes& b) { PutLittle(b, WAV_RATE, 0, 4); }},
    {"RateOne", EFFECT, [](Bytes& b) { PutLittle(b, WAV_RATE, 1, 4); }},
    {"NoChannels", EFFECT, [](Bytes& b) { PutLittle(b, WAV_CHANNELS, 0, 2); }},
    {"Channels255", EFFECT, [](Bytes& b) { PutLittle(b, WAV_CHANNELS, 255, 2); }},
    {"BitsZero", EFFECT, [](Bytes& b) { PutLittle(b, WAV_BITS, 0, 2); }},
    {"BitsThree", EFFECT, [](Bytes& b) { PutLittle(b, WAV_BITS, 3, 2); }},
    {"BlockSizeZero", EFFECT, [](Bytes& b) { PutLittle(b, WAV_BLOCK_ALIGN, 0, 2); }},
    {"DataLongerThanTheFile", EFFECT, [](Bytes& b) { PutLittle(b, WAV_DATA_LENGTH, b.size(), 4); }},
    {"OggClaims2To46Samples", TITLE_TRACK, [](Bytes& b) { ClaimLength(b, uint64_t{1} << 46); }},
    {"OggClaims2To62Samples", TITLE_TRACK, [](Bytes& b) { ClaimLength(b, uint64_t{1} << 62); }},
    {"OggCommentHeaderSpoiled", TITLE_TRACK, [](Bytes& b) { RenamePacket(b, 1); }},
    {"OggChainedStreamSpoiled", TITLE_TRACK, ChainSpoiledStream},
    // A few seconds make a sound effect; minutes make a track.
    {"EffectATenMinuteOgg", EFFECT, [](Bytes& b) { b = sound_files::SilentOgg(SOUND_TRACK_MAX_MS); }},
    {"EffectAWavPastItsLength", EFFECT,
     [](Bytes& b) { b = sound_files::SilentWav(SOUND_EFFECT_MAX_MS * 8 + 1, 8000); }},
    {"TrackPastItsLength", TITLE_TRACK, [](Bytes& b) { b = sound_files::SilentOgg(SOUND_TRACK_MAX_MS + 1); }},
    {"TrackOfTooManyLinks", TITLE_TRACK, [](Bytes& b) { b = crafted_sounds::ChainedOgg(OGG_MAX_LINKS + 1); }},
    {"TrackPastTheFileLimit", TITLE_TRACK, [](Bytes& b) { b.resize(OGG_FILE_LIMIT + 1); }},
    // Tables within every other bound: libvorbis sorts a codebook of 2^20
    // entries on the stack and overflows it; the rest take the game's
    // memory 1.1 GB, 3.1 GB, 480 MB and 320 MB higher.
    {"TrackOfACodebookOf2To20Entries", TITLE_TRACK,
     [](Bytes& b) { b = crafted_sounds::CraftedOgg(crafted_sounds::ManyCodebooks(1, 1u << 20)); }},
    {"EffectOfACodebookOf2To20Entries", EFFECT,
     [](Bytes& b) { b = crafted_sounds::CraftedOgg(crafted_sounds::ManyCodebooks(1, 1u << 20)); }},
    {"TrackOfCodebooksOfAGigabyte", TITLE_TRACK,
     [](Bytes& b) { b = crafted_sounds::CraftedOgg(crafted_sounds::CodebooksOfAGigabyte()); }},
    {"TrackOfSixteenLinksOfThoseCodebooks", TITLE_TRACK,
     [](Bytes& b) { b = crafted_sounds::ChainedOgg(16, crafted_sounds::CodebooksOfAGigabyte()); }},
    {"TrackOfSixteenLookupTablesOf8191Dimensions", TITLE_TRACK,
     [](Bytes& b) { b = crafted_sounds::CraftedOgg(crafted_sounds::WideLookupTables(16)); }},
    {"TrackOfSixtyFourResiduesMappingOneClassbook", TITLE_TRACK,
     [](Bytes& b) { b = crafted_sounds::CraftedOgg(crafted_sounds::SharedResidueMaps()); }},
    // Packed WAV kinds are told their length by their data chunk's size
    // before SDL decodes them, whatever a fact chunk claims.
    {"EffectAnImaAdpcmWavPastItsLength", EFFECT,
     [](Bytes& b) { b = PackedWavPast(crafted_sounds::IMA_ADPCM, 8000, SOUND_EFFECT_MAX_MS); }},
    {"EffectAnMsAdpcmWavPastItsLength", EFFECT,
     [](Bytes& b) { b = PackedWavPast(crafted_sounds::MS_ADPCM, 8000, SOUND_EFFECT_MAX_MS); }},
    {"EffectAnALawWavPastItsLength", EFFECT,
     [](Bytes& b) { b = PackedWavPast(crafted_sounds::ALAW, 8000, SOUND_EFFECT_MAX_MS); }},
    {"EffectAMuLawWavPastItsLength", EFFECT,
     [](Bytes& b) { b = PackedWavPast(crafted_sounds::MULAW, 8000, SOUND_EFFECT_MAX_MS); }},
    {"EffectAnImaAdpcmWavWhoseFactChunkClaimsASecond", EFFECT,
     [](Bytes& b) {
         b = crafted_sounds::PackedWav(crafted_sounds::IMA_ADPCM, 8000, 200, 0, 8000);
     }},
    {"TrackAnImaAdpcmWavPastItsLength", TITLE_TRACK,
     [](Bytes& b) { b = PackedWavPast(crafted_sounds::IMA_ADPCM, 4000, SOUND_TRACK_MAX_MS); }},
};

// The row's name where the test's name is printed.
void PrintTo(const SpoiledSound& row, std::ostream* os) {
    *os << row.name;
}

std::string SpoiledName(const ::testing::TestParamInfo<SpoiledSound>& info) {
    return info.param.name;
}

// The run folder's data, the one file spoiled.
void LinkDataWithSpoiled(const SpoiledSound& row) {
    ASSERT_NO_FATAL_FAILURE(LinkRunDataExcept(row.file));
    Bytes bytes = sound_files::ReadBytes((fs::path(ZERUKA_RUN_DIR) / row.file).string());
    ASSERT_FALSE(bytes.empty());
    ASSERT_NO_FATAL_FAILURE(row.spoil(bytes));
    ASSERT_TRUE(sound_files::WriteBytes(row.file, bytes));
}

struct Road {
    int titleFrames = 0;
    bool deviceOpen = false;
};

// Once the logo has loaded the title track, it is skipped as the shot key
// skips it (the window host reads no scripted keys): every sound is then
// loaded, and the title starts its track. The game is closed once the title
// has run a while, or at the frame limit.
bool WatchForTitle(int frame, void* user) {
    Road& road = *static_cast<Road*>(user);
    road.deviceOpen = HostSoundDeviceOpen();
    if (SceneState == SCENE_LOGO && MusicState == MUSIC_TITLE_LOADED) {
        SceneState = SCENE_TITLE;
        FadeTimer = 0;
    }
    if (SceneState == SCENE_TITLE) ++road.titleFrames;
    return road.titleFrames < TITLE_FRAMES && frame < FRAME_LIMIT;
}

// The start-up question would wait on a display's message box; with none
// it is answered "no", a window, on the dummy driver.
class SpoiledSoundTest : public ::testing::TestWithParam<SpoiledSound> {
protected:
    void SetUp() override {
        if (const char* display = std::getenv("DISPLAY")) savedDisplay = display;
        unsetenv("DISPLAY");
    }
    void TearDown() override {
        if (!savedDisplay.empty()) setenv("DISPLAY", savedDisplay.c_str(), 1);
    }
    std::string savedDisplay;
};

TEST_P(SpoiledSoundTest, FailsItsLoadAndTheWindowGameReachesTheTitle) {
    const kittest::InTempFolder folder;
    ASSERT_TRUE(folder.Ok());
    ASSERT_NO_FATAL_FAILURE(LinkDataWithSpoiled(GetParam()));
    HostOptions options;
    options.kind = HostKind::WINDOW;
    HostConfigure(options);
    ResetGameTables();
    Road road;
    HostSetHooks(WatchForTitle, nullptr, &road);
    ASSERT_EQ(RunGame(), 0);
    ASSERT_TRUE(road.deviceOpen) << "no sound device opened";
    EXPECT_EQ(road.titleFrames, TITLE_FRAMES);
    EXPECT_EQ(HostLog().failedLoads, std::vector<std::string>{GetParam().file});
}

INSTANTIATE_TEST_SUITE_P(Files, SpoiledSoundTest, ::testing::ValuesIn(SPOILED_SOUNDS),
                         SpoiledName);

}  // namespace
