// Plays the game offscreen from the logo, through the title and the first
// stage's talks, along the scene road to the start of the second stage,
// pressing confirm the way a player in a hurry would, and fighting the
// first boss by the rules of a player who watches it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "scenes/story_player.h"
#include "shell/scene.h"
#include "shell/trace.h"
#include "tests/boss_fight_rules.h"
#include "tests/game_kit_fixture.h"

namespace {

constexpr int FRAME_BUDGET = 20000;

struct PlayThrough {
    std::vector<int> road;           // each scene as it is entered
    int deepestPreBossLine = 0;      // how far the pre-boss talk got
    int titleBrightness = -1;
    bool reachedStage2 = false;
    bool bossBeaten = false;
    BossFightRules rules;
    std::string lastTrace;
    int stepScene = -1;              // the scene whose step runs this frame

    static bool OnFrame(int frame, void* user) {
        PlayThrough& run = *static_cast<PlayThrough*>(user);
        char trace[1024];
        FormatTraceLine(trace, sizeof trace, frame, SceneState);
        run.lastTrace = trace;
        if (SceneState == SCENE_STAGE_START && StageIndex == 1) {
            run.reachedStage2 = true;
            return false;
        }
        if (frame >= FRAME_BUDGET) return false;
        run.stepScene = SceneState;
        if (run.road.empty() || run.road.back() != SceneState) run.road.push_back(SceneState);
        if (SceneState == SCENE_PRE_BOSS_TALK) {
            run.deepestPreBossLine = std::max(run.deepestPreBossLine, StoryLineIndex);
        }
        if (Boss.state == BOSS_DEFEATED) run.bossBeaten = true;
        if (SceneState == SCENE_BOSS_FIGHT) {
            run.rules.Play();
        } else {
            // A press every other frame: confirm is a press, never a hold.
            HostSetKey(SCAN_Z, frame % 2 == 0);
        }
        return true;
    }
    static void OnFlip(int /*frame*/, void* user) {
        PlayThrough& run = *static_cast<PlayThrough*>(user);
        if (run.stepScene == SCENE_TITLE && run.titleBrightness < 0) {
            run.titleBrightness = Brightness;
        }
    }
};

TEST(PlayThroughStory, FromTheLogoToTheSecondStage) {
    const InRunFolder inRunFolder;
    PlayThrough run;
    EXPECT_EQ(RunRecordedGame(PlayThrough::OnFrame, PlayThrough::OnFlip, &run), 0);
    HostSetHooks(nullptr, nullptr, nullptr);

    ASSERT_TRUE(run.reachedStage2) << run.lastTrace;
    // The scenes that must come, in this order, with others allowed between.
    const std::vector<int> milestones = {
        SCENE_LOGO,          SCENE_TITLE,          SCENE_STAGE_START,
        SCENE_PRE_BOSS_LOAD, SCENE_PRE_BOSS_TALK,  SCENE_BOSS_SETUP, SCENE_BOSS_FIGHT,
        SCENE_POST_BOSS_LOAD, SCENE_POST_BOSS_TALK, SCENE_AFTER_BOSS,
        SCENE_PARTNER_SELECT, SCENE_PROLOGUE_LOAD, SCENE_PROLOGUE_TALK,
        SCENE_STAGE_CLEAR_BACK, SCENE_STAGE_CLEAR_PICTURE, SCENE_STAGE_ADVANCE,
        SCENE_INTRO_LOAD,    SCENE_INTRO_TALK,
    };
    auto at = run.road.begin();
    for (int scene : milestones) {
        at = std::find(at, run.road.end(), scene);
        ASSERT_NE(at, run.road.end()) << "scene " << scene << " never came in order";
    }
    EXPECT_TRUE(run.bossBeaten);
    EXPECT_EQ(Player.lives, 3);
    // The talk was played page by page, not skipped over.
    EXPECT_GT(run.deepestPreBossLine, 5);
    EXPECT_EQ(run.titleBrightness, 255);
    EXPECT_NE(run.lastTrace.find(" line="), std::string::npos);
    EXPECT_NE(run.lastTrace.find(" brightness="), std::string::npos);
    EXPECT_NE(run.lastTrace.find(" boss="), std::string::npos);
}

}  // namespace
