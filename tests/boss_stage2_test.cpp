// The second stage's boss: its 750-frame cycle of jumps, hovers and falls,
// and its three attacks' bullets by their ages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/boss_stages.h"
#include "play/effects.h"
#include "shell/sound_effects.h"
#include "tests/stage_boss_fixture.h"

namespace {

constexpr double TEST_PI = 3.14159263;

class Stage2BossTest : public StageBossTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StageBossTest::SetUp());
        SetUpStage2Boss();
    }
};

TEST_F(Stage2BossTest, SetUpStandsTheBossInTheArena) {
    EXPECT_EQ(Boss.state, BOSS_ACTIVE);
    EXPECT_EQ(Boss.kind, BOSS_STAGE2);
    EXPECT_EQ(Boss.hp, 350);
    EXPECT_EQ(Boss.maxHp, 350);
    EXPECT_EQ(Boss.x, 10140);
    EXPECT_EQ(Boss.y, 350);
    EXPECT_EQ(Boss.box.left, 10115);
    EXPECT_EQ(Boss.box.bottom, 398);
    EXPECT_EQ(Boss.footLeft.x, 10120);
    EXPECT_EQ(Boss.footRight.y, 390);
}

struct CycleRow {
    ClockAction action;      // with the heroine to the boss's left
    bool jumpSound;
};

constexpr int S = BOSS_POSE_STAND, R = BOSS_POSE_RUN, C = BOSS_POSE_CAST, A = BOSS_POSE_ATTACK,
              J = BOSS_POSE_JUMP, U = UNSET_POSE;
constexpr double K = UNTOUCHED;

constexpr CycleRow CYCLE[] = {
    {{"JumpLeft", 60, -6.5, -17, -17, 1, 0, J, NO_ATTACK, 1}, true},
    {{"HoverAndFan", 94, 0, 0, K, 0, 1, R, ATTACK_CURVING_FAN, 1}, false},
    {{"FallLeft", 169, -6.5, K, K, 0, 0, J, NO_ATTACK, 1}, false},
    {{"StopFacingHer", 203, 0, K, K, 0, 0, S, NO_ATTACK, 0}, false},
    {{"CarrierShot", 350, K, K, K, 0, 0, C, ATTACK_CARRIER_SHOT, 1}, false},
    {{"JumpRight", 500, 7.3, -15, -15, 1, 0, J, NO_ATTACK, 1}, true},
    {{"HoverAndRings", 530, 0, 0, K, 0, 1, A, ATTACK_PAUSING_RINGS, 1}, false},
    {{"FallRight", 650, 7.3, K, K, 0, 0, J, NO_ATTACK, 1}, false},
    {{"StopFacingHerAgain", 680, 0, K, K, 0, 0, S, NO_ATTACK, 0}, false},
    {{"NextCycleJumpsAgain", 750 + 60, -6.5, -17, -17, 1, 0, J, NO_ATTACK, 1}, true},
    {{"QuietClock", 61, K, K, K, 0, 0, U, NO_ATTACK, 1}, false},
    {{"QuietBeforeTheFirstJump", 0, K, K, K, 0, 0, U, NO_ATTACK, 1}, false},
};

class Stage2CycleTest : public Stage2BossTest, public ::testing::WithParamInterface<CycleRow> {};

