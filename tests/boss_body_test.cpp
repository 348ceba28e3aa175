// The stage boss's body: its motion on floors, slopes and walls, jumps and
// hovering, its defeat and the scenes that clear it.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "play/explosions.h"
#include "play/map_segments.h"
#include "play/player.h"
#include "play/stage_play.h"
#include "shell/scene.h"
#include "shell/sound_effects.h"
#include "tests/game_kit_fixture.h"

namespace {

constexpr double FLOOR_Y = 400;
// A kind whose behaviour entry is empty: the body moves by its own velocity.
constexpr int NO_BEHAVIOUR = 31;

class BossBodyTest : public GameKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        InitPlayer();
        Player.x = 9000;
        Player.y = 300;
        Terrain({MakeMapSegment(9000, FLOOR_Y, 11000, FLOOR_Y)});
    }

    static void Terrain(std::initializer_list<MapSegment> segments) {
        MapSegmentCount = 0;
        for (const MapSegment& s : segments) MapSegments[MapSegmentCount++] = s;
    }

    // A boss of no behaviour at (x, y), its box and feet placed.
    static void Place(double x, double y) {
        SetUpBossBody(NO_BEHAVIOUR, x, y, 100);
        UpdateBossBox();
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            UpdateBossMotion();
            UpdateBossBox();
        }
    }
};

TEST_F(BossBodyTest, SetUpPlacesTheBodyWithItsFirstSensors) {
    SetUpBossBody(BOSS_STAGE1, 10140, 360, 300);
    EXPECT_EQ(Boss.state, BOSS_ACTIVE);
    EXPECT_EQ(Boss.hp, 300);
    EXPECT_EQ(Boss.maxHp, 300);
    EXPECT_EQ(Boss.box.left, 10115);
    EXPECT_EQ(Boss.box.top, 312);
    EXPECT_EQ(Boss.box.right, 10165);
    EXPECT_EQ(Boss.box.bottom, 408);
    EXPECT_EQ(Boss.footLeft.x, 10120);
    EXPECT_EQ(Boss.footLeft.y, 400);
    EXPECT_EQ(Boss.footLeft.radius, 10);
    EXPECT_EQ(Boss.footRight.x, 10160);
}

// It lands with its centre the box's width above the line, so the box's
// bottom stays 2 px above the floor.
TEST_F(BossBodyTest, FallsAndStandsFiftyPixelsAboveTheFloor) {
    Place(10000, 200);
    Boss.jumpRequest = 1;
    Boss.pose = BOSS_POSE_JUMP;
    int frames = 0;
    while (Boss.vy >= 0 && frames < 100 && Boss.pose != BOSS_POSE_STAND) {
        Step();
        ++frames;
    }
    EXPECT_EQ(Boss.pose, BOSS_POSE_STAND);
    EXPECT_EQ(Boss.jumpRequest, 0) << "the landing clears a pending jump";
    EXPECT_EQ(Boss.vy, 0);
    EXPECT_EQ(Boss.y, FLOOR_Y - 50);
    EXPECT_EQ(Boss.box.bottom, FLOOR_Y - 2);
    Step(5);
    EXPECT_EQ(Boss.y, FLOOR_Y - 50) << "it stays put";
}

TEST_F(BossBodyTest, FallSpeedIsCappedAtTwelve) {
    Terrain({});
    Place(10000, 0);
    Step(40);
    EXPECT_EQ(Boss.vy, 12);
}

// Gravity restarts from whatever vy the frame began with.
TEST_F(BossBodyTest, ABodyWhoseSpeedIsZeroedEveryFrameSinksHalfAPixel) {
    Terrain({});
    Place(10000, 0);
    for (int i = 0; i < 3; ++i) {
        Boss.vx = 0;
        Boss.vy = 0;
        const double y = Boss.y;
        Step();
        EXPECT_EQ(Boss.y - y, 0.5);
    }
}

