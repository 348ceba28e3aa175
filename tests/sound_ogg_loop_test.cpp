// Music loops: a track decoded whole, played past its end, must go on from
// its loop point on the exact sample, with nothing lost or added at the seam;
// a track still decoding plays what there is of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "platform/ogg_loop.h"
#include "tests/crafted_sounds.h"
#include "tests/kit_test_util.h"
#include "tests/sound_files.h"

namespace {

// A stereo sweep: every frame differs from its neighbours, so a sample taken
// from the wrong place shows.
std::vector<int16_t> Sweep(long frames, int rate) {
    std::vector<int16_t> samples;
    for (long i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double phase = 2.0 * std::numbers::pi * (200.0 * t + 400.0 * t * t);
        samples.push_back(static_cast<int16_t>(std::lrint(12000.0 * std::sin(phase))));
        samples.push_back(static_cast<int16_t>(std::lrint(12000.0 * std::cos(phase))));
    }
    return samples;
}

constexpr int RATE = 44100;
constexpr long FRAMES = RATE;          // one second

class OggLoopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Path = Folder().File("loop.ogg");
        File = sound_files::EncodeOgg(Sweep(FRAMES, RATE), 2, RATE);
        ASSERT_TRUE(sound_files::WriteBytes(Path, File));
        ASSERT_TRUE(sound_files::DecodeWhole(File, SOUND_TRACK_MAX_MS, Track));
    }
    static const kittest::TempDir& Folder() {
        static const kittest::TempDir folder;
        return folder;
    }
    static std::string Path;
    static OggBytes File;
    static sound_files::DecodedOgg Track;
};

std::string OggLoopTest::Path;
OggBytes OggLoopTest::File;
sound_files::DecodedOgg OggLoopTest::Track;

TEST_F(OggLoopTest, DecodesEveryFrameAndNoMore) {
    EXPECT_EQ(Track.claim.channels, 2);
    EXPECT_EQ(Track.claim.rate, RATE);
    EXPECT_EQ(Track.claim.frames, FRAMES);
    // A frame added or lost at the end would be a gap or a click at the seam.
    EXPECT_FALSE(Track.spoiled);
    EXPECT_EQ(Track.Frames(), FRAMES);
}

// A track is refused from its headers when it lasts longer than allowed,
// before a sample is decoded; one of exactly the length allowed is taken.
TEST_F(OggLoopTest, ATrackLongerThanAllowedIsRefused) {
    OggClaim claim;
    EXPECT_NE(OpenOgg(File, 1000, claim), nullptr);
    EXPECT_EQ(OpenOgg(File, 999, claim), nullptr);
}

// Opening a chained file sets up all its links at once, so a file of more
// links than a track may hold is refused before any is set up.
TEST(OpenOgg, TakesAChainOfAsManyLinksAsAllowedAndNoMore) {
    sound_files::DecodedOgg track;
    ASSERT_TRUE(sound_files::DecodeWhole(crafted_sounds::ChainedOgg(OGG_MAX_LINKS),
                                         SOUND_TRACK_MAX_MS, track));
    const long linkFrames = crafted_sounds::StreamFrames(crafted_sounds::Stream{});
    EXPECT_EQ(track.claim.frames, OGG_MAX_LINKS * linkFrames);
    EXPECT_FALSE(track.spoiled);
    EXPECT_EQ(track.Frames(), OGG_MAX_LINKS * linkFrames);
    OggClaim claim;
    EXPECT_EQ(OpenOgg(crafted_sounds::ChainedOgg(OGG_MAX_LINKS + 1), SOUND_TRACK_MAX_MS, claim),
              nullptr);
}

// The links of a chain are played from one buffer, so they must share one
// layout.
TEST(OpenOgg, RefusesAChainWhoseLinksDifferInLayout) {
    crafted_sounds::Stream stereo;
    stereo.channels = 2;
    crafted_sounds::Stream faster;
    faster.rate = 16000;
    for (const crafted_sounds::Stream& other : {stereo, faster}) {
        OggBytes chain = crafted_sounds::CraftedOgg(crafted_sounds::Stream{}, 1);
        const OggBytes second = crafted_sounds::CraftedOgg(other, 2);
        chain.insert(chain.end(), second.begin(), second.end());
        OggClaim claim;
        EXPECT_EQ(OpenOgg(chain, SOUND_TRACK_MAX_MS, claim), nullptr) << other.channels;
    }
}

