// The fifth stage's boss: its cycle of walks and attacks, the level streams,
// the falling curtain and the spiral rings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/boss_stages.h"
#include "play/effects.h"
#include "shell/sound_effects.h"
#include "tests/boss_attack_fixture.h"
#include "tests/effects_seen.h"

namespace {

constexpr double U = UNTOUCHED_SPEED;
constexpr int UP = UNTOUCHED_POSE;
constexpr int UF = UNTOUCHED_FLAG;
constexpr double PLAYER_X = 9800;
constexpr double BOSS_X = 10140;

class Stage5BossTest : public BossAttackTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BossAttackTest::SetUp());
        SetUpStage5Boss();
        Player.x = PLAYER_X;
    }
};

// The heroine stands left of the boss.
const BehaviourRow CYCLE[] = {
    {"FacesTheHeroineAndStands", 0, 0, 0, U, UF, 0, BOSS_ACTIVE, NO_ATTACK},
    {"StartsTheStreams", 30, 3, U, U, UF, UF, BOSS_ACTIVE, ATTACK_HORIZONTAL_STREAMS},
    {"WalksToTheHeroineIn60Frames", 500, 1, (PLAYER_X - BOSS_X) / 60, U, UF, 0, BOSS_ACTIVE,
     NO_ATTACK},
    {"StopsFacingTheHeroine", 560, 0, 0, U, UF, 0, BOSS_ACTIVE, NO_ATTACK},
    {"StartsTheRings", 630, 3, U, U, UF, UF, BOSS_ACTIVE, ATTACK_SPIRAL_RINGS},
    {"WalksToX9920FacingTheHeroine", 1200, 1, (9920 - BOSS_X) / 60, U, UF, 0, BOSS_ACTIVE,
     NO_ATTACK},
    {"Halts", 1260, 0, 0, U, UF, UF, BOSS_ACTIVE, NO_ATTACK},
    {"CastsTheCurtain", 1290, 2, U, U, UF, UF, BOSS_ACTIVE, ATTACK_FALLING_CURTAIN},
    {"WalksBackToX9700FacingLeft", 1400, 1, (9700 - BOSS_X) / 100, U, UF, 0, BOSS_ACTIVE,
     NO_ATTACK},
    {"DoesNothingBetween", 700, UP, U, U, UF, UF, BOSS_ACTIVE, NO_ATTACK},
    {"StreamsAgainInTheNextCycle", 1500 + 30, 3, U, U, UF, UF, BOSS_ACTIVE,
     ATTACK_HORIZONTAL_STREAMS},
};

class Stage5CycleTest : public Stage5BossTest,
                        public ::testing::WithParamInterface<BehaviourRow> {};

