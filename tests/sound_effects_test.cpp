// Sound requests: one play per frame however often a sound is asked for, a
// sound asked for while it plays starts over, and the second hit sound is
// the one that plays out instead.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "shell/music.h"
#include "shell/sound_effects.h"
#include "tests/game_kit_fixture.h"
#include "tests/kit_test_util.h"
#include "tests/sound_files.h"

namespace {

class SoundRequestTest : public GameKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        // 100 ms each.
        const std::string wav = sound_files::WriteSilentWav(temp.File("effect.wav"), 800, 8000);
        for (int id = 0; id < SOUND_COUNT; ++id) {
            SoundHandles[id] = LoadSoundMem(wav.c_str(), 3, -1);
        }
    }

    kittest::TempDir temp;

    // One frame's end: the requests, the plays, a frame's time. Returns the
    // calls it made as "stop 8" and "play 8" by sound id.
    std::vector<std::string> Frame(std::initializer_list<int> requests) {
        std::memset(SoundRequests, 0, sizeof SoundRequests);
        for (int id : requests) SoundRequests[id] = 1;
        const size_t before = HostLog().sounds.size();
        PlayRequestedSounds();
        Sleep(16);
        std::vector<std::string> calls;
        const auto& sounds = HostLog().sounds;
        for (size_t i = before; i < sounds.size(); ++i) {
            const char* verb = sounds[i].op == KitOp::PLAY_SOUND ? "play " :
                               sounds[i].op == KitOp::STOP_SOUND ? "stop " : "other ";
            calls.push_back(verb + std::to_string(IdOf(sounds[i].handle)));
        }
        return calls;
    }

    static int IdOf(int handle) {
        for (int id = 0; id < SOUND_COUNT; ++id) {
            if (SoundHandles[id] == handle) return id;
        }
        return -1;
    }
    using Calls = std::vector<std::string>;
};

TEST_F(SoundRequestTest, ASoundStartsOncePerFrameInTheBackground) {
    EXPECT_EQ(Frame({SE_HIT1}), (Calls{"play 7"}));
    const KitCall& play = HostLog().sounds.back();
    EXPECT_EQ(play.args[0], DX_PLAYTYPE_BACK);
    EXPECT_EQ(play.args[1], 1);
    EXPECT_EQ(Frame({}), Calls{});
}

TEST_F(SoundRequestTest, SoundsStartInTheOrderOfTheirIds) {
    EXPECT_EQ(Frame({SE_ZINNET_SHOT, SE_KNIFE, SE_STAGE_CLEAR}),
              (Calls{"play 0", "play 27", "play 32"}));
}

TEST_F(SoundRequestTest, ASoundAskedForWhilePlayingStartsOver) {
    Frame({SE_HIT1});
    EXPECT_EQ(Frame({SE_HIT1}), (Calls{"stop 7", "play 7"}));
    // Once a play has run out there is nothing to stop.
    Sleep(200);
    EXPECT_EQ(Frame({SE_HIT1}), (Calls{"play 7"}));
}

TEST_F(SoundRequestTest, TheSecondHitPlaysOutAndDropsRequestsMeanwhile) {
    EXPECT_EQ(Frame({SE_HIT2}), (Calls{"play 8"}));
    for (int frame = 0; frame < 5; ++frame) {  // 16 to 96 ms into its 100
        const Calls hit1 = frame == 0 ? Calls{"play 7"} : Calls{"stop 7", "play 7"};
        EXPECT_EQ(Frame({SE_HIT2, SE_HIT1}), hit1) << frame;
    }
    EXPECT_EQ(CheckSoundMem(SoundHandles[SE_HIT2]), 1);
    Sleep(10);
    EXPECT_EQ(Frame({SE_HIT2}), (Calls{"play 8"}));
}

TEST_F(SoundRequestTest, OnlyAFlagOfExactlyOneAsks) {
    std::memset(SoundRequests, 0, sizeof SoundRequests);
    SoundRequests[SE_HIT1] = 2;
    SoundRequests[SE_KNIFE] = -1;
    SoundRequests[40] = 1;  // past the sounds: never read
    const size_t before = HostLog().sounds.size();
    PlayRequestedSounds();
    EXPECT_EQ(HostLog().sounds.size(), before);
}

