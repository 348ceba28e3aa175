// One flying object of the heroine's side: a knife, a bomb knife or a
// partner shot. The hit tests of the enemies, the boss and the last battle
// read its box and damage and take it out of play when it strikes.
#pragma once

#include <cstdint>

#include "play/hit_box.h"

struct Projectile {
    int active;         // 1 in play, 0 free
    int tag;            // 12 for knives; nothing reads it
    int age;            // moves since the spawn
    int spare;
    int image;
    int damage;
    int blendOn;        // the bomb draws it additively with blendParam
    int kind;           // 4 knife, 1 stretched bomb knife, 7 partner shot
    int blendParam;
    uint8_t facing;     // the thrower's facing at the spawn: 1 = left
    double direction;   // of flight, and the picture's rotation
    double scale;
    double speed;       // px per frame along direction
    double accel;
    double x, y;        // centre, world px
    double vx, vy;      // added to every move on top of the speed
    // Set at the spawn, then shifted with the centre: never recomputed, so
    // it keeps whatever offset from the centre it was given.
    HitBox box;
};
