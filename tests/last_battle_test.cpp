// The last battle: its set-up, the three schedules and their glow, the
// patterns and the beams' life, the hits on the opponents, their defeat and
// the battle's end, their drawing, and the clearing of its shooters at a
// new game and a retry.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/last_battle.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "play/area_state.h"
#include "play/camera.h"
#include "play/effects.h"
#include "play/knife_volleys.h"
#include "play/melee_attack.h"
#include "play/partner.h"
#include "play/play_field.h"
#include "play/player.h"
#include "play/player_damage.h"
#include "play/player_movement.h"
#include "play/screen_shake.h"
#include "play/special_attack.h"
#include "play/stage_images.h"
#include "shell/scene.h"
#include "shell/sound_effects.h"
#include "tests/boss_fight_fixture.h"

namespace {

constexpr double TEST_PI = 3.14159263;
// Handles far above any the kit gives out.
constexpr int TEST_IMAGE = 900000;

class LastBattleTest : public BossFightTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BossFightTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(StartLastBattle());
    }

    // The last stage's arena entered, its talk given way to the battle's
    // set-up: the first frame of the battle is still to run.
    static void StartLastBattle() {
        RunSceneStep(SCENE_LOAD_ALL);
        RunSceneStep(SCENE_NEW_GAME);
        StageIndex = 5;
        Frame({}, SCENE_STAGE_START);
        Area.areaIndex = ARENA;
        Frame({});
        Frame({});
        ASSERT_EQ(SceneState, SCENE_PRE_BOSS_LOAD);
        Frame({}, SCENE_LAST_BATTLE_SETUP);
        ASSERT_EQ(SceneState, SCENE_LAST_BATTLE);
    }

    static void SetClocks(int frame) {
        for (BossBody& b : LastBosses) b.frame = frame;
    }

    // The running shooters, by index.
    static std::vector<int> Running() {
        std::vector<int> found;
        for (int i = 0; i < LAST_BOSS_SHOOTER_COUNT; ++i) {
            if (LastBossShooters[i].state == SHOOTER_RUNNING) found.push_back(i);
        }
        return found;
    }

    static void RunShooterFrame() {
        for (int& request : SoundRequests) request = 0;
        RunLastBossShooters();
    }

    static Projectile& KnifeAt(double top, double bottom) {
        Projectile& k = KnifeVolleys[VOLLEY_GROUND].knives[0];
        k.active = 1;
        k.damage = 5;
        k.box = {10100, top, 10132, bottom, 32, bottom - top};
        return k;
    }
};

TEST_F(LastBattleTest, TheSetUpStandsThreeFreshBodiesAndClearsWhatWasLeft) {
    Boss.state = BOSS_ACTIVE;
    Beams[7].active = 1;
    LastBossShooters[1].state = SHOOTER_RUNNING;
    LastBossShooters[1].bullets[3].active = 1;
    LastBosses[2].hp = 5;
    Frame({}, SCENE_LAST_BATTLE_SETUP);
    EXPECT_EQ(SceneState, SCENE_LAST_BATTLE);
    EXPECT_EQ(Boss.state, BOSS_NONE);
    EXPECT_EQ(CountLiveBeams(), 0);
    EXPECT_EQ(CountLiveLastBossBullets(), 0);
    EXPECT_EQ(LastBossShooters[1].state, SHOOTER_IDLE);
    const double ys[] = {360, 240, 120};
    for (int i = 0; i < LAST_BOSS_COUNT; ++i) {
        const BossBody& b = LastBosses[i];
        EXPECT_EQ(b.state, BOSS_ACTIVE) << "body " << i;
        EXPECT_EQ(b.x, 10140);
        EXPECT_EQ(b.y, ys[i]);
        EXPECT_EQ(b.hp, 400);
        EXPECT_EQ(b.maxHp, 400);
        EXPECT_EQ(b.kind, BOSS_LAST_A + i);
        EXPECT_EQ(b.glow, 255);
        EXPECT_EQ(b.frame, 0);
        EXPECT_EQ(b.box.left, 10115);
        EXPECT_EQ(b.box.right, 10165);
        EXPECT_EQ(b.box.top, ys[i] - 48);
        EXPECT_EQ(b.box.bottom, ys[i] + 48);
    }
}

