#include <gtest/gtest.h>

#include <string>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/area_rows.h"
#include "play/area_state.h"
#include "play/player.h"
#include "play/stage_play.h"
#include "shell/scene.h"
#include "shell/start_point.h"
#include "tests/game_kit_fixture.h"

namespace {

// Taps confirm through the logo and title until the chosen area's first
// frame of play, or its hand-over to the pre-boss talk in the arena.
struct StartRun {
    int arrivedAt = -1;
    int stageStarts = 0;

    static bool OnFrame(int frame, void* user) {
        StartRun& run = *static_cast<StartRun*>(user);
        if (frame >= 1000 || run.arrivedAt >= 0) return false;
        ApplyStartPoint();
        if (SceneState == SCENE_STAGE_START) run.stageStarts++;
        if (SceneState == SCENE_PRE_BOSS_LOAD ||
            (SceneState == SCENE_STAGE_PLAY && Area.playPhase == PLAY_RUN)) {
            run.arrivedAt = frame;
        }
        HostSetKey(SCAN_Z, frame % 2 == 0);
        return true;
    }
};

struct StartCase {
    int stage;
    int area;
};

std::string StartCaseName(const testing::TestParamInfo<StartCase>& info) {
    return "Stage" + std::to_string(info.param.stage) + "Area" + std::to_string(info.param.area);
}

class StartPointTest : public testing::TestWithParam<StartCase> {};

TEST_P(StartPointTest, TitleStartLeadsThroughTheStageStartIntoTheChosenArea) {
    const StartCase c = GetParam();
    StartRun run;
    HostOptions options;
    options.recordOnly = true;
    HostConfigure(options);
    ResetGameTables();
    ASSERT_TRUE(SetStartPoint(c.stage, c.area));
    HostSetHooks(StartRun::OnFrame, nullptr, &run);
    ASSERT_EQ(RunGame(), 0);

    ASSERT_GE(run.arrivedAt, 0) << "never reached the area";
    EXPECT_EQ(run.stageStarts, 1);
    EXPECT_EQ(StageIndex, c.stage - 1);
    EXPECT_EQ(Area.areaIndex, c.area);
    // The real area entry placed her.
    EXPECT_EQ(Player.x, AreaRows[c.area].left + 100);
    EXPECT_EQ(Area.left, AreaRows[c.area].left);
}

INSTANTIATE_TEST_SUITE_P(Choices, StartPointTest,
                         testing::Values(StartCase{1, 5}, StartCase{2, 0}, StartCase{3, 2},
                                         StartCase{6, 4}, StartCase{6, 5}),
                         StartCaseName);

TEST(StartPoint, RefusesStagesAndAreasOutOfRange) {
    const StartCase refused[] = {{0, 0}, {7, 0}, {-1, 0}, {1, 6}, {1, -2}};
    for (const StartCase& c : refused) {
        EXPECT_FALSE(SetStartPoint(c.stage, c.area)) << c.stage << "," << c.area;
    }
    EXPECT_TRUE(SetStartPoint(2, START_AREA_OF_STAGE));
    ResetStartPoint();
}

// Without a start point, and after it has been used once, the road runs as
// it does: the title's start leads to the first stage.
TEST(StartPoint, UnsetLeavesTheRoadAlone) {
    StartRun run;
    HostOptions options;
    options.recordOnly = true;
    HostConfigure(options);
    ResetGameTables();
    HostSetHooks(StartRun::OnFrame, nullptr, &run);
    ASSERT_EQ(RunGame(), 0);
    EXPECT_EQ(StageIndex, 0);
    EXPECT_EQ(Area.areaIndex, 5);
}

}  // namespace
