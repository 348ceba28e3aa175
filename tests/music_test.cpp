// The music machine driven through runs of scenes: which track is loaded on
// which frame, when it starts, and which loop point it takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "tests/game_kit_fixture.h"
#include "tests/kit_test_util.h"
#include "tests/sound_files.h"

namespace {

// One frame of the run: the scene its step left, and the music calls that
// frame's tail must make, as written by Switch and PLAY.
struct Step {
    int scene;
    std::string calls;
};

const std::string PLAY = "play3 ";

// The calls of a switch: stop and free the old track, load and quieten the
// new one, give it its loop point.
std::string Switch(const std::string& track, int loopMs) {
    return "stop delete load:" + track + " volume2 loop" + std::to_string(loopMs) + " ";
}

std::string Describe(const KitCall& call) {
    switch (call.op) {
    case KitOp::STOP_SOUND: return "stop ";
    case KitOp::DELETE_SOUND: return "delete ";
    case KitOp::LOAD_SOUND: {
        // "dat/bgm/adv_0.ogg" → "adv_0"
        const std::string& path = call.text;
        const size_t slash = path.rfind('/');
        return "load:" + path.substr(slash + 1, path.size() - slash - 5) + " ";
    }
    case KitOp::VOLUME_SOUND: return "volume" + std::to_string(static_cast<int>(call.args[0])) + " ";
    case KitOp::LOOP_POS_SOUND: return "loop" + std::to_string(static_cast<int>(call.args[0])) + " ";
    case KitOp::PLAY_SOUND: return "play" + std::to_string(static_cast<int>(call.args[0])) + " ";
    default: return "? ";
    }
}

class MusicTest : public GameKitTest {
protected:
    // One frame's music: the calls UpdateMusic makes with the given scene.
    static std::string Frame(int scene) {
        SceneState = scene;
        const size_t before = HostLog().sounds.size();
        UpdateMusic();
        std::string calls;
        const auto& sounds = HostLog().sounds;
        for (size_t i = before; i < sounds.size(); ++i) calls += Describe(sounds[i]);
        return calls;
    }

    static void Run(const std::vector<Step>& steps) {
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(Frame(steps[i].scene), steps[i].calls)
                << "step " << i << ", scene " << steps[i].scene;
        }
    }
};

TEST_F(MusicTest, TitleTrackLoadsOnTheLogoAndStartsOnTheFirstTitleFrame) {
    Run({
        {SCENE_LOAD_ALL, ""},
        {SCENE_NEW_GAME, ""},
        {SCENE_BOOT, ""},
        {SCENE_LOGO, Switch("ttl_0", 0)},
        {SCENE_LOGO, ""},
        {SCENE_LOGO, ""},
        {SCENE_TITLE, PLAY},
        {SCENE_OPTION, ""},
        {SCENE_TITLE, ""},
        {SCENE_STAGE_START, ""},  // the title track plays on into the stage
        {SCENE_STAGE_PLAY, ""},
    });
    EXPECT_EQ(MusicState, MUSIC_AWAIT_STORY);
}

// The first stage, its boss, the partner choice, the stage-clear picture and
// the second stage's start, as the scene machine runs them.
TEST_F(MusicTest, AFirstStageRunsThroughEveryTrack) {
    MusicLoopPoints[1] = 4000;
    MusicLoopPoints[2] = 7000;
    MusicState = MUSIC_AWAIT_STORY;
    Run({
        {SCENE_STAGE_PLAY, ""},
        {SCENE_PRE_BOSS_LOAD, Switch("adv_0", 4000)},
        {SCENE_PRE_BOSS_TALK, PLAY},
        {SCENE_PRE_BOSS_TALK, ""},
        {SCENE_BOSS_SETUP, Switch("boss_0", 0)},
        {SCENE_BOSS_FIGHT, PLAY},
        {SCENE_PAUSE_BOSS, ""},  // a pause neither stops nor restarts it
        {SCENE_BOSS_FIGHT, ""},
        {SCENE_POST_BOSS_LOAD, Switch("adv_0", 4000)},
        {SCENE_POST_BOSS_TALK, PLAY},
        {SCENE_AFTER_BOSS, ""},
        {SCENE_PARTNER_SELECT, ""},
        {SCENE_PROLOGUE_LOAD, Switch("adv_0", 4000)},
        {SCENE_PROLOGUE_TALK, PLAY},
        {SCENE_STAGE_CLEAR_BACK, ""},
        // The picture stops the story track and keeps the new one quiet:
        // only its jingle sounds.
        {SCENE_STAGE_CLEAR_PICTURE, Switch("adv_0", 4000)},
        {SCENE_STAGE_CLEAR_PICTURE, ""},
        {SCENE_STAGE_CLEAR_PICTURE, ""},
        {SCENE_STAGE_ADVANCE, ""},
        {SCENE_INTRO_LOAD, ""},
        {SCENE_INTRO_TALK, PLAY},
        {SCENE_PAUSE_STORY, ""},
        {SCENE_INTRO_TALK, ""},
    });
    StageIndex = 1;
    Run({
        {SCENE_STAGE_START, Switch("stg_1", 7000)},
        {SCENE_STAGE_PLAY, PLAY},
        {SCENE_PAUSE_STAGE, ""},
        {SCENE_STAGE_PLAY, ""},
    });
}

