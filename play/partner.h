// The partner chosen after the first stage: who it is, where it floats and
// what it is doing. Its number also picks the story scripts.
#pragma once

#include <cstdint>

#include "play/geometry.h"
#include "play/hit_box.h"

enum PartnerId { PARTNER_DORVANA = 0, PARTNER_ZINNET = 1, PARTNER_TAMRELL = 2 };

struct PartnerBody {
    int present;        // above 0 = takes part in play
    int pose;           // 0 idle, 1 walk, 2 run, 5 attack, 8 dash
    double x, y;        // centre, world px
    double vx, vy;      // only while the dash runs
    HitBox box;
    Sensor sensor;
    uint8_t facing;     // the sprite's mirror flag, copied from the player
    double drawAngle;
    int frame;          // animation clock
    int partnerId;      // a PartnerId
};

extern PartnerBody Partner;

// Clears the partner: none chosen yet.
void InitPartner();