// The sixth boss's record is zero on every frame of the final talk.
TEST_F(LastBattleTest, TheFinalTalkKeepsTheStageBossCleared) {
    Frame({}, SCENE_FINAL_TALK_LOAD);
    ASSERT_EQ(SceneState, SCENE_FINAL_TALK);
    for (int frame = 0; frame < 2000 && SceneState == SCENE_FINAL_TALK; ++frame) {
        Boss.state = BOSS_DEFEATED;
        Boss.hp = 12;
        Frame({frame % 2 == 0 ? SCAN_Z : SCAN_X});
        ASSERT_EQ(Boss.state, BOSS_NONE) << "frame " << frame;
        ASSERT_EQ(Boss.hp, 0);
    }
    EXPECT_EQ(SceneState, SCENE_LAST_BATTLE_SETUP);
}

struct ScheduleCase {
    const char* name;
    int clock;
    int pattern;        // -1: nothing starts
};

class LastBattleScheduleTest : public LastBattleTest,
                               public testing::WithParamInterface<ScheduleCase> {};

// Each start point starts its own pattern on one shooter; the clock runs
// in cycles of 900.
TEST_P(LastBattleScheduleTest, WhichPatternStartsAtWhichClock) {
    const ScheduleCase c = GetParam();
    for (int cycle : {0, 2}) {
        ClearLastBossShooters();
        SetClocks(c.clock + 900 * cycle);
        RunLastBossBehaviours();
        const std::vector<int> running = Running();
        if (c.pattern < 0) {
            EXPECT_TRUE(running.empty()) << "cycle " << cycle;
            continue;
        }
        ASSERT_EQ(running.size(), 1u) << "cycle " << cycle;
        const int expected = c.pattern == LAST_AIMED_SHOTS ? AimedShotsShooterIndex
                             : c.pattern == LAST_SIDE_BEAM ? SideBeamShooterIndex
                                                           : 2;
        EXPECT_EQ(running[0], expected);
        EXPECT_EQ(LastBossShooters[running[0]].attackId, c.pattern);
        EXPECT_EQ(LastBosses[0].frame, c.clock + 900 * cycle + 1) << "every clock advances";
    }
}

INSTANTIATE_TEST_SUITE_P(Clocks, LastBattleScheduleTest,
                         testing::Values(ScheduleCase{"AimedShotsAt0", 0, LAST_AIMED_SHOTS},
                                         ScheduleCase{"SideBeamAt300", 300, LAST_SIDE_BEAM},
                                         ScheduleCase{"FourPillarsAt600", 600, LAST_FOUR_PILLARS},
                                         ScheduleCase{"NothingAt1", 1, -1},
                                         ScheduleCase{"NothingAt450", 450, -1},
                                         ScheduleCase{"NothingAt899", 899, -1}),
                         [](const testing::TestParamInfo<ScheduleCase>& row) {
                             return std::string(row.param.name);
                         });

// The first two schedules draw the shooter at random, each of the three in
// time, and start the pattern on the one they drew.
TEST_F(LastBattleTest, TheAimedShotsAndTheSideBeamPickTheirShooterAtRandom) {
    struct Pick {
        int clock;
        LastBossSchedule schedule;
        const int* chosen;
    };
    for (const Pick& p : {Pick{0, ScheduleLastBossAimedShots, &AimedShotsShooterIndex},
                          Pick{300, ScheduleLastBossSideBeam, &SideBeamShooterIndex}}) {
        std::set<int> seen;
        for (int start = 0; start < 60; ++start) {
            ClearLastBossShooters();
            SetClocks(p.clock);
            p.schedule();
            const std::vector<int> running = Running();
            ASSERT_EQ(running.size(), 1u);
            EXPECT_EQ(running[0], *p.chosen);
            seen.insert(running[0]);
        }
        EXPECT_EQ(seen.size(), 3u) << "clock " << p.clock;
    }
}

