// The fourth, fifth and sixth stages' bosses, each fought from its arena
// to the end by a player who goes by what the screen shows, as the late
// bosses' rules tell.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "play/player.h"
#include "shell/scene.h"
#include "shell/start_point.h"
#include "tests/game_kit_fixture.h"
#include "tests/late_boss_rules.h"

namespace {

// The area index of a stage's arena, as given to SetStartPoint.
constexpr int ARENA = 5;
constexpr int FRAME_LIMIT = 30000;

// Only OnFrame is hooked, so Watch samples the state before each frame's step runs.
struct BossRun {
    LateBossRules rules;
    int beatenAt = -1;
    int ledTo = -1;
    int lowestHp = PLAYER_MAX_HP;
    int hurts = 0;
    int deaths = 0;
    int lastState = 0;
    int bulletsSeen = 0;
    int beamsSeen = 0;

    // Hurts and deaths count entries into those states, so a hurt lasting many frames counts once.
    // The bullet and beam fields keep the most seen alive at once. beatenAt is measured in the
    // rules' fight frames, not game frames.
    void Watch() {
        if (Boss.state == BOSS_DEFEATED && beatenAt < 0) beatenAt = rules.fightFrames;
        if (Player.state == PLAYER_HURT && lastState != PLAYER_HURT) ++hurts;
        if (Player.state == PLAYER_DYING && lastState != PLAYER_DYING) ++deaths;
        lastState = Player.state;
        lowestHp = std::min(lowestHp, Player.hp);
        bulletsSeen = std::max(bulletsSeen, CountLiveBossBullets());
        beamsSeen = std::max(beamsSeen, CountLiveBeams());
    }

    static bool OnFrame(int frame, void* user) {
        BossRun& run = *static_cast<BossRun*>(user);
        // The ledTo check stops the run once the boss's scene has handed over.
        if (frame >= FRAME_LIMIT || run.ledTo >= 0) return false;
        ApplyStartPoint();
        // The scene that follows the win is recorded and the run ends on it.
        if (SceneState == SCENE_POST_BOSS_LOAD || SceneState == SCENE_FINAL_TALK_LOAD) {
            run.ledTo = SceneState;
            return false;
        }
        if (SceneState == SCENE_BOSS_FIGHT) {
            run.Watch();
            run.rules.Play();
        } else {
            HostReleaseAllKeys();
            HostSetKey(SCAN_Z, frame % 2 == 0);     // through the title and the talk
        }
        return true;
    }
};

// The parameter is the stage counted from 0, so 3 to 5 are the fourth to sixth stages. It gets 1
// added for SetStartPoint and for the test name.
class BossPlayThrough : public ::testing::TestWithParam<int> {};

TEST_P(BossPlayThrough, ARuleDrivenPlayerBeatsTheBossFromItsArena) {
    BossRun run;
    run.rules.stage = GetParam();
    HostOptions options;
    options.recordOnly = true;
    HostConfigure(options);
    ResetGameTables();
    ASSERT_TRUE(SetStartPoint(run.rules.stage + 1, ARENA));
    HostSetHooks(BossRun::OnFrame, nullptr, &run);
    ASSERT_EQ(RunGame(), 0);

    ASSERT_GE(run.beatenAt, 0) << "not beaten in " << run.rules.fightFrames
                               << " frames of fighting; boss hp " << Boss.hp << ", hurt "
                               << run.hurts << " times, " << run.deaths << " deaths";
    EXPECT_EQ(run.deaths, 0);
    // Only the sixth stage's boss leads to the final talk; the others lead to the post-boss talk.
    EXPECT_EQ(run.ledTo, run.rules.stage == 5 ? SCENE_FINAL_TALK_LOAD : SCENE_POST_BOSS_LOAD);
    EXPECT_GT(run.hurts, 0) << "the boss fights back";
    EXPECT_GT(run.bulletsSeen + run.beamsSeen, 0);
    // These numbers go into the test report as properties, not as checks.
    RecordProperty("beatenAfterFrames", run.beatenAt);
    RecordProperty("lowestHp", run.lowestHp);
}

INSTANTIATE_TEST_SUITE_P(Stages, BossPlayThrough, ::testing::Values(3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& stage) {
                             return "Stage" + std::to_string(stage.param + 1);
                         });

}  // namespace
