// The kit's sound operations on the offscreen host: plays keep time on the
// virtual clock, and every call lands in the log for replays to compare.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "platform/ogg_loop.h"
#include "tests/crafted_sounds.h"
#include "tests/kit_test_util.h"
#include "tests/sound_files.h"

namespace {

class KitSoundTest : public kittest::OffscreenKit {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OffscreenKit::SetUp());
        // 800 frames at 8000 Hz: 100 ms.
        wav = sound_files::WriteSilentWav(temp.File("100ms.wav"), 800, 8000);
    }
    bool RecordOnly() const override { return true; }
    std::string wav;
};

TEST_F(KitSoundTest, APlayLastsTheSoundsLengthOnTheClock) {
    const int sound = LoadSoundMem(wav.c_str(), 3, -1);
    ASSERT_GT(sound, 0);
    EXPECT_EQ(CheckSoundMem(sound), 0);
    EXPECT_EQ(PlaySoundMem(sound, DX_PLAYTYPE_BACK, 1), 0);
    EXPECT_EQ(CheckSoundMem(sound), 1);
    Sleep(99);
    EXPECT_EQ(CheckSoundMem(sound), 1);
    Sleep(1);
    EXPECT_EQ(CheckSoundMem(sound), 0);
}

TEST_F(KitSoundTest, ALoopingPlayGoesOnUntilStopped) {
    const int sound = LoadSoundMem(wav.c_str());
    PlaySoundMem(sound, DX_PLAYTYPE_LOOP, 1);
    Sleep(100000);
    EXPECT_EQ(CheckSoundMem(sound), 1);
    StopSoundMem(sound);
    EXPECT_EQ(CheckSoundMem(sound), 0);
}

// The sound overlaps itself in its play buffers; a stop silences them all.
TEST_F(KitSoundTest, StopSilencesEveryOverlappingPlay) {
    const int sound = LoadSoundMem(wav.c_str(), 3, -1);
    PlaySoundMem(sound, DX_PLAYTYPE_BACK, 1);
    Sleep(50);
    PlaySoundMem(sound, DX_PLAYTYPE_BACK, 1);
    Sleep(60);  // the first play is over, the second is not
    EXPECT_EQ(CheckSoundMem(sound), 1);
    PlaySoundMem(sound, DX_PLAYTYPE_LOOP, 1);
    StopSoundMem(sound);
    EXPECT_EQ(CheckSoundMem(sound), 0);
}

TEST_F(KitSoundTest, BadHandlesAreHarmless) {
    for (int handle : {0, -1, 12345}) {
        EXPECT_EQ(CheckSoundMem(handle), -1) << handle;
        EXPECT_EQ(PlaySoundMem(handle, DX_PLAYTYPE_BACK, 1), -1) << handle;
        EXPECT_EQ(StopSoundMem(handle), -1) << handle;
        EXPECT_EQ(ChangeVolumeSoundMem(128, handle), -1) << handle;
        EXPECT_EQ(SetLoopPosSoundMem(100, handle), -1) << handle;
        EXPECT_EQ(DeleteSoundMem(handle), -1) << handle;
    }
    const int sound = LoadSoundMem(wav.c_str());
    PlaySoundMem(sound, DX_PLAYTYPE_LOOP, 1);
    EXPECT_EQ(DeleteSoundMem(sound), 0);
    EXPECT_EQ(CheckSoundMem(sound), -1);
    // A handle once deleted never comes back as another sound's.
    const int next = LoadSoundMem(wav.c_str());
    EXPECT_NE(next, sound);
    EXPECT_EQ(CheckSoundMem(sound), -1);
    EXPECT_EQ(CheckSoundMem(next), 0);
}

// A data chunk that claims 3.6 GB in a 60-byte file would have SDL ask for
// that much memory; the load fails instead, as a cut file should.
TEST_F(KitSoundTest, AChunkLongerThanTheFileFailsTheLoad) {
    const std::string spoiled = temp.File("spoiled.wav");
    sound_files::Bytes bytes = sound_files::SilentWav(8, 8000);
    const unsigned char claim[] = {0x3A, 0xD7, 0x01, 0xDA};
    std::copy(std::begin(claim), std::end(claim), bytes.begin() + 40);  // the data chunk's length
    ASSERT_TRUE(sound_files::WriteBytes(spoiled, bytes));
    EXPECT_EQ(LoadSoundMem(spoiled.c_str(), 3, -1), -1);
    ASSERT_EQ(HostLog().failedLoads.size(), 1u);
    EXPECT_GT(LoadSoundMem(wav.c_str(), 3, -1), 0);
}

using SoundLoad = int (*)(const char* path, int bufferNum, int unionHandle);

struct SoundKind {
    const char* name;
    SoundLoad load;
    int maxMs;
    int rate;
};

