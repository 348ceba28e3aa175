// How a player fights the second and third stages' bosses, decided from
// what is on screen: keep a throwing distance from the boss, facing it, and
// throw on every other frame; jump over a bullet about to reach her, and
// while aiming lines are out close in on the boss, inside the reach where
// their blast does harm.
#pragma once

#include <cmath>

#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "play/player.h"
#include "tests/fight_keys.h"

struct EarlyBossRules : FightKeys {
    // Where she likes to throw from, horizontally from the boss's centre.
    static constexpr double NEAREST_THROW = 140;
    static constexpr double FARTHEST_THROW = 300;
    // While aiming lines are out she stands this close: the blast only harms
    // from well beyond the lines' origins.
    static constexpr double UNDER_THE_BEAMS = 130;
    static constexpr double TOO_CLOSE = 70;
    // A bullet whose course comes within this of her inside the look-ahead
    // is jumped over.
    static constexpr double DODGE_RADIUS = 50;
    static constexpr int LOOK_AHEAD = 14;

    int jumps = 0;
    // Each bullet as the last two frames showed it.
    struct Seen {
        double x, y;
        int age;                     // -1 when not in play
    };
    Seen shown[BOSS_BULLET_COUNT] = {};
    Seen before[BOSS_BULLET_COUNT] = {};

    // A bullet's course over its last move, carried on.
    bool BulletComing() const {
        for (int i = 0; i < BOSS_BULLET_COUNT; ++i) {
            const BossBullet& b = BossAttack.bullets[i];
            if (b.active != 1 || before[i].age != b.age - 1) continue;
            const double vx = b.x - before[i].x;
            const double vy = b.y - before[i].y;
            for (int t = 0; t <= LOOK_AHEAD; ++t) {
                const double dx = b.x + vx * t - Player.x;
                const double dy = b.y + vy * t - Player.y;
                if (dx * dx + dy * dy < DODGE_RADIUS * DODGE_RADIUS) return true;
            }
        }
        return false;
    }

    static bool BeamsOut() {
        for (const Beam& beam : Beams) {
            if (beam.active == 1) return true;
        }
        return false;
    }

    // After every frame's flip: where each bullet now is.
    void Remember() {
        for (int i = 0; i < BOSS_BULLET_COUNT; ++i) {
            const BossBullet& b = BossAttack.bullets[i];
            before[i] = shown[i];
            shown[i] = {b.x, b.y, b.active == 1 ? b.age : -1};
        }
    }

    void Choose(int frame) {
        const bool bossRight = Boss.x > Player.x;
        const double dx = std::fabs(Boss.x - Player.x);
        const double nearest = BeamsOut() ? TOO_CLOSE : NEAREST_THROW;
        const double farthest = BeamsOut() ? UNDER_THE_BEAMS : FARTHEST_THROW;
        int move = 0;                        // +1 toward the boss, -1 away
        if (dx > farthest) move = 1;
        if (dx < nearest) move = -1;
        const bool facingBoss = (Player.facingLeft != 0) != bossRight;
        if (move == 0 && !facingBoss) move = 1;
        const bool towardRight = (move > 0) == bossRight;
        right = move != 0 && towardRight;
        left = move != 0 && !towardRight;
        jump = Player.onGround && BulletComing();
        shot = frame % 2 == 0;
        jumps += jump ? 1 : 0;
    }

    // Decides this frame's keys and holds them, all others released.
    void Play(int frame) {
        Choose(frame);
        Hold();
    }
};