TEST_F(BossBodyTest, OnASlopeTheSpeedTurnsOntoItAndShrinksEveryFrame) {
    const double a = -0.2;
    const double run = 2000;
    Terrain({MakeMapSegment(9000, FLOOR_Y, 9000 + run, FLOOR_Y + run * std::tan(a))});
    Place(10000, FLOOR_Y + 1000 * std::tan(a) - 50);
    Boss.vx = 4;
    Step();
    EXPECT_NEAR(Boss.vx, 4 * std::cos(a), 1e-12);
    EXPECT_NEAR(Boss.vy, 4 * std::sin(a), 1e-12);
    Step();
    EXPECT_NEAR(Boss.vx, 4 * std::cos(a) * std::cos(a), 1e-12);
}

// A wall stops a body that moves toward it, not one that moves away.
TEST_F(BossBodyTest, AWallStopsOnlyAMoveTowardIt) {
    Terrain({MakeMapSegment(9000, FLOOR_Y, 11000, FLOOR_Y), MakeMapSegment(10020, 0, 10020, 500)});
    Place(10000, FLOOR_Y - 50);
    Boss.vx = 3;
    Boss.pose = BOSS_POSE_RUN;
    Step();
    EXPECT_EQ(Boss.vx, 0);
    EXPECT_EQ(Boss.pose, BOSS_POSE_STAND);
    EXPECT_EQ(Boss.x, 10000);
    Boss.vx = -3;
    Boss.pose = BOSS_POSE_RUN;
    Step();
    EXPECT_EQ(Boss.vx, -3);
    EXPECT_EQ(Boss.pose, BOSS_POSE_RUN);
}

TEST_F(BossBodyTest, AFloatingBodyKeepsItsSpeedButWallsStillStopIt) {
    Terrain({MakeMapSegment(9000, FLOOR_Y, 11000, FLOOR_Y), MakeMapSegment(10020, 0, 10020, 500)});
    Place(10000, FLOOR_Y - 55);
    Boss.floating = 1;
    Boss.vy = -0.25;
    Boss.vx = 2;
    Step();
    EXPECT_EQ(Boss.vy, -0.25) << "neither pulled down nor put on the floor";
    EXPECT_EQ(Boss.vx, 0);
}

// A request made while standing jumps at once, and again on every frame on
// which it stands, until a landing clears it.
TEST_F(BossBodyTest, AJumpRequestWhileStandingJumpsAtOnce) {
    Place(10000, FLOOR_Y - 50);
    Step();
    Boss.jumpRequest = 1;
    Boss.jumpVy = -10;
    Step();
    EXPECT_EQ(Boss.vy, -10);
    EXPECT_EQ(Boss.y, FLOOR_Y - 60);
    Step();
    EXPECT_EQ(Boss.vy, -9.5);
}

TEST_F(BossBodyTest, ClocksAdvanceEveryFrameAndNothingRunsWithoutABody) {
    Place(10000, FLOOR_Y - 50);
    Step(3);
    EXPECT_EQ(Boss.frame, 3);
    EXPECT_EQ(Boss.hitTimer, 3);
    Boss = BossBody{};
    Step(3);
    EXPECT_EQ(Boss.frame, 0);
    EXPECT_EQ(Boss.y, 0);
}

// With the heroine exactly above, she counts as on the left.
TEST_F(BossBodyTest, TurnsAndRunsTowardTheHeroine) {
    struct Case {
        double playerX;
        int right;
    };
    for (const Case c : {Case{9999.5, 0}, Case{10000, 0}, Case{10000.5, 1}}) {
        Place(10000, FLOOR_Y - 50);
        Player.x = c.playerX;
        EXPECT_EQ(IsPlayerRightOfBoss(), c.right) << "heroine at " << c.playerX;
        BossMoveTowardPlayer(6);
        EXPECT_EQ(Boss.facingRight, c.right) << "heroine at " << c.playerX;
        EXPECT_EQ(Boss.vx, c.right ? 6 : -6) << "heroine at " << c.playerX;
    }
}

