// The fourth stage's boss: its cycle, the bullet rain and the two crosses
// of beams that sweep round it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/boss_stages.h"
#include "play/effects.h"
#include "play/screen_shake.h"
#include "play/stage_images.h"
#include "shell/sound_effects.h"
#include "tests/boss_attack_fixture.h"
#include "tests/boss_fight_fixture.h"

namespace {

constexpr int STAGE = 3;
constexpr double U = UNTOUCHED_SPEED;
constexpr int UP = UNTOUCHED_POSE;
constexpr int UF = UNTOUCHED_FLAG;

class Stage4BossTest : public BossAttackTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BossAttackTest::SetUp());
        SetUpStage4Boss();
    }
};

// The heroine stands left of the boss.
const BehaviourRow CYCLE[] = {
    {"FacesTheHeroineAndStands", 0, 0, 0, U, UF, 0, BOSS_ACTIVE, NO_ATTACK},
    {"StartsTheRain", 30, 3, U, U, UF, UF, BOSS_ACTIVE, ATTACK_BULLET_RAIN},
    {"WalksToX9920In100Frames", 500, 1, (9920 - 10140) / 100.0, U, UF, UF, BOSS_ACTIVE, NO_ATTACK},
    {"Stops", 600, 0, 0, U, UF, UF, BOSS_ACTIVE, NO_ATTACK},
    {"RisesFloating", 660, 2, U, -3, 1, UF, BOSS_ACTIVE, NO_ATTACK},
    {"Hovers", 700, UP, U, 0, UF, UF, BOSS_ACTIVE, NO_ATTACK},
    {"FiresTheCrosses", 800, UP, U, U, UF, UF, BOSS_ACTIVE, ATTACK_ROTATING_CROSSES},
    {"ComesDown", 1220, 0, U, U, 0, UF, BOSS_ACTIVE, NO_ATTACK},
    {"ChasesTheHeroine", 1260, 1, -6.6, U, UF, 0, BOSS_ACTIVE, NO_ATTACK},
    {"DoesNothingBetween", 1000, UP, U, U, UF, UF, BOSS_ACTIVE, NO_ATTACK},
    {"RainsAgainInTheNextCycle", 1320 + 30, 3, U, U, UF, UF, BOSS_ACTIVE, ATTACK_BULLET_RAIN},
};

class Stage4CycleTest : public Stage4BossTest,
                        public ::testing::WithParamInterface<BehaviourRow> {};

