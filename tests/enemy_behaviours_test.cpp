/*
 * Drives single enemies on a flat floor through StepEnemies and checks what each behaviour does to
 * position, speed, facing, hit mode and frame at chosen clock values. Each test spawns into a slot
 * through the spawn list, and loops call ClearEnemies between cases. The clock is e.frame: it
 * starts at the row's start frame and counts updates, so a walker spawned at 239 acts as if 239
 * updates had passed. StepEnemies runs UpdateEnemies and then MoveEnemyBoxes, so boxes trail the
 * centre by one move.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "play/enemies.h"
#include "play/geometry.h"
#include "play/map_segments.h"
#include "play/player.h"
#include "tests/enemy_test_util.h"
#include "tests/game_kit_fixture.h"

namespace {

// Every test starts from GameKitTest's setup plus one floor at y 500, with the heroine 5000 px to
// the left so no enemy reacts to her unless a test moves her.
class EnemyBehaviourTest : public GameKitTest {
protected:
    void SetUp() override {
        // ASSERT_NO_FATAL_FAILURE stops SetUp here if the base setup failed, so no floor is built
        // on a broken fixture.
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        MakeFlatFloor();
        PlayerFarAway();
    }
};

// One cycle is 600 updates: guarding through clock 239, then 2 px per update right from 240 to 419
// (1000 + 180·2 = 1360), left from 420 to 599 back to 1000, and guarding again at 600.
TEST_F(EnemyBehaviourTest, GuardAndWalkGuardsThenWalksRightAndBackOverOneCycle) {
    Enemy& e = PutWalker(0, ENEMY_GUARD_WALK, 1000);
    StepEnemies(239);
    EXPECT_EQ(e.hitMode, HITMODE_GUARD);
    EXPECT_EQ(e.animFrame, 4);
    EXPECT_EQ(e.facing, 1);
    EXPECT_EQ(e.x, 1000);
    // The guard's own vy of 0 comes before the terrain, so the half pixel it
    // fell in its first update is never taken back.
    EXPECT_EQ(e.y, TEST_FLOOR_Y - 44 + 0.5);
    StepEnemies(1);
    EXPECT_EQ(e.hitMode, HITMODE_VULNERABLE);
    EXPECT_EQ(e.x, 1002);
    StepEnemies(179);   // clock 419
    EXPECT_EQ(e.x, 1360);
    // Walking frames cycle every 40 updates in steps of 10: at clock 419, 419 % 40 = 19 gives
    // frame 1.
    EXPECT_EQ(e.animFrame, (419 % 40) / 10);
    StepEnemies(180);   // clock 599
    EXPECT_EQ(e.facing, 0);
    EXPECT_EQ(e.x, 1000);
    StepEnemies(1);     // clock 600: guarding again
    EXPECT_EQ(e.hitMode, HITMODE_GUARD);
    EXPECT_EQ(e.vx, 0);
}

// The expected outward offset 3/tan(π/300), about 286.5 px, is reached at clock 150 and undone by
// clock 300; y stays at 300 and floating is 1, so gravity never acts.
TEST_F(EnemyBehaviourTest, HoverSwaysOutAndBackOverThreeHundredFramesAtItsHeight) {
    Enemy& e = PutEnemy(SpawnRow(0, ENEMY_HOVER, 1000, 300, 0, 4, 56, 56));
    StepEnemies(150);
    EXPECT_NEAR(e.x - 1000, 3 / std::tan(PI / 300), 0.01);
    EXPECT_EQ(e.y, 300);
    EXPECT_EQ(e.floating, 1);
    StepEnemies(150);
    EXPECT_NEAR(e.x, 1000, 1e-3);
    EXPECT_EQ(e.y, 300);
}

// Pushed 30 px below its spawn height, it climbs 1.5 px per update: 330 − 1.5 = 328.5 after one,
// 19 more reach exactly 300, and then vy is 0.
TEST_F(EnemyBehaviourTest, KnockedDownHoverClimbsBackToItsSpawnHeight) {
    Enemy& e = PutEnemy(SpawnRow(0, ENEMY_HOVER, 1000, 300, 0, 4, 56, 56));
    e.y = 330;
    StepEnemies(1);
    EXPECT_EQ(e.vy, -1.5);
    EXPECT_EQ(e.y, 328.5);
    StepEnemies(19);
    EXPECT_EQ(e.y, 300);
    StepEnemies(1);
    EXPECT_EQ(e.vy, 0);
}

// At 3 px per update, 149 leftward updates reach 2000 − 447 = 1553 and the next 150 rightward ones
// reach 2003.
TEST_F(EnemyBehaviourTest, HoverDriftGoesLeftThenRightAndBobs) {
    Enemy& e = PutEnemy(SpawnRow(0, ENEMY_HOVER_DRIFT, 2000, 300, 0, 4, 56, 48));
    StepEnemies(149);
    EXPECT_EQ(e.x, 2000 - 3 * 149);
    StepEnemies(150);
    EXPECT_EQ(e.x, 2003);
    EXPECT_GE(e.animFrame, 1);
    EXPECT_LE(e.animFrame, 4);
    StepEnemies(1);    // clock 300: a whole number of bobs
    EXPECT_NEAR(e.y, 300, 1e-6);
}

// Until clock 299 the golem stands in pass mode on frame 0; at 300 it faces the heroine, far to
// the left so facing 0, turns vulnerable and shows frame 4.
TEST_F(EnemyBehaviourTest, TurnAndWalkStandsTurnsToTheHeroineAndWalksAtHer) {
    Enemy& e = PutWalker(0, ENEMY_TURN_WALK, 2000);
    StepEnemies(299);
    EXPECT_EQ(e.hitMode, HITMODE_PASS);
    EXPECT_EQ(e.animFrame, 0);
    StepEnemies(1);    // clock 300: turns to her, on her left
    EXPECT_EQ(e.facing, 0);
    EXPECT_EQ(e.hitMode, HITMODE_VULNERABLE);
    EXPECT_EQ(e.animFrame, 4);
    StepEnemies(39);
    EXPECT_EQ(e.animFrame, 1);
    // Pairs of clock and expected frame; each pass steps from the current clock up to the listed
    // one, so the clocks must rise.
    const int images[][2] = {{340, 3}, {341, 4}, {350, 4}, {351, 5}, {359, 5}, {360, 5}, {370, 6}};
    for (const auto& [clock, image] : images) {
        StepEnemies(clock - e.frame);
        EXPECT_EQ(e.animFrame, image) << "clock " << clock;
    }
    EXPECT_EQ(e.vx, -2);
    EXPECT_EQ(e.hitMode, HITMODE_VULNERABLE);
}

// One update of a hound whose clock becomes clock; vx is the speed it should then have.
struct ChaseCase {
    double distance;    // heroine to the right of the hound
    int clock;
    double vx;
};

// Starting at clock − 1 makes the single UpdateEnemies land on that clock. At 200 px the hound
// patrols at ±2 by clock; at 199 px it rushes, with vx 0, 9 and 3 at clocks 50, 150 and 250, and
// 150 px to its left gives −9.
TEST_F(EnemyBehaviourTest, ChaserPatrolsFarOffAndRushesWithinTwoHundredPixels) {
    const ChaseCase cases[] = {
        {200, 50, 2}, {200, 200, -2}, {199, 50, 0}, {199, 150, 9}, {199, 250, 3},
        {-150, 150, -9},
    };
    for (const ChaseCase& c : cases) {
        Enemy& e = PutWalker(0, ENEMY_CHASER, 2000, c.clock - 1);
        Player.x = 2000 + c.distance;
        Player.y = e.y;
        UpdateEnemies();
        EXPECT_EQ(e.vx, c.vx) << c.distance << " px, clock " << c.clock;
        ClearEnemies();
    }
}

// With the clock below zero the guard stays guarding, the hound keeps vx 1.5 and the golem keeps
// frame 7, though its draw angle is still reset to 0.
TEST_F(EnemyBehaviourTest, NegativeStartFramesWaitForTheClock) {
    Enemy& guard = PutWalker(0, ENEMY_GUARD_WALK, 1000, -20);
    Enemy& golem = PutWalker(1, ENEMY_TURN_WALK, 1500, -20);
    Enemy& hound = PutWalker(2, ENEMY_CHASER, 2000, -20);
    golem.drawAngle = 1;
    golem.animFrame = 7;
    hound.vx = 1.5;
    UpdateEnemies();
    EXPECT_EQ(guard.hitMode, HITMODE_GUARD);
    EXPECT_EQ(golem.drawAngle, 0);
    EXPECT_EQ(golem.animFrame, 7);
    EXPECT_EQ(hound.vx, 1.5);
}

// Behaviour numbers 5, 15, 16 and −1 only fall: two updates give vy 1.0, 0.5 per update, while vx
// 1 carries x to 1002 and the frame stays 3.
TEST_F(EnemyBehaviourTest, BehaviourWithoutAnOperationLeavesTheEnemyToGravity) {
    for (int behaviour : {5, 15, 16, -1}) {
        Enemy& e = PutEnemy(SpawnRow(0, behaviour, 1000, 100, 0, 4, 56, 56));
        e.vx = 1;
        e.animFrame = 3;
        StepEnemies(2);
        EXPECT_EQ(e.vy, 1.0) << behaviour;
        EXPECT_EQ(e.x, 1002) << behaviour;
        EXPECT_EQ(e.animFrame, 3) << behaviour;
        ClearEnemies();
    }
}

// After two updates the centre is snapped to 456, floor 500 less half height 44, but box and feet
// keep the first fall's half pixel: bottom 500.5, left foot 500.5 − 15 = 485.5.
TEST_F(EnemyBehaviourTest, LandingMovesTheCentreButLeavesTheBoxWhereItFell) {
    Enemy& e = PutWalker(0, ENEMY_CHASER, 1000);
    StepEnemies(2);
    EXPECT_EQ(e.y, TEST_FLOOR_Y - 44);
    EXPECT_EQ(e.box.bottom, TEST_FLOOR_Y + 0.5);
    EXPECT_EQ(e.footLeft.y, TEST_FLOOR_Y - 15 + 0.5);
}

TEST_F(EnemyBehaviourTest, WallStopsAWalkerThatKeepsPressingAgainstIt) {
    MapSegments[1] = MakeMapSegment(1100, 0, 1100, TEST_FLOOR_Y);   // drawn downward
    MapSegmentCount = 2;
    Enemy& e = PutWalker(0, ENEMY_GUARD_WALK, 1040, 239);
    StepEnemies(60);
    // 1100 − 24 + 15 = 1091: the wall x less half width 24 plus foot radius 15.
    EXPECT_LT(e.x, 1100 - 24 + 15);
    const double stopped = e.x;
    StepEnemies(30);
    EXPECT_EQ(e.x, stopped);
    EXPECT_EQ(e.vx, 0);
}

TEST_F(EnemyBehaviourTest, WalkerOnASlopeMovesAlongIt) {
    ResetMapSegments();
    // y grows downward, so this line lies at y 500 under x 1000, where the walker's box bottom
    // sits.
    MapSegments[0] = MakeMapSegment(0, 1000, 2000, 0);   // rising to the right
    MapSegmentCount = 1;
    const double a = MapSegments[0].angle;
    Enemy& e = PutWalker(0, ENEMY_GUARD_WALK, 1000, 239);
    e.y = 500 - 44;
    e.vy = 1;   // falling onto it
    UpdateEnemies();
    // Walking speed 2 is turned along the slope, so vx and vy are its cos and sin parts.
    EXPECT_DOUBLE_EQ(e.vx, 2 * std::cos(a));
    EXPECT_DOUBLE_EQ(e.vy, 2 * std::sin(a));
}

struct ReactionCase {
    int reaction;
    double firstVx;     // heroine to the right: away is leftward
    double firstVy;
    int recoveredAt;    // t at which the state changes
    int stateAfter;
};

// The heroine at 1200 is to the right, so knockback goes left. Indices 0, 1, 6, 8, 1000 and −3
// give (−5, −3) and end normal after 10 updates; 2 ends recovering after 121, 7 after 30.
TEST_F(EnemyBehaviourTest, HurtReactionsByIndexWithAnUnknownIndexKnockingBack) {
    const ReactionCase cases[] = {
        {0, -5, -3, 10, ENEMY_NORMAL},   {1, -5, -3, 10, ENEMY_NORMAL},
        {2, -0.5, -17, 121, ENEMY_RECOVERING}, {6, -5, -3, 10, ENEMY_NORMAL},
        {7, -9, -3, 30, ENEMY_RECOVERING}, {8, -5, -3, 10, ENEMY_NORMAL},
        {1000, -5, -3, 10, ENEMY_NORMAL}, {-3, -5, -3, 10, ENEMY_NORMAL},
    };
    for (const ReactionCase& c : cases) {
        Enemy& e = PutWalker(0, ENEMY_GUARD_WALK, 1000);
        StepEnemies(3);   // landed
        Player.x = 1200;
        e.state = ENEMY_HURT;
        e.stateTimer = 0;
        e.hurtReaction = c.reaction;
        UpdateEnemies();
        EXPECT_EQ(e.vx, c.firstVx) << c.reaction;
        EXPECT_EQ(e.vy, c.firstVy) << c.reaction;
        // With the first UpdateEnemies, recoveredAt − 1 updates have run and it is still hurt; the
        // next changes its state and zeroes stateTimer.
        StepEnemies(c.recoveredAt - 2);
        EXPECT_EQ(e.state, ENEMY_HURT) << c.reaction;
        StepEnemies(1);
        EXPECT_EQ(e.state, c.stateAfter) << c.reaction;
        EXPECT_EQ(e.stateTimer, 0) << c.reaction;
        ClearEnemies();
    }
}

// Launch adds π/10 per update for 89 updates; the expected sum is built the same way so the
// doubles match exactly. The 90th update zeroes the angle and vx.
TEST_F(EnemyBehaviourTest, LaunchSpinsEightyNineTimesAndLandsUpright) {
    Enemy& e = PutWalker(0, ENEMY_GUARD_WALK, 1000);
    StepEnemies(3);
    e.state = ENEMY_HURT;
    e.stateTimer = 0;
    e.hurtReaction = REACTION_LAUNCH;
    StepEnemies(89);
    double expected = 0;
    for (int i = 0; i < 89; ++i) expected += PI / 10;
    EXPECT_EQ(e.drawAngle, expected);
    StepEnemies(1);
    EXPECT_EQ(e.drawAngle, 0);
    EXPECT_EQ(e.vx, 0);
}

// Being hurt clears floating, so within 3 updates the hover drops below y 300.
TEST_F(EnemyBehaviourTest, HurtHoverLosesItsFloatAndFalls) {
    Enemy& e = PutEnemy(SpawnRow(0, ENEMY_HOVER, 1000, 300, 0, 4, 56, 56));
    StepEnemies(1);
    e.state = ENEMY_HURT;
    e.stateTimer = 0;
    StepEnemies(3);
    EXPECT_EQ(e.floating, 0);
    EXPECT_GT(e.y, 300);
}

}  // namespace
