// The terrain query: the classes by angle, the side and crossing tests, the
// order in which segments win, and the heroine's recorded position.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "play/geometry.h"
#include "play/map_segments.h"
#include "play/terrain.h"

namespace {

constexpr Sensor NONE = {0, 0, 0};

struct Found {
    int result;
    const MapSegment* floor;
    const MapSegment* wall;
    const MapSegment* ceiling;
};

class TerrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetMapSegments();
        ResetTerrainQuery();
    }

    // The stage's segments, then the two area walls after them.
    void Stage(std::initializer_list<MapSegment> segments, MapSegment leftWall = {},
               MapSegment rightWall = {}) {
        MapSegmentCount = 0;
        for (const MapSegment& s : segments) MapSegments[MapSegmentCount++] = s;
        MapSegments[MapSegmentCount] = leftWall;
        MapSegments[MapSegmentCount + 1] = rightWall;
    }

    static Found Query(Sensor footLeft, Sensor footRight, Sensor head, Sensor body, Point player) {
        const Sensor feet[2] = {footLeft, footRight};
        Found f = {};
        f.result = QueryTerrain(feet, &f.floor, &f.wall, &f.ceiling, head, body, player);
        return f;
    }
    static Found Feet(Sensor foot, Point player) { return Query(foot, NONE, NONE, NONE, player); }
};

MapSegment Seg(double x1, double y1, double x2, double y2) { return MakeMapSegment(x1, y1, x2, y2); }

// A segment of the given angle, in degrees, through (100, 100), 200 px long.
MapSegment Tilted(double degrees)
{
    const double a = degrees * 3.141592653589793 / 180.0;
    return Seg(100 - 100 * std::cos(a), 100 - 100 * std::sin(a), 100 + 100 * std::cos(a),
               100 + 100 * std::sin(a));
}

TEST_F(TerrainTest, ClassesByAngle)
{
    struct Case {
        double degrees;
        int wall, floor, ceiling;
    } const CASES[] = {
        {0, 0, 1, 0},     {30, 0, 1, 0},    {-44, 0, 1, 0},   {45, 0, 0, 0},   {50, 0, 0, 0},
        {71, 1, 0, 0},    {90, 1, 0, 0},    {-90, 1, 0, 0},   {109, 1, 0, 0},  {111, 0, 0, 0},
        {160.5, 0, 0, 1}, {180, 0, 0, 1},   {-170, 0, 0, 1},  {69, 0, 0, 0},   {135, 0, 0, 0},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.degrees);
        const MapSegment s = Tilted(c.degrees);
        EXPECT_EQ(IsWallSegment(s), c.wall);
        EXPECT_EQ(IsFloorSegment(s), c.floor);
        EXPECT_EQ(IsCeilingSegment(s), c.ceiling);
    }
    EXPECT_EQ(IsWallSegment(Seg(50, 0, 50, 100)), 1);      // exactly vertical, either way
    EXPECT_EQ(IsWallSegment(Seg(50, 100, 50, 0)), 1);
    EXPECT_EQ(IsCeilingSegment(Seg(100, 100, 0, 100)), 1); // atan2 gives a little over the stored PI
}

TEST_F(TerrainTest, FootOnOrAboveAFloorStands)
{
    Stage({Seg(0, 100, 200, 100)});
    const Found above = Feet({100, 90, 15}, {100, 50});
    EXPECT_EQ(above.result, 1);
    EXPECT_EQ(above.floor, &MapSegments[0]);
    const Found below = Feet({100, 110, 15}, {100, 50});
    EXPECT_EQ(below.result, 0);
    EXPECT_EQ(below.floor, nullptr);
}

TEST_F(TerrainTest, FootBelowAFloorLandsWhenTheHeroineCrossedIt)
{
    Stage({Seg(0, 100, 200, 100)});
    const Sensor foot = {100, 110, 15};
    PrevPlayerX = 100;
    PrevPlayerY = 90;
    EXPECT_EQ(Feet(foot, {100, 104}).floor, &MapSegments[0]);   // from 90 to 104: crossed
    PrevPlayerX = 100;
    PrevPlayerY = 101;
    EXPECT_EQ(Feet(foot, {100, 104}).floor, nullptr);           // from 101 to 104: not
    // A movement of no length crosses only a line it lies on.
    PrevPlayerX = 300;
    PrevPlayerY = 100;
    EXPECT_EQ(Feet(foot, {300, 100}).floor, &MapSegments[0]);
}

