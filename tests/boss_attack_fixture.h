// A stage boss set up by hand in its arena, for the tests of its behaviour
// and its attacks without the rest of the fight: the heroine stands where
// the test puts her, the camera shows the whole arena, and each step runs
// one frame of the attack with the sound requests cleared first.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "play/camera.h"
#include "play/player.h"
#include "shell/sound_effects.h"
#include "tests/game_kit_fixture.h"

class BossAttackTest : public GameKitTest {
protected:
    static constexpr double ARENA_LEFT = 9600;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        InitPlayer();
        Player.x = 9800;
        Player.y = 350;
        CameraX = ARENA_LEFT;
        CameraY = 0;
    }

    // One frame of the running attack, with only its own sounds requested.
    static void StepAttack() {
        for (int& request : SoundRequests) request = 0;
        RunBossAttackStep();
    }

    // Starts the attack and runs its frames 0 to last.
    static void RunAttackUntil(int id, int last) {
        StartBossAttack(id);
        for (int f = 0; f <= last; ++f) StepAttack();
    }

    static int LiveBullets() { return CountLiveBossBullets(); }

    // Puts the heroine on the beam's axis, the distance given from its
    // origin.
    static void PlayerOnBeam(const Beam& b, double along, double aside = 0) {
        Player.x = b.x + along * std::cos(b.angle) - aside * std::sin(b.angle);
        Player.y = b.y + along * std::sin(b.angle) + aside * std::cos(b.angle);
    }
};

// One clock of a boss's cycle and what the behaviour leaves in the body.
// Every field starts from a value that no behaviour writes, so a row that
// expects that value says the clock leaves the field alone.
struct BehaviourRow {
    const char* name;
    int clock;
    int pose;
    double vx;
    double vy;
    int floating;
    int facingRight;
    int state;
    int attackId;           // the attack started, or NO_ATTACK
};

constexpr int UNTOUCHED_POSE = 42;
constexpr double UNTOUCHED_SPEED = 99;
constexpr int UNTOUCHED_FLAG = 7;
constexpr int NO_ATTACK = -1;

inline std::ostream& operator<<(std::ostream& out, const BehaviourRow& row) {
    return out << row.name;
}

// The boss as the set-up left it, every field that a behaviour may write
// set to its untouched value, the clock at row.clock; then one behaviour
// call.
template <typename Behaviour>
void RunBehaviourAt(const BehaviourRow& row, Behaviour behaviour) {
    Boss.frame = row.clock;
    Boss.pose = UNTOUCHED_POSE;
    Boss.vx = UNTOUCHED_SPEED;
    Boss.vy = UNTOUCHED_SPEED;
    Boss.floating = UNTOUCHED_FLAG;
    Boss.facingRight = UNTOUCHED_FLAG;
    behaviour();
}

// The attack a behaviour started, or none when attackId is NO_ATTACK.
inline void ExpectAttackStarted(int attackId) {
    if (attackId == NO_ATTACK) {
        EXPECT_EQ(BossAttack.state, SHOOTER_IDLE);
    } else {
        EXPECT_EQ(BossAttack.state, SHOOTER_RUNNING);
        EXPECT_EQ(BossAttack.attackId, attackId);
    }
}

inline void ExpectBehaviourRow(const BehaviourRow& row) {
    EXPECT_EQ(Boss.pose, row.pose);
    EXPECT_DOUBLE_EQ(Boss.vx, row.vx);
    EXPECT_DOUBLE_EQ(Boss.vy, row.vy);
    EXPECT_EQ(Boss.floating, row.floating);
    EXPECT_EQ(Boss.facingRight, row.facingRight);
    EXPECT_EQ(Boss.state, row.state);
    ExpectAttackStarted(row.attackId);
}
