// The third stage's boss: its 900-frame cycle, the spinning projectile, the
// vertical toss and the sweeping beams with their shake and burst.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/boss_stages.h"
#include "boss/spinning_projectile.h"
#include "play/area_state.h"
#include "play/effects.h"
#include "play/stage_images.h"
#include "platform/host.h"
#include "play/screen_shake.h"
#include "play/stage_play.h"
#include "shell/sound_effects.h"
#include "tests/boss_fight_fixture.h"
#include "tests/stage_boss_fixture.h"

namespace {

constexpr double TEST_PI = 3.14159263;

class Stage3BossTest : public StageBossTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StageBossTest::SetUp());
        SetUpStage3Boss();
    }

    // One frame of the fight as far as the behaviour and what it drives go:
    // the behaviour, the clock, the attack step, the projectile. The boss
    // does not move.
    static void Tick() {
        for (int& request : SoundRequests) request = 0;
        RunStage3BossBehaviour();
        Boss.frame += 1;
        RunBossAttackStep();
        UpdateSpinningProjectile();
    }

    static std::vector<const Beam*> LiveBeams() {
        std::vector<const Beam*> live;
        for (const Beam& b : Beams) {
            if (b.active == 1) live.push_back(&b);
        }
        return live;
    }
};

struct CycleRow {
    ClockAction action;      // with the heroine to the boss's right
    bool launches;           // the projectile is started or wound up
};

constexpr int S = BOSS_POSE_STAND, R = BOSS_POSE_RUN, C = BOSS_POSE_CAST, J = BOSS_POSE_JUMP,
              U = UNSET_POSE;
constexpr double K = UNTOUCHED;

constexpr CycleRow CYCLE[] = {
    {{"NothingBeforeTheThrow", 29, K, K, K, 0, 1, U, NO_ATTACK, 0}, false},
    {{"Throw", 30, K, K, K, 0, 1, U, NO_ATTACK, 0}, true},
    {{"JumpTheWayItFaces", 90, -2, -12, -12, 1, 1, J, NO_ATTACK, 0}, true},
    {{"AirDashAndToss", 120, -5, 0, K, 0, 1, R, ATTACK_VERTICAL_TOSS, 0}, true},
    {{"DashEndsFacingHer", 196, 0, K, K, 0, 0, S, NO_ATTACK, 1}, true},
    {{"LastThrowFrame", 199, K, K, K, 0, 1, U, NO_ATTACK, 0}, true},
    {{"NoThrowAfter", 200, K, K, K, 0, 1, U, NO_ATTACK, 0}, false},
    {{"BeamsFrom", 250, K, K, K, 0, 1, C, ATTACK_SWEEPING_BEAMS, 0}, false},
    {{"BeamsUntil", 599, K, K, K, 0, 1, C, ATTACK_SWEEPING_BEAMS, 0}, false},
    {{"NoBeamsAfter", 600, K, K, K, 0, 1, U, NO_ATTACK, 0}, false},
    {{"NextCycleThrows", 900 + 30, K, K, K, 0, 1, U, NO_ATTACK, 0}, true},
};

class Stage3CycleTest : public Stage3BossTest, public ::testing::WithParamInterface<CycleRow> {};

// The boss faces left with the heroine to its right and floats, so only
// the rows that write the facing or the flag change them; a projectile in
// its wind-up shows every call that works on it.
TEST_P(Stage3CycleTest, EachClockDoesItsAction) {
    const CycleRow& row = GetParam();
    Player.x = Boss.x + 300;
    Boss.floating = 1;
    PrimeForClock(row.action);
    const bool throwClock = row.action.clock % 900 == 30;
    SpinningProjectile.active = throwClock ? 0 : 1;
    SpinningProjectile.age = 10;
    RunStage3BossBehaviour();
    ExpectAction(row.action);
    EXPECT_EQ(SoundRequests[SE_JUMP], 0) << "this boss jumps silently";
    const bool launched = SpinningProjectile.age == 0 || SpinningProjectile.vy != 0;
    EXPECT_EQ(launched, row.launches);
}

