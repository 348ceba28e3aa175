// The partner chosen after the first stage: who it is, where it floats and
// what it is doing, its pictures, its following and its charge. Its number
// also picks the story scripts.
#pragma once

#include <cstdint>

#include "play/geometry.h"
#include "play/hit_box.h"

enum PartnerId {
    PARTNER_DORVANA = 0,    // the spear
    PARTNER_ZINNET = 1,     // the dash
    PARTNER_TAMRELL = 2,    // the barrage
    PARTNER_COUNT = 3,
};

enum PartnerPose {
    PARTNER_IDLE = 0,
    PARTNER_WALK = 1,
    PARTNER_RUN = 2,
    PARTNER_ATTACK = 5,
    PARTNER_DASH = 8,
};

struct PartnerBody {
    int present;        // above 0 = takes part in play
    int pose;           // a PartnerPose
    double x, y;        // centre, world px
    double vx, vy;      // only while the dash runs
    HitBox box;         // also the dash's hit area
    Sensor sensor;
    uint8_t facing;     // the sprite's mirror flag, copied from the player
    double drawAngle;
    int frame;          // animation clock
    int partnerId;      // a PartnerId
};

extern PartnerBody Partner;

// Where she floats: this far behind the heroine and above her centre.
constexpr double PARTNER_BEHIND = 100;
constexpr double PARTNER_ABOVE = 50;

constexpr int PARTNER_SHEET_FRAMES = 4;
extern int PartnerImages[PARTNER_COUNT][PARTNER_SHEET_FRAMES];
extern int PartnerAttackImages[PARTNER_COUNT][PARTNER_SHEET_FRAMES];
// Zinnet throws nothing: her entry stays 0.
extern int PartnerShotImages[PARTNER_COUNT];

// A new game: beside the heroine, out of play, her dash and attack cleared.
void InitPartner();
void LoadPartnerImages();
// The partner's frame: following, charge, attack, shots, return after a dash.
void UpdatePartner();
void UpdatePartnerFollow();
void UpdatePartnerCharge();
void ReturnPartnerAfterDash();
// The body box from the centre and the box's own size.
void SetPartnerBox();
// The lowest free slot of the partner's attack, or -1 when all are in use.
int FindFreePartnerShot();
void DrawPartner();
// The record, its dash and attack and the pictures back to zero, as at
// program start.
void ResetPartnerTables();
