// The sixth stage's boss: its cycle with the shielded rush, the level beams,
// the beam wheel, and its defeat leading to the final talk.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/boss_stages.h"
#include "platform/host.h"
#include "play/effects.h"
#include "play/knife_volleys.h"
#include "play/player_damage.h"
#include "play/screen_shake.h"
#include "play/special_attack.h"
#include "play/stage_images.h"
#include "shell/sound_effects.h"
#include "tests/boss_attack_fixture.h"
#include "tests/boss_fight_fixture.h"
#include "tests/effects_seen.h"

namespace {

constexpr int STAGE = 5;
constexpr double U = UNTOUCHED_SPEED;
constexpr int UP = UNTOUCHED_POSE;
constexpr int UF = UNTOUCHED_FLAG;
constexpr int UNSEEN = 9;
constexpr double WHEEL_X = 9920;
constexpr double WHEEL_Y = 270;

class Stage6BossTest : public BossAttackTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BossAttackTest::SetUp());
        SetUpStage6Boss();
    }
};

// The heroine stands left of the boss.
const BehaviourRow CYCLE[] = {
    {"FacesTheHeroine", 0, UP, U, U, UF, 0, BOSS_ACTIVE, NO_ATTACK},
    {"StartsTheLevelBeams", 30, 3, U, U, UF, UF, BOSS_ACTIVE, ATTACK_HORIZONTAL_BEAMS},
    {"Shields", 500, 5, U, U, UF, UF, BOSS_SHIELDED, NO_ATTACK},
    {"RushesUnseen", 545, UNSEEN, -5, U, UF, 0, BOSS_ACTIVE, NO_ATTACK},
    {"StopsFacingTheHeroine", 633, 6, 0, U, UF, 0, BOSS_ACTIVE, NO_ATTACK},
    {"DropsTheShield", 678, 0, U, U, UF, UF, BOSS_ACTIVE, NO_ATTACK},
    {"StartsTheWheel", 750, 3, U, U, UF, UF, BOSS_ACTIVE, ATTACK_BEAM_WHEEL},
    {"DoesNothingBetween", 400, UP, U, U, UF, UF, BOSS_ACTIVE, NO_ATTACK},
    {"BeamsAgainInTheNextCycle", 1400 + 30, 3, U, U, UF, UF, BOSS_ACTIVE,
     ATTACK_HORIZONTAL_BEAMS},
};

class Stage6CycleTest : public Stage6BossTest,
                        public ::testing::WithParamInterface<BehaviourRow> {};

TEST_P(Stage6CycleTest, ActsByTheClock) {
    RunBehaviourAt(GetParam(), RunStage6BossBehaviour);
    ExpectBehaviourRow(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Clocks, Stage6CycleTest, ::testing::ValuesIn(CYCLE),
                         [](const ::testing::TestParamInfo<BehaviourRow>& row) {
                             return std::string(row.param.name);
                         });

// Facing right, the beams run from x 9700 to the right; facing left, from
// x 10140 to the left; each at its band's height give or take 60 px.
struct LevelCase {
    const char* name;
    int facingRight;
    double originX;
    double angle;
};

const LevelCase LEVEL_CASES[] = {
    {"FacingRight", 1, 9700, 0},
    {"FacingLeft", 0, 10140, PI},
};

class LevelBeamsTest : public Stage6BossTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelBeamsTest, TwoThinBeamsRunFromTheSideTheBossFaces) {
    Boss.facingRight = static_cast<uint8_t>(GetParam().facingRight);
    RunAttackUntil(ATTACK_HORIZONTAL_BEAMS, 0);
    EXPECT_EQ(CountLiveBeams(), 2);
    const double bands[] = {120, 360};
    for (int i = 0; i < 2; ++i) {
        const Beam& b = Beams[i];
        EXPECT_EQ(b.x, GetParam().originX);
        EXPECT_GE(b.y, bands[i] - 60);
        EXPECT_LE(b.y, bands[i] + 60);
        EXPECT_EQ(b.angle, GetParam().angle);
        EXPECT_EQ(b.variant, 0);
        EXPECT_EQ(b.alpha, 170);
        EXPECT_EQ(b.halfWidth, 2);
        EXPECT_EQ(b.length, 700);
        EXPECT_EQ(b.hitFactor, 0);
        EXPECT_EQ(b.angleStep, 0);
    }
    EXPECT_EQ(LiveEffectsOf(EFFECT_BEAM_FLASH), 2);
    EXPECT_FALSE(SoundRequests[SE_BEAM_CHARGE]) << "no sound at the spawn";
}