TEST_P(Stage4CycleTest, ActsByTheClock) {
    RunBehaviourAt(GetParam(), RunStage4BossBehaviour);
    ExpectBehaviourRow(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Clocks, Stage4CycleTest, ::testing::ValuesIn(CYCLE),
                         [](const ::testing::TestParamInfo<BehaviourRow>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(Stage4BossTest, TheRiseAsksForAJumpThatFloatingNeverTakes) {
    Boss.frame = 660;
    RunStage4BossBehaviour();
    EXPECT_EQ(Boss.jumpRequest, 1);
    EXPECT_EQ(Boss.jumpVy, -3);
}

// A rain still falling at clock 800 keeps the crosses from starting.
TEST_F(Stage4BossTest, ARainStillFallingAt800LetsTheCyclePassWithoutCrosses) {
    RunAttackUntil(ATTACK_BULLET_RAIN, 10);
    Boss.frame = 800;
    RunStage4BossBehaviour();
    EXPECT_EQ(BossAttack.attackId, ATTACK_BULLET_RAIN);
    EXPECT_EQ(BossAttack.frame, 11);
}

TEST_F(Stage4BossTest, FacesRightOnlyWhenTheHeroineIsRightOfIt) {
    for (const auto& [playerX, facing] : {std::pair{10141.0, 1}, {10140.0, 0}, {9000.0, 0}}) {
        Player.x = playerX;
        Boss.frame = 0;
        RunStage4BossBehaviour();
        EXPECT_EQ(Boss.facingRight, facing) << "heroine at x " << playerX;
    }
}

// Thirty rows of four, 250 px apart, 300 px above the boss, each row 10 px
// further right than the last, falling 4 px and drifting 1 px a frame.
TEST_F(Stage4BossTest, TheRainFiresThirtyRowsOfFourWithASoundEach) {
    StartBossAttack(ATTACK_BULLET_RAIN);
    int rows = 0;
    for (int f = 0; f <= 400; ++f) {
        StepAttack();
        if (SoundRequests[SE_BOSS4_SHOT]) {
            ++rows;
            EXPECT_TRUE(f % 10 == 0 && f <= 290) << "a row at frame " << f;
        }
    }
    EXPECT_EQ(rows, 30);
}

// Beaten during the rain, the boss stops its attack, but the rows still due
// keep falling, each with its sound, until the last drop is gone; the pose
// is then left alone.
TEST_F(Stage4BossTest, RainGoesOnAfterTheDefeatUntilItsLastDrop) {
    RunAttackUntil(ATTACK_BULLET_RAIN, 100);
    Boss.state = BOSS_DEFEATED;
    Boss.pose = BOSS_POSE_ATTACK;
    int rowsAfter = 0;
    for (int i = 0; i < 1000 && BossAttack.state != SHOOTER_IDLE; ++i) {
        StepAttack();
        if (BossAttack.state != SHOOTER_IDLE) {
            EXPECT_EQ(BossAttack.state, SHOOTER_STOPPED);
        }
        rowsAfter += SoundRequests[SE_BOSS4_SHOT] ? 1 : 0;
    }
    EXPECT_EQ(rowsAfter, 19) << "rows 110 to 290";
    EXPECT_EQ(BossAttack.state, SHOOTER_IDLE);
    EXPECT_EQ(Boss.pose, BOSS_POSE_ATTACK);
}

class RainRowTest : public Stage4BossTest, public ::testing::WithParamInterface<int> {};

TEST_P(RainRowTest, EachRowLiesAboveTheBossAndDriftsTheWayItFaced) {
    const int facing = GetParam();
    Boss.facingRight = static_cast<uint8_t>(facing);
    const double drift = facing ? 1 : -1;
    StartBossAttack(ATTACK_BULLET_RAIN);
    for (int f = 0; f <= 10; ++f) StepAttack();
    // The second row, fired at frame 10, has made one move.
    for (int k = 0; k < 4; ++k) {
        const BossBullet& b = BossAttack.bullets[4 + k];
        EXPECT_EQ(b.active, 1);
        EXPECT_DOUBLE_EQ(b.x, 9700 + 10 + 250 * k + drift) << "drop " << k;
        EXPECT_DOUBLE_EQ(b.y, Boss.y - 300 + 4);
        EXPECT_EQ(b.damage, 1);
        EXPECT_EQ(b.lifetime, 500);
        EXPECT_EQ(b.blendMode, BLEND_ADD);
        EXPECT_EQ(b.turn, facing);
        EXPECT_EQ(b.box.width, 32);
        EXPECT_GE(b.blendParam, 150);
        EXPECT_LE(b.blendParam, 250);
    }
}

INSTANTIATE_TEST_SUITE_P(Facing, RainRowTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& facing) {
                             return std::string(facing.param ? "Right" : "Left");
                         });

TEST_F(Stage4BossTest, ARowIntoAFullPoolIsLostButStillSounds) {
    StartBossAttack(ATTACK_BULLET_RAIN);
    for (int i = 0; i < BOSS_BULLET_COUNT - 2; ++i) {
        BossBullet& b = BossAttack.bullets[i];
        b.active = 1;
        b.lifetime = 1000;
        b.x = 9900;
        b.y = 200;
    }
    StepAttack();
    EXPECT_TRUE(SoundRequests[SE_BOSS4_SHOT]);
    EXPECT_EQ(BossAttack.bullets[BOSS_BULLET_COUNT - 2].x, 9700 - 1);
    EXPECT_EQ(BossAttack.bullets[BOSS_BULLET_COUNT - 1].x, 9950 - 1);
    EXPECT_EQ(LiveBullets(), BOSS_BULLET_COUNT);
}

// Cross 0 points 30 degrees off the heroine, cross 1 90 degrees off, so
// one arm of the second points straight at her.
TEST_F(Stage4BossTest, TheCrossesFireEightArmsAroundTheBoss) {
    Player.x = Boss.x - 300;
    Player.y = Boss.y - 100;
    const double toPlayer = std::atan2(-100.0, -300.0);
    RunAttackUntil(ATTACK_ROTATING_CROSSES, 0);
    EXPECT_EQ(CountLiveBeams(), 8);
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 4; ++j) {
            const Beam& b = Beams[4 * i + j];
            const double angle = toPlayer + PI / 6 + i * PI / 3 + j * PI / 2;
            EXPECT_EQ(b.variant, i);
            EXPECT_NEAR(b.angle, angle, 1e-12) << "cross " << i << " arm " << j;
            EXPECT_NEAR(b.x, Boss.x + 60 * std::cos(angle), 1e-9);
            EXPECT_NEAR(b.y, Boss.y + 60 * std::sin(angle), 1e-9);
            EXPECT_EQ(b.alpha, 170);
            EXPECT_EQ(b.halfWidth, 2);
            EXPECT_EQ(b.length, 700);
            EXPECT_EQ(b.hitFactor, 0);
            EXPECT_EQ(b.angleStep, i == 0 ? 2 * PI : -2 * PI);
            EXPECT_EQ(b.turnCentreX, Boss.x);
            EXPECT_EQ(b.turnCentreY, Boss.y);
        }
    }
    const Beam& atHer = Beams[4 + 3];
    EXPECT_NEAR(std::remainder(atHer.angle - toPlayer, 2 * PI), 0, 1e-6);
}

