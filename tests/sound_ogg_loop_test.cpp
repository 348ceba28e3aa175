// Music loops: a track decoded whole, played past its end, must go on from
// its loop point on the exact sample, with nothing lost or added at the seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "platform/ogg_loop.h"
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
        ASSERT_TRUE(DecodeOgg(File, SOUND_TRACK_MAX_MS, Track));
    }
    static const kittest::TempDir& Folder() {
        static const kittest::TempDir folder;
        return folder;
    }
    static std::string Path;
    static OggBytes File;
    static PcmTrack Track;
};

std::string OggLoopTest::Path;
OggBytes OggLoopTest::File;
PcmTrack OggLoopTest::Track;

TEST_F(OggLoopTest, DecodesEveryFrameAndNoMore) {
    EXPECT_EQ(Track.channels, 2);
    EXPECT_EQ(Track.rate, RATE);
    // A frame added or lost at the end would be a gap or a click at the seam.
    EXPECT_EQ(PcmFrames(Track), FRAMES);
    long frames = 0;
    int rate = 0;
    ASSERT_TRUE(ProbeOgg(File, SOUND_TRACK_MAX_MS, frames, rate));
    EXPECT_EQ(frames, FRAMES);
    EXPECT_EQ(rate, RATE);
}

// A track is refused from its headers when it lasts longer than allowed,
// before a sample is decoded; one of exactly the length allowed is taken.
TEST_F(OggLoopTest, ATrackLongerThanAllowedIsRefused) {
    PcmTrack track;
    long frames = 0;
    int rate = 0;
    EXPECT_TRUE(DecodeOgg(File, 1000, track));
    EXPECT_TRUE(ProbeOgg(File, 1000, frames, rate));
    EXPECT_FALSE(DecodeOgg(File, 999, track));
    EXPECT_FALSE(ProbeOgg(File, 999, frames, rate));
}

// Opening a chained file sets up all its links at once, so a file of more
// links than a track may hold is refused before any is set up.
TEST(DecodeOgg, TakesAChainOfAsManyLinksAsAllowedAndNoMore) {
    PcmTrack track;
    long frames = 0;
    int rate = 0;
    const OggBytes allowed = sound_files::ChainedOgg(OGG_MAX_LINKS);
    EXPECT_TRUE(DecodeOgg(allowed, SOUND_TRACK_MAX_MS, track));
    ASSERT_TRUE(ProbeOgg(allowed, SOUND_TRACK_MAX_MS, frames, rate));
    EXPECT_EQ(frames, OGG_MAX_LINKS * 800);
    const OggBytes tooMany = sound_files::ChainedOgg(OGG_MAX_LINKS + 1);
    EXPECT_FALSE(DecodeOgg(tooMany, SOUND_TRACK_MAX_MS, track));
    EXPECT_FALSE(ProbeOgg(tooMany, SOUND_TRACK_MAX_MS, frames, rate));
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
        MixLooping(Track, play, out.data() + done * 2, piece);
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
    MixLooping(Track, play, out.data(), 100);
    for (size_t i = 0; i < out.size(); ++i) {
        const long sum = 32000L + Track.samples[i];
        ASSERT_EQ(out[i], std::min(sum, 32767L)) << i;
    }
    LoopPlay silent{0, 0, 0.0f};
    std::vector<int16_t> quiet(200, 5);
    MixLooping(Track, silent, quiet.data(), 100);
    EXPECT_EQ(quiet, std::vector<int16_t>(200, 5));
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

TEST(DecodeOgg, RefusesWhatIsNoOgg) {
    const std::string text = "OggS but nothing after it";
    const OggBytes file(text.begin(), text.end());
    PcmTrack track;
    EXPECT_FALSE(DecodeOgg(file, SOUND_TRACK_MAX_MS, track));
    long frames = 0;
    int rate = 0;
    EXPECT_FALSE(ProbeOgg(file, SOUND_TRACK_MAX_MS, frames, rate));
    EXPECT_FALSE(DecodeOgg(OggBytes{}, SOUND_TRACK_MAX_MS, track));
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
