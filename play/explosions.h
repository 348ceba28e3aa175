// The explosion sequences of a defeated boss: bursts flying off one spot for
// about a second, closing flashes a little later, then the record frees
// itself. Never cleared as a whole.
#pragma once

#include "play/geometry.h"

struct ExplosionSequence {
    int active;
    int frame;          // updates since the start
    double x, y;        // where the bursts appear; fixed at the start
};

constexpr int EXPLOSION_COUNT = 16;

extern ExplosionSequence Explosions[EXPLOSION_COUNT];

// Starts a sequence at the boss's centre; with all records running, none.
void StartBossExplosion(Point bossCentre);
void UpdateExplosions();
// Only for a clean slate at program start.
void ResetExplosions();