// Each cross sweeps one full turn in its own sense over 80 frames and
// comes to rest 1/6400 of a turn short, where it started.
TEST_F(Stage4BossTest, TheCrossesTurnAFullTurnInOppositeSenses) {
    RunAttackUntil(ATTACK_ROTATING_CROSSES, 40);
    const double base0 = Beams[0].baseAngle;
    const double base1 = Beams[4].baseAngle;
    EXPECT_NEAR(Beams[0].angle - base0, 2 * PI * 0.75, 1e-9) << "eased: 3/4 of the turn at half time";
    EXPECT_NEAR(Beams[4].angle - base1, -2 * PI * 0.75, 1e-9);
    for (int f = 41; f <= 100; ++f) StepAttack();
    EXPECT_NEAR(Beams[0].angle - base0, 2 * PI * 6399 / 6400, 1e-9);
    EXPECT_NEAR(Beams[4].angle - base1, -2 * PI * 6399 / 6400, 1e-9);
    EXPECT_NEAR(std::hypot(Beams[0].x - Boss.x, Beams[0].y - Boss.y), 60, 1e-9);
}

// What an arm is after the attack's step of its age, before it ages.
struct ArmAge {
    int age;
    double halfWidth;
    double hitFactor;
    bool charge;
    bool hum;
};

const ArmAge ARM_AGES[] = {
    {19, 2, 0, false, false},   {20, 2, 0, true, false},    {79, 2, 0, false, false},
    {80, 30, 0.5, false, false}, {90, 30, 0.5, false, true}, {95, 30, 0.5, false, false},
    {259, 30, 0.5, false, false}, {260, 10, 0.5, false, true}, {279, 41.0 / 6, 0.5, false, false},
    {280, 20.0 / 3, 0, false, true}, {290, 5, 0, false, true},  {319, 1.0 / 6, 0, false, false},
};

TEST_F(Stage4BossTest, EachArmChargesBurstsNarrowsAndGoesOutByItsAge) {
    StartBossAttack(ATTACK_ROTATING_CROSSES);
    const ArmAge* row = ARM_AGES;
    for (int f = 0; f <= 319; ++f) {
        StepAttack();
        if (f == 80) {
            EXPECT_EQ(ScreenShake.active, 1);
            EXPECT_EQ(ScreenShake.amplitude, 5);
            EXPECT_EQ(ScreenShake.duration, 240);
            int rings = 0;
            for (const Effect& e : Effects) rings += e.active && e.kind == EFFECT_RING ? 1 : 0;
            EXPECT_EQ(rings, 8) << "a burst at the boss for every arm";
        }
        if (f > 80) {
            EXPECT_GE(Beams[0].alpha, 50);
            EXPECT_LE(Beams[0].alpha, 250);
        }
        if (row == std::end(ARM_AGES) || row->age != f) continue;
        SCOPED_TRACE("age " + std::to_string(f));
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(Beams[i].active, 1);
            EXPECT_NEAR(Beams[i].halfWidth, row->halfWidth, 1e-12);
            EXPECT_EQ(Beams[i].hitFactor, row->hitFactor);
        }
        EXPECT_EQ(SoundRequests[SE_BEAM_CHARGE] != 0, row->charge);
        EXPECT_EQ(SoundRequests[SE_BEAM] != 0, row->hum);
        ++row;
    }
    EXPECT_EQ(row, std::end(ARM_AGES));
    StepAttack();
    EXPECT_EQ(CountLiveBeams(), 0);
    EXPECT_EQ(BossAttack.state, SHOOTER_IDLE) << "the last arm out ends the attack at frame 320";
    EXPECT_EQ(Boss.pose, BOSS_POSE_STAND);
}