// A sound that failed to load is asked for in vain: the calls on its bad
// handle do nothing, and the second hit's exception makes none at all.
TEST_F(SoundRequestTest, ASoundThatFailedToLoadStaysSilent) {
    SoundHandles[SE_HIT1] = -1;
    SoundHandles[SE_HIT2] = -1;
    EXPECT_EQ(Frame({SE_HIT1, SE_HIT2}), (Calls{"stop 7", "play 7"}));
}

using LoadSoundEffectsTest = GameKitTest;

TEST_F(LoadSoundEffectsTest, LoadsEveryFileThenSetsEveryVolume) {
    LoadSoundEffects();
    const auto& sounds = HostLog().sounds;
    ASSERT_EQ(sounds.size(), 2u * SOUND_COUNT);
    for (int id = 0; id < SOUND_COUNT; ++id) {
        const KitCall& load = sounds[id];
        EXPECT_EQ(load.op, KitOp::LOAD_SOUND);
        EXPECT_EQ(load.args[0], 3);
        EXPECT_EQ(load.args[1], -1);
        EXPECT_EQ(load.handle, SoundHandles[id]);
        const KitCall& volume = sounds[SOUND_COUNT + id];
        EXPECT_EQ(volume.op, KitOp::VOLUME_SOUND);
        EXPECT_EQ(volume.handle, SoundHandles[id]);
    }
    struct Spot { int id; const char* path; int volume; };
    const Spot spots[] = {
        {SE_KNIFE, "dat/se/ch_shot1.wav", 255},
        {SE_CHARGE, "dat/se/tame.wav", 64},
        {SE_PLAYER_DEATH, "dat/se//kolva/death.wav", 128},
        {SE_MENU_MOVE, "dat/se/button_sentaku.wav", 32},
        {SE_ENEMY_SHOT, "dat/se/enemy/shot.wav", 16},
        {SE_STAGE_CLEAR, "dat/se/loop1.wav", 32},
        {SE_ZINNET_SHOT, "dat/se/zinn_shot.wav", 128},
    };
    for (const Spot& spot : spots) {
        EXPECT_EQ(sounds[spot.id].text, spot.path);
        EXPECT_EQ(sounds[SOUND_COUNT + spot.id].args[0], spot.volume) << spot.path;
    }
}

// Every effect as long as an effect may be takes 33 × 10 s of the budget:
// a ten-minute title track then finds no room, and the game goes on without
// it, while a track that fits what is left loads.
TEST_F(LoadSoundEffectsTest, EffectsAtTheirLengthLeaveRoomOnlyForAShorterTrack) {
    namespace fs = std::filesystem;
    const kittest::InTempFolder folder;
    ASSERT_TRUE(folder.Ok());
    constexpr int RATE = 4000;
    const fs::path effects = fs::path(ZERUKA_RUN_DIR) / "dat/se";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(effects)) {
        if (entry.is_directory()) continue;
        const fs::path here = "dat/se" / fs::relative(entry.path(), effects);
        fs::create_directories(here.parent_path());
        sound_files::WriteSilentWav(here.string(), SOUND_EFFECT_MAX_MS / 1000 * RATE, RATE);
    }
    fs::create_directories("dat/bgm");
    ASSERT_TRUE(sound_files::WriteBytes("dat/bgm/ttl_0.ogg", sound_files::SilentOgg(SOUND_TRACK_MAX_MS)));
    ASSERT_TRUE(sound_files::WriteBytes("dat/bgm/adv_0.ogg",
                                        sound_files::SilentOgg(SOUND_BUDGET_MS - SOUND_COUNT * SOUND_EFFECT_MAX_MS)));
    LoadSoundEffects();
    EXPECT_TRUE(HostLog().failedLoads.empty());
    LoadMusic("ttl", 0);
    EXPECT_EQ(MusicHandle, -1);
    EXPECT_EQ(HostLog().failedLoads, std::vector<std::string>{"dat/bgm/ttl_0.ogg"});
    LoadMusic("adv", 0);
    EXPECT_GT(MusicHandle, 0);
}

}  // namespace
