// Helpers of the enemy tests: a flat floor to stand on and one enemy put
// into its slot through the spawn list, as an area entry would.
#pragma once

#include <cmath>

#include "play/enemies.h"
#include "play/map_segments.h"
#include "play/player.h"

constexpr double TEST_FLOOR_Y = 500;

// One floor from x 0 to 4000 at TEST_FLOOR_Y, and nothing else.
inline void MakeFlatFloor() {
    ResetMapSegments();
    MapSegments[0] = MakeMapSegment(0, TEST_FLOOR_Y, 4000, TEST_FLOOR_Y);
    MapSegmentCount = 1;
}

inline EnemySpawn SpawnRow(int slot, int behaviour, double x, double y, int startFrame = 0,
                           int hp = 9, double width = 48, double height = 88) {
    return EnemySpawn{x, y, width, height, behaviour, slot, behaviour, hp, startFrame};
}

inline Enemy& PutEnemy(const EnemySpawn& row) {
    ClearEnemySpawnList();
    EnemySpawnList[0] = row;
    EnemySpawnRowCount = 1;
    SpawnEnemies();
    return Enemies[row.slot];
}

// A walker standing on the test floor, its box bottom on the floor's line.
inline Enemy& PutWalker(int slot, int behaviour, double x, int startFrame = 0) {
    return PutEnemy(SpawnRow(slot, behaviour, x, TEST_FLOOR_Y - 44, startFrame));
}

// The heroine far off to the left, out of every enemy's reach.
inline void PlayerFarAway() {
    Player.x = -5000;
    Player.y = TEST_FLOOR_Y - 45;
}

inline void StepEnemies(int updates) {
    for (int i = 0; i < updates; ++i) {
        UpdateEnemies();
        MoveEnemyBoxes();
    }
}

// The live enemy nearest to the heroine along x, as a player sizes up whom
// to fight next; null when none is left.
inline const Enemy* NearestEnemy() {
    const Enemy* nearest = nullptr;
    for (const Enemy& e : Enemies) {
        if (e.state == ENEMY_FREE) continue;
        if (!nearest || std::fabs(e.x - Player.x) < std::fabs(nearest->x - Player.x)) nearest = &e;
    }
    return nearest;
}
