/*
 * Tests area entry, clearing, exits and the frame timing of area changes in stage play, run on a
 * kit fixture whose host log records draw calls. Each test starts from the second stage's loaded
 * data with a fresh player and fresh stage objects. PlayFrame runs the stage-play step once and
 * reports whether it drew anything. The timing tests use that to find the frames that stay blank
 * during a change of area.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/host.h"
#include "play/area_entry.h"
#include "play/area_rows.h"
#include "play/area_state.h"
#include "play/camera.h"
#include "play/effect_images.h"
#include "play/enemies.h"
#include "play/map_segments.h"
#include "play/player.h"
#include "play/stage_loaders.h"
#include "play/stage_play.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "tests/game_kit_fixture.h"

namespace {

// The second stage's default data: area 0 spans x 0 to 1840, area 1 starts
// at x 1840, y 0, 1920 × 960, entered at y 300.
class AreaTest : public GameKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        SetDefaultButtons();
        InitPlayer();
        // StageIndex counts from 0, so 1 is the second stage.
        StageIndex = 1;
        RunStageLoader();
        ResetStageObjects();
        // Without map data the later tests would index an empty segment table, so this stops them
        // with a message.
        ASSERT_GT(MapSegmentCount, 0) << "the default stage data is missing";
    }

    // One frame of the stage-play scene; true when it drew anything.
    static bool PlayFrame() {
        // The log is cleared first so that only this frame's draws count.
        HostClearLog();
        RunSceneStep(SCENE_STAGE_PLAY);
        return !HostLog().draws.empty();
    }

    // Runs frames until the area's first frame of play has passed, with the
    // enemies the entry spawned taken out so the area clears at once.
    static void EnterAndPlayOnce() {
        // On a fresh stage the first frame is the area entry, so play is running after it.
        PlayFrame();
        ASSERT_EQ(Area.playPhase, PLAY_RUN);
        ClearEnemies();
        PlayFrame();
    }
};

TEST_F(AreaTest, EntrySetsTheAreaPlacesTheHeroineAndBuildsTheWalls) {
    Area.areaIndex = 1;
    Player.vx = 3;
    Player.vy = 2;
    Player.facingLeft = 1;
    Brightness = 0;
    // The entry appends the area's two walls at c and c + 1.
    const int c = MapSegmentCount;
    EnterAreaFromLeft();
    EXPECT_EQ(Area.left, 1840);
    EXPECT_EQ(Area.top, 0);
    EXPECT_EQ(Area.width, 1920);
    EXPECT_EQ(Area.height, 960);
    EXPECT_EQ(Area.startY, 300);
    EXPECT_EQ(Area.cleared, 0);
    // 1940 is Area.left 1840 plus 100.
    EXPECT_EQ(Player.x, 1940);
    EXPECT_EQ(Player.y, 300);
    EXPECT_EQ(Player.vx, 3);   // velocity kept
    EXPECT_EQ(Player.vy, 2);
    EXPECT_EQ(Player.facingLeft, 0);
    EXPECT_EQ(CameraX, 1840);
    EXPECT_EQ(CameraY, 0);
    EXPECT_EQ(Brightness, 255);
    const MapSegment& left = MapSegments[c];
    const MapSegment& right = MapSegments[c + 1];
    EXPECT_EQ(left.x1, 1840);
    EXPECT_EQ(left.x2, 1840);
    // The left wall runs from top − 1000 to height + 1000: 0 − 1000 = −1000 and 960 + 1000 = 1960.
    EXPECT_EQ(left.y1, -1000);
    EXPECT_EQ(left.y2, 1960);
    // The right wall sits at left + width: 1840 + 1920 = 3760.
    EXPECT_EQ(right.x1, 3760);
    EXPECT_EQ(right.x2, 3760);
    // pi / 2, which is a vertical wall.
    EXPECT_EQ(left.angle, 1.5707963267948966);
    EXPECT_EQ(right.angle, 1.5707963267948966);
}

TEST_F(AreaTest, EntryLeavesTheBoxAndSensorsWhereTheyWereUntilTheFirstUpdate) {
    Area.areaIndex = 1;
    EnterAreaFromLeft();
    // The reset put x at 30, and the box's left edge is x − 25, as the update below shows.
    EXPECT_EQ(Player.box.left, 30 - 25);     // still at the reset's place
    EXPECT_EQ(Player.footLeft.x, 5);
    Area.playPhase = PLAY_RUN;
    PlayFrame();
    EXPECT_NEAR(Player.box.left, Player.x - 25, 1e-9);
    EXPECT_NEAR(Player.footLeft.x, Player.x - 20, 1e-9);
}

TEST_F(AreaTest, AreaWithoutEnemiesIsClearedOnItsFirstFrameOfPlay) {
    PlayFrame();
    ClearEnemies();
    const int c = MapSegmentCount;
    // Before the clear, the left wall still spans a height.
    EXPECT_NE(MapSegments[c].y2, 0);
    EXPECT_EQ(Area.cleared, 0);
    PlayFrame();
    EXPECT_EQ(Area.cleared, 1);
    for (const MapSegment& wall : {MapSegments[c], MapSegments[c + 1]}) {
        // A cleared area zeroes both walls, which opens its sides.
        EXPECT_EQ(wall.x1, 0);
        EXPECT_EQ(wall.y1, 0);
        EXPECT_EQ(wall.x2, 0);
        EXPECT_EQ(wall.y2, 0);
        EXPECT_EQ(wall.angle, 0);
    }
}

struct ExitCase {
    double offset;     // from the area's left edge
    int cleared;
    int phase;
};

TEST_F(AreaTest, ExitEdgesAreStrictAndNeedAClearedArea) {
    EnterAreaFromLeft();
    const ExitCase cases[] = {
        {1840, 1, PLAY_RUN},           // exactly on the right edge
        {1840.001, 1, PLAY_EXIT_RIGHT},
        {0, 1, PLAY_RUN},              // exactly on the left edge
        {-0.001, 1, PLAY_EXIT_LEFT},
        {2000, 0, PLAY_RUN},           // beyond, but not cleared
        {-50, 0, PLAY_RUN},
    };
    for (const ExitCase& c : cases) {
        Area.playPhase = PLAY_RUN;
        Area.cleared = c.cleared;
        Player.x = Area.left + c.offset;
        SceneFrameCounter = 77;
        AreaExitFrame = 0;
        UpdateAreaExit();
        EXPECT_EQ(Area.playPhase, c.phase) << c.offset;
        EXPECT_EQ(AreaExitFrame, c.phase == PLAY_RUN ? 0 : 77) << c.offset;
    }
}

TEST_F(AreaTest, GoSignBlinksFiftyFramesOfEveryEighty) {
    EnterAreaFromLeft();
    EffectImages[EFFECT_IMAGE_GO_SIGN] = 4242;
    Area.cleared = 1;
    // counter % 80 < 50 shows 0–49 and 80–129 and hides 50–79 and 130.
    for (const int counter : {0, 49, 50, 79, 80, 129, 130}) {
        SceneFrameCounter = counter;
        HostClearLog();
        UpdateAreaExit();
        const bool shown = counter % 80 < 50;
        ASSERT_EQ(HostLog().draws.size(), shown ? 1u : 0u) << counter;
        if (!shown) continue;
        const KitCall& draw = HostLog().draws[0];
        EXPECT_EQ(draw.op, KitOp::DRAW_GRAPH_F);
        EXPECT_EQ(draw.handle, 4242);
        EXPECT_EQ(draw.args[0], 213.0);
        EXPECT_EQ(draw.args[1], 140.0);
        EXPECT_EQ(draw.args[2], 1);
    }
    Area.cleared = 0;
    SceneFrameCounter = 0;
    HostClearLog();
    UpdateAreaExit();
    EXPECT_TRUE(HostLog().draws.empty());
}

// Frame 0 is the frame of play in which she walks out at the right.
TEST_F(AreaTest, RightExitRaisesTheAreaOnFrameOneEntersOnOneHundredTwoPlaysOnOneHundredThree) {
    EnterAndPlayOnce();
    // Five past area 0's right edge. The area was cleared in EnterAndPlayOnce.
    Player.x = Area.left + Area.width + 5;
    ASSERT_TRUE(PlayFrame());
    ASSERT_EQ(Area.playPhase, PLAY_EXIT_RIGHT);
    // Frames 1 to 102 draw nothing. Entry happens on 101, play resumes on 102 at x 1940 with vx
    // still 3, and 103 is the first frame that draws.
    for (int frame = 1; frame <= 103; ++frame) {
        const bool drew = PlayFrame();
        EXPECT_EQ(drew, frame == 103) << frame;
        EXPECT_EQ(Area.areaIndex, 1) << frame;
        if (frame >= 2 && frame <= 99) {
            EXPECT_EQ(Player.vx, 3.0) << frame;
        }
        if (frame <= 100) {
            EXPECT_EQ(Area.playPhase, PLAY_EXIT_RIGHT) << frame;
        }
        if (frame == 101) {
            EXPECT_EQ(Area.playPhase, PLAY_ENTER_AREA);
        }
        if (frame == 102) {
            EXPECT_EQ(Area.playPhase, PLAY_RUN);
            EXPECT_EQ(Player.x, 1940);
            EXPECT_EQ(Player.vx, 3.0);   // she walks into the new area
        }
    }
}

TEST_F(AreaTest, LeftExitEntersTheSameAreaAgainOnFrameTwo) {
    Area.areaIndex = 1;
    EnterAndPlayOnce();
    // Five past the left edge.
    Player.x = Area.left - 5;
    PlayFrame();
    ASSERT_EQ(Area.playPhase, PLAY_EXIT_LEFT);
    EXPECT_FALSE(PlayFrame());
    EXPECT_EQ(Area.playPhase, PLAY_ENTER_AREA);
    EXPECT_FALSE(PlayFrame());
    EXPECT_EQ(Area.playPhase, PLAY_RUN);
    EXPECT_EQ(Area.areaIndex, 1);
    EXPECT_EQ(Player.x, 1940);
    // The left exit enters area 1 again after two blank frames, so its walls come back and it must
    // be cleared again.
    EXPECT_EQ(Area.cleared, 0);   // entered afresh: the walls are back
    EXPECT_TRUE(PlayFrame());
}

TEST_F(AreaTest, LeavingTheFifthAreaHandsOverToThePreBossTalkOnFrameOneHundredThree) {
    SceneState = SCENE_STAGE_PLAY;
    // Area 4 is the fifth area, the last one before the arena.
    Area.areaIndex = 4;
    EnterAndPlayOnce();
    Player.x = Area.left + Area.width + 5;
    PlayFrame();
    for (int frame = 1; frame <= 102; ++frame) {
        EXPECT_FALSE(PlayFrame()) << frame;
        EXPECT_EQ(SceneState, SCENE_STAGE_PLAY) << frame;
    }
    // The arena, index 5, is entered at x 9600, and its phase PLAY_TO_BOSS switches the scene to
    // the pre-boss load on the next frame, frame 103.
    EXPECT_EQ(Area.areaIndex, 5);
    EXPECT_EQ(Area.playPhase, PLAY_TO_BOSS);
    EXPECT_EQ(Area.left, 9600);   // the arena was entered like any area
    PlayFrame();
    EXPECT_EQ(SceneState, SCENE_PRE_BOSS_LOAD);
}

}  // namespace