TEST_F(OggLoopTest, SamplesAfterTheEndContinueFromTheLoopPoint) {
    const long loopFrame = LoopFrameAt(250, RATE, FRAMES);
    ASSERT_EQ(loopFrame, 11025);
    LoopPlay play{FRAMES - 100, loopFrame, 1.0f};
    // Rendered in uneven pieces, as an audio callback asks for them, over
    // more than two passes of the loop.
    const long total = 100 + 2 * (FRAMES - loopFrame) + 500;
    std::vector<int16_t> out(static_cast<size_t>(total) * 2, 0);
    for (long done = 0; done < total;) {
        const long piece = std::min(total - done, 37 + done % 1000);
        MixLooping(Track.Span(), play, out.data() + done * 2, piece);
        done += piece;
    }
    long source = FRAMES - 100;
    for (long i = 0; i < total; ++i) {
        ASSERT_EQ(out[i * 2], Track.samples[source * 2]) << "frame " << i;
        ASSERT_EQ(out[i * 2 + 1], Track.samples[source * 2 + 1]) << "frame " << i;
        source = source + 1 == FRAMES ? loopFrame : source + 1;
    }
    EXPECT_EQ(play.position, source);
}

TEST_F(OggLoopTest, MixingAddsToWhatIsThereAndSaturates) {
    LoopPlay play{0, 0, 1.0f};
    std::vector<int16_t> out(200, 32000);
    MixLooping(Track.Span(), play, out.data(), 100);
    for (size_t i = 0; i < out.size(); ++i) {
        const long sum = 32000L + Track.samples[i];
        ASSERT_EQ(out[i], std::min(sum, 32767L)) << i;
    }
    LoopPlay silent{0, 0, 0.0f};
    std::vector<int16_t> quiet(200, 5);
    MixLooping(Track.Span(), silent, quiet.data(), 100);
    EXPECT_EQ(quiet, std::vector<int16_t>(200, 5));
}

// A play that catches up with a track still decoding waits where the
// decoded frames end, and goes on from there, on the exact sample, once
// more are decoded; only the whole track loops.
TEST_F(OggLoopTest, APlayOfATrackStillDecodingWaitsForItsFrames) {
    constexpr long DECODED = 1000;
    constexpr long PAST_THE_END = 10;
    const long loopFrame = LoopFrameAt(250, RATE, FRAMES);
    LoopPlay play{0, loopFrame, 1.0f};
    std::vector<int16_t> out(static_cast<size_t>(FRAMES + PAST_THE_END) * 2, 0);
    const PcmSpan decoded{Track.samples.data(), DECODED, 2, false};
    MixLooping(decoded, play, out.data(), DECODED + 500);
    EXPECT_EQ(play.position, DECODED);
    EXPECT_TRUE(std::all_of(out.begin() + DECODED * 2, out.end(), [](int16_t s) { return s == 0; }));
    MixLooping(decoded, play, out.data() + DECODED * 2, 100);
    EXPECT_EQ(play.position, DECODED) << "nothing more was decoded";
    MixLooping(Track.Span(), play, out.data() + DECODED * 2, FRAMES - DECODED + PAST_THE_END);
    for (long i = 0; i < FRAMES + PAST_THE_END; ++i) {
        const long source = i < FRAMES ? i : loopFrame + i - FRAMES;
        ASSERT_EQ(out[i * 2], Track.samples[source * 2]) << "frame " << i;
        ASSERT_EQ(out[i * 2 + 1], Track.samples[source * 2 + 1]) << "frame " << i;
    }
    EXPECT_EQ(play.position, loopFrame + PAST_THE_END);
}

TEST(LoopFrameAt, MillisecondsToFrames) {
    struct Case { int ms; int rate; long frames; long expected; };
    const Case cases[] = {
        {0, 44100, 1000000, 0},
        {1, 44100, 1000000, 44},           // truncated
        {1000, 44100, 1000000, 44100},
        {12345, 48000, 1000000, 592560},
        {-5, 44100, 1000000, 0},           // before the start: the start
        {30000, 44100, 1000000, 0},        // past the end: nothing to return to
        {1000, 44100, 44100, 0},           // exactly the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoopFrameAt(c.ms, c.rate, c.frames), c.expected) << c.ms << " ms";
    }
}

TEST(OpenOgg, RefusesWhatIsNoOgg) {
    const std::string text = "OggS but nothing after it";
    OggClaim claim;
    EXPECT_EQ(OpenOgg(OggBytes(text.begin(), text.end()), SOUND_TRACK_MAX_MS, claim), nullptr);
    EXPECT_EQ(OpenOgg(OggBytes{}, SOUND_TRACK_MAX_MS, claim), nullptr);
}

// The offscreen host keeps an Ogg playing for its length on the kit clock.
TEST_F(OggLoopTest, OffscreenPlayLastsTheTracksLength) {
    HostOptions options;
    options.recordOnly = true;
    HostConfigure(options);
    ASSERT_EQ(DxLib_Init(), 0);
    const int sound = LoadSoundMem(Path.c_str());
    ASSERT_GT(sound, 0);
    PlaySoundMem(sound, DX_PLAYTYPE_BACK);
    Sleep(999);
    EXPECT_EQ(CheckSoundMem(sound), 1);
    Sleep(1);
    EXPECT_EQ(CheckSoundMem(sound), 0);
    DxLib_End();
}

}  // namespace
