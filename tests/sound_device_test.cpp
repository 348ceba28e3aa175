// The kit's sounds with a sound device open, on SDL's dummy drivers: a music
// track is decoded on a thread of its own while it plays, so its load does
// not wait for its decoding (a ten-minute track takes seconds to decode);
// an effect is decoded whole at its load.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/host.h"
#include "platform/kit.h"
#include "tests/kit_test_util.h"
#include "tests/sound_files.h"

namespace {

// What the decoding hook saw: pieces decoded on the thread that loads are
// counted; any other thread waits until the test lets it go on.
struct DecodeWatch {
    std::mutex lock;
    std::condition_variable released;
    std::condition_variable arrived;
    bool goOn = false;
    std::thread::id loader;
    int piecesOnLoader = 0;
    int piecesElsewhere = 0;
};

DecodeWatch Watch;

void BeforePiece() {
    std::unique_lock<std::mutex> lock(Watch.lock);
    if (std::this_thread::get_id() == Watch.loader) {
        ++Watch.piecesOnLoader;
        return;
    }
    ++Watch.piecesElsewhere;
    Watch.arrived.notify_all();
    Watch.released.wait(lock, [] { return Watch.goOn; });
}

void LetDecodingGoOn() {
    {
        const std::lock_guard<std::mutex> lock(Watch.lock);
        Watch.goOn = true;
    }
    Watch.released.notify_all();
}

class SoundDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostOptions options;
        options.kind = HostKind::WINDOW;
        HostConfigure(options);
        ChangeWindowMode(1);
        if (DxLib_Init() != 0) GTEST_SKIP() << "no window could be opened here";
        ASSERT_TRUE(HostSoundDeviceOpen());
        ASSERT_TRUE(temp.Ok());
        track = temp.File("track.ogg");
        ASSERT_TRUE(sound_files::WriteBytes(track, sound_files::SilentOgg(30 * 1000)));
        Watch.loader = std::this_thread::get_id();
        HostSetSoundDecodeHook(BeforePiece);
    }
    void TearDown() override {
        LetDecodingGoOn();
        DxLib_End();
        HostSetSoundDecodeHook(nullptr);
        const std::lock_guard<std::mutex> lock(Watch.lock);
        Watch.goOn = false;
        Watch.piecesOnLoader = Watch.piecesElsewhere = 0;
    }

    const kittest::ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    const kittest::ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    kittest::TempDir temp;
    std::string track;
};

// The load returns with nothing decoded on its thread; the decoding thread
// is held at its first piece while the track plays, looping.
TEST_F(SoundDeviceTest, ATrackLoadsAndPlaysWhileItIsDecoded) {
    const int sound = LoadLongSoundMem(track.c_str(), 3, -1);
    ASSERT_GT(sound, 0);
    {
        std::unique_lock<std::mutex> lock(Watch.lock);
        ASSERT_EQ(Watch.piecesOnLoader, 0);
        Watch.arrived.wait(lock, [] { return Watch.piecesElsewhere > 0; });
    }
    ChangeVolumeSoundMem(2, sound);
    SetLoopPosSoundMem(1000, sound);
    EXPECT_EQ(PlaySoundMem(sound, DX_PLAYTYPE_LOOP, 1), 0);
    EXPECT_EQ(CheckSoundMem(sound), 1);
    LetDecodingGoOn();
    // Deleted while it may still decode: its decoding stops first.
    EXPECT_EQ(DeleteSoundMem(sound), 0);
}

// A one-shot play of a track is over the whole of it, so it waits for its
// decoding; the game's own plays of tracks all loop.
TEST_F(SoundDeviceTest, ATrackPlaysOnceAsWell) {
    const int sound = LoadLongSoundMem(track.c_str(), 3, -1);
    ASSERT_GT(sound, 0);
    LetDecodingGoOn();
    EXPECT_EQ(PlaySoundMem(sound, DX_PLAYTYPE_BACK, 1), 0);
    EXPECT_EQ(CheckSoundMem(sound), 1);
    EXPECT_EQ(StopSoundMem(sound), 0);
    EXPECT_EQ(CheckSoundMem(sound), 0);
}

TEST_F(SoundDeviceTest, AnEffectIsDecodedWholeAtItsLoad) {
    const int sound = LoadSoundMem(track.c_str(), 3, -1);
    ASSERT_EQ(sound, -1) << "thirty seconds are no effect";
    const std::string effect = temp.File("effect.ogg");
    ASSERT_TRUE(sound_files::WriteBytes(effect, sound_files::SilentOgg(2000)));
    EXPECT_GT(LoadSoundMem(effect.c_str(), 3, -1), 0);
    const std::lock_guard<std::mutex> lock(Watch.lock);
    EXPECT_GT(Watch.piecesOnLoader, 0);
    EXPECT_EQ(Watch.piecesElsewhere, 0);
}

}  // namespace
