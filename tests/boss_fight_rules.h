// How a player fights a stage boss, decided from what is on screen: keep
// facing the boss and throw knives at it, jump over it when it runs in
// close, and step back from a bullet about to come down on her.
#pragma once

#include <cmath>

#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "play/player.h"

struct BossFightRules {
    bool right = false, left = false, jump = false, shot = false;
    int frames = 0;

    // How near the running boss may come before she jumps it.
    static constexpr double JUMP_RANGE = 170;
    // A falling bullet this near above her is dodged.
    static constexpr double DODGE_RANGE = 70;

    static bool FallingOnHer(const BossBullet& b) {
        return b.active == 1 && b.vy > 0 && std::fabs(b.x - Player.x) < DODGE_RANGE &&
               b.y < Player.y && Player.y - b.y < 200;
    }

    const BossBullet* Threat() const {
        for (const BossBullet& b : BossAttack.bullets) {
            if (FallingOnHer(b)) return &b;
        }
        return nullptr;
    }

    void Choose() {
        right = left = jump = shot = false;
        const int frame = frames++;
        if (Boss.state != BOSS_ACTIVE && Boss.state != BOSS_HIT) return;
        const bool bossRight = Boss.x > Player.x;
        const double gap = std::fabs(Boss.x - Player.x);
        const bool airborne = Player.onGround == 0;
        // Rising: hold the jump to its top, then jump again in the air.
        if (airborne) {
            jump = Player.vy < 0 || (Player.jumpCount == 1 && Player.vy > 0 && frame % 2 == 0);
            return;
        }
        if (Boss.pose == BOSS_POSE_RUN && gap < JUMP_RANGE) {
            jump = true;
            return;
        }
        if (const BossBullet* b = Threat()) {
            // Away from the bullet, toward the boss's far side if need be.
            right = b->x <= Player.x;
            left = !right;
            return;
        }
        const bool facingBoss = bossRight == (Player.facingLeft == 0);
        if (!facingBoss) {
            right = bossRight;
            left = !bossRight;
            return;
        }
        shot = frame % 2 == 0;
    }

    // Decides this frame's keys and holds them, all others released.
    void Play() {
        Choose();
        HostReleaseAllKeys();
        HostSetKey(SCAN_RIGHT, right);
        HostSetKey(SCAN_LEFT, left);
        HostSetKey(SCAN_X, jump);
        HostSetKey(SCAN_Z, shot);
    }
};