// A busy shooter starts nothing, but the body drawn still glows.
TEST_F(LastBattleTest, ABusyShooterStartsNothingButTheChosenBodyStillGlows) {
    for (BossShooter& s : LastBossShooters) {
        s.state = SHOOTER_RUNNING;
        s.attackId = LAST_FOUR_PILLARS;
        s.frame = 77;
    }
    SetClocks(0);
    ScheduleLastBossAimedShots();
    for (const BossShooter& s : LastBossShooters) {
        EXPECT_EQ(s.attackId, LAST_FOUR_PILLARS);
        EXPECT_EQ(s.frame, 77);
    }
    SetClocks(1);
    ScheduleLastBossAimedShots();
    EXPECT_EQ(LastBosses[AimedShotsShooterIndex].glow, 220);
}

// The glow pulses over 15 frames of the flashing body's own clock, and
// keeps its last value once the window is over.
TEST_F(LastBattleTest, TheGlowPulsesOnTheFlashingBodysOwnClock) {
    const int pulse[15] = {200, 220, 237, 247, 249, 243, 229, 210,
                           189, 170, 156, 150, 152, 162, 179};
    AimedShotsShooterIndex = 2;
    for (int f = 0; f < 15; ++f) {
        LastBosses[0].frame = 30;        // inside the window
        LastBosses[2].frame = 900 + f;
        ScheduleLastBossAimedShots();
        EXPECT_EQ(LastBosses[2].glow, pulse[f]) << "F mod 15 = " << f;
        EXPECT_EQ(LastBosses[0].glow, 255) << "only the chosen body glows";
    }
    LastBosses[2].frame = 3;
    ScheduleLastBossAimedShots();
    LastBosses[0].frame = 150;           // past the window
    LastBosses[2].frame = 9;
    ScheduleLastBossAimedShots();
    EXPECT_EQ(LastBosses[2].glow, 247);
}

struct BeamAgeCase {
    int age;
    double halfWidth;
    double hitFactor;
    int active;
    bool chargeSound, beamSound;
};

// A side beam through its life: charge at 0, harmful and wide at 50,
// flickering with a sound every tenth frame, narrowing from 200 to 290,
// harmless at 270 and gone at 290.
TEST_F(LastBattleTest, TheBeamsLifeByItsAge) {
    const BeamAgeCase rows[] = {
        {0, 2, 0, 1, true, false},        {49, 2, 0, 1, false, false},
        {50, 30, 0.5, 1, false, false},   {60, 30, 0.5, 1, false, true},
        {61, 30, 0.5, 1, false, false},   {199, 30, 0.5, 1, false, false},
        {200, 10, 0.5, 1, false, true},   {245, 5, 0.5, 1, false, false},
        {269, 210 / 90.0, 0.5, 1, false, false}, {270, 200 / 90.0, 0, 1, false, true},
        {289, 10 / 90.0, 0, 1, false, false},   {290, 0, 0, 0, false, true},
    };
    StartLastBossPattern(1, LAST_SIDE_BEAM);
    const Beam& b = Beams[0];
    int row = 0;
    for (int age = 0; age <= 290; ++age) {
        RunShooterFrame();
        if (age > 50) {
            ASSERT_GE(b.alpha, 50) << "age " << age;
            ASSERT_LE(b.alpha, 250) << "age " << age;
        }
        if (rows[row].age != age) continue;
        const BeamAgeCase& r = rows[row++];
        EXPECT_DOUBLE_EQ(b.halfWidth, r.halfWidth) << "age " << age;
        EXPECT_EQ(b.hitFactor, r.hitFactor) << "age " << age;
        EXPECT_EQ(b.active, r.active) << "age " << age;
        EXPECT_EQ(SoundRequests[SE_BEAM_CHARGE] == 1, r.chargeSound) << "age " << age;
        EXPECT_EQ(SoundRequests[SE_BEAM] == 1, r.beamSound) << "age " << age;
    }
    EXPECT_EQ(row, static_cast<int>(std::size(rows)));
    EXPECT_EQ(LastBossShooters[1].state, SHOOTER_IDLE) << "ends with its beam";
}

