// The default stage data in the run folder: every area can be entered and
// stood in, the boss arena is where the bosses expect it, and the terrain
// obeys the rules the bodies rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/area_rows.h"
#include "play/block_map.h"
#include "play/map_segments.h"
#include "play/stage_loaders.h"
#include "play/terrain.h"
#include "shell/scene.h"
#include "tests/game_kit_fixture.h"

namespace {

class StageDefaultDataTest : public GameKitTest {
protected:
    void TearDown() override {
        GameKitTest::TearDown();
        StageIndex = 0;
    }

    static void LoadStage(int stage) {
        StageIndex = stage;
        StageLoaders[stage]();
    }
};

// The area's two walls, as entering the area builds them after the stage's
// own segments.
void BuildAreaWalls(const AreaRow& a)
{
    MapSegments[MapSegmentCount] = MakeMapSegment(a.left, a.top - 1000, a.left, a.top + a.height + 1000);
    MapSegments[MapSegmentCount + 1] = MakeMapSegment(a.left + a.width, a.top - 1000, a.left + a.width,
                                                      a.top + a.height + 1000);
}

double LineHeightAt(const MapSegment& s, double x) { return s.y1 + std::tan(s.angle) * (x - s.x1); }

// Drops a body with the heroine's sensors from (x, y) under gravity; gives
// the height of the floor it lands on, or NAN if it falls out of the stage.
double DropBody(double x, double y)
{
    double vy = 0.0;
    while (y <= StageHeight + 100) {
        const Sensor feet[2] = {{x - 20, y + 40, 15}, {x + 20, y + 40, 15}};
        const MapSegment* floor = nullptr;
        const MapSegment* wall = nullptr;
        const MapSegment* ceiling = nullptr;
        QueryTerrain(feet, &floor, &wall, &ceiling, {x, y - 20, 10}, {x, y, 30}, {x, y});
        if (floor != nullptr && vy > 0.0) return LineHeightAt(*floor, x);
        vy = std::fmin(vy + 0.5, 12.0);
        y += vy;
    }
    return NAN;
}

TEST_F(StageDefaultDataTest, EveryAreaIsEnteredOntoItsOwnFloor)
{
    for (int stage = 0; stage < STAGE_COUNT; stage++) {
        LoadStage(stage);
        for (int area = 0; area < 6; area++) {
            SCOPED_TRACE("stage " + std::to_string(stage + 1) + " area " + std::to_string(area));
            const AreaRow& a = AreaRows[area];
            BuildAreaWalls(a);
            const double floor = DropBody(a.left + 100, a.startY);
            ASSERT_FALSE(std::isnan(floor));
            EXPECT_GT(floor, a.top);
            EXPECT_LT(floor, a.top + a.height);
            EXPECT_LT(a.startY, floor - 48);   // entered above the floor, not in it
        }
    }
    EXPECT_TRUE(HostLog().messages.empty());
}

TEST_F(StageDefaultDataTest, AreasRunLeftToRightIntoTheArena)
{
    for (int stage = 0; stage < STAGE_COUNT; stage++) {
        SCOPED_TRACE("stage " + std::to_string(stage + 1));
        LoadStage(stage);
        double right = 0.0;
        for (int area = 0; area < 5; area++) {
            const AreaRow& a = AreaRows[area];
            EXPECT_GE(a.left, right);
            EXPECT_GE(a.width, 640);
            EXPECT_GE(a.height, 480);
            EXPECT_GE(a.top, 0.0);
            EXPECT_LE(a.top + a.height, StageHeight);
            right = a.left + a.width;
        }
        EXPECT_LE(right, 9600.0);
        const AreaRow& arena = AreaRows[5];
        EXPECT_EQ(arena.left, 9600.0);
        EXPECT_EQ(arena.top, 0.0);
        EXPECT_EQ(arena.width, 640);
        EXPECT_EQ(arena.height, 480);
    }
}

TEST_F(StageDefaultDataTest, ArenaFloorSpansTheArenaAtHeight400)
{
    for (int stage = 0; stage < STAGE_COUNT; stage++) {
        SCOPED_TRACE("stage " + std::to_string(stage + 1));
        LoadStage(stage);
        bool spanned = false;
        for (int i = 0; i < MapSegmentCount; i++) {
            const MapSegment& s = MapSegments[i];
            spanned |= IsFloorSegment(s) && s.y1 == 400 && s.y2 == 400 && s.x1 <= 9600 && s.x2 >= 10240;
        }
        EXPECT_TRUE(spanned);
        // The bosses are set up at x 10140 and walk to 9920 on level ground.
        BuildAreaWalls(AreaRows[5]);
        EXPECT_EQ(DropBody(10140, 300), 400.0);
        EXPECT_EQ(DropBody(9920, 300), 400.0);
    }
}

// Every segment is a floor, a wall or a ceiling, and every wall runs down
// like the area walls: the heroine's wall response stops her from either
// side only of a wall drawn downward.
TEST_F(StageDefaultDataTest, SegmentsHaveAClassAndWallsRunDown)
{
    for (int stage = 0; stage < STAGE_COUNT; stage++) {
        SCOPED_TRACE("stage " + std::to_string(stage + 1));
        LoadStage(stage);
        EXPECT_LE(MapSegmentCount, MAP_SEGMENT_FILE_MAX);
        for (int i = 0; i < MapSegmentCount; i++) {
            const MapSegment& s = MapSegments[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(IsFloorSegment(s) + IsWallSegment(s) + IsCeilingSegment(s), 1);
            if (IsWallSegment(s)) {
                EXPECT_LT(s.y1, s.y2);
            }
            if (IsFloorSegment(s)) {
                EXPECT_LT(s.x1, s.x2);
            }
        }
        for (int r = 0; r < BLOCK_ROWS; r++) {
            for (int c = 0; c < BLOCK_FILE_COLUMNS; c++) ASSERT_NE(BlockMap[r][c], BLOCK_NONE) << r << "," << c;
        }
    }
}

} // namespace
