// The default enemy lists as the game reads them from the run folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "play/area_state.h"
#include "play/enemies.h"
#include "play/player.h"
#include "play/stage_play.h"
#include "shell/scene.h"
#include "tests/enemy_test_util.h"
#include "tests/game_kit_fixture.h"

namespace {

// Each case reloads a whole stage, so no case depends on enemies left by another.
class EnemyListsTest : public GameKitTest {
protected:
    // Loads the stage and enters the area as play does: its list read and
    // its enemies spawned.
    static void EnterArea(int stage, int area) {
        ResetGameTables();
        InitPlayer();
        StageIndex = stage;
        RunStageLoader();
        ResetStageObjects();
        Area.areaIndex = area;
        RunStagePlay();
    }
};

// Reads the file byte by byte in binary mode; a file that cannot be opened yields an empty string,
// which callers treat as a failure.
std::string ReadFile(const std::string& path) {
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) text += static_cast<char>(c);
        std::fclose(f);
    }
    return text;
}

// All 36 lists, stages 0–5 by areas 0–5, must exist and end in a line feed. The column line must
// start right after the first line feed, making it exactly the second line; anywhere else the
// positions differ.
TEST_F(EnemyListsTest, EveryListHasTwoHeaderLinesAndEndsWithALineFeed) {
    for (int stage = 0; stage < 6; ++stage) {
        for (int area = 0; area < 6; ++area) {
            const std::string path = "dat/csv/honban/stage" + std::to_string(stage) + "-" +
                                     std::to_string(area) + ".csv";
            const std::string text = ReadFile(path);
            ASSERT_FALSE(text.empty()) << path;
            EXPECT_EQ(text.back(), '\n') << path;
            EXPECT_EQ(text.find("slot,behaviour,imageSet,x,y,hp,height,width,startFrame\n"),
                      text.find('\n') + 1)
                << path;
        }
    }
}

// Stage 0 and area 5 of every stage spawn nothing, every other area spawns something, and each
// stage from 1 on spawns more in total than the one before, stage 1 measured against stage 0's
// zero.
TEST_F(EnemyListsTest, FirstStageAndArenasSpawnNothingLaterStagesGrow) {
    int previous = 0;
    for (int stage = 0; stage < 6; ++stage) {
        int total = 0;
        for (int area = 0; area < 6; ++area) {
            EnterArea(stage, area);
            const int count = CountLiveEnemies();
            if (stage == 0 || area == 5) {
                EXPECT_EQ(count, 0) << stage << "-" << area;
            } else {
                EXPECT_GT(count, 0) << stage << "-" << area;
            }
            total += count;
        }
        if (stage > 0) {
            EXPECT_GT(total, previous) << "stage index " << stage;
        }
        previous = total;
    }
}

// Only areas that have enemies are walked. Spawn y is saved before stepping so each walker can be
// checked, after 3 updates, to sit within 1 px of it with vy 0.
TEST_F(EnemyListsTest, EveryEnemyUsesItsOwnImageSetAndWalkersStandOnAFloor) {
    for (int stage = 1; stage < 6; ++stage) {
        for (int area = 0; area < 5; ++area) {
            EnterArea(stage, area);
            double spawnY[ENEMY_COUNT];
            for (int i = 0; i < ENEMY_COUNT; ++i) spawnY[i] = Enemies[i].y;
            Player.x = Area.left - 5000;   // out of the hounds' reach
            StepEnemies(3);
            for (int i = 0; i < ENEMY_COUNT; ++i) {
                const Enemy& e = Enemies[i];
                if (e.state == ENEMY_FREE) continue;
                EXPECT_EQ(e.behaviour, e.imageSet) << stage << "-" << area << " slot " << i;
                EXPECT_GE(e.behaviour, 0);
                EXPECT_LT(e.behaviour, ENEMY_BEHAVIOUR_COUNT);
                EXPECT_GT(e.hp, 0);
                EXPECT_GE(e.x, Area.left) << stage << "-" << area << " slot " << i;
                EXPECT_LE(e.x, Area.left + Area.width) << stage << "-" << area << " slot " << i;
                const bool walker = e.behaviour == ENEMY_GUARD_WALK ||
                                    e.behaviour == ENEMY_TURN_WALK || e.behaviour == ENEMY_CHASER;
                if (walker) {
                    EXPECT_LE(std::fabs(e.y - spawnY[i]), 1.0)
                        << stage << "-" << area << " slot " << i;
                    EXPECT_EQ(e.vy, 0) << stage << "-" << area << " slot " << i;
                }
            }
        }
    }
}

}  // namespace