// From body 1 the side beam reaches 700 px to the left at y 240; its
// harmful part runs from 175 to 525 px left of the body.
TEST_F(LastBattleTest, TheSideBeamHurtsOnlyInItsMiddle) {
    StartLastBossPattern(1, LAST_SIDE_BEAM);
    for (int age = 0; age <= 60; ++age) RunShooterFrame();
    EXPECT_EQ(Beams[0].x, 10140);
    EXPECT_EQ(Beams[0].y, 240);
    EXPECT_EQ(Beams[0].angle, TEST_PI);
    EXPECT_EQ(Beams[0].length, 700);
    const struct {
        double x, y;
        int hits;
    } places[] = {{10140 - 350, 240, 1}, {10140 - 175 + 39, 240, 1}, {10140 - 175 + 41, 240, 0},
                  {10140 - 525 - 39, 240, 1}, {10140 - 350, 240 + 15 + 41, 0}};
    for (const auto& p : places) {
        Player.x = p.x;
        Player.y = p.y;
        EXPECT_EQ(CheckPlayerBeamHit(), p.hits) << p.x << "," << p.y;
    }
}

// Each of the six shots is aimed at where the heroine is when it is fired.
TEST_F(LastBattleTest, AimedShotsGoTowardTheHeroineAtEachFiring) {
    StartLastBossPattern(0, LAST_AIMED_SHOTS);
    const struct {
        double x, y;
    } heroine[] = {{9700, 355}, {9900, 150}, {9650, 300}, {10000, 355}, {9800, 100}, {9700, 420}};
    int fired = 0;
    for (int frame = 0; frame <= 200; ++frame) {
        if (frame % 30 == 0 && frame <= 150) {
            Player.x = heroine[frame / 30].x;
            Player.y = heroine[frame / 30].y;
        }
        RunShooterFrame();
        const bool firing = frame % 30 == 0 && frame <= 150;
        EXPECT_EQ(SoundRequests[SE_LAST_BOSS_SHOT] == 1, firing) << "frame " << frame;
        if (!firing) continue;
        const BossBullet* fresh = nullptr;
        for (const BossBullet& b : LastBossShooters[0].bullets) {
            if (b.active == 1 && b.age == 1) fresh = &b;
        }
        ASSERT_NE(fresh, nullptr) << "frame " << frame;
        const BossBullet& b = *fresh;
        ++fired;
        const double aim = std::atan2(Player.y - 360, Player.x - 10140);
        EXPECT_DOUBLE_EQ(b.direction, aim) << "shot " << fired;
        EXPECT_DOUBLE_EQ(b.drawAngle, aim);
        EXPECT_NEAR(b.x, 10140 + 9 * std::cos(aim), 1e-9) << "moved once already";
        EXPECT_NEAR(b.y, 360 + 9 * std::sin(aim), 1e-9);
        EXPECT_EQ(b.damage, 10);
        EXPECT_EQ(b.box.width, 32);
    }
    EXPECT_EQ(fired, 6);
}

// Four pillars 160 px apart, the first at 9600 to 9680, one random shift
// for all four, whichever body fires them.
TEST_F(LastBattleTest, ThePillarsStandAcrossTheArenaWithOneShift) {
    std::set<int> shifts;
    for (int start = 0; start < 40; ++start) {
        ClearBeams();
        ClearLastBossShooters();
        StartLastBossPattern(start % 3, LAST_FOUR_PILLARS);
        RunShooterFrame();
        const double first = Beams[0].x;
        EXPECT_GE(first, 9600);
        EXPECT_LE(first, 9680);
        shifts.insert(static_cast<int>(first));
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(Beams[k].active, 1);
            EXPECT_EQ(Beams[k].x, first + 160 * k);
            EXPECT_EQ(Beams[k].y, 450);
            EXPECT_EQ(Beams[k].angle, -TEST_PI / 2);
            EXPECT_EQ(Beams[k].variant, k % 2);
        }
        EXPECT_EQ(Beams[4].active, 0);
    }
    EXPECT_GT(shifts.size(), 5u);
}