TEST_F(MusicTest, TheLastStageEndsWithTheEndingTrackUntilTheLogo) {
    StageIndex = 5;
    MusicLoopPoints[1] = 2500;
    MusicState = MUSIC_AWAIT_STORY;
    Run({
        {SCENE_FINAL_TALK_LOAD, Switch("adv_0", 2500)},
        {SCENE_FINAL_TALK, PLAY},
        {SCENE_LAST_BATTLE_SETUP, Switch("lastboss_5", 0)},
        {SCENE_LAST_BATTLE, PLAY},
        {SCENE_EPILOGUE_LOAD, Switch("end_0", 2500)},
        {SCENE_EPILOGUE_TALK, PLAY},
        {SCENE_ENDING, ""},
        {SCENE_NEW_GAME, ""},
        {SCENE_BOOT, ""},
        {SCENE_LOGO, Switch("ttl_0", 0)},
    });
}

// The death sequence sets the phase and the retry scene in one frame: the
// stage track reloads on that frame and starts from its beginning on the next.
TEST_F(MusicTest, ARetryRestartsTheStageTrack) {
    StageIndex = 3;
    MusicLoopPoints[2] = 9100;
    MusicState = MUSIC_AWAIT_STAGE;
    Run({{SCENE_STAGE_START, Switch("stg_3", 9100)}, {SCENE_STAGE_PLAY, PLAY}});
    Run({{SCENE_STAGE_PLAY, ""}, {SCENE_STAGE_PLAY, ""}});
    MusicState = MUSIC_AWAIT_STAGE;
    Run({{SCENE_RETRY, Switch("stg_3", 9100)}, {SCENE_STAGE_PLAY, PLAY}, {SCENE_STAGE_PLAY, ""}});
}

TEST_F(MusicTest, AGameOverWaitsSilentlyForTheLogo) {
    MusicState = MUSIC_AWAIT_LOGO;
    Run({{SCENE_GAME_OVER, ""}, {SCENE_GAME_OVER, ""}, {SCENE_NEW_GAME, ""},
         {SCENE_BOOT, ""}, {SCENE_LOGO, Switch("ttl_0", 0)}, {SCENE_TITLE, PLAY}});
}

// Every stage loader sets the story and stage loop points; the story track
// loops back where the loader that ran last put it.
TEST_F(MusicTest, TheLoopPointComesFromTheLastStageLoader) {
    MusicState = MUSIC_AWAIT_STORY;
    for (int loopMs : {1200, 35000, 0}) {
        MusicLoopPoints[1] = loopMs;
        Run({{SCENE_PRE_BOSS_LOAD, Switch("adv_0", loopMs)}, {SCENE_PRE_BOSS_TALK, PLAY}});
        MusicState = MUSIC_AWAIT_STORY;
    }
}

TEST_F(MusicTest, AnUnknownPhaseDoesNothing) {
    for (int phase : {-1, 8, 99}) {
        MusicState = phase;
        for (int scene = 0; scene < SCENE_COUNT; ++scene) EXPECT_EQ(Frame(scene), "") << scene;
        EXPECT_EQ(MusicState, phase);
    }
}

// In a folder holding the title track alone: it loops for as long as the
// title runs; the story track that fails to load leaves the game silent.
TEST_F(MusicTest, ALoadedTrackLoopsAndAMissingOneIsSilent) {
    struct ReturnTo {
        std::filesystem::path folder;
        ~ReturnTo() { std::filesystem::current_path(folder); }
    } runFolder{std::filesystem::current_path()};
    const kittest::TempDir folder;
    std::filesystem::create_directories(folder.File("dat/bgm"));
    // The kit tells a file by its contents, so a short WAV serves as a track.
    sound_files::WriteSilentWav(folder.File("dat/bgm/ttl_0.ogg"), 8000, 8000);
    std::filesystem::current_path(folder.File(""));
    Frame(SCENE_LOGO);
    const int title = MusicHandle;
    ASSERT_GT(title, 0);
    EXPECT_EQ(CheckSoundMem(title), 0);
    Frame(SCENE_TITLE);
    Sleep(60000);
    EXPECT_EQ(CheckSoundMem(title), 1);

    EXPECT_EQ(Frame(SCENE_PRE_BOSS_LOAD), Switch("adv_0", 0));
    EXPECT_EQ(CheckSoundMem(title), -1);  // stopped and freed
    EXPECT_EQ(MusicHandle, -1);
    EXPECT_EQ(HostLog().failedLoads.back(), "dat/bgm/adv_0.ogg");
    EXPECT_EQ(Frame(SCENE_PRE_BOSS_TALK), PLAY);
    EXPECT_EQ(CheckSoundMem(MusicHandle), -1);
}

}  // namespace
