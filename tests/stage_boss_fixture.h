// A stage boss by itself, outside the fight's scene, as BossAttackTest has
// it but with the boss mid-screen, so its behaviour and attacks can be
// stepped one call at a time and read exactly.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "play/camera.h"
#include "play/effects.h"
#include "play/player.h"
#include "tests/boss_attack_fixture.h"
#include "tests/effects_seen.h"

// What a behaviour leaves in the boss at one clock reading.
constexpr double UNTOUCHED = 123.25;   // a speed no behaviour writes
constexpr int UNSET_POSE = 4;          // a pose no behaviour sets

struct ClockAction {
    const char* name;
    int clock;
    double vx, vy, jumpVy;             // UNTOUCHED where the clock leaves them
    int jumpRequest;
    int floating;
    int pose;
    int attack;                        // the attack started, or NO_ATTACK
    int facingRight;
};

class StageBossTest : public BossAttackTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BossAttackTest::SetUp());
        Player.y = 355;
        // The boss mid-screen, so no bullet near it is culled.
        CameraX = 9820;
        CameraY = 110;
    }

    // The boss's speeds and pose set to what no behaviour writes, and its
    // clock to the row's.
    static void PrimeForClock(const ClockAction& row) {
        Boss.vx = Boss.vy = Boss.jumpVy = UNTOUCHED;
        Boss.pose = UNSET_POSE;
        Boss.frame = row.clock;
    }

    static void ExpectAction(const ClockAction& row) {
        EXPECT_EQ(Boss.vx, row.vx);
        EXPECT_EQ(Boss.vy, row.vy);
        EXPECT_EQ(Boss.jumpVy, row.jumpVy);
        EXPECT_EQ(Boss.jumpRequest, row.jumpRequest);
        EXPECT_EQ(Boss.floating, row.floating);
        EXPECT_EQ(Boss.pose, row.pose);
        EXPECT_EQ(Boss.facingRight, row.facingRight);
        ExpectAttackStarted(row.attack);
    }

    // n attack frames as the fight runs them.
    static void AttackFrames(int n) {
        for (int i = 0; i < n; ++i) StepAttack();
    }

    // The live bullets in slot order.
    static std::vector<const BossBullet*> LiveBullets() {
        std::vector<const BossBullet*> live;
        for (const BossBullet& b : BossAttack.bullets) {
            if (b.active == 1) live.push_back(&b);
        }
        return live;
    }

    static void FillBulletPool() {
        for (BossBullet& b : BossAttack.bullets) {
            b.active = 1;
            b.lifetime = 10000;
        }
    }
};