// A body's shooter stops with its body but runs its bullets out; a shooter
// whose body is already down fires from where that body stood.
TEST_F(LastBattleTest, ABeatenBodysShooterRunsOut) {
    StartLastBossPattern(0, LAST_AIMED_SHOTS);
    RunShooterFrame();
    LastBosses[0].hp = -1;
    CheckLastBossDefeats();
    RunShooterFrame();
    EXPECT_EQ(LastBossShooters[0].state, SHOOTER_STOPPED);
    int shots = 1;
    for (int frame = 2; frame <= 150; ++frame) {
        RunShooterFrame();
        shots += SoundRequests[SE_LAST_BOSS_SHOT];
    }
    EXPECT_EQ(shots, 6) << "the stopped pattern still fires";
    for (int frame = 0; frame < 400 && LastBossShooters[0].state != SHOOTER_IDLE; ++frame) {
        RunShooterFrame();
    }
    EXPECT_EQ(LastBossShooters[0].state, SHOOTER_IDLE);
    EXPECT_EQ(CountLiveLastBossBullets(), 0);
}

// A bullet of a beaten body's shooter still strikes the heroine.
TEST_F(LastBattleTest, TheCollisionPassTestsABeatenBodysBullets) {
    StartLastBossPattern(1, LAST_AIMED_SHOTS);
    RunShooterFrame();
    LastBosses[1].hp = -1;
    CheckLastBossDefeats();
    RunShooterFrame();
    ASSERT_EQ(LastBossShooters[1].state, SHOOTER_STOPPED);
    const BossBullet& b = LastBossShooters[1].bullets[0];
    Player.state = PLAYER_NORMAL;
    Player.x = b.x;
    Player.y = b.y;
    UpdatePlayerBox();
    const int hp = Player.hp;
    CheckPlayerCollisions();
    EXPECT_EQ(Player.hp, hp - 10);
    EXPECT_EQ(b.active, 0);
}

// The bodies' boxes are 96 tall and 24 px apart: a knife across the gap
// strikes the lower body only, and is gone.
TEST_F(LastBattleTest, AKnifeStrikesOneBodyAndIsGone) {
    Player.combo = 4;
    const int score = Player.score;
    Projectile& k = KnifeAt(285, 317);
    CheckLastBossHits();
    EXPECT_EQ(LastBosses[0].hp, 395);
    EXPECT_EQ(LastBosses[1].hp, 400);
    EXPECT_EQ(LastBosses[0].state, BOSS_HIT);
    EXPECT_EQ(LastBosses[1].state, BOSS_ACTIVE);
    EXPECT_EQ(k.active, 0);
    EXPECT_EQ(k.box.bottom, 0);
    EXPECT_EQ(Player.combo, 5);
    EXPECT_EQ(Player.score, score + 6);
    EXPECT_EQ(SoundRequests[SE_HIT1], 1);
}

struct LingeringCase {
    const char* name;
    int sound;
};

// A partner shot, the dash-slash and the partner's dash stay where they are
// and strike every body they overlap, again on every frame; each hit
// scores 1.
class LastBattleLingeringTest : public LastBattleTest,
                                public testing::WithParamInterface<LingeringCase> {};

