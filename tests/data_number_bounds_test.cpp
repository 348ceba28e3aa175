// Numbers out of every usable range in the stage tables: each is held to
// ±1000000 (NaN as 0) where it is read, so the area entry, the camera, the
// field drawing and the enemies' clocks never meet infinity, NaN or an int
// overflow. The sanitizer build traps any such cast or overflow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

#include "play/area_entry.h"
#include "play/area_rows.h"
#include "play/area_state.h"
#include "play/camera.h"
#include "play/enemies.h"
#include "play/play_field.h"
#include "play/player.h"
#include "play/stage_csv.h"
#include "shell/scene.h"
#include "tests/game_kit_fixture.h"
#include "tests/kit_test_util.h"

namespace {

constexpr double LIMIT = 1000000;

struct NumberCase {
    const char* name;
    const char* text;
    int integer;    // read as an int
    double real;    // read as a double
};

const NumberCase NUMBER_CASES[] = {
    {"MissingComma", "480000000000", 1000000, LIMIT},
    {"NotANumber", "nan", 0, 0},
    {"Infinity", "inf", 0, LIMIT},
    {"MinusInfinity", "-inf", 0, -LIMIT},
    {"HugeExponent", "1e300", 1, LIMIT},
    {"MinusHugeExponent", "-1e300", -1, -LIMIT},
    {"IntMax", "2147483647", 1000000, LIMIT},
    {"BelowLongMin", "-99999999999999999999", -1000000, -LIMIT},
    {"InRange", "-123.5", -123, -123.5},
};

std::string CaseName(const ::testing::TestParamInfo<NumberCase>& info) {
    return info.param.name;
}

const std::string HEAD = "header one\r\nheader two\r\n";

// `count` copies of the case's text as one record's fields.
std::string Repeated(const char* text, int count) {
    std::string row;
    for (int i = 0; i < count; ++i) row += std::string(i ? "," : "") + text;
    return row + "\r\n";
}

void WriteDataFile(const std::string& path, const std::string& bytes) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder);
    std::ofstream(path, std::ios::binary) << bytes;
}

// Read straight from the file: within the bound.
bool Bounded(double v) { return std::isfinite(v) && std::fabs(v) <= LIMIT; }
// Made from read numbers by a sum or two: far inside an int's range.
bool Usable(double v) { return std::isfinite(v) && std::fabs(v) <= 4 * LIMIT; }

class DataNumberBoundsTest : public GameKitTest,
                             public ::testing::WithParamInterface<NumberCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Ok());
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        InitPlayer();
        StageIndex = 0;
        Area.areaIndex = 0;
    }
    kittest::InTempFolder folder;
};

struct Record {
    int i;
    double d;
    double f;
    double n;
};

TEST_P(DataNumberBoundsTest, EachKindOfFieldReadsWithinTheBounds) {
    const NumberCase& c = GetParam();
    static constexpr CsvField FIELDS[] = {
        {CSV_INT, offsetof(Record, i)},
        {CSV_DOUBLE, offsetof(Record, d)},
        {CSV_FLOAT, offsetof(Record, f)},
        {CSV_INT_AS_DOUBLE, offsetof(Record, n)},
    };
    Record row = {};
    WriteDataFile("numbers.csv", HEAD + Repeated(c.text, 4));
    ASSERT_EQ(ReadStageCsv("numbers.csv", {&row, sizeof row, 1, FIELDS, 4}), 0);
    EXPECT_EQ(row.i, c.integer);
    EXPECT_EQ(row.d, c.real);
    EXPECT_EQ(row.f, static_cast<double>(static_cast<float>(c.real)));
    EXPECT_EQ(row.n, c.integer);
}

TEST_P(DataNumberBoundsTest, AnAreaRowOfItEntersMovesTheCameraAndDraws) {
    WriteDataFile("dat/csv/field0.csv", HEAD + Repeated(GetParam().text, 5));
    EnterAreaFromLeft();
    for (double v : {Area.left, Area.top, double(Area.width), double(Area.height),
                     double(Area.startY)}) {
        EXPECT_TRUE(Bounded(v)) << v;
    }
    UpdateCamera();
    for (double v : {Player.x, Player.y, CameraX, CameraY}) EXPECT_TRUE(Usable(v)) << v;
    DrawPlayField();
    EXPECT_FALSE(HostLog().draws.empty());
}

// A row of every behaviour with the number in each field but the slot,
// behaviour and image set: spawned, updated for a while and drawn.
TEST_P(DataNumberBoundsTest, EnemiesOfItSpawnRunAndDraw) {
    std::string list = HEAD;
    for (int behaviour = 0; behaviour < ENEMY_BEHAVIOUR_COUNT; ++behaviour) {
        list += std::to_string(behaviour) + "," + std::to_string(behaviour) + "," +
                std::to_string(behaviour) + "," + Repeated(GetParam().text, 6);
    }
    WriteDataFile("dat/csv/honban/stage0-0.csv", list);
    ClearEnemySpawnList();
    LoadEnemySpawnList();
    SpawnEnemies();
    ASSERT_EQ(CountLiveEnemies(), ENEMY_BEHAVIOUR_COUNT);
    for (int frame = 0; frame < 3; ++frame) {
        UpdateEnemies();
        MoveEnemyBoxes();
        DrawEnemies();
        ClearDeadEnemies();
    }
    for (const EnemySpawn& row : EnemySpawnList) {
        EXPECT_LE(std::abs(row.startFrame), 1000000);
        EXPECT_LE(std::abs(row.hp), 1000000);
        for (double v : {row.x, row.y, row.width, row.height}) EXPECT_TRUE(Bounded(v)) << v;
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, DataNumberBoundsTest, ::testing::ValuesIn(NUMBER_CASES),
                         CaseName);

}  // namespace