INSTANTIATE_TEST_SUITE_P(Facing, LevelBeamsTest, ::testing::ValuesIn(LEVEL_CASES),
                         [](const ::testing::TestParamInfo<LevelCase>& c) {
                             return std::string(c.param.name);
                         });

// The beams stay still; they hurt from age 80 to 279, flicker from 50 to
// 250 once burst, and the attack ends as both go out at 320.
TEST_F(Stage6BossTest, TheLevelBeamsChargeBurstAndGoOut) {
    StartBossAttack(ATTACK_HORIZONTAL_BEAMS);
    for (int f = 0; f <= 320; ++f) {
        StepAttack();
        const Beam& b = Beams[1];
        if (f == 10) {
            EXPECT_TRUE(SoundRequests[SE_BEAM_CHARGE]);
        }
        if (f == 80) {
            EXPECT_EQ(ScreenShake.active, 1);
            EXPECT_EQ(ScreenShake.amplitude, 5);
            EXPECT_EQ(ScreenShake.duration, 240);
            EXPECT_EQ(b.halfWidth, 30);
        }
        if (f > 80 && f < 320) {
            EXPECT_GE(b.alpha, 50);
            EXPECT_LE(b.alpha, 250);
            EXPECT_EQ(SoundRequests[SE_BEAM] != 0, f % 10 == 0) << "age " << f;
        }
        if (f < 320) {
            PlayerOnBeam(b, 350);
            EXPECT_EQ(CheckPlayerBeamHit(), f >= 80 && f < 280 ? 1 : 0) << "age " << f;
        }
    }
    EXPECT_EQ(CountLiveBeams(), 0);
    EXPECT_EQ(BossAttack.state, SHOOTER_IDLE);
}

// A cross from the wheel's centre and four beams along the sides of a
// 600-px square around it, each toward the next corner clockwise.
struct SpokeCase {
    double x, y;
    double angle;
};

const SpokeCase SPOKES[] = {
    {WHEEL_X, WHEEL_Y, 0},           {WHEEL_X, WHEEL_Y, PI / 2},
    {WHEEL_X, WHEEL_Y, PI},          {WHEEL_X, WHEEL_Y, 3 * PI / 2},
    {WHEEL_X + 300, WHEEL_Y, 5 * PI / 2}, {WHEEL_X, WHEEL_Y + 300, 3 * PI},
    {WHEEL_X - 300, WHEEL_Y, 7 * PI / 2}, {WHEEL_X, WHEEL_Y - 300, 4 * PI},
};

TEST_F(Stage6BossTest, TheWheelFiresACrossAndFourSides) {
    RunAttackUntil(ATTACK_BEAM_WHEEL, 0);
    EXPECT_EQ(CountLiveBeams(), 8);
    for (int i = 0; i < 8; ++i) {
        const Beam& b = Beams[i];
        // The stored PI moves the side origins by far less than a pixel.
        EXPECT_NEAR(b.x, SPOKES[i].x, 1e-3) << "spoke " << i;
        EXPECT_NEAR(b.y, SPOKES[i].y, 1e-3) << "spoke " << i;
        EXPECT_DOUBLE_EQ(b.angle, SPOKES[i].angle) << "spoke " << i;
        EXPECT_EQ(b.variant, i / 4);
        EXPECT_EQ(b.length, 0);
        EXPECT_EQ(b.turnCentreX, WHEEL_X);
        EXPECT_EQ(b.turnCentreY, WHEEL_Y);
    }
    EXPECT_EQ(LiveEffectsOf(EFFECT_BEAM_FLASH), 0);
}

// What a spoke is after the attack's step of its age.
struct SpokeAge {
    int age;
    double length;
    double halfWidth;
    double hitFactor;
};

const SpokeAge SPOKE_AGES[] = {
    {29, 0, 2, 0},     {30, 10, 2, 0},      {59, 300, 2, 0},       {60, 300, 30, 0.5},
    {499, 300, 30, 0.5}, {500, 300, 10, 0.5}, {560, 300, 0, 0.5},  {561, 300, -1.0 / 6, 0.5},
    {579, 300, -19.0 / 6, 0.5}, {580, 300, -20.0 / 6, 0}, {599, 300, -6.5, 0},
};

