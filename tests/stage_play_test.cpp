/*
 * Drives whole scene steps through RunSceneStep and checks what each step leaves in the heroine,
 * the area state and the scene. Every test starts from a new game, then sets SceneState,
 * StageIndex and Area fields directly to enter a scene mid-game. Frame clears the host log before
 * each step and reports whether that step drew anything. A test can then tell a frame that only
 * changes state from one that renders, and follow a scene's hand-over frame by frame.
 */
#include <gtest/gtest.h>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/area_state.h"
#include "play/player.h"
#include "play/stage_play.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "tests/game_kit_fixture.h"

namespace {

class StagePlayTest : public GameKitTest {
protected:
    // Every test begins from a new game's state before setting the scene it needs.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        RunSceneStep(SCENE_NEW_GAME);
    }

    // One frame of the scene now current, as the main loop runs it.
    static bool Frame() {
        // The log is cleared first, so the draws it holds afterward are those of this one step.
        HostClearLog();
        RunSceneStep(SceneState);
        return !HostLog().draws.empty();
    }
};

TEST_F(StagePlayTest, NewGameGivesAFreshHeroine) {
    EXPECT_EQ(Player.state, PLAYER_NORMAL);
    EXPECT_EQ(Player.lives, 3);
    EXPECT_EQ(Player.bombs, 3);
    EXPECT_EQ(Player.power, 0);
    EXPECT_EQ(Player.score, 0);
    EXPECT_EQ(Player.hp, 120);
    EXPECT_EQ(Player.maxHp, 120);
    EXPECT_EQ(Player.facingLeft, 1);
    EXPECT_EQ(Player.x, 30);
    EXPECT_EQ(Player.y, 400);
    // The box is centred on her x and y: left 5 = 30 - 50 / 2, and bottom 448 = 400 + 96 / 2. The
    // right foot sits at 30 + 25 = 55.
    EXPECT_EQ(Player.box.width, 50);
    EXPECT_EQ(Player.box.height, 96);
    EXPECT_EQ(Player.box.left, 5);
    EXPECT_EQ(Player.box.bottom, 448);
    EXPECT_EQ(Player.footRight.x, 55);
    EXPECT_EQ(Player.footRight.radius, 10);
    EXPECT_EQ(Player.head.radius, 15);
}

// The first stage starts in area 5, the arena. Its first play frame sets PLAY_TO_BOSS and draws
// nothing. The next frame hands over to SCENE_PRE_BOSS_LOAD, again without drawing, with
// SceneFrameCounter at 2.
TEST_F(StagePlayTest, FirstStageHandsOverToThePreBossTalkOnItsSecondFrameWithoutDrawing) {
    StageIndex = 0;
    SceneState = SCENE_STAGE_START;
    Frame();
    ASSERT_EQ(SceneState, SCENE_STAGE_PLAY);
    EXPECT_EQ(Area.areaIndex, 5);
    EXPECT_FALSE(Frame());
    EXPECT_EQ(Area.playPhase, PLAY_TO_BOSS);
    EXPECT_EQ(SceneState, SCENE_STAGE_PLAY);
    EXPECT_FALSE(Frame());
    EXPECT_EQ(SceneState, SCENE_PRE_BOSS_LOAD);
    EXPECT_EQ(SceneFrameCounter, 2);
}

// Stage start carries lives, power, bombs, score and stateTimer over, but refills hp to 120 and
// returns her to PLAYER_NORMAL. The first frame after it runs the area entry, and the second
// draws.
TEST_F(StagePlayTest, StageStartKeepsWhatTheLastStageLeftAndRefillsHitPoints) {
    Player.lives = 1;
    Player.power = 33;
    Player.bombs = 1;
    Player.score = 4321;
    Player.hp = 7;
    Player.stateTimer = 900;
    Player.state = PLAYER_DYING;
    StageIndex = 1;
    SceneState = SCENE_STAGE_START;
    Frame();
    EXPECT_EQ(SceneState, SCENE_STAGE_PLAY);
    EXPECT_EQ(Player.lives, 1);
    EXPECT_EQ(Player.power, 33);
    EXPECT_EQ(Player.bombs, 1);
    EXPECT_EQ(Player.score, 4321);
    EXPECT_EQ(Player.hp, 120);
    EXPECT_EQ(Player.stateTimer, 900);
    EXPECT_EQ(Player.state, PLAYER_NORMAL);
    EXPECT_EQ(Area.areaIndex, 0);
    EXPECT_EQ(Area.areaCount, 5);
    EXPECT_EQ(Area.playPhase, PLAY_ENTER_AREA);
    Frame();
    EXPECT_EQ(Area.playPhase, PLAY_RUN);
    EXPECT_EQ(Player.facingLeft, 0);   // the entry turns her to the right
    EXPECT_TRUE(Frame());
}

// Retry keeps lives and the area index. It empties power, refills bombs to 3 and hp to 120, and
// after the entry frame she stands 100 past the area's left edge.
TEST_F(StagePlayTest, RetryEmptiesPowerRefillsBombsAndReentersTheSameArea) {
    StageIndex = 1;
    SceneState = SCENE_STAGE_START;
    Frame();
    Area.areaIndex = 3;
    Area.playPhase = PLAY_RUN;
    Player.lives = 2;
    Player.power = 50;
    Player.bombs = 0;
    Player.hp = -4;
    Player.state = PLAYER_DYING;
    SceneState = SCENE_RETRY;
    Frame();
    EXPECT_EQ(SceneState, SCENE_STAGE_PLAY);
    EXPECT_EQ(Player.power, 0);
    EXPECT_EQ(Player.bombs, 3);
    EXPECT_EQ(Player.lives, 2);
    EXPECT_EQ(Player.hp, 120);
    EXPECT_EQ(Player.state, PLAYER_NORMAL);
    EXPECT_EQ(Area.playPhase, PLAY_ENTER_AREA);
    Frame();
    EXPECT_EQ(Area.areaIndex, 3);
    EXPECT_EQ(Player.x, Area.left + 100);
}

// An intro load resets the play phase to PLAY_ENTER_AREA, the area index to 0 and Brightness to
// 255, whatever the last play left.
TEST_F(StagePlayTest, IntroLoadResetsTheStageAndRunsItsLoader) {
    StageIndex = 2;
    Area.playPhase = PLAY_EXIT_RIGHT;
    Area.areaIndex = 4;
    SceneState = SCENE_INTRO_LOAD;
    Frame();
    EXPECT_EQ(Area.playPhase, PLAY_ENTER_AREA);
    EXPECT_EQ(Area.areaIndex, 0);
    EXPECT_EQ(Brightness, 255);
}

TEST_F(StagePlayTest, UnknownPhaseDoesNothing) {
    // Phase 1 is one stage play does not handle: the frame draws nothing and changes neither the
    // phase nor the scene.
    Area.playPhase = 1;
    SceneState = SCENE_STAGE_PLAY;
    EXPECT_FALSE(Frame());
    EXPECT_EQ(Area.playPhase, 1);
    EXPECT_EQ(SceneState, SCENE_STAGE_PLAY);
}

TEST_F(StagePlayTest, StageIndexPastTheStagesLoadsNothing) {
    // 6 is one past the six stage indices, so RunStageLoader runs no loader and the area index
    // keeps its 3.
    StageIndex = 6;
    Area.areaIndex = 3;
    RunStageLoader();
    EXPECT_EQ(Area.areaIndex, 3);
}

}  // namespace