TEST_P(Stage5CycleTest, ActsByTheClock) {
    RunBehaviourAt(GetParam(), RunStage5BossBehaviour);
    ExpectBehaviourRow(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Clocks, Stage5CycleTest, ::testing::ValuesIn(CYCLE),
                         [](const ::testing::TestParamInfo<BehaviourRow>& row) {
                             return std::string(row.param.name);
                         });

// The walk to the middle faces the heroine, not the way it goes; the walk
// back always faces left.
TEST_F(Stage5BossTest, TheWalksFaceTheirOwnWays) {
    Player.x = BOSS_X + 50;
    Boss.frame = 1200;
    RunStage5BossBehaviour();
    EXPECT_EQ(Boss.facingRight, 1);
    EXPECT_LT(Boss.vx, 0);
    Boss.frame = 1400;
    Boss.x = 9000;
    RunStage5BossBehaviour();
    EXPECT_EQ(Boss.facingRight, 0);
    EXPECT_DOUBLE_EQ(Boss.vx, 7);
}

// Four groups of seven bursts of four, at frames 100g + 10j, the even
// groups in the band above the boss's centre and the odd ones below it.
TEST_F(Stage5BossTest, TheStreamsFire28BurstsOfFourInTwoBands) {
    StartBossAttack(ATTACK_HORIZONTAL_STREAMS);
    int bursts = 0;
    for (int f = 0; f <= 400; ++f) {
        const int firstSlot = FindFreeBossBullet();
        StepAttack();
        const bool due = f % 100 <= 60 && f % 10 == 0 && f < 400;
        EXPECT_EQ(SoundRequests[SE_BOSS5_SHOT] != 0, due) << "frame " << f;
        if (!due) continue;
        ++bursts;
        const double band = (f / 100) % 2 == 0 ? -150 : 0;
        for (int k = 0; k < 4; ++k) {
            const BossBullet& b = BossAttack.bullets[firstSlot + k];
            ASSERT_EQ(b.active, 1) << "frame " << f << " bullet " << k;
            EXPECT_DOUBLE_EQ(b.x, Boss.x - 7);
            EXPECT_DOUBLE_EQ(b.y, Boss.y + band + 25 * k);
            EXPECT_EQ(b.damage, 2);
            EXPECT_EQ(b.lifetime, 300);
            EXPECT_EQ(b.blendMode, BLEND_NONE);
            EXPECT_EQ(b.blendParam, 255);
        }
    }
    EXPECT_EQ(bursts, 28);
}

TEST_F(Stage5BossTest, EveryBulletFlashesAsItIsFired) {
    RunAttackUntil(ATTACK_HORIZONTAL_STREAMS, 0);
    EXPECT_EQ(LiveEffectsOf(EFFECT_SHOT_FLASH), 4);
}

// Nine rows of five at x offsets -400 to +240, 400 px above the boss,
// falling 6 px a frame, and never a sound.
TEST_F(Stage5BossTest, TheCurtainFallsInNineSilentRowsOfFive) {
    StartBossAttack(ATTACK_FALLING_CURTAIN);
    int rows = 0;
    for (int f = 0; f <= 150; ++f) {
        const int firstSlot = FindFreeBossBullet();
        StepAttack();
        EXPECT_FALSE(SoundRequests[SE_BOSS5_SHOT]);
        if (f % 10 != 0 || f > 80) continue;
        ++rows;
        for (int k = 0; k < 5; ++k) {
            const BossBullet& b = BossAttack.bullets[firstSlot + k];
            EXPECT_DOUBLE_EQ(b.x, Boss.x - 400 + 160 * k);
            EXPECT_DOUBLE_EQ(b.y, Boss.y - 400 + 6);
            EXPECT_DOUBLE_EQ(b.direction, PI / 2);
            EXPECT_EQ(b.drawAngle, 0);
        }
    }
    EXPECT_EQ(rows, 9);
}

// Ten volleys of an inner and an outer ring of six, each ring with its
// sound.
TEST_F(Stage5BossTest, TheRingsFireTenVolleysOfTwelve) {
    StartBossAttack(ATTACK_SPIRAL_RINGS);
    for (int f = 0; f <= 100; ++f) {
        StepAttack();
        EXPECT_EQ(SoundRequests[SE_BOSS5_SHOT] != 0, f % 10 == 0 && f <= 90) << "frame " << f;
    }
    EXPECT_EQ(LiveBullets(), 120);
    for (int i = 0; i < 12; ++i) {
        const BossBullet& b = BossAttack.bullets[i];
        EXPECT_EQ(b.motion, i < 6 ? 1 : 2);
        EXPECT_EQ(b.lifetime, 1000);
        EXPECT_EQ(b.damage, 2);
    }
}

// What a ring bullet of the first volley has after the step of its age.
struct RingAge {
    int age;
    double innerSpeed;
    double outerSpeed;
    double innerTurn;       // direction past the firing angle
    double outerTurn;
};

const RingAge RING_AGES[] = {
    {0, 5, 10, 0, 0},
    {19, 5, 10, 0, 0},
    {20, 4.5, 9, 0, 0},
    {25, 2, 4, 0, 0},
    {29, 0, 0, 0, 0},
    {49, 0, 0, 0, 0},
    {50, 5, 5, PI / 2, PI / 2},
    {51, 5, 5, PI / 2 + PI / 78.5, PI / 2 + PI / 157},
    {199, 5, 5, PI / 2 + 149 * PI / 78.5, PI / 2 + 149 * PI / 157},
    {200, 5, 5, PI / 2 + 149 * PI / 78.5, PI / 2 + 149 * PI / 157},
    {400, 5, 5, PI / 2 + 149 * PI / 78.5, PI / 2 + 149 * PI / 157},
};

TEST_F(Stage5BossTest, ARingBrakesWaitsTurnsAQuarterAndSweeps) {
    StartBossAttack(ATTACK_SPIRAL_RINGS);
    const BossBullet& inner = BossAttack.bullets[1];
    const BossBullet& outer = BossAttack.bullets[7];
    const double firing = PI / 3;
    const RingAge* row = RING_AGES;
    for (int f = 0; f <= 400 && row != std::end(RING_AGES); ++f) {
        StepAttack();
        if (row->age != f) continue;
        SCOPED_TRACE("age " + std::to_string(f));
        EXPECT_NEAR(inner.speed, row->innerSpeed, 1e-12);
        EXPECT_NEAR(outer.speed, row->outerSpeed, 1e-12);
        EXPECT_NEAR(inner.direction - firing, row->innerTurn, 1e-9);
        EXPECT_NEAR(outer.direction - firing, row->outerTurn, 1e-9);
        EXPECT_EQ(inner.drawAngle, inner.direction);
        ++row;
    }
    EXPECT_EQ(row, std::end(RING_AGES));
}

// The inner ring halts about 152 px from the firing point and sweeps
// between about 97 and 153 px of it; the outer halts at 275 and sweeps
// between 225 and 275.
TEST_F(Stage5BossTest, TheRingsHaltAndSweepWithinTheirBands) {
    StartBossAttack(ATTACK_SPIRAL_RINGS);
    const double cx = Boss.x;
    const double cy = Boss.y;
    double innerNear = 1e9, innerFar = 0, outerNear = 1e9, outerFar = 0;
    for (int f = 0; f < 200; ++f) {
        StepAttack();
        for (int i = 0; i < 12; ++i) {
            const BossBullet& b = BossAttack.bullets[i];
            const double r = std::hypot(b.x - cx, b.y - cy);
            if (f == 49) {
                EXPECT_NEAR(r, i < 6 ? 152.5 : 275, 1e-6) << "halted, bullet " << i;
            }
            if (f < 50) continue;
            double& nearest = i < 6 ? innerNear : outerNear;
            double& farthest = i < 6 ? innerFar : outerFar;
            nearest = std::min(nearest, r);
            farthest = std::max(farthest, r);
        }
    }
    EXPECT_NEAR(innerNear, 97, 2);
    EXPECT_NEAR(innerFar, 153, 2);
    EXPECT_NEAR(outerNear, 225, 2);
    EXPECT_NEAR(outerFar, 275, 2);
}

// Bullets without a slot are skipped with their flashes; the ring still
// sounds.
TEST_F(Stage5BossTest, ARingIntoAFullPoolIsCutShortButStillSounds) {
    StartBossAttack(ATTACK_SPIRAL_RINGS);
    for (int i = 0; i < BOSS_BULLET_COUNT - 2; ++i) {
        BossBullet& b = BossAttack.bullets[i];
        b.active = 1;
        b.lifetime = 1000;
        b.x = Boss.x;
        b.y = Boss.y;
    }
    StepAttack();
    EXPECT_TRUE(SoundRequests[SE_BOSS5_SHOT]);
    EXPECT_EQ(LiveBullets(), BOSS_BULLET_COUNT);
    EXPECT_EQ(LiveEffectsOf(EFFECT_SHOT_FLASH), 2);
}

// Beaten before its rings are all out, the boss's attack keeps firing the
// volleys still due from where it fell, as long as a bullet is in play.
TEST_F(Stage5BossTest, TheRingsGoOnFromTheBeatenBoss) {
    RunAttackUntil(ATTACK_SPIRAL_RINGS, 40);
    Boss.state = BOSS_DEFEATED;
    int volleys = 0;
    for (int f = 41; f <= 90; ++f) {
        StepAttack();
        volleys += SoundRequests[SE_BOSS5_SHOT] ? 1 : 0;
    }
    EXPECT_EQ(volleys, 5);
    EXPECT_EQ(BossAttack.state, SHOOTER_STOPPED);
}

}  // namespace
