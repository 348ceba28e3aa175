/*
 * Writes enemy lists for stage 1, area 0 at the relative path the loader reads, then runs
 * ClearEnemySpawnList, LoadEnemySpawnList and SpawnEnemies in that order and checks the rows and
 * slots that result. Cases cover duplicate slots, slots out of range, the row cap, a row cut
 * short, a missing file and an empty list.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "play/area_state.h"
#include "play/enemies.h"
#include "shell/scene.h"
#include "tests/game_kit_fixture.h"
#include "tests/kit_test_util.h"

namespace {

// Lists are read by relative path, as the game reads them, from a folder of
// the test's own.
constexpr int TEST_STAGE = 1;
// A free title line and the column names come before each case's rows.
const char* const HEADER = "test list\nslot,behaviour,imageSet,x,y,hp,height,width,startFrame\n";

class EnemySpawnTest : public GameKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        // folder_ is built before SetUp runs, so a failed Ok() stops the test before any directory
        // is made.
        ASSERT_TRUE(folder_.Ok());
        std::filesystem::create_directories("dat/csv/honban");
        StageIndex = TEST_STAGE;
        Area.areaIndex = 0;
    }
    static std::string Path() {
        char path[64];
        std::snprintf(path, sizeof path, "dat/csv/honban/stage%d-0.csv", TEST_STAGE);
        return path;
    }
    static void WriteList(const std::string& rows) {
        // The stream is a temporary: it truncates the old list and is flushed and closed at the
        // end of this statement, before the loader reads it.
        std::ofstream(Path(), std::ios::binary) << HEADER << rows;
    }

    kittest::InTempFolder folder_;
};

// Two rows claim slot 3 and only the first spawns, so two enemies live. 100.3 comes back as
// 100.30000305175781, its single-precision value. The 48 by 88 box around (x, 200) has left x − 24
// and bottom 244; feet sit at its bottom corners, 15 px up, radius 15.
TEST_F(EnemySpawnTest, RowsTakeTheirSlotsWithBoxProbesAndClock) {
    WriteList("3,0,0,100.3,200,9,88,48,5\n"
              "3,1,1,500,500,4,56,56,0\n"
              "7,4,4,900,300,14,88,72,-20\n");
    ClearEnemySpawnList();
    LoadEnemySpawnList();
    EXPECT_EQ(EnemySpawnRowCount, 3);
    SpawnEnemies();
    EXPECT_EQ(CountLiveEnemies(), 2);
    const Enemy& e = Enemies[3];
    EXPECT_EQ(e.state, ENEMY_NORMAL);
    EXPECT_EQ(e.behaviour, 0) << "the first row of a slot wins";
    EXPECT_EQ(e.x, 100.30000305175781);
    EXPECT_EQ(e.spawnX, e.x);
    EXPECT_EQ(e.y, 200);
    EXPECT_EQ(e.hp, 9);
    EXPECT_EQ(e.frame, 5);
    EXPECT_EQ(e.hitMode, HITMODE_GUARD);
    EXPECT_EQ(e.box.width, 48);
    EXPECT_EQ(e.box.height, 88);
    EXPECT_EQ(e.box.left, e.x - 24);
    EXPECT_EQ(e.box.bottom, 244);
    EXPECT_EQ(e.footLeft.x, e.x - 24);
    EXPECT_EQ(e.footRight.x, e.x + 24);
    EXPECT_EQ(e.footLeft.y, 244 - 15);
    EXPECT_EQ(e.footLeft.radius, 15);
    EXPECT_EQ(e.body.radius, 40);
    EXPECT_EQ(e.head.radius, 0);
    EXPECT_EQ(Enemies[7].frame, -20);
    EXPECT_EQ(Enemies[7].imageSet, 4);
    EXPECT_EQ(Enemies[0].state, ENEMY_FREE) << "no enemy from the zero rows left over";
}

TEST_F(EnemySpawnTest, SlotsOutsideTheTableAreSkipped) {
    // Slots 100 and −1 are dropped and 99 is kept, so slots run from 0 to 99.
    WriteList("100,0,0,100,200,9,88,48,0\n-1,0,0,100,200,9,88,48,0\n99,0,0,1,2,3,4,5,6\n");
    ClearEnemySpawnList();
    LoadEnemySpawnList();
    SpawnEnemies();
    EXPECT_EQ(CountLiveEnemies(), 1);
    EXPECT_EQ(Enemies[99].state, ENEMY_NORMAL);
}

TEST_F(EnemySpawnTest, RowsBeyondTheHundredthAreIgnored) {
    std::string rows;
    // 101 rows, the last reusing slot 0; the row count stops at ENEMY_SPAWN_ROWS.
    for (int i = 0; i < 101; ++i) rows += std::to_string(i % 100) + ",0,0,100,200,9,88,48,0\n";
    WriteList(rows);
    ClearEnemySpawnList();
    LoadEnemySpawnList();
    EXPECT_EQ(EnemySpawnRowCount, ENEMY_SPAWN_ROWS);
    SpawnEnemies();
    EXPECT_EQ(CountLiveEnemies(), 100);
}

TEST_F(EnemySpawnTest, ARowCutShortKeepsWhatItRead) {
    // No line feed and only four fields: the row still counts, and the unread fields, hp among
    // them, stay 0.
    WriteList("4,1,1,300");
    ClearEnemySpawnList();
    LoadEnemySpawnList();
    EXPECT_EQ(EnemySpawnRowCount, 1);
    SpawnEnemies();
    EXPECT_EQ(Enemies[4].behaviour, 1);
    EXPECT_EQ(Enemies[4].hp, 0);
}

// With no file written, loading prints read error and the list stays empty.
TEST_F(EnemySpawnTest, MissingListSaysSoAndSpawnsNothing) {
    ClearEnemySpawnList();
    LoadEnemySpawnList();
    SpawnEnemies();
    EXPECT_EQ(CountLiveEnemies(), 0);
    ASSERT_FALSE(HostLog().printed.empty());
    EXPECT_EQ(HostLog().printed.back(), "read error");
}

TEST_F(EnemySpawnTest, EmptyListSpawnsNothingSoTheAreaIsClearedAtOnce) {
    // Only the two header lines are written, so no row is loaded.
    WriteList("");
    ClearEnemySpawnList();
    LoadEnemySpawnList();
    SpawnEnemies();
    EXPECT_EQ(CountLiveEnemies(), 0);
}

}  // namespace