TEST_F(BossBodyTest, ZeroHitPointsIsStillAlive) {
    Place(10000, FLOOR_Y - 50);
    Boss.hp = 0;
    UpdateBoss();
    EXPECT_EQ(Boss.state, BOSS_ACTIVE);
    Boss.hp = -1;
    UpdateBoss();
    EXPECT_EQ(Boss.state, BOSS_DEFEATED);
    EXPECT_EQ(Boss.frame, 0);
}

// The cry sounds on the frame of the defeat and every tenth after, seven
// times; the explosions start one frame later.
TEST_F(BossBodyTest, TheDefeatCriesSevenTimesAndExplodesOnItsSecondFrame) {
    Place(10000, FLOOR_Y - 50);
    Boss.hp = -1;
    int cries = 0;
    for (int f = 0; f < 100; ++f) {
        for (int& request : SoundRequests) request = 0;
        UpdateBoss();
        if (SoundRequests[SE_BOSS_DEATH]) {
            EXPECT_EQ(Boss.frame % 10, 0) << "at defeat frame " << Boss.frame;
            ++cries;
        }
        EXPECT_EQ(Explosions[0].active, f >= 1 ? 1 : 0) << "at defeat frame " << f;
        if (f >= 1) {
            EXPECT_EQ(Explosions[1].active, 0);
        }
    }
    EXPECT_EQ(cries, 7);
}

struct DefeatCase {
    int stage;
    int next;
};

class DefeatSceneTest : public BossBodyTest, public ::testing::WithParamInterface<DefeatCase> {};

TEST_P(DefeatSceneTest, TheSceneChangesOnTheThreeHundredAndFirstFrameAfter) {
    StageIndex = GetParam().stage;
    SceneState = SCENE_BOSS_FIGHT;
    Place(10000, FLOOR_Y - 50);
    Boss.hp = -1;
    UpdateBoss();
    for (int i = 0; i < 300; ++i) {
        UpdateBoss();
        ASSERT_EQ(SceneState, SCENE_BOSS_FIGHT) << "after " << i + 1 << " frames";
    }
    UpdateBoss();
    EXPECT_EQ(SceneState, GetParam().next);
    EXPECT_EQ(Boss.state, BOSS_DEFEATED) << "kept until a clearing";
}

INSTANTIATE_TEST_SUITE_P(ByStage, DefeatSceneTest,
                         ::testing::Values(DefeatCase{0, SCENE_POST_BOSS_LOAD},
                                           DefeatCase{4, SCENE_POST_BOSS_LOAD},
                                           DefeatCase{5, SCENE_FINAL_TALK_LOAD}),
                         [](const ::testing::TestParamInfo<DefeatCase>& c) {
                             return "StageIndex" + std::to_string(c.param.stage);
                         });

// A new game, a stage start, a retry and the final talk leave no boss; the
// stage reset also clears the attack.
TEST_F(BossBodyTest, TheSceneStepsAndTheStageResetClearTheBoss) {
    for (int scene : {SCENE_NEW_GAME, SCENE_STAGE_START, SCENE_RETRY}) {
        Place(10000, FLOOR_Y - 50);
        LastBosses[2].state = BOSS_ACTIVE;
        RunSceneStep(scene);
        EXPECT_EQ(Boss.state, BOSS_NONE) << "scene " << scene;
        EXPECT_EQ(LastBosses[2].state, BOSS_NONE) << "scene " << scene;
    }
    Place(10000, FLOOR_Y - 50);
    RunSceneStep(SCENE_FINAL_TALK);
    EXPECT_EQ(Boss.state, BOSS_NONE) << "the final talk";
    Place(10000, FLOOR_Y - 50);
    StartBossAttack(ATTACK_ARC_TOSS);
    ResetStageObjects();
    EXPECT_EQ(Boss.state, BOSS_NONE);
    EXPECT_EQ(BossAttack.state, SHOOTER_IDLE);
}

}  // namespace
