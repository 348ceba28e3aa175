// The first stage's boss: its 400-frame cycle, the dash at a random clock
// and the arc toss.
#include <gtest/gtest.h>

#include <cmath>

#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/boss_stages.h"
#include "platform/kit.h"
#include "play/camera.h"
#include "play/player.h"
#include "shell/sound_effects.h"
#include "tests/game_kit_fixture.h"

namespace {

constexpr double TEST_PI = 3.14159263;

class Stage1BossTest : public GameKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        InitPlayer();
        Player.x = 9700;
        Player.y = 355;
        // The arena on screen, so no bullet leaves it at once.
        CameraX = 9800;
        CameraY = 100;
        SetUpStage1Boss();
    }

    static void AtClock(int clock) {
        for (int& request : SoundRequests) request = 0;
        Boss.frame = clock;
        RunStage1BossBehaviour();
    }
};

TEST_F(Stage1BossTest, SetsUpOnTheArenasFloorWithThreeHundredHitPoints) {
    EXPECT_EQ(Boss.state, BOSS_ACTIVE);
    EXPECT_EQ(Boss.kind, BOSS_STAGE1);
    EXPECT_EQ(Boss.x, 10140);
    EXPECT_EQ(Boss.y, 360);
    EXPECT_EQ(Boss.hp, 300);
    EXPECT_EQ(Boss.maxHp, 300);
}

// At the cycle's start it turns to her, stands and zeroes its speed.
TEST_F(Stage1BossTest, FacesTheHeroineDuringTheFirstThirtyFrames) {
    for (int clock : {0, 29, 400, 429}) {
        Boss.vx = 6;
        Boss.vy = 3;
        Boss.pose = BOSS_POSE_RUN;
        Player.x = clock % 2 == 0 ? 9700 : 10500;
        AtClock(clock);
        EXPECT_EQ(Boss.facingRight, clock % 2 == 0 ? 0 : 1) << "clock " << clock;
        EXPECT_EQ(Boss.vx, 0);
        EXPECT_EQ(Boss.vy, 0);
        EXPECT_EQ(Boss.pose, BOSS_POSE_STAND);
    }
}

// The toss starts at 30; an attack still in use keeps it from starting,
// but the boss takes its attack pose all the same.
TEST_F(Stage1BossTest, TossesAtClockThirty) {
    AtClock(30);
    EXPECT_EQ(BossAttack.state, SHOOTER_RUNNING);
    EXPECT_EQ(BossAttack.attackId, ATTACK_ARC_TOSS);
    EXPECT_EQ(Boss.pose, BOSS_POSE_ATTACK);
    BossAttack.frame = 77;
    Boss.pose = BOSS_POSE_STAND;
    AtClock(430);
    EXPECT_EQ(BossAttack.frame, 77) << "not restarted";
    EXPECT_EQ(Boss.pose, BOSS_POSE_ATTACK);
}

// Every call draws afresh; a clock from 200 to 240 that meets its draw
// dashes at her, so a cycle may dash more than once or not at all.
TEST_F(Stage1BossTest, DashesWheneverTheClockMeetsAFreshDraw) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SRand(static_cast<int>(seed));
        int expected[41];
        for (int& r : expected) r = 200 + GetRand(40);
        SRand(static_cast<int>(seed));
        for (int clock = 200; clock <= 240; ++clock) {
            Boss.vx = 0;
            Boss.pose = BOSS_POSE_STAND;
            Player.x = clock % 2 == 0 ? 9700 : 10500;
            AtClock(clock);
            const bool dash = expected[clock - 200] == clock;
            EXPECT_EQ(SoundRequests[SE_BOSS_DASH], dash ? 1 : 0) << "seed " << seed << " clock " << clock;
            if (!dash) continue;
            EXPECT_EQ(Boss.vx, clock % 2 == 0 ? -6 : 6);
            EXPECT_EQ(Boss.facingRight, clock % 2 == 0 ? 0 : 1);
            EXPECT_EQ(Boss.pose, BOSS_POSE_RUN);
        }
    }
}

TEST_F(Stage1BossTest, DrawsOnEveryCallWhateverTheClock) {
    SRand(3);
    GetRand(40);
    const int second = GetRand(1000);
    SRand(3);
    AtClock(100);
    EXPECT_EQ(GetRand(1000), second);
}

TEST_F(Stage1BossTest, StopsAtClockThreeHundred) {
    Boss.vx = -6;
    Boss.pose = BOSS_POSE_RUN;
    AtClock(299);
    EXPECT_EQ(Boss.vx, -6);
    AtClock(300);
    EXPECT_EQ(Boss.vx, 0);
    EXPECT_EQ(Boss.pose, BOSS_POSE_STAND);
}

// Five bullets at the attack's frames 0, 40 ... 160, each slower than the
// last, all rising at 6 and already arced before their first move.
TEST_F(Stage1BossTest, TheArcTossThrowsFiveEverSlowerBulletsForward) {
    for (int facing : {0, 1}) {
        BossAttack = BossShooter{};
        Boss.facingRight = static_cast<uint8_t>(facing);
        StartBossAttack(ATTACK_ARC_TOSS);
        int thrown = 0;
        for (int frame = 0; frame <= 200; ++frame) {
            for (int& request : SoundRequests) request = 0;
            const int slot = FindFreeBossBullet();
            RunBossAttackStep();
            const bool throwFrame = frame % 40 == 0 && frame <= 160;
            EXPECT_EQ(SoundRequests[SE_BOSS1_SHOT], throwFrame ? 1 : 0) << "frame " << frame;
            if (!throwFrame) continue;
            const BossBullet& b = BossAttack.bullets[slot];
            const double vx = (facing ? 1 : -1) * (6.0 - thrown);
            EXPECT_EQ(b.vx, vx);
            EXPECT_DOUBLE_EQ(b.vy, -5.9);
            EXPECT_DOUBLE_EQ(b.x, 10140 + vx);
            EXPECT_DOUBLE_EQ(b.y, 360 - 5.9);
            EXPECT_DOUBLE_EQ(b.drawAngle, TEST_PI / 15);
            EXPECT_EQ(b.turn, facing);
            EXPECT_EQ(b.damage, 10);
            EXPECT_EQ(b.lifetime, 300);
            EXPECT_EQ(b.box.width, 32);
            ++thrown;
        }
        EXPECT_EQ(thrown, 5);
    }
}

// Thirty frames make a full turn of the picture.
TEST_F(Stage1BossTest, TossedBulletsFallBackAndSpin) {
    StartBossAttack(ATTACK_ARC_TOSS);
    for (int frame = 0; frame < 31; ++frame) RunBossAttackStep();
    const BossBullet& b = BossAttack.bullets[0];
    EXPECT_NEAR(b.vy, -6 + 31 * 0.1, 1e-9);
    EXPECT_NEAR(b.drawAngle, 31 * TEST_PI / 15, 1e-9);
}

TEST_F(Stage1BossTest, AFullPoolSkipsTheThrowAndItsSound) {
    StartBossAttack(ATTACK_ARC_TOSS);
    for (BossBullet& b : BossAttack.bullets) {
        b.active = 1;
        b.motion = 2;
        b.lifetime = 1000;
        b.x = 10000;
        b.y = 300;
    }
    BossAttackArcToss();
    EXPECT_EQ(SoundRequests[SE_BOSS1_SHOT], 0);
    EXPECT_EQ(BossAttack.bullets[0].vy, 0) << "other motions are left alone";
}

}  // namespace
