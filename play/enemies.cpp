#include "play/enemies.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "platform/kit.h"
#include "play/area_state.h"
#include "play/stage_csv.h"
#include "shell/scene.h"

EnemySpawn EnemySpawnList[ENEMY_SPAWN_ROWS];
int EnemySpawnRowCount;
Enemy Enemies[ENEMY_COUNT];

int EnemySet0Images[8];
int EnemySet1Images[4];
int EnemySet2Images[5];
int EnemySet3Images[9];
int EnemySet4Images[6];

namespace {

constexpr int SHEET_FRAME_SIZE = 96;
constexpr double FOOT_RADIUS = 15;
constexpr double BODY_RADIUS = 40;

struct ImageSet {
    int* images;
    int count;
};

const ImageSet IMAGE_SETS[ENEMY_IMAGE_SET_COUNT] = {
    {EnemySet0Images, 8}, {EnemySet1Images, 4}, {EnemySet2Images, 5},
    {EnemySet3Images, 9}, {EnemySet4Images, 6},
};

// The columns of a list row: height comes before width.
constexpr CsvField SPAWN_FIELDS[] = {
    {CSV_INT, offsetof(EnemySpawn, slot)},
    {CSV_INT, offsetof(EnemySpawn, behaviour)},
    {CSV_INT, offsetof(EnemySpawn, imageSet)},
    {CSV_FLOAT, offsetof(EnemySpawn, x)},
    {CSV_FLOAT, offsetof(EnemySpawn, y)},
    {CSV_INT, offsetof(EnemySpawn, hp)},
    {CSV_INT_AS_DOUBLE, offsetof(EnemySpawn, height)},
    {CSV_INT_AS_DOUBLE, offsetof(EnemySpawn, width)},
    {CSV_INT, offsetof(EnemySpawn, startFrame)},
};

void LoadSheet(const char* path, int frames, int* handles) {
    LoadDivGraph(path, frames, frames, 1, SHEET_FRAME_SIZE, SHEET_FRAME_SIZE, handles);
}

// Everything not named here keeps the zeros of the free slot: the guard
// hit mode until the behaviour first runs, no gravity exemption, no head.
void Spawn(const EnemySpawn& row) {
    Enemy& e = Enemies[row.slot];
    e.state = ENEMY_NORMAL;
    e.imageSet = row.imageSet;
    e.behaviour = row.behaviour;
    e.hp = row.hp;
    e.spawnX = e.x = row.x;
    e.spawnY = e.y = row.y;
    e.body = {e.x, e.y, BODY_RADIUS};
    e.box.width = row.width;
    e.box.height = row.height;
    e.box.left = e.x - row.width / 2;
    e.box.top = e.y - row.height / 2;
    e.box.right = e.box.left + row.width;
    e.box.bottom = e.box.top + row.height;
    e.frame = row.startFrame;
    e.vx = e.vy = 0;
    e.facing = 0;
    e.drawAngle = 0;
    e.footLeft = {e.x - row.width / 2, e.y + row.height / 2 - FOOT_RADIUS, FOOT_RADIUS};
    e.footRight = {e.x + row.width / 2, e.y + row.height / 2 - FOOT_RADIUS, FOOT_RADIUS};
}

}  // namespace

int EnemyImage(int imageSet, int animFrame) {
    if (imageSet < 0 || imageSet >= ENEMY_IMAGE_SET_COUNT) return 0;
    const ImageSet& set = IMAGE_SETS[imageSet];
    if (animFrame < 0 || animFrame >= set.count) return 0;
    return set.images[animFrame];
}

void LoadEnemyImages() {
    LoadSheet("dat/img/enemy/e00.png", 4, &EnemySet0Images[0]);
    LoadSheet("dat/img/enemy/e01.png", 4, &EnemySet0Images[4]);
    LoadSheet("dat/img/enemy/e02.png", 4, &EnemySet1Images[0]);
    EnemySet2Images[0] = LoadGraph("dat/img/enemy/e04.png", 0);
    LoadSheet("dat/img/enemy/e03.png", 4, &EnemySet2Images[1]);
    EnemySet3Images[0] = LoadGraph("dat/img/enemy/e05.png", 0);
    LoadSheet("dat/img/enemy/e06.png", 4, &EnemySet3Images[1]);
    LoadSheet("dat/img/enemy/e07.png", 4, &EnemySet3Images[5]);
    LoadSheet("dat/img/enemy/e08.png", 6, &EnemySet4Images[0]);
}

// A list that does not open leaves the rows as they were but reaches none
// of them, so nothing spawns from it.
void LoadEnemySpawnList() {
    char path[64];
    std::snprintf(path, sizeof path, "dat/csv/honban/stage%d-%d.csv", StageIndex,
                  Area.areaIndex);
    const CsvTable table = {EnemySpawnList, sizeof(EnemySpawn), ENEMY_SPAWN_ROWS, SPAWN_FIELDS,
                            static_cast<int>(sizeof SPAWN_FIELDS / sizeof SPAWN_FIELDS[0])};
    ReadStageCsv(path, table, &EnemySpawnRowCount);
}

void ClearEnemySpawnList() {
    std::memset(EnemySpawnList, 0, sizeof EnemySpawnList);
    EnemySpawnRowCount = 0;
}

// Only the rows the list reached spawn: a leftover zero row would otherwise
// put an invisible enemy at the world origin and hold the area's walls
// shut until it fell out of the stage. Two rows naming one slot: the first
// wins.
void SpawnEnemies() {
    for (int i = 0; i < EnemySpawnRowCount && i < ENEMY_SPAWN_ROWS; ++i) {
        const EnemySpawn& row = EnemySpawnList[i];
        if (row.slot < 0 || row.slot >= ENEMY_COUNT) continue;
        if (Enemies[row.slot].state != ENEMY_FREE) continue;
        Spawn(row);
    }
}

void ClearEnemies() {
    std::memset(Enemies, 0, sizeof Enemies);
}

int CountLiveEnemies() {
    int count = 0;
    for (const Enemy& e : Enemies) count += e.state != ENEMY_FREE ? 1 : 0;
    return count;
}

void ResetEnemies() {
    ClearEnemies();
    ClearEnemySpawnList();
    for (const ImageSet& set : IMAGE_SETS) std::memset(set.images, 0, sizeof(int) * set.count);
}
