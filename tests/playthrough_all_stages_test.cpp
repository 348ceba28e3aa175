// Every stage played into its arena by a rule-driven player: each stage is
// started from the title, and from then on the player decides its keys each
// frame from what a player sees (where the heroine is, the terrain around
// her, the enemies near her) and drives the game through those keys alone.
// It walks right, jumps walls and pits, double-jumps what one jump does not
// clear, and fights every enemy with knives, so an area that a player could
// not get through fails with the stage, the area and where she got stuck.
#include <gtest/gtest.h>

#include <string>

#include "platform/host.h"
#include "play/area_state.h"
#include "play/player.h"
#include "shell/game_reset.h"
#include "shell/scene.h"
#include "shell/start_point.h"
#include "tests/fight_keys.h"
#include "tests/stage_runner.h"

namespace {

struct Runner {
    int stage = 1;
    int frame = 0;
    bool arrived = false;       // the arena handed over to the pre-boss talk
    StageRunner play;

    // The title is passed by tapping confirm; play is decided frame by frame.
    FightKeys Step() {
        if (SceneState != SCENE_STAGE_PLAY) {
            FightKeys k;
            k.shot = frame % 2 == 0;
            return k;
        }
        return play.Step(frame);
    }

    static bool OnFrame(int frame, void* user) {
        Runner& run = *static_cast<Runner*>(user);
        run.frame = frame;
        ApplyStartPoint();
        if (SceneState == SCENE_PRE_BOSS_LOAD) run.arrived = true;
        if (run.arrived || !run.play.stuck.empty() || SceneState == SCENE_GAME_OVER) return false;
        const FightKeys k = run.Step();
        k.Hold();
        run.play.Held(k);
        return true;
    }
};

class PlayThroughAllStages : public testing::TestWithParam<int> {};

TEST_P(PlayThroughAllStages, RuleDrivenPlayerReachesTheArena) {
    Runner run;
    run.stage = GetParam();
    HostOptions options;
    options.recordOnly = true;
    HostConfigure(options);
    ResetGameTables();
    // The first stage is its arena alone; the others start at area 0.
    ASSERT_TRUE(SetStartPoint(run.stage, run.stage == 1 ? START_AREA_OF_STAGE : 0));
    HostSetHooks(Runner::OnFrame, nullptr, &run);
    ASSERT_EQ(RunGame(), 0);

    EXPECT_TRUE(run.play.stuck.empty()) << run.play.stuck;
    EXPECT_TRUE(run.arrived) << "stage " << run.stage << ": never reached the arena, last in area "
                             << run.play.area << " at x " << Player.x << " after " << run.frame
                             << " frames, lives " << Player.lives;
    EXPECT_EQ(StageIndex, run.stage - 1);
    EXPECT_EQ(Area.areaIndex, 5);
    EXPECT_EQ(run.play.areasPlayed, run.stage == 1 ? 0 : 5);
}

INSTANTIATE_TEST_SUITE_P(Stages, PlayThroughAllStages, testing::Range(1, 7),
                         [](const testing::TestParamInfo<int>& row) {
                             return "Stage" + std::to_string(row.param);
                         });

}  // namespace
