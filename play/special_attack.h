// An attack made of many projectiles: the heroine's bomb and the partner's
// attack. The enemy and boss hit tests read their shots.
#pragma once

#include "play/projectile.h"

constexpr int SPECIAL_SHOT_COUNT = 100;

struct SpecialAttack {
    int active;         // 1 while the attack runs
    int frame;          // updates since the start
    int spare;
    int param;          // the bomb's length; the partner's id for its attack
    int facing;         // the heroine's facingLeft at the start
    double x, y;        // the start point
    Projectile shots[SPECIAL_SHOT_COUNT];
};

extern SpecialAttack Bomb;
extern SpecialAttack PartnerAttack;

// The lowest slot of the attack whose shot is free, or -1 when all are in use.
int FindFreeShot(const SpecialAttack& attack);
// Both records back to zero, as at program start.
void ResetSpecialAttacks();