// A sound effect lasts a few seconds, a track minutes: a sound one frame
// longer than its kind allows fails its load as a missing one does.
TEST_F(KitSoundTest, EachKindOfSoundLastsAtMostItsLength) {
    const SoundKind kinds[] = {
        {"effect", LoadSoundMem, SOUND_EFFECT_MAX_MS, 44100},
        {"track", LoadLongSoundMem, SOUND_TRACK_MAX_MS, 4000},
    };
    for (const SoundKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const int frames = static_cast<int>(FramesWithin(kind.maxMs, kind.rate));
        const std::string whole = sound_files::WriteSilentWav(temp.File("whole.wav"), frames, kind.rate);
        const std::string over = sound_files::WriteSilentWav(temp.File("over.wav"), frames + 1, kind.rate);
        const int sound = kind.load(whole.c_str(), 3, -1);
        EXPECT_GT(sound, 0);
        DeleteSoundMem(sound);
        HostClearLog();
        EXPECT_EQ(kind.load(over.c_str(), 3, -1), -1);
        EXPECT_EQ(HostLog().failedLoads, std::vector<std::string>{over});
    }
}

struct PackedKind {
    const char* name;
    crafted_sounds::WavKind kind;
    int rate;    // a whole number of blocks in ten seconds
};

// Every packed kind SDL decodes is told its length by its data chunk: an
// effect of exactly ten seconds loads and lasts them, one block more fails.
TEST_F(KitSoundTest, APackedWavLastsWhatItsDataHolds) {
    const PackedKind kinds[] = {
        {"IMA ADPCM", crafted_sounds::IMA_ADPCM, 5050},
        {"MS ADPCM", crafted_sounds::MS_ADPCM, 5000},
        {"A-law", crafted_sounds::ALAW, 8000},
        {"mu-law", crafted_sounds::MULAW, 8000},
    };
    for (const PackedKind& packed : kinds) {
        SCOPED_TRACE(packed.name);
        const size_t blocks =
            static_cast<size_t>(FramesWithin(SOUND_EFFECT_MAX_MS, packed.rate)) / packed.kind.framesPerBlock;
        const std::string whole = temp.File("whole.wav");
        const std::string over = temp.File("over.wav");
        ASSERT_TRUE(sound_files::WriteBytes(whole, crafted_sounds::PackedWav(packed.kind, packed.rate, blocks)));
        ASSERT_TRUE(sound_files::WriteBytes(over, crafted_sounds::PackedWav(packed.kind, packed.rate, blocks + 1)));
        const int sound = LoadSoundMem(whole.c_str(), 3, -1);
        ASSERT_GT(sound, 0);
        PlaySoundMem(sound, DX_PLAYTYPE_BACK, 1);
        Sleep(SOUND_EFFECT_MAX_MS - 1);
        EXPECT_EQ(CheckSoundMem(sound), 1);
        Sleep(1);
        EXPECT_EQ(CheckSoundMem(sound), 0);
        DeleteSoundMem(sound);
        EXPECT_EQ(LoadSoundMem(over.c_str(), 3, -1), -1);
    }
}

// SDL decodes a packed WAV whole, IMA ADPCM four samples to a byte: 16 MB
// of it, 70 minutes at 8 kHz, would take 64 MB before its length could
// refuse it. Its header refuses it first.
TEST_F(KitSoundTest, APackedWavPastItsLengthIsRefusedBeforeItIsDecoded) {
    constexpr size_t BLOCKS = (size_t{16} << 20) / crafted_sounds::IMA_ADPCM.blockAlign;
    const std::string path = temp.File("seventy_minutes.wav");
    ASSERT_TRUE(sound_files::WriteBytes(path, crafted_sounds::PackedWav(crafted_sounds::IMA_ADPCM, 8000, BLOCKS)));
    const long before = kittest::PeakResidentKb();
    EXPECT_EQ(LoadLongSoundMem(path.c_str(), 3, -1), -1);
    EXPECT_LT(kittest::PeakResidentKb() - before, 32 * 1024) << "KB more at the peak";
}

// The sound effects replaced by ten minutes of silence: a tiny file, and a
// track's length once decoded.
TEST_F(KitSoundTest, ATenMinuteOggIsATrackAndNoSoundEffect) {
    const std::string ogg = temp.File("ten_minutes.ogg");
    ASSERT_TRUE(sound_files::WriteBytes(ogg, sound_files::SilentOgg(SOUND_TRACK_MAX_MS)));
    EXPECT_EQ(LoadSoundMem(ogg.c_str(), 3, -1), -1);
    EXPECT_GT(LoadLongSoundMem(ogg.c_str(), 3, -1), 0);
}

// All the sounds held at a time last at most the budget: a load past what
// is left fails, whatever its kind, and a deleted sound gives its length back.
TEST_F(KitSoundTest, TheSoundsHeldStayWithinTheBudget) {
    constexpr int RATE = 4000;
    const int halfFrames = static_cast<int>(FramesWithin(SOUND_BUDGET_MS / 2, RATE));
    const std::string half = sound_files::WriteSilentWav(temp.File("half.wav"), halfFrames, RATE);
    const int first = LoadLongSoundMem(half.c_str(), 3, -1);
    const int second = LoadLongSoundMem(half.c_str(), 3, -1);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_EQ(LoadSoundMem(wav.c_str(), 3, -1), -1) << "100 ms past the budget";
    EXPECT_EQ(DeleteSoundMem(second), 0);
    EXPECT_GT(LoadSoundMem(wav.c_str(), 3, -1), 0);
    EXPECT_EQ(LoadLongSoundMem(half.c_str(), 3, -1), -1) << "100 ms short of room for it";
    EXPECT_EQ(HostLog().failedLoads, (std::vector<std::string>{wav, half}));
}