TEST_F(Stage6BossTest, EachSpokeGrowsBurstsAndNarrowsPastNothing) {
    StartBossAttack(ATTACK_BEAM_WHEEL);
    const SpokeAge* row = SPOKE_AGES;
    for (int f = 0; f < 600; ++f) {
        StepAttack();
        EXPECT_EQ(Beams[0].alpha, 170);
        for (int i = 0; i < SOUND_COUNT; ++i) EXPECT_FALSE(SoundRequests[i]) << "sound " << i;
        if (row == std::end(SPOKE_AGES) || row->age != f) continue;
        SCOPED_TRACE("age " + std::to_string(f));
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(Beams[i].length, row->length);
            EXPECT_NEAR(Beams[i].halfWidth, row->halfWidth, 1e-12);
            EXPECT_EQ(Beams[i].hitFactor, row->hitFactor);
        }
        ++row;
    }
    EXPECT_EQ(row, std::end(SPOKE_AGES));
    EXPECT_EQ(ScreenShake.active, 0);
    StepAttack();
    EXPECT_EQ(CountLiveBeams(), 0);
    EXPECT_EQ(BossAttack.state, SHOOTER_IDLE) << "all eight out at 600 end the attack";
}

// The half turn is eased by the spoke's own age, so its first step at 90
// already jumps 0.51 of PI; it eases on to PI by 300 and stops a hair
// short of it, the side spokes' origins circling the centre.
TEST_F(Stage6BossTest, TheWheelJumpsThenEasesOnToAHalfTurn) {
    RunAttackUntil(ATTACK_BEAM_WHEEL, 89);
    EXPECT_DOUBLE_EQ(Beams[0].angle, 0);
    StepAttack();
    EXPECT_NEAR(Beams[0].angle, PI * (2 * 90.0 / 300 - 90.0 * 90 / (300 * 300)), 1e-12);
    EXPECT_NEAR(Beams[0].angle, 0.51 * PI, 1e-12);
    for (int f = 91; f <= 310; ++f) StepAttack();
    EXPECT_NEAR(Beams[0].angle, PI * (1 - 1.0 / (300 * 300)), 1e-12);
    EXPECT_NEAR(Beams[4].x, WHEEL_X - 300, 0.1) << "the right side's origin is now on the left";
    EXPECT_NEAR(Beams[4].y, WHEEL_Y, 0.1);
}

// From 561 the spoke is mirrored: its corners go round the other way, so
// the centre-inside test fails, but the edge test still finds the heroine
// until the spoke turns harmless at 580.
TEST_F(Stage6BossTest, AMirroredSpokeStillHurtsUntil580) {
    StartBossAttack(ATTACK_BEAM_WHEEL);
    for (int f = 0; f < 600; ++f) {
        StepAttack();
        if (f < 540) continue;
        const Beam& b = Beams[2];        // the cross's left arm, at rest
        PlayerOnBeam(b, 150, 20);
        EXPECT_EQ(CheckPlayerBeamHit(), f < 580 ? 1 : 0) << "age " << f;
        PlayerOnBeam(b, 150, 80);
        EXPECT_EQ(CheckPlayerBeamHit(), 0) << "age " << f << ", well beside it";
    }
}

// At 560 a spoke has no width at all: it hurts only where the heroine
// touches its line, not wherever she stands.
TEST_F(Stage6BossTest, ASpokeOfNoWidthHurtsOnlyOnItsLine) {
    RunAttackUntil(ATTACK_BEAM_WHEEL, 560);
    ASSERT_EQ(Beams[2].halfWidth, 0);
    Player.x = 9700;
    Player.y = 355;
    EXPECT_EQ(CheckPlayerBeamHit(), 0);
    PlayerOnBeam(Beams[2], 150, 30);
    EXPECT_EQ(CheckPlayerBeamHit(), 1);
}

TEST_F(Stage6BossTest, AMirroredSpokeDrawsItsBodyWithItsCornersSwapped) {
    StartBossAttack(ATTACK_BEAM_WHEEL);
    for (int f = 0; f <= 570; ++f) StepAttack();
    // The cross's left arm, turned to point right: unmirrored, its first
    // corner would lie below its axis.
    const Beam& b = Beams[2];
    EXPECT_LT(b.halfWidth, 0);
    EXPECT_LT(b.drawQuad[0].y, b.y) << "mirrored: the first corner lies above";
    HostClearLog();
    DrawBeams();
    int bodies = 0;
    for (const KitCall& c : HostLog().draws) bodies += c.op == KitOp::DRAW_MODI_GRAPH_F ? 1 : 0;
    EXPECT_EQ(bodies, 8);
}

