// The second and third stages' boss fights on the default data, fought from
// the title by keys alone. The game starts at the stage's arena; the talk is
// paged with the shot key; in the fight the heroine goes by what she sees,
// as the early bosses' rules tell.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/spinning_projectile.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "play/player.h"
#include "play/screen_shake.h"
#include "shell/scene.h"
#include "shell/start_point.h"
#include "tests/early_boss_rules.h"
#include "tests/game_kit_fixture.h"

namespace {

constexpr int FRAME_LIMIT = 12000;
constexpr int ARENA = 5;

struct BossRun {
    EarlyBossRules rules;
    int fightFrames = 0;
    int beatenAt = -1;
    int beamHits = 0;
    bool sawProjectile = false;
    bool sawShake = false;
    std::set<int> attacks;           // every attack seen running

    static bool OnFrame(int frame, void* user) {
        BossRun& run = *static_cast<BossRun*>(user);
        if (frame >= FRAME_LIMIT || run.beatenAt >= 0) return false;
        ApplyStartPoint();
        if (SceneState == SCENE_BOSS_FIGHT) {
            run.rules.Play(frame);
        } else {
            HostReleaseAllKeys();
            HostSetKey(SCAN_Z, frame % 2 == 0);     // pages the title and the talks
        }
        return true;
    }

    static void OnFlip(int frame, void* user) {
        BossRun& run = *static_cast<BossRun*>(user);
        if (SceneState == SCENE_POST_BOSS_LOAD) run.beatenAt = frame;
        if (SceneState != SCENE_BOSS_FIGHT) return;
        run.fightFrames++;
        if (BossAttack.state == SHOOTER_RUNNING) run.attacks.insert(BossAttack.attackId);
        run.sawProjectile |= SpinningProjectile.active == 1;
        run.sawShake |= ScreenShake.active == 1;
        if (Player.state == PLAYER_HURT && Player.stateTimer == 0 && Player.hurtKind == HURT_BEAM) {
            run.beamHits++;
        }
        run.rules.Remember();
    }
};

struct BossCase {
    const char* name;
    int stage;                   // counted from 1, as the start point takes it
    std::set<int> attacks;
};

void PrintTo(const BossCase& c, std::ostream* out) {
    *out << c.name;
}

class PlayThroughBossTest : public ::testing::TestWithParam<BossCase> {};

TEST_P(PlayThroughBossTest, ARuleDrivenHeroineBeatsTheBoss) {
    const BossCase& c = GetParam();
    HostOptions options;
    options.recordOnly = true;
    HostConfigure(options);
    ResetGameTables();
    ASSERT_TRUE(SetStartPoint(c.stage, ARENA));
    BossRun run;
    HostSetHooks(BossRun::OnFrame, BossRun::OnFlip, &run);
    ASSERT_EQ(RunGame(), 0);

    ASSERT_GT(run.beatenAt, 0) << "the boss was not beaten in " << run.fightFrames
                               << " frames of fighting; boss hp " << Boss.hp
                               << ", lives " << Player.lives;
    EXPECT_EQ(StageIndex, c.stage - 1);
    EXPECT_EQ(run.attacks, c.attacks) << "every attack of the boss came";
    EXPECT_EQ(Player.lives, 3) << "beaten without a death; hit by beams " << run.beamHits
                               << " times";
    EXPECT_GT(run.rules.jumps, 0) << "she had bullets to jump over";
    if (c.stage == 3) {
        EXPECT_TRUE(run.sawProjectile);
        EXPECT_TRUE(run.sawShake);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, PlayThroughBossTest,
    ::testing::Values(
        BossCase{"Stage2", 2, {ATTACK_CURVING_FAN, ATTACK_CARRIER_SHOT, ATTACK_PAUSING_RINGS}},
        BossCase{"Stage3", 3, {ATTACK_VERTICAL_TOSS, ATTACK_SWEEPING_BEAMS}}),
    [](const ::testing::TestParamInfo<BossCase>& c) { return std::string(c.param.name); });

}  // namespace