TEST_F(KitSoundTest, AFailedLoadGivesMinusOneAndNamesTheFile) {
    EXPECT_EQ(LoadSoundMem("dat/se/no_such_sound.wav", 3, -1), -1);
    const std::string garbage = temp.File("garbage.wav");
    std::FILE* file = std::fopen(garbage.c_str(), "wb");
    std::fputs("not a sound at all", file);
    std::fclose(file);
    EXPECT_EQ(LoadSoundMem(garbage.c_str(), 3, -1), -1);
    const KitLog& log = HostLog();
    ASSERT_EQ(log.failedLoads.size(), 2u);
    EXPECT_EQ(log.failedLoads[0], "dat/se/no_such_sound.wav");
    EXPECT_EQ(log.failedLoads[1], garbage);
    ASSERT_EQ(log.sounds.size(), 2u);
    EXPECT_EQ(log.sounds[0].op, KitOp::LOAD_SOUND);
    EXPECT_EQ(log.sounds[0].handle, -1);
    EXPECT_EQ(log.sounds[0].text, "dat/se/no_such_sound.wav");
}

TEST_F(KitSoundTest, TheLogRecordsEveryCallWithItsArguments) {
    const int sound = LoadSoundMem(wav.c_str(), 3, -1);
    ChangeVolumeSoundMem(64, sound);
    SetLoopPosSoundMem(1500, sound);
    PlaySoundMem(sound, DX_PLAYTYPE_LOOP, 1);
    CheckSoundMem(sound);
    StopSoundMem(sound);
    DeleteSoundMem(sound);
    DeleteSoundMem(0);

    struct Expected { KitOp op; int handle; double arg0; double arg1; };
    const Expected expected[] = {
        {KitOp::LOAD_SOUND, sound, 3, -1},
        {KitOp::VOLUME_SOUND, sound, 64, 0},
        {KitOp::LOOP_POS_SOUND, sound, 1500, 0},
        {KitOp::PLAY_SOUND, sound, DX_PLAYTYPE_LOOP, 1},
        {KitOp::STOP_SOUND, sound, 0, 0},
        {KitOp::DELETE_SOUND, sound, 0, 0},
        {KitOp::DELETE_SOUND, 0, 0, 0},
    };
    const KitLog& log = HostLog();
    ASSERT_EQ(log.sounds.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(log.sounds[i].op, expected[i].op) << i;
        EXPECT_EQ(log.sounds[i].handle, expected[i].handle) << i;
        EXPECT_EQ(log.sounds[i].args[0], expected[i].arg0) << i;
        EXPECT_EQ(log.sounds[i].args[1], expected[i].arg1) << i;
    }
    EXPECT_EQ(log.sounds[0].text, wav);
}

TEST_F(KitSoundTest, TheLogKeepsOnlyTheNewestCalls) {
    const int sound = LoadSoundMem(wav.c_str(), 3, -1);
    for (size_t i = 0; i < SOUND_LOG_LIMIT; ++i) ChangeVolumeSoundMem(static_cast<int>(i % 256), sound);
    StopSoundMem(sound);
    const KitLog& log = HostLog();
    ASSERT_EQ(log.sounds.size(), SOUND_LOG_LIMIT);
    // The load and the first volume call have scrolled away.
    EXPECT_EQ(log.sounds.front().op, KitOp::VOLUME_SOUND);
    EXPECT_EQ(log.sounds.front().args[0], 1);
    EXPECT_EQ(log.sounds.back().op, KitOp::STOP_SOUND);
}

TEST_F(KitSoundTest, AnEndedKitIgnoresSoundCalls) {
    const int sound = LoadSoundMem(wav.c_str());
    DxLib_End();
    const size_t logged = HostLog().sounds.size();
    EXPECT_EQ(PlaySoundMem(sound, DX_PLAYTYPE_BACK, 1), -1);
    EXPECT_EQ(CheckSoundMem(sound), -1);
    EXPECT_EQ(LoadSoundMem(wav.c_str()), -1);
    EXPECT_EQ(HostLog().sounds.size(), logged);
}

// Volume v is 10·log10(v/255) dB: 255 is the file's loudness, 0 silence.
TEST(VolumeGain, IsALogarithmicAttenuation) {
    struct Case { int volume; double decibels; };
    const Case cases[] = {{255, 0.0}, {128, -2.9933}, {64, -6.0036}, {2, -21.0551}, {1, -24.0654}};
    for (const Case& c : cases) {
        EXPECT_NEAR(20.0 * std::log10(VolumeGain(c.volume)), c.decibels, 1e-3) << c.volume;
    }
    EXPECT_EQ(VolumeGain(0), 0.0f);
    EXPECT_EQ(VolumeGain(-10), 0.0f);
    EXPECT_EQ(VolumeGain(300), 1.0f);
}

}  // namespace