TEST_P(LastBattleLingeringTest, StrikesEveryOverlappedBodyOnEveryFrame) {
    const LingeringCase c = GetParam();
    const HitBox acrossTwo = {10100, 250, 10130, 330, 30, 80};
    const std::string name = c.name;
    if (name == "PartnerShot") {
        Projectile& s = PartnerAttack.shots[40];
        s.active = 1;
        s.damage = 7;
        s.box = acrossTwo;
    } else if (name == "DashSlash") {
        DashSlash.active = 1;
        DashSlash.damage = 7;
        DashSlash.box = acrossTwo;
    } else {
        PartnerDash.active = 1;
        PartnerDash.damage = 7;
        Partner.box = acrossTwo;
    }
    const int score = Player.score;
    for (int frame = 0; frame < 3; ++frame) {
        for (int& request : SoundRequests) request = 0;
        CheckLastBossHits();
        EXPECT_EQ(SoundRequests[c.sound], 1);
    }
    EXPECT_EQ(LastBosses[0].hp, 400 - 21);
    EXPECT_EQ(LastBosses[1].hp, 400 - 21);
    EXPECT_EQ(LastBosses[2].hp, 400);
    EXPECT_EQ(Player.score, score + 6);
}

INSTANTIATE_TEST_SUITE_P(Sources, LastBattleLingeringTest,
                         testing::Values(LingeringCase{"PartnerShot", SE_DAMAGE2},
                                         LingeringCase{"DashSlash", SE_HIT2},
                                         LingeringCase{"PartnerDash", SE_DAMAGE2}),
                         [](const testing::TestParamInfo<LingeringCase>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(LastBattleTest, TheBombDoesNotReachThem) {
    Bomb.active = 1;
    for (int frame = 280; frame <= 300; ++frame) {
        Bomb.frame = frame;
        CheckLastBossHits();
    }
    for (const BossBody& b : LastBosses) EXPECT_EQ(b.hp, 400);
}

// Zero hit points is alive; below zero the body falls, without a sound,
// its clock restarted, and is neither drawn nor hit from then on.
TEST_F(LastBattleTest, ABodyFallsBelowZeroAndIsGoneFromSight) {
    LastBosses[0].hp = 0;
    LastBosses[1].hp = -1;
    SetClocks(40);
    CheckLastBossDefeats();
    EXPECT_EQ(LastBosses[0].state, BOSS_ACTIVE);
    EXPECT_EQ(LastBosses[1].state, BOSS_DEFEATED);
    EXPECT_EQ(LastBosses[1].frame, 0);
    for (int request : SoundRequests) EXPECT_EQ(request, 0);
    KnifeAt(220, 252);
    CheckLastBossHits();
    EXPECT_EQ(LastBosses[1].hp, -1);
    LastBossBodyImages[1] = TEST_IMAGE;
    HostClearLog();
    DrawLastBosses();
    EXPECT_TRUE(DrawsWith(TEST_IMAGE).empty());
}

struct EndCase {
    const char* name;
    int gap;            // frames from the first defeat to the last
    int framesAfter;    // frames from the last defeat's to the end's
};

class LastBattleEndTest : public LastBattleTest,
                          public testing::WithParamInterface<EndCase> {};

// The body beaten first times the end; once all three are down its count
// runs twice as fast.
TEST_P(LastBattleEndTest, TheEpilogueFollowsTheFirstDefeatsCount) {
    const EndCase c = GetParam();
    LastBosses[0].hp = -1;
    if (c.gap == 0) LastBosses[1].hp = LastBosses[2].hp = -1;
    Frame({});
    ASSERT_EQ(LastBosses[0].state, BOSS_DEFEATED);
    for (int frame = 1; frame < c.gap; ++frame) Frame({});
    if (c.gap > 0) {
        LastBosses[1].hp = LastBosses[2].hp = -1;
        Frame({});
    }
    int after = 0;
    while (SceneState == SCENE_LAST_BATTLE && after < 1000) {
        Frame({});
        ++after;
    }
    EXPECT_EQ(SceneState, SCENE_EPILOGUE_LOAD);
    EXPECT_EQ(after, c.framesAfter);
}

INSTANTIATE_TEST_SUITE_P(Gaps, LastBattleEndTest,
                         testing::Values(EndCase{"AllInOneFrame", 0, 151},
                                         EndCase{"LastA100FramesLater", 100, 101},
                                         EndCase{"Last301FramesLater", 301, 0}),
                         [](const testing::TestParamInfo<EndCase>& row) {
                             return std::string(row.param.name);
                         });

// Two additive layers: a halo pulsing over 30 frames and swelling over 90,
// then the body at its glow.
TEST_F(LastBattleTest, EachBodyIsDrawnAsAPulsingHaloAndItsGlow) {
    for (int i = 0; i < LAST_BOSS_COUNT; ++i) LastBossBodyImages[i] = TEST_IMAGE + i;
    CameraX = 9600;
    CameraY = 0;
    ScreenShake.offsetX = 3;
    ScreenShake.offsetY = 0;
    SetClocks(5);
    LastBosses[2].glow = 180;
    HostClearLog();
    DrawLastBosses();
    const std::vector<KitCall> draws = DrawsWith(TEST_IMAGE + 2);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].args[0], 543);
    EXPECT_EQ(draws[0].args[1], 120);
    EXPECT_NEAR(draws[0].args[2], 1 + 0.1 * std::sin(5 * TEST_PI / 45), 1e-6);
    EXPECT_EQ(draws[0].blendMode, 2);
    EXPECT_EQ(draws[0].blendStrength, 51);
    EXPECT_EQ(draws[1].args[2], 1.0);
    EXPECT_EQ(draws[1].blendStrength, 180);
    EXPECT_EQ(DrawsWith(TEST_IMAGE).size(), 2u);
    EXPECT_EQ(HostLog().draws.size(), 6u);
}