TEST_F(TerrainTest, EveryQueryRecordsTheHeroine)
{
    Stage({});
    Feet(NONE, {12.5, 34.5});
    EXPECT_EQ(PrevPlayerX, 12.5);
    EXPECT_EQ(PrevPlayerY, 34.5);
}

TEST_F(TerrainTest, BodyFindsFloorsOnlyFromAbove)
{
    Stage({Seg(0, 100, 200, 100)});
    PrevPlayerX = 100;
    PrevPlayerY = 0;   // a movement that crosses the floor does not help the body
    EXPECT_EQ(Query(NONE, NONE, NONE, {100, 110, 30}, {100, 200}).floor, nullptr);
    EXPECT_EQ(Query(NONE, NONE, NONE, {100, 80, 30}, {100, 200}).floor, &MapSegments[0]);
}

TEST_F(TerrainTest, HeadFindsCeilingsItLiesBelow)
{
    Stage({Seg(200, 100, 0, 100), Seg(0, 100, 200, 100)});
    const Found below = Query(NONE, NONE, {100, 105, 10}, NONE, {0, 0});
    EXPECT_EQ(below.ceiling, &MapSegments[0]);
    EXPECT_EQ(below.floor, nullptr);   // the head finds no floors
    EXPECT_EQ(Query(NONE, NONE, {100, 95, 10}, NONE, {0, 0}).ceiling, nullptr);
    // The feet find no ceilings.
    EXPECT_EQ(Query({100, 105, 15}, NONE, NONE, NONE, {0, 0}).ceiling, nullptr);
}

TEST_F(TerrainTest, FirstSegmentOfEachKindWins)
{
    Stage({Seg(100, 110, 200, 110), Seg(0, 100, 200, 100), Seg(60, 0, 60, 200), Seg(40, 0, 40, 200)});
    // The left foot touches the second floor only, the right foot both: the
    // first in the file wins, though the later sensor found it.
    const Found f = Query({50, 97, 15}, {150, 97, 15}, NONE, {50, 60, 30}, {0, 0});
    EXPECT_EQ(f.floor, &MapSegments[0]);
    EXPECT_EQ(f.wall, &MapSegments[2]);
}

TEST_F(TerrainTest, AreaWallsComeLast)
{
    const MapSegment areaLeft = Seg(0, -1000, 0, 1480);
    const MapSegment areaRight = Seg(640, -1000, 640, 1480);
    Stage({Seg(630, 0, 630, 400)}, areaLeft, areaRight);
    EXPECT_EQ(Query(NONE, NONE, NONE, {620, 300, 30}, {0, 0}).wall, &MapSegments[0]);
    EXPECT_EQ(Query(NONE, NONE, NONE, {620, 500, 30}, {0, 0}).wall, &MapSegments[2]);
    EXPECT_EQ(Query(NONE, NONE, NONE, {20, 500, 30}, {0, 0}).wall, &MapSegments[1]);
    // Once the area is cleared its walls are points that nothing touches.
    Stage({}, Seg(0, 0, 0, 0), Seg(0, 0, 0, 0));
    EXPECT_EQ(Query({0, 0, 15}, {0, 0, 15}, {0, 0, 10}, {0, 0, 30}, {0, 0}).result, 0);
}

TEST_F(TerrainTest, SegmentsOfNoClassChangeNothing)
{
    Stage({Tilted(50), Tilted(135)});
    const Found f = Query({100, 100, 15}, {100, 100, 15}, {100, 100, 10}, {100, 100, 30}, {100, 100});
    EXPECT_EQ(f.result, 0);
    EXPECT_EQ(f.floor, nullptr);
    EXPECT_EQ(f.wall, nullptr);
    EXPECT_EQ(f.ceiling, nullptr);
}

TEST_F(TerrainTest, FootAboveAJointTouchesNeither)
{
    Stage({Seg(0, 100, 100, 100), Seg(100, 100, 200, 100)});
    EXPECT_EQ(Feet({100, 95, 15}, {0, 0}).result, 0);
    EXPECT_EQ(Query({100, 95, 15}, {120, 95, 15}, NONE, NONE, {0, 0}).floor, &MapSegments[1]);
}

} // namespace
