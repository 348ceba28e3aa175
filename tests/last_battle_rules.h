// How a player fights the last battle, decided from what is on screen: stand
// close before the three opponents, out of the side beam's harmful reach
// and between the pillars' feet, face them and throw knives at the lowest
// one still standing; jump to reach the higher ones, but never while a
// pillar of light stands in the arena.
#pragma once

#include <cmath>

#include "boss/beams.h"
#include "boss/boss.h"
#include "play/player.h"
#include "tests/fight_keys.h"

struct LastBattleRules : FightKeys {
    int frames = 0;

    // Where she stands: the side beam hurts no farther right than 10005,
    // and the bodies' boxes begin at 10115.
    static constexpr double STAND_FROM = 10020;
    static constexpr double STAND_TO = 10070;
    // A knife thrown from this far above or below a body's centre misses.
    static constexpr double KNIFE_REACH = 40;

    static bool PillarStanding() {
        for (const Beam& b : Beams) {
            if (b.active == 1 && std::fabs(b.angle + PI / 2) < 0.01) return true;
        }
        return false;
    }

    static const BossBody* Target() {
        for (const BossBody& b : LastBosses) {
            if (b.state == BOSS_ACTIVE || b.state == BOSS_HIT) return &b;
        }
        return nullptr;
    }

    void Choose() {
        Release();
        const int frame = frames++;
        const BossBody* target = Target();
        if (!target) return;
        const bool airborne = Player.onGround == 0;
        const bool inReach = std::fabs(Player.y - target->y) < KNIFE_REACH;
        const bool high = target->y < Player.y - KNIFE_REACH;
        if (airborne) {
            // Rise to the target's height; a second jump for the highest.
            jump = (Player.vy < 0 && high) ||
                   (Player.jumpCount == 1 && Player.vy > 0 && high && frame % 2 == 0);
            shot = inReach && frame % 2 == 0;
            return;
        }
        if (Player.x < STAND_FROM || Player.facingLeft == 1) {
            right = true;
            return;
        }
        if (Player.x > STAND_TO) {
            left = true;
            return;
        }
        if (high) {
            jump = !PillarStanding();
            return;
        }
        shot = frame % 2 == 0;
    }

    // Decides this frame's keys and holds them, all others released.
    void Play() {
        Choose();
        Hold();
    }
};
