/*
 * Tests for the pick-up pool: score pick-ups bursting from enemy 5's position, the one-in-four
 * chance of a power pick-up, flight then rest then homing toward the player, the power pick-up's
 * bob, and additive drawing. SetUp places the player far from the enemy on a flat floor, so that
 * homing distance can be measured.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "play/enemies.h"
#include "play/geometry.h"
#include "play/pick_ups.h"
#include "play/player.h"
#include "tests/enemy_test_util.h"
#include "tests/game_kit_fixture.h"

namespace {

class PickUpTest : public GameKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        MakeFlatFloor();
        Player.x = 3000;
        Player.y = 100;
        Enemies[5].x = 1000;
        Enemies[5].y = 400;
    }
};

TEST_F(PickUpTest, TenScorePickUpsBurstFromTheEnemy) {
    // Each of the ten starts at the enemy with speed 30, alpha 200, image 1 and an angle within
    // plus or minus 2π.
    SpawnScorePickUps(5);
    ASSERT_EQ(CountLivePickUps(), 10);
    for (int i = 0; i < 10; ++i) {
        const PickUp& p = PickUps[i];
        EXPECT_EQ(p.kind, PICKUP_SCORE);
        EXPECT_EQ(p.x, 1000);
        EXPECT_EQ(p.y, 400);
        EXPECT_EQ(p.speed, 30);
        EXPECT_EQ(p.alpha, 200);
        EXPECT_EQ(p.image, 1);
        EXPECT_GE(p.angle, -2 * PI);
        EXPECT_LE(p.angle, 2 * PI);
    }
}

TEST_F(PickUpTest, FullPoolDropsTheRestAndTheFreeSlotsAreFilled) {
    // With all but five slots busy, only five of the ten fit, the pool is then full, and a power
    // pick-up finds no slot.
    for (int i = 0; i < PICKUP_COUNT - 5; ++i) PickUps[i].active = 1;
    SpawnScorePickUps(5);
    EXPECT_EQ(CountLivePickUps(), PICKUP_COUNT);
    EXPECT_EQ(FindFreePickUp(), -1);
    MaybeSpawnPowerPickUp(5);
    for (const PickUp& p : PickUps) EXPECT_NE(p.kind, PICKUP_POWER);
}

TEST_F(PickUpTest, PowerPickUpOneTimeInFour) {
    int made = 0;
    for (int i = 0; i < 400; ++i) {
        MaybeSpawnPowerPickUp(5);
        made += PickUps[0].active;
        PickUps[0] = PickUp{};
    }
    // 400 tries at one in four give about 100; the bounds 60 to 140 leave room for chance.
    EXPECT_GT(made, 60);
    EXPECT_LT(made, 140);
}

TEST_F(PickUpTest, ScorePickUpFliesRestsAndHomes) {
    SpawnScorePickUps(5);
    const PickUp& p = PickUps[0];
    const double a = p.angle;
    for (int i = 0; i < 10; ++i) UpdatePickUps();
    // Ten updates at speed 30 cover 300 pixels along the start angle, with no slowing in this
    // phase.
    EXPECT_NEAR(p.x, 1000 + 300 * std::cos(a), 1e-9);
    EXPECT_NEAR(p.y, 400 + 300 * std::sin(a), 1e-9);
    const double restX = p.x;
    // Updates 10 to 29 leave it resting; after that its speed is 20, and each later update brings
    // it 20 closer to the player.
    for (int i = 10; i < 30; ++i) UpdatePickUps();
    EXPECT_EQ(p.x, restX);
    EXPECT_EQ(p.speed, 20);
    const double before = std::hypot(Player.x - p.x, Player.y - p.y);
    UpdatePickUps();
    EXPECT_NEAR(std::hypot(Player.x - p.x, Player.y - p.y), before - 20, 1e-9);
    EXPECT_GE(p.alpha, 100);
    EXPECT_LE(p.alpha, 250);
}

TEST_F(PickUpTest, PowerPickUpBobsBackToItsHeightEveryThirtyUpdates) {
    for (int tries = 0; PickUps[0].active == 0 && tries < 100; ++tries) MaybeSpawnPowerPickUp(5);
    ASSERT_EQ(PickUps[0].kind, PICKUP_POWER);
    double lowest = 400;
    for (int i = 0; i < 30; ++i) {
        UpdatePickUps();
        lowest = std::max(lowest, PickUps[0].y);
    }
    EXPECT_NEAR(PickUps[0].y, 400, 1e-7);
    // Over one 30-update cycle the y reaches 9.51 past its start, and it is back at 400 by the
    // end, with x unchanged.
    EXPECT_NEAR(lowest - 400, 9.51, 0.01);
    EXPECT_EQ(PickUps[0].x, 1000);
}

TEST_F(PickUpTest, DrawnAdditivelyWithTheirFlicker) {
    LoadPickUpImages();
    SpawnScorePickUps(5);
    HostClearLog();
    DrawPickUps();
    ASSERT_EQ(HostLog().draws.size(), 10u);
    EXPECT_EQ(HostLog().draws[0].handle, PickUpImages[1]);
    EXPECT_EQ(HostLog().draws[0].blendMode, DX_BLENDMODE_ADD);
    EXPECT_EQ(HostLog().draws[0].blendStrength, 200);
}

}  // namespace