// The opponents and their bullets lie over the boss bullets and under the
// beams.
TEST_F(LastBattleTest, TheFieldDrawsThemBetweenTheBossBulletsAndTheBeams) {
    BossBulletImage = TEST_IMAGE;
    LastBossBodyImages[0] = TEST_IMAGE + 1;
    LastBossBulletImages[2] = TEST_IMAGE + 2;
    BeamBodyImages[0] = TEST_IMAGE + 3;
    BossAttack.state = SHOOTER_RUNNING;
    BossAttack.bullets[0].active = 1;
    LastBossShooters[2].state = SHOOTER_STOPPED;
    LastBossShooters[2].bullets[0].active = 1;
    Beams[0].active = 1;
    HostClearLog();
    DrawPlayField();
    const auto at = [](int image) {
        const std::vector<KitCall>& draws = HostLog().draws;
        for (std::size_t i = 0; i < draws.size(); ++i) {
            if (draws[i].handle == image) return static_cast<int>(i);
        }
        return -1;
    };
    ASSERT_GE(at(TEST_IMAGE), 0);
    EXPECT_LT(at(TEST_IMAGE), at(TEST_IMAGE + 1));
    EXPECT_LT(at(TEST_IMAGE + 1), at(TEST_IMAGE + 2));
    EXPECT_LT(at(TEST_IMAGE + 2), at(TEST_IMAGE + 3));
}

// Bullets a lost or finished battle leaves behind would hang unmoved in
// later arenas and still strike the heroine: a new game and a retry clear
// them.
class FrozenBulletTest : public LastBattleTest, public testing::WithParamInterface<int> {};

TEST_P(FrozenBulletTest, NewGameAndRetryClearTheShooters) {
    StartLastBossPattern(1, LAST_AIMED_SHOTS);
    RunShooterFrame();
    ASSERT_EQ(CountLiveLastBossBullets(), 1);
    SceneState = SCENE_EPILOGUE_LOAD;
    RunSceneStep(GetParam());
    EXPECT_EQ(CountLiveLastBossBullets(), 0);
    for (const BossShooter& s : LastBossShooters) EXPECT_EQ(s.state, SHOOTER_IDLE);
}

INSTANTIATE_TEST_SUITE_P(Scenes, FrozenBulletTest,
                         testing::Values(SCENE_NEW_GAME, SCENE_RETRY),
                         [](const testing::TestParamInfo<int>& row) {
                             return std::string(row.param == SCENE_NEW_GAME ? "NewGame"
                                                                             : "Retry");
                         });

}  // namespace