// The boss faces right with the heroine to its left, so only a turn toward
// her changes the facing.
TEST_P(Stage2CycleTest, EachClockDoesItsAction) {
    const CycleRow& row = GetParam();
    Player.x = Boss.x - 300;
    Boss.facingRight = 1;
    PrimeForClock(row.action);
    RunStage2BossBehaviour();
    ExpectAction(row.action);
    EXPECT_EQ(SoundRequests[SE_JUMP], row.jumpSound ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Clocks, Stage2CycleTest, ::testing::ValuesIn(CYCLE),
                         [](const ::testing::TestParamInfo<CycleRow>& row) {
                             return std::string(row.param.action.name);
                         });

TEST_F(Stage2BossTest, AnAttackStillInUseDropsTheStartButThePoseIsSet) {
    StartBossAttack(ATTACK_CURVING_FAN);
    for (int clock : {350, 530}) {
        Boss.frame = clock;
        RunStage2BossBehaviour();
        EXPECT_EQ(BossAttack.attackId, ATTACK_CURVING_FAN);
        EXPECT_EQ(Boss.pose, clock == 350 ? BOSS_POSE_CAST : BOSS_POSE_ATTACK);
    }
}

// Four fans of four, 15 frames apart; straight down is left out, and each
// bullet closes 1/70 of the angle left to straight down every frame, its
// first move already bent.
TEST_F(Stage2BossTest, CurvingFanFiresFourFansThatBendDownward) {
    Boss.facingRight = 1;
    StartBossAttack(ATTACK_CURVING_FAN);
    AttackFrames(1);
    const auto fan = LiveBullets();
    ASSERT_EQ(fan.size(), 4u);
    EXPECT_EQ(SoundRequests[SE_BOSS2_SHOT], 1);
    EXPECT_EQ(LiveEffectsOf(EFFECT_SHOT_FLASH), 4);
    const double fired[] = {0, TEST_PI / 4, 3 * TEST_PI / 4, TEST_PI};
    for (int i = 0; i < 4; ++i) {
        const BossBullet& b = *fan[i];
        const double bent = fired[i] + (TEST_PI / 2 - fired[i]) / 70;
        EXPECT_DOUBLE_EQ(b.direction, bent) << i;
        EXPECT_EQ(b.drawAngle, b.direction);
        EXPECT_NEAR(b.x, Boss.x + 20 * std::cos(fired[i]) + 5 * std::cos(bent), 1e-9) << i;
        EXPECT_NEAR(b.y, Boss.y + 20 * std::sin(fired[i]) + 5 * std::sin(bent), 1e-9) << i;
        EXPECT_EQ(b.speed, 5);
        EXPECT_EQ(b.lifetime, 300);
        EXPECT_EQ(b.damage, 10);
        EXPECT_EQ(b.turn, 1);
        EXPECT_EQ(b.box.width, 32);
    }
    AttackFrames(14);
    EXPECT_EQ(LiveBullets().size(), 4u);
    EXPECT_EQ(SoundRequests[SE_BOSS2_SHOT], 0);
    AttackFrames(1);
    EXPECT_EQ(LiveBullets().size(), 8u);
    AttackFrames(45);
    EXPECT_EQ(LiveBullets().size(), 16u);
    // Sixty-one calls on, the bullet fired straight left has closed in on
    // straight down by 1/70 of what was left each time.
    const double left = fan[3]->direction;
    EXPECT_NEAR(left, TEST_PI / 2 + (TEST_PI / 2) * std::pow(69.0 / 70, 61), 1e-9);
}

TEST_F(Stage2BossTest, AFullPoolSkipsTheFanButNotItsSound) {
    StartBossAttack(ATTACK_CURVING_FAN);
    FillBulletPool();
    AttackFrames(1);
    EXPECT_EQ(SoundRequests[SE_BOSS2_SHOT], 1);
    EXPECT_EQ(LiveEffectsOf(EFFECT_SHOT_FLASH), 0);
}

// Six bullets rise from the carrier's path, the first from the boss's
// centre, 105 px apart; however long it flies there are no more.
TEST_F(Stage2BossTest, CarrierReleasesSixRisingBulletsAlongItsPath) {
    Boss.facingRight = 0;
    const double x0 = Boss.x;
    StartBossAttack(ATTACK_CARRIER_SHOT);
    AttackFrames(1);
    EXPECT_EQ(SoundRequests[SE_BOSS2_SHOT], 1);
    EXPECT_EQ(LiveEffectsOf(EFFECT_RING), 1);
    const BossBullet& carrier = BossAttack.bullets[0];
    EXPECT_EQ(carrier.vx, -7);
    EXPECT_EQ(carrier.speed, 0);
    EXPECT_EQ(carrier.lifetime, 200);
    EXPECT_EQ(carrier.x, x0 - 7);
    const BossBullet& first = BossAttack.bullets[1];
    EXPECT_NEAR(first.x, x0, 1e-6);
    EXPECT_NEAR(first.y, Boss.y - 10, 1e-9);
    EXPECT_EQ(first.direction, -TEST_PI / 2);
    EXPECT_EQ(first.speed, 10);
    EXPECT_EQ(first.lifetime, 300);
    EXPECT_EQ(first.motion, 2);
    // Each release is found as the one rising bullet that has moved once.
    std::vector<double> releasedAt = {first.x};
    for (int f = 1; f < 200; ++f) {
        AttackFrames(1);
        int fresh = 0;
        for (const BossBullet* b : LiveBullets()) {
            if (b->motion != 2 || b->age != 1) continue;
            releasedAt.push_back(b->x);
            fresh++;
        }
        EXPECT_EQ(SoundRequests[SE_BOSS2_SHOT], fresh) << "frame " << f;
    }
    ASSERT_EQ(releasedAt.size(), 6u);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(releasedAt[k], x0 - 105 * k, 1e-6) << k;
}

TEST_F(Stage2BossTest, AFullPoolFiresNoCarrierAndNoSound) {
    StartBossAttack(ATTACK_CARRIER_SHOT);
    FillBulletPool();
    AttackFrames(1);
    EXPECT_EQ(SoundRequests[SE_BOSS2_SHOT], 0);
    EXPECT_EQ(LiveEffectsOf(EFFECT_RING), 0);
}

// Two rings of ten, one bullet every five frames, the second turned half
// a step; each slows, hangs still from age 30 to 110 and from 111 speeds
// off toward down-right.
TEST_F(Stage2BossTest, PausingRingsSlowHangAndRaceOffDownRight) {
    StartBossAttack(ATTACK_PAUSING_RINGS);
    AttackFrames(1);
    ASSERT_EQ(LiveBullets().size(), 1u);
    const BossBullet& first = BossAttack.bullets[0];
    EXPECT_EQ(first.speed, 4.75);
    EXPECT_EQ(first.direction, 0);
    EXPECT_EQ(first.x, Boss.x + 30 + 4.75);
    EXPECT_EQ(LiveEffectsOf(EFFECT_SHOT_FLASH), 1);
    EXPECT_EQ(SoundRequests[SE_BOSS2_SHOT], 1);
    AttackFrames(4);
    EXPECT_EQ(SoundRequests[SE_BOSS2_SHOT], 0);
    AttackFrames(96);
    ASSERT_EQ(LiveBullets().size(), 20u);
    for (int n = 0; n < 20; ++n) {
        const double fired = (n % 10) * TEST_PI / 5 + (n / 10) * TEST_PI / 10;
        EXPECT_EQ(BossAttack.bullets[n].direction, fired) << n;
    }
    // The first bullet: the attack has run 101 frames, it has aged 101.
    const BossBullet& b = BossAttack.bullets[0];
    EXPECT_EQ(b.age, 101);
    EXPECT_EQ(b.speed, 0);
    AttackFrames(10);   // its step at age 110
    EXPECT_EQ(b.speed, 0);
    AttackFrames(1);    // at age 111
    EXPECT_DOUBLE_EQ(b.speed, 0.2);
    EXPECT_DOUBLE_EQ(b.direction, (TEST_PI / 4) / 100);
    // Fired up-right at 9PI/5, a bullet swings the long way round toward
    // PI/4: anticlockwise, through straight up.
    const BossBullet& upRight = BossAttack.bullets[9];
    const double before = upRight.direction;
    AttackFrames(60);
    EXPECT_LT(upRight.direction, before);
    EXPECT_GT(upRight.direction, TEST_PI / 4);
}

TEST_F(Stage2BossTest, RingSpeedsByAgeAtTheEdges) {
    StartBossAttack(ATTACK_PAUSING_RINGS);
    double speed = 5;
    for (int age = 0; age < 30; ++age) speed -= speed / 20;
    AttackFrames(30);
    EXPECT_DOUBLE_EQ(BossAttack.bullets[0].speed, speed) << "the last slowing step at age 29";
    EXPECT_NEAR(speed, 1.07, 0.01);
    AttackFrames(1);
    EXPECT_EQ(BossAttack.bullets[0].speed, 0);
}

// After a defeat mid-hover the boss stays up, and a running attack still
// fires from where it hangs.
TEST_F(Stage2BossTest, ABeatenBossHangsAndItsRunningAttackStillFires) {
    Boss.frame = 94;
    RunStage2BossBehaviour();
    AttackFrames(1);
    Boss.state = BOSS_DEFEATED;
    AttackFrames(15);
    EXPECT_EQ(BossAttack.state, SHOOTER_STOPPED);
    EXPECT_EQ(LiveBullets().size(), 8u);
    EXPECT_EQ(Boss.floating, 1);
}

}  // namespace