// An arm hurts from age 80 to 279, also while it narrows.
TEST_F(Stage4BossTest, AnArmHurtsOnlyFromAge80To279) {
    StartBossAttack(ATTACK_ROTATING_CROSSES);
    for (int f = 0; f <= 320; ++f) {
        StepAttack();
        if (f < 82) continue;   // settled where it started
        PlayerOnBeam(Beams[0], 350);
        EXPECT_EQ(CheckPlayerBeamHit(), f < 280 ? 1 : 0) << "age " << f;
    }
}

TEST_F(Stage4BossTest, WithFewerThanEightFreeBeamsTheFirstArmsAreFired) {
    for (int i = 0; i < BEAM_COUNT - 5; ++i) {
        Beams[i].active = 1;
        Beams[i].variant = 2;   // none of this attack's
    }
    RunAttackUntil(ATTACK_ROTATING_CROSSES, 0);
    for (int i = BEAM_COUNT - 5; i < BEAM_COUNT - 1; ++i) EXPECT_EQ(Beams[i].variant, 0);
    EXPECT_EQ(Beams[BEAM_COUNT - 1].variant, 1);
}

class Stage4FightTest : public BossFightTest {};

// Over a whole cycle in the arena: the walk, the rise and hover 120 px up,
// the fall back to the floor and the chase.
TEST_F(Stage4FightTest, TheBodyWalksRisesHoversFallsAndChases) {
    ASSERT_NO_FATAL_FAILURE(StartFight(STAGE));
    const double floorY = Boss.y;
    double lowestHover = -1e9;   // the largest y
    double highestHover = 1e9;
    for (int clock = 0; clock < 1320; ++clock) {
        Frame({});
        if (clock == 599) {
            EXPECT_NEAR(Boss.x, 9920, 1e-6);
        }
        if (clock >= 700 && clock < 1220) {
            lowestHover = std::max(lowestHover, Boss.y);
            highestHover = std::min(highestHover, Boss.y);
        }
        if (clock == 1259) {
            EXPECT_NEAR(Boss.y, floorY, 1e-6) << "back on the floor";
        }
        if (clock == 1300) {
            EXPECT_NEAR(std::fabs(Boss.vx), 6.6, 1e-9);
        }
    }
    EXPECT_NEAR(lowestHover, floorY - 120, 1e-6);
    EXPECT_NEAR(highestHover, floorY - 120, 1e-6);
}

// Each cross draws with its own pair of the stage's beam pictures, and the
// rain with the boss's bullet picture.
TEST_F(Stage4FightTest, TheAttacksDrawWithTheStagesPictures) {
    ASSERT_NO_FATAL_FAILURE(StartFight(STAGE));
    for (int clock = 0; clock <= 40; ++clock) Frame({});
    EXPECT_EQ(DrawsWith(BossBulletImage).size(), static_cast<size_t>(CountLiveBossBullets()));
    EXPECT_GT(CountLiveBossBullets(), 0);
    BossAttack = BossShooter{};
    Boss.frame = 800;
    for (int f = 0; f <= 100; ++f) Frame({});
    for (int variant = 0; variant < 2; ++variant) {
        EXPECT_EQ(DrawsWith(BeamOriginImages[variant]).size(), 4u) << "cross " << variant;
        EXPECT_EQ(DrawsWith(BeamBodyImages[variant]).size(), 4u) << "cross " << variant;
    }
}

}  // namespace