INSTANTIATE_TEST_SUITE_P(Clocks, Stage3CycleTest, ::testing::ValuesIn(CYCLE),
                         [](const ::testing::TestParamInfo<CycleRow>& row) {
                             return std::string(row.param.action.name);
                         });

// Thrown from the boss's side at 6 px a frame upward, it slows, peaks about
// 167 px above the boss, sinks to about 99 px above it while it spins a
// full turn every ten frames, and at age 90 flies off level at 5 px a frame
// for the rest of its 500 frames.
TEST_F(Stage3BossTest, SpinningProjectileWindsUpThenFliesLevel) {
    Boss.frame = 30;
    const double x0 = Boss.x - 30;
    Tick();
    const SpinningProjectileState& p = SpinningProjectile;
    ASSERT_EQ(p.active, 1);
    EXPECT_EQ(p.age, 1);
    EXPECT_EQ(p.x, x0);
    EXPECT_EQ(p.y, Boss.y - 6);
    EXPECT_EQ(p.lifetime, 500);
    EXPECT_EQ(p.facing, 0);
    double highest = p.y;
    while (p.age < 90) {
        Tick();
        highest = std::min(highest, p.y);
        EXPECT_EQ(p.x, x0);
    }
    EXPECT_NEAR(Boss.y - highest, 167, 1);
    EXPECT_NEAR(Boss.y - p.y, 99, 1);
    EXPECT_NEAR(p.angle, 89 * TEST_PI / 5, 1e-9);
    Tick();   // the release at age 90
    EXPECT_EQ(p.angle, 0);
    EXPECT_EQ(p.vx, -5);
    EXPECT_EQ(p.vy, 0);
    const double levelY = p.y;
    EXPECT_EQ(p.x, x0 - 5);
    while (p.active == 1) {
        EXPECT_EQ(p.y, levelY);
        Tick();
    }
    EXPECT_EQ(p.age, 501);
    EXPECT_EQ(p.x, x0 - 5 * 411);
}

// The facing at release is the boss's then, not at the throw.
TEST_F(Stage3BossTest, TheReleaseTakesTheBossesFacingThen) {
    LaunchSpinningProjectile();
    SpinningProjectile.age = 90;
    Boss.facingRight = 1;
    LaunchSpinningProjectile();
    EXPECT_EQ(SpinningProjectile.vx, 5);
    EXPECT_EQ(SpinningProjectile.facing, 1);
}

// One in play blocks a new one; an old one is wound up or released only
// when its age falls into the wind-up.
TEST_F(Stage3BossTest, AProjectileInPlayBlocksANewOne) {
    SpinningProjectile = {1, 300, 500, 0, 0.5, 0, 111, 222, -5, 0};
    Boss.frame = 30;
    RunStage3BossBehaviour();
    EXPECT_EQ(SpinningProjectile.age, 300);
    EXPECT_EQ(SpinningProjectile.x, 111);
    EXPECT_EQ(SpinningProjectile.vy, 0);
    EXPECT_EQ(SpinningProjectile.angle, 0.5);
}

// No set-up or clearing of the boss tables touches it, and any stage's
// fight moves it on.
TEST_F(Stage3BossTest, TheProjectileOutlivesItsFight) {
    LaunchSpinningProjectile();
    SetUpStage2Boss();
    ClearBossBodies();
    EXPECT_EQ(SpinningProjectile.active, 1);
    UpdateSpinningProjectile();
    EXPECT_EQ(SpinningProjectile.age, 1);
}

TEST_F(Stage3BossTest, TheProjectileIsDrawnTurnedAndMirroredWithTheShake) {
    BossProjectileImage = 77;
    SpinningProjectile = {1, 5, 500, 1, 0.75, 0, 10000, 300, 0, 0};
    ScreenShake.offsetX = 3;
    ScreenShake.offsetY = -2;
    HostClearLog();
    DrawSpinningProjectile();
    ASSERT_EQ(HostLog().draws.size(), 1u);
    const KitCall& c = HostLog().draws[0];
    EXPECT_EQ(c.op, KitOp::DRAW_ROTA_GRAPH_F);
    EXPECT_EQ(c.handle, 77);
    EXPECT_EQ(c.args[0], 10000 - CameraX + 3);
    EXPECT_EQ(c.args[1], 300 - CameraY - 2);
    EXPECT_EQ(c.args[2], 1.0);
    EXPECT_EQ(c.args[3], 0.75);
    EXPECT_EQ(c.args[5], 1) << "mirrored by its facing";
    SpinningProjectile.active = 0;
    HostClearLog();
    DrawSpinningProjectile();
    EXPECT_TRUE(HostLog().draws.empty());
}

