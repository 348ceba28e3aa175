// A close attack with a box of its own: the heroine's dash-slash and the
// partner's dash. The hit tests read the box and the damage.
#pragma once

#include <cstdint>

#include "play/hit_box.h"

struct MeleeAttack {
    int active;
    int frame;          // frames since the start; advanced by its mover
    int damage;
    int phase;          // the enemy hit test deals damage only in phase 2
    int duration;       // the frame at which it ends
    uint8_t facing;     // the attacker's facing at the start; nothing reads it
    HitBox box;
    double originX, originY;
};

extern MeleeAttack DashSlash;
extern MeleeAttack PartnerDash;

// Both records back to zero, as at program start.
void ResetMeleeAttacks();