class Stage6FightTest : public BossFightTest {
protected:
    // Draws of the boss's body this frame, whatever its pose.
    static size_t BodyDraws() {
        size_t count = 0;
        for (const int* images : {BossStandImages, BossAttackImages}) {
            for (int i = 0; i < 2; ++i) count += DrawsWith(images[i]).size();
        }
        for (const int* images : {BossSpecialImages, BossSpecial2Images}) {
            for (int i = 0; i < 9; ++i) count += DrawsWith(images[i]).size();
        }
        return count;
    }
};

// From 500 to 677 knives and the bomb do nothing to the boss, and its touch
// harms the heroine only while it is plainly active.
TEST_F(Stage6FightTest, TheShieldIgnoresHitsAndItsTouchIsHarmless) {
    ASSERT_NO_FATAL_FAILURE(StartFight(STAGE));
    Boss.frame = 600;
    Boss.state = BOSS_SHIELDED;
    Frame({});
    ASSERT_EQ(Boss.state, BOSS_SHIELDED);
    const int hp = Boss.hp;
    Projectile& knife = KnifeVolleys[0].knives[0];
    knife.active = 1;
    knife.damage = 5;
    knife.box = Boss.box;
    Bomb.active = 1;
    Bomb.frame = 290;
    CheckBossHits();
    EXPECT_EQ(Boss.hp, hp);
    Player.state = PLAYER_NORMAL;
    Player.x = Boss.x;
    Player.y = Boss.y;
    Player.box = Boss.box;
    for (int state : {BOSS_SHIELDED, BOSS_HIT, BOSS_DEFEATED}) {
        Boss.state = state;
        CheckPlayerCollisions();
        EXPECT_EQ(Player.state, PLAYER_NORMAL) << "the touch of a boss in state " << state;
    }
    Bomb = SpecialAttack{};

    Boss.state = BOSS_ACTIVE;
    CheckPlayerCollisions();
    EXPECT_EQ(Player.state, PLAYER_HURT) << "an active boss's touch knocks her back";
    CheckBossHits();
    EXPECT_EQ(Boss.hp, hp - 5);
}

// The shield runs from clock 500 to 677 while the fight goes on; the body
// blinks through it and vanishes for the rush from 545 to 632.
TEST_F(Stage6FightTest, TheFightShieldsTheBossFrom500To677) {
    ASSERT_NO_FATAL_FAILURE(StartFight(STAGE));
    int shownWhileShielded = 0;
    for (int clock = 0; clock < 760; ++clock) {
        Frame({});
        const bool shielded = clock >= 500 && clock < 678;
        EXPECT_EQ(Boss.state == BOSS_SHIELDED, shielded) << "clock " << clock;
        if (clock >= 545 && clock < 633) {
            EXPECT_EQ(BodyDraws(), 0u) << "clock " << clock;
        } else if (shielded) {
            shownWhileShielded += BodyDraws() > 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(shownWhileShielded, (45 + 45) / 2) << "every other frame";
}

// Beaten in the middle of the wheel, the boss lies beaten while its beams
// run on, and 301 frames later the final talk begins.
TEST_F(Stage6FightTest, ItsDefeatLeadsToTheFinalTalk) {
    ASSERT_NO_FATAL_FAILURE(StartFight(STAGE));
    Boss.frame = 750;
    Frame({});
    ASSERT_EQ(BossAttack.attackId, ATTACK_BEAM_WHEEL);
    Boss.hp = -1;
    Frame({});
    ASSERT_EQ(Boss.state, BOSS_DEFEATED);
    for (int i = 0; i < 300; ++i) {
        Frame({});
        ASSERT_EQ(SceneState, SCENE_BOSS_FIGHT);
    }
    EXPECT_EQ(BossAttack.state, SHOOTER_STOPPED);
    EXPECT_EQ(CountLiveBeams(), 8);
    Frame({});
    EXPECT_EQ(SceneState, SCENE_FINAL_TALK_LOAD);
}

}  // namespace