// Four tosses 24 frames apart from the boss's centre: each rises, stops
// at its 30th move about 43 px up and falls back ever faster, spinning and
// flickering in additive light.
TEST_F(Stage3BossTest, VerticalTossRisesStopsAndFalls) {
    Boss.facingRight = 1;
    StartBossAttack(ATTACK_VERTICAL_TOSS);
    AttackFrames(1);
    ASSERT_EQ(LiveBullets().size(), 1u);
    EXPECT_EQ(SoundRequests[SE_BOSS3_SHOT], 1);
    const BossBullet& b = BossAttack.bullets[0];
    EXPECT_EQ(b.blendMode, BLEND_ADD);
    EXPECT_GE(b.blendParam, 100);
    EXPECT_LE(b.blendParam, 244);
    EXPECT_DOUBLE_EQ(b.speed, -2.9);
    EXPECT_DOUBLE_EQ(b.drawAngle, TEST_PI / 15);
    EXPECT_EQ(b.turn, 1);
    EXPECT_EQ(b.lifetime, 300);
    EXPECT_NEAR(b.x, Boss.x, 1e-6);
    double highest = b.y;
    for (int f = 1; f < 80; ++f) {
        AttackFrames(1);
        EXPECT_GE(b.blendParam, 100);
        EXPECT_LE(b.blendParam, 244);
        highest = std::min(highest, b.y);
        if (b.age == 30) {
            EXPECT_NEAR(b.speed, 0, 1e-9) << "the 30th move goes nowhere";
        }
        EXPECT_EQ(SoundRequests[SE_BOSS3_SHOT], f % 24 == 0 ? 1 : 0) << f;
    }
    EXPECT_EQ(LiveBullets().size(), 4u);
    EXPECT_NEAR(Boss.y - highest, 43.5, 0.01);
    EXPECT_NEAR(b.drawAngle, 80 * TEST_PI / 15, 1e-9);
}

TEST_F(Stage3BossTest, AFullPoolSkipsTheTossAndItsSound) {
    StartBossAttack(ATTACK_VERTICAL_TOSS);
    FillBulletPool();
    AttackFrames(1);
    EXPECT_EQ(SoundRequests[SE_BOSS3_SHOT], 0);
}

// Two thin harmless lines a quarter turn either side of the heroine, their
// origins 60 px from the boss's centre.
TEST_F(Stage3BossTest, SweepingBeamsSpawnEitherSideOfTheHeroine) {
    Player.x = Boss.x - 300;
    Player.y = Boss.y - 100;
    const double aim = std::atan2(-100.0, -300.0);
    StartBossAttack(ATTACK_SWEEPING_BEAMS);
    BossAttackSweepingBeams();
    ASSERT_EQ(LiveBeams().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const Beam& beam = Beams[i];
        const double angle = aim - TEST_PI / 4 + i * TEST_PI / 2;
        EXPECT_EQ(beam.variant, i);
        EXPECT_EQ(beam.angle, angle);
        EXPECT_EQ(beam.baseAngle, angle);
        EXPECT_EQ(beam.angleStep, i == 0 ? TEST_PI / 4 : -TEST_PI / 4);
        EXPECT_EQ(beam.alpha, 170);
        EXPECT_EQ(beam.halfWidth, 2);
        EXPECT_EQ(beam.length, 700);
        EXPECT_EQ(beam.hitFactor, 0);
        EXPECT_EQ(beam.mode, 1);
        EXPECT_EQ(beam.turnFrames, 80);
        EXPECT_DOUBLE_EQ(beam.x, Boss.x + 60 * std::cos(angle));
        EXPECT_DOUBLE_EQ(beam.y, Boss.y + 60 * std::sin(angle));
        EXPECT_EQ(beam.turnFromX, beam.x);
        EXPECT_EQ(beam.turnCentreX, Boss.x);
        EXPECT_EQ(beam.turnCentreY, Boss.y);
    }
    EXPECT_EQ(SoundRequests[SE_BEAM_BURST], 0);
}

