// The field enemies of the walk-through areas: the enemy lists they are
// spawned from, their records and images, and the passes that move, hit,
// end and draw them each frame.
#pragma once

#include <cstdint>

#include "play/geometry.h"
#include "play/hit_box.h"

enum EnemyState {
    ENEMY_FREE = 0,
    ENEMY_NORMAL = 2,       // runs its behaviour; can be hit
    ENEMY_HURT = 3,         // runs its hurt reaction; can be hit
    ENEMY_RECOVERING = 4,   // runs its behaviour; cannot be hit
};

enum EnemyHitMode {
    HITMODE_GUARD = 0,        // knives, partner shots and the dash-slash are blocked
    HITMODE_VULNERABLE = 1,
    HITMODE_PASS = 2,         // knives and partner shots pass through
};

enum EnemyBehaviourId {
    ENEMY_GUARD_WALK = 0,
    ENEMY_HOVER = 1,
    ENEMY_HOVER_DRIFT = 2,
    ENEMY_TURN_WALK = 3,
    ENEMY_CHASER = 4,
    ENEMY_BEHAVIOUR_COUNT = 5,
};

// The reaction indices the hits write.
enum EnemyHurtReactionId {
    REACTION_KNOCK_BACK = 0,
    REACTION_LAUNCH = 2,
    REACTION_KNOCK_FAR_BACK = 7,
    ENEMY_HURT_REACTION_COUNT = 8,
};

// One row of an enemy list.
struct EnemySpawn {
    double x, y;            // centre, world px
    double width, height;   // of the hit box
    int imageSet;
    int slot;               // the Enemies slot it takes
    int behaviour;
    int hp;
    int startFrame;         // the behaviour clock's first value
};

struct Enemy {
    int state;
    double spawnX, spawnY;
    double x, y;            // centre, world px
    double vx, vy;
    // The box and probes follow the velocity, never the centre: a landing's
    // correction of y leaves them where they were.
    HitBox box;
    Sensor footLeft, footRight;
    Sensor head;            // never set: it touches nothing
    Sensor body;
    uint8_t facing;         // 1 = facing right; the sprite's mirror flag
    uint8_t floating;       // 1 = no gravity
    int behaviour;
    int hp;                 // the enemy dies once they are below 0
    int animFrame;          // the image within its set
    int frame;              // behaviour clock
    int hitMode;
    int imageSet;
    int stateTimer;         // frames in the current state
    int jumpRequest;        // 1 = take jumpVy while a floor is touched
    int hurtReaction;
    double jumpVy;
    double drawAngle;
};

constexpr int ENEMY_COUNT = 100;
constexpr int ENEMY_SPAWN_ROWS = 100;
constexpr int ENEMY_IMAGE_SET_COUNT = 5;

extern EnemySpawn EnemySpawnList[ENEMY_SPAWN_ROWS];
// The rows the last list read reached; only these spawn.
extern int EnemySpawnRowCount;
extern Enemy Enemies[ENEMY_COUNT];

extern int EnemySet0Images[8];
extern int EnemySet1Images[4];
extern int EnemySet2Images[5];
extern int EnemySet3Images[9];
extern int EnemySet4Images[6];

// The handle of image animFrame of the set, or 0 (draws nothing) when the
// set has no such image.
int EnemyImage(int imageSet, int animFrame);

void LoadEnemyImages();
// Reads "dat/csv/honban/stage%d-%d.csv" of the current stage and area.
void LoadEnemySpawnList();
// Empties the spawn list, as before every area's list is read.
void ClearEnemySpawnList();
// Puts every row's enemy into its slot, unless the slot is taken.
void SpawnEnemies();
// Frees every slot: a new game, a stage start, a retry.
void ClearEnemies();
// Enemy records in use.
int CountLiveEnemies();
// The tables and images back to zero, as at program start.
void ResetEnemies();

// The update pass and the box pass.
void UpdateEnemies();
void MoveEnemyBoxes();
void EnemyMoveTowardPlayer(int slot, double speed);

// The hit pass against the attacks of the heroine and the partner, the
// death pass, and the drawing.
void CheckEnemyHits();
void ClearDeadEnemies();
void DrawEnemies();
