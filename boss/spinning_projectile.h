// The third stage's boss throws a spinning projectile: it winds up in the
// air, then flies off level. It is a picture only: nothing hits it and it
// harms no one. It outlives its fight: no set-up or retry clears it, every
// boss fight moves it on until its lifetime runs out, and every field
// drawing shows it where it stands.
#pragma once

#include <cstdint>

struct SpinningProjectileState {
    int active;             // 1 in play, 0 free
    int age;                // frames since the launch
    int lifetime;           // it ends once age passes it
    uint8_t facing;         // the mirror flag: the boss's facing at launch, then at release
    double angle;           // the picture's turn; also the direction of radius
    double radius;          // added along angle on every move; stays 0
    double x, y;            // centre, world px
    double vx, vy;
};

extern SpinningProjectileState SpinningProjectile;

// Called by the boss every frame of its throw: starts a free projectile at
// its side, winds an airborne one up, and at the end of the wind-up sends
// it off level the way the boss faces.
void LaunchSpinningProjectile();
// Once a frame of every boss fight, after the attack.
void UpdateSpinningProjectile();
void DrawSpinningProjectile();
// Back to free, as at program start.
void ResetSpinningProjectile();