// The turn's last update lands 1/T² of the step short: the two lines rest
// a hair apart on either side of the aim, their origins turned alike.
TEST_F(Stage3BossTest, SweepingBeamsRestShortOfEachOtherAsTheTurnLeavesThem) {
    Player.x = Boss.x + 400;
    Player.y = Boss.y + 50;
    const double aim = std::atan2(50.0, 400.0);
    StartBossAttack(ATTACK_SWEEPING_BEAMS);
    AttackFrames(82);
    const double t = 81;
    const double T = 80;
    const double rest = (TEST_PI / 4) * (2 * t / T - t * t / (T * T));
    for (int i = 0; i < 2; ++i) {
        const Beam& beam = Beams[i];
        const double base = aim - TEST_PI / 4 + i * TEST_PI / 2;
        const double step = i == 0 ? rest : -rest;
        EXPECT_EQ(beam.angle, base + step) << i;
        EXPECT_EQ(beam.mode, 0);
        EXPECT_EQ(beam.turnFrames, 0);
        EXPECT_NEAR(std::hypot(beam.x - Boss.x, beam.y - Boss.y), 60, 1e-9);
    }
    EXPECT_NEAR(Beams[1].angle - Beams[0].angle, 2 * (TEST_PI / 4) / 6400, 1e-12);
}

struct SweepRow {
    const char* name;
    int age;
    double halfWidth;
    double hitFactor;
    bool burstSound;
    bool humSound;
};

// What the beams are after their step at each age.
constexpr SweepRow SWEEP[] = {
    {"Spawn", 0, 2, 0, false, false},
    {"BurstSound", 20, 2, 0, true, false},
    {"LastThin", 79, 2, 0, false, false},
    {"Burst", 80, 90, 0.5, false, false},
    {"FirstHum", 90, 90, 0.5, false, true},
    {"NoHumBetween", 91, 90, 0.5, false, false},
    {"LastWide", 259, 90, 0.5, false, false},
    {"Narrows", 260, 10, 0.5, false, true},
    {"Narrowing", 261, 59 * 10 / 60.0, 0.5, false, false},
    {"LastHarmful", 279, 41 * 10 / 60.0, 0.5, false, false},
    {"Harmless", 280, 40 * 10 / 60.0, 0, false, true},
    {"LastFrame", 319, 1 * 10 / 60.0, 0, false, false},
};

class SweepLifeTest : public Stage3BossTest, public ::testing::WithParamInterface<SweepRow> {};

