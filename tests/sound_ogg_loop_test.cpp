// Music loops: a track decoded whole, played past its end, must go on from
// its loop point on the exact sample, with nothing lost or added at the seam.
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "platform/ogg_loop.h"
#include "tests/kit_test_util.h"

namespace {

void WritePages(ogg_stream_state& stream, std::FILE* file, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file);
        std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file);
    }
}

// Encodes interleaved 16-bit samples as an Ogg Vorbis file.
bool EncodeOgg(const std::string& path, const std::vector<int16_t>& samples, int channels,
               int rate) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) return false;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    WritePages(stream, file, true);

    const auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                WritePages(stream, file, false);
            }
        }
    };
    const long frames = static_cast<long>(samples.size()) / channels;
    constexpr long BLOCK = 1024;
    for (long start = 0; start < frames; start += BLOCK) {
        const long count = std::min(BLOCK, frames - start);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (long i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c) {
                buffer[c][i] = static_cast<float>(samples[(start + i) * channels + c]) / 32768.0f;
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    WritePages(stream, file, true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(file) == 0;
}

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
        ASSERT_TRUE(EncodeOgg(Path, Sweep(FRAMES, RATE), 2, RATE));
        ASSERT_TRUE(DecodeOgg(Path.c_str(), Track));
    }
    static const kittest::TempDir& Folder() {
        static const kittest::TempDir folder;
        return folder;
    }
    static std::string Path;
    static PcmTrack Track;
};

std::string OggLoopTest::Path;
PcmTrack OggLoopTest::Track;

TEST_F(OggLoopTest, DecodesEveryFrameAndNoMore) {
    EXPECT_EQ(Track.channels, 2);
    EXPECT_EQ(Track.rate, RATE);
    // A frame added or lost at the end would be a gap or a click at the seam.
    EXPECT_EQ(PcmFrames(Track), FRAMES);
    long frames = 0;
    int rate = 0;
    ASSERT_TRUE(ProbeOgg(Path.c_str(), frames, rate));
    EXPECT_EQ(frames, FRAMES);
    EXPECT_EQ(rate, RATE);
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
    const kittest::TempDir folder;
    const std::string path = folder.File("not_ogg.ogg");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("OggS but nothing after it", file);
    std::fclose(file);
    PcmTrack track;
    EXPECT_FALSE(DecodeOgg(path.c_str(), track));
    long frames = 0;
    int rate = 0;
    EXPECT_FALSE(ProbeOgg(path.c_str(), frames, rate));
    EXPECT_FALSE(DecodeOgg("no/such/file.ogg", track));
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
