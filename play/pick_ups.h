// The score and power pick-ups a beaten enemy leaves: one pool of 128,
// never cleared as a whole, so what is not collected follows the heroine
// into later areas and stages.
#pragma once

enum PickUpKind {
    PICKUP_SCORE = 0,   // +10 score
    PICKUP_POWER = 1,   // +10 power
};

struct PickUp {
    double x, y;        // centre, world px
    int active;
    int kind;
    int image;          // PickUpImages entry; both kinds use 1
    int alpha;          // strength of the additive blend
    int frame;          // updates since the spawn
    double angle;       // of motion
    double speed;       // px per update
};

constexpr int PICKUP_COUNT = 128;

extern PickUp PickUps[PICKUP_COUNT];
extern int PickUpImages[2];

void LoadPickUpImages();
// The first free slot, or -1 when all are in use.
int FindFreePickUp();
// Ten score pick-ups bursting out of the enemy in the slot.
void SpawnScorePickUps(int enemy);
// One time in four, a power pick-up where the enemy is.
void MaybeSpawnPowerPickUp(int enemy);
void UpdatePickUps();
void DrawPickUps();
int CountLivePickUps();
// Only for a clean slate at program start.
void ResetPickUps();