TEST_P(SweepLifeTest, WidthHarmAndSoundsByAge) {
    const SweepRow& row = GetParam();
    StartBossAttack(ATTACK_SWEEPING_BEAMS);
    AttackFrames(row.age + 1);
    for (const Beam* beam : LiveBeams()) {
        EXPECT_EQ(beam->age, row.age + 1);
        EXPECT_DOUBLE_EQ(beam->halfWidth, row.halfWidth);
        EXPECT_EQ(beam->hitFactor, row.hitFactor);
        if (row.age > 80) {
            EXPECT_GE(beam->alpha, -50);
            EXPECT_LE(beam->alpha, 150);
        } else {
            EXPECT_EQ(beam->alpha, 170);
        }
    }
    EXPECT_EQ(LiveBeams().size(), 2u);
    EXPECT_EQ(SoundRequests[SE_BEAM_BURST], row.burstSound ? 1 : 0);
    EXPECT_EQ(SoundRequests[SE_BEAM], row.humSound ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Ages, SweepLifeTest, ::testing::ValuesIn(SWEEP),
                         [](const ::testing::TestParamInfo<SweepRow>& row) {
                             return std::string(row.param.name);
                         });

// The burst shakes the screen for 240 frames; the beams go out at age 320
// and the attack, with nothing left, ends in that same frame.
TEST_F(Stage3BossTest, TheBurstShakesAndTheSalvoEndsAtAge320) {
    StartBossAttack(ATTACK_SWEEPING_BEAMS);
    AttackFrames(80);
    EXPECT_EQ(ScreenShake.active, 0);
    AttackFrames(1);
    EXPECT_EQ(ScreenShake.active, 1);
    EXPECT_EQ(ScreenShake.counter, 0);
    EXPECT_EQ(ScreenShake.amplitude, 5);
    EXPECT_EQ(ScreenShake.duration, 240);
    AttackFrames(239);
    EXPECT_EQ(BossAttack.state, SHOOTER_RUNNING);
    AttackFrames(1);
    EXPECT_TRUE(LiveBeams().empty());
    EXPECT_EQ(BossAttack.state, SHOOTER_IDLE);
    EXPECT_EQ(BossAttack.frame, 321);
}

// Harmless while thin, harmful from the burst to age 279 (even while the
// flicker hides it), harmless after: the heroine stands in the middle of
// the line she was aimed along.
TEST_F(Stage3BossTest, TheBeamsHurtOnlyFromTheBurstToAge279) {
    Player.x = Boss.x - 360;
    Player.y = Boss.y;
    StartBossAttack(ATTACK_SWEEPING_BEAMS);
    for (int age = 0; age < 320; ++age) {
        AttackFrames(1);
        const bool harmful = age >= 80 && age < 280;
        EXPECT_EQ(CheckPlayerBeamHit(), harmful ? 1 : 0) << "age " << age;
    }
}

// A salvo waits for the toss's last bullet; one that ends by clock 599 is
// followed at once by a second.
TEST_F(Stage3BossTest, SalvosStartWhenTheAttackIsFreeWhileTheClockAllows) {
    Boss.frame = 250;
    StartBossAttack(ATTACK_VERTICAL_TOSS);
    BossAttack.frame = 100;   // past its tosses
    BossAttack.bullets[0] = {};
    BossAttack.bullets[0].active = 1;
    BossAttack.bullets[0].lifetime = 5;
    BossAttack.bullets[0].x = Boss.x;
    BossAttack.bullets[0].y = Boss.y;
    BossAttack.bullets[0].motion = 2;   // left alone by the toss's rule
    std::vector<int> salvoStarts;
    for (int clock = 250; clock < 900; ++clock) {
        const bool idle = BossAttack.state == SHOOTER_IDLE;
        Tick();
        if (idle && BossAttack.state == SHOOTER_RUNNING) {
            EXPECT_EQ(BossAttack.attackId, ATTACK_SWEEPING_BEAMS);
            salvoStarts.push_back(clock);
        }
    }
    EXPECT_EQ(salvoStarts, (std::vector<int>{256, 577}));
}

}  // namespace

class SpinningProjectileInPlayTest : public BossFightTest {};

// A projectile still in flight when a fight ends is drawn by every later
// field drawing where it stands, and moves on only in a boss fight; it is a
// picture only and never harms the heroine.
TEST_F(SpinningProjectileInPlayTest, ItOutlivesTheFightAndHarmsNoOne) {
    ASSERT_NO_FATAL_FAILURE(StartFight(2));
    SpinningProjectile = {1, 200, 500, 0, 0, 0, Player.x, Player.y, 0, 0};
    const int hp = Player.hp;
    for (int i = 0; i < 5; ++i) Frame({});
    EXPECT_EQ(SpinningProjectile.age, 205) << "the fight moves it";
    EXPECT_EQ(Player.hp, hp);
    EXPECT_EQ(Player.state, PLAYER_NORMAL);
    EXPECT_EQ(DrawsWith(BossProjectileImage).size(), 1u);

    Area.playPhase = PLAY_RUN;
    Frame({}, SCENE_STAGE_PLAY);
    EXPECT_EQ(SpinningProjectile.age, 205) << "stage play leaves it where it is";
    EXPECT_EQ(DrawsWith(BossProjectileImage).size(), 1u);
}
