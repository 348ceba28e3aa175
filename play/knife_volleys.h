// The heroine's knife volleys: bursts of knives thrown one every five frames
// from her centre. Volley 0 is thrown on the ground, 1 as the combo's second
// hit, 2 in the air; 3 to 5 are never started but walked like the others.
#pragma once

#include <cstdint>

#include "play/projectile.h"

enum VolleyId {
    VOLLEY_GROUND = 0,
    VOLLEY_COMBO = 1,
    VOLLEY_AIR = 2,
    VOLLEY_THROWN_COUNT = 3,    // the volleys that have a thrower
};

constexpr int KNIFE_VOLLEY_COUNT = 6;
constexpr int KNIVES_PER_VOLLEY = 10;
constexpr int GROUND_VOLLEY_DURATION = 25;
constexpr int COMBO_VOLLEY_DURATION = 30;
constexpr int AIR_VOLLEY_DURATION = 25;

struct KnifeVolley {
    int active;
    int volleyId;
    // Frames since the start. It keeps its last value after the volley
    // ends, so the combo can still follow a finished ground volley.
    int frame;
    int capacity;       // 10; nothing reads it
    int id;             // the volley's number again; nothing reads it
    int duration;       // the volley cannot end before frame passes this
    uint8_t facing;     // the heroine's facing at the start; nothing reads it
    Projectile knives[KNIVES_PER_VOLLEY];
};

extern KnifeVolley KnifeVolleys[KNIFE_VOLLEY_COUNT];

// The lowest free knife slot of the volley, or -1 when all ten fly.
int FindFreeKnife(int volley);
// A volley still running is not started again.
void StartKnifeVolley(int volley, int duration);
void SpawnGroundKnives();
void SpawnComboKnives();
void SpawnAirKnives();
// Throws, moves and takes out the knives, then ends finished volleys.
void UpdateKnifeVolleys();
void DrawKnives();
// 1 when any knife of any volley is in play.
int AnyKnifeInFlight();
// Knives in play, for the trace.
int CountLiveKnives();
// Every player reset empties the volleys.
void ResetKnifeVolleys();
