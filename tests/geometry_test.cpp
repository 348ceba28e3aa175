// The contact tests, the side of a line, the random spread and the
// rotated-rectangle draw.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/geometry.h"
#include "tests/game_kit_fixture.h"

namespace {

MapSegment Seg(double x1, double y1, double x2, double y2) { return MakeMapSegment(x1, y1, x2, y2); }

TEST(GeometryTest, StoredPi)
{
    EXPECT_EQ(PI, 3.14159263);
    EXPECT_EQ(PI / 2, 1.570796315);
    EXPECT_EQ(PI / 4, 0.7853981575);
}

struct TouchCase {
    const char* name;
    Sensor s;
    MapSegment segment;
    int expected;
};

const TouchCase TOUCH_CASES[] = {
    {"inside, 14 px off", {50, -14, 15}, Seg(0, 0, 100, 0), 1},
    {"the comparison is strict", {50, -15, 15}, Seg(0, 0, 100, 0), 0},
    {"centre beyond the first end", {-5, 0, 15}, Seg(0, 0, 100, 0), 0},
    {"centre beyond the second end", {105, 0, 15}, Seg(0, 0, 100, 0), 0},
    {"projection exactly on an end", {0, -5, 15}, Seg(0, 0, 100, 0), 0},
    {"projection exactly on the other end", {100, -5, 15}, Seg(0, 0, 100, 0), 0},
    {"zero-length segment", {10, 10, 15}, Seg(10, 10, 10, 10), 0},
    {"radius 0", {50, 0, 0}, Seg(0, 0, 100, 0), 0},
    {"slanted segment", {50, 40, 10}, Seg(0, 0, 100, 100), 1},
    {"either side of the segment", {50, 14, 15}, Seg(100, 0, 0, 0), 1},
};

TEST(GeometryTest, CircleTouchesSegment)
{
    for (const TouchCase& c : TOUCH_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CircleTouchesSegment(c.s, c.segment), c.expected);
    }
}

TEST(GeometryTest, SquaredDistanceHasAFootOnlyInside)
{
    double d2 = -1.0;
    ASSERT_EQ(SquaredDistanceToSegment({30, 7, 0}, Seg(0, 0, 100, 0), &d2), 1);
    EXPECT_EQ(d2, 49.0);
    d2 = -1.0;
    EXPECT_EQ(SquaredDistanceToSegment({130, 7, 0}, Seg(0, 0, 100, 0), &d2), 0);
    EXPECT_EQ(d2, -1.0);
}

// The foot goes through single precision: a sensor that lies just inside a
// long slanted segment by double arithmetic can miss once the foot is
// rounded, and the game's result is the rounded one.
TEST(GeometryTest, TouchUsesTheSinglePrecisionFoot)
{
    const MapSegment segment = Seg(0.1, 0.1, 12345.7, 2345.3);
    const Sensor s = {6000.3, 1150.0, 9.0};
    const double ux = segment.x2 - segment.x1;
    const double uy = segment.y2 - segment.y1;
    const double length = std::sqrt(ux * ux + uy * uy);
    const float t = static_cast<float>(((s.x - 0.1) * ux + (s.y - 0.1) * uy) / length);
    const double fx = 0.1 + t * (ux / length);
    const double fy = 0.1 + t * (uy / length);
    const float d2 = static_cast<float>((s.x - fx) * (s.x - fx) + (s.y - fy) * (s.y - fy));
    EXPECT_EQ(CircleTouchesSegment(s, segment), d2 < 81.0 ? 1 : 0);
}

// The touch test passes over segments beyond a circle's reach without the
// projection. Circles all round segments of every slant, at and about the
// edge of their reach, must touch exactly when the projection says so.
TEST(GeometryTest, ReachNeverChangesATouch)
{
    const MapSegment segments[] = {Seg(0, 0, 100, 0), Seg(0, 0, 0, 100), Seg(0, 0, 100, 37),
                                   Seg(100, 100, 0, 90), Seg(5000.3, 800.1, 12345.7, 2345.3)};
    int touches = 0;
    for (const MapSegment& segment : segments) {
        for (double radius : {0.0, 9.0, 10.0, 30.0}) {
            for (double dx = -45; dx <= 45; dx += 0.75) {
                for (double dy = -45; dy <= 45; dy += 0.75) {
                    const Sensor s = {segment.x1 + 0.5 * (segment.x2 - segment.x1) + dx,
                                      segment.y1 + dy, radius};
                    double d2 = 0.0;
                    const int projected = SquaredDistanceToSegment(s, segment, &d2)
                                          && static_cast<float>(d2) < radius * radius;
                    ASSERT_EQ(CircleTouchesSegment(s, segment), projected)
                        << s.x << ", " << s.y << " r " << radius;
                    touches += projected;
                }
            }
        }
    }
    EXPECT_GT(touches, 1000);
}

TEST(GeometryTest, ReachOfANaNOrInfiniteCircleIsEverywhere)
{
    const double nan = std::nan("");
    for (const Sensor s : {Sensor{nan, 0, 10}, Sensor{0, nan, 10}, Sensor{0, 0, nan},
                           Sensor{INFINITY, 0, 10}}) {
        const Sensor pair[2] = {{0, 0, 10}, s};
        EXPECT_EQ(SegmentBeyond(ReachOf(pair, 2), Seg(9000, 9000, 9100, 9000)), 0);
    }
    const Sensor both[2] = {{0, 0, 10}, {500, 0, 10}};
    EXPECT_EQ(SegmentBeyond(ReachOf(both, 2), Seg(250, -5, 260, -5)), 0);
    EXPECT_EQ(SegmentBeyond(ReachOf(both, 2), Seg(250, -12, 260, -12)), 1);
}

TEST(GeometryTest, CircleTouchesQuad)
{
    const Point q[4] = {{0, 10}, {0, -10}, {100, -10}, {100, 10}};
    EXPECT_EQ(CircleTouchesQuad(q, {50, 0, 0}), 1);       // centre inside, whatever the radius
    EXPECT_EQ(CircleTouchesQuad(q, {50, 0, 1}), 1);
    EXPECT_EQ(CircleTouchesQuad(q, {50, 45, 40}), 1);     // 35 px from the edge q3 to q0
    EXPECT_EQ(CircleTouchesQuad(q, {50, 51, 40}), 0);     // 41 px from it
    EXPECT_EQ(CircleTouchesQuad(q, {130, 30, 40}), 1);    // near the corner q3 only
    EXPECT_EQ(CircleTouchesQuad(q, {-45, 0, 40}), 0);     // beside a short edge, too far
}

// A quad squeezed to a line has no inside: only a circle that reaches the
// line touches it.
TEST(GeometryTest, CircleTouchesQuadOfNoWidth)
{
    const Point q[4] = {{0, 0}, {0, 0}, {100, 0}, {100, 0}};
    EXPECT_EQ(CircleTouchesQuad(q, {500, 300, 40}), 0);
    EXPECT_EQ(CircleTouchesQuad(q, {-300, -200, 1}), 0);
    EXPECT_EQ(CircleTouchesQuad(q, {50, 39, 40}), 1);
    EXPECT_EQ(CircleTouchesQuad(q, {50, 41, 40}), 0);
}

TEST(GeometryTest, PointSideOfLine)
{
    const MapSegment floor = Seg(0, 100, 100, 100);
    EXPECT_EQ(PointSideOfLine(floor, 50, 50), 1);    // above a floor
    EXPECT_EQ(PointSideOfLine(floor, 50, 100), 1);   // on it
    EXPECT_EQ(PointSideOfLine(floor, 50, 150), 0);
    const MapSegment wall = Seg(50, 0, 50, 100);
    EXPECT_EQ(PointSideOfLine(wall, 60, 50), 1);     // right of a wall drawn down
    EXPECT_EQ(PointSideOfLine(wall, 40, 50), 0);
}

struct IntersectCase {
    const char* name;
    MapSegment a;
    MapSegment b;
    int expected;
};

const IntersectCase INTERSECT_CASES[] = {
    {"crossing", Seg(0, 0, 100, 100), Seg(0, 100, 100, 0), 1},
    {"sharing an end", Seg(0, 0, 100, 0), Seg(100, 0, 200, 50), 1},
    {"apart on one line", Seg(0, 0, 100, 0), Seg(200, 0, 300, 0), 1},
    {"a point on the line far away", Seg(0, 0, 100, 0), Seg(500, 0, 500, 0), 1},
    {"a point off the line", Seg(0, 0, 100, 0), Seg(50, 5, 50, 5), 0},
    {"apart", Seg(0, 0, 100, 0), Seg(0, 10, 100, 20), 0},
    {"one end on the other's line beyond it", Seg(0, 0, 100, 0), Seg(150, 0, 150, 50), 0},
};

TEST(GeometryTest, SegmentsIntersect)
{
    for (const IntersectCase& c : INTERSECT_CASES) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SegmentsIntersect(c.a, c.b), c.expected);
    }
}

using GeometryKitTest = GameKitTest;

TEST_F(GeometryKitTest, RandomSpreadSteps)
{
    std::set<double> seen;
    for (int i = 0; i < 2000; i++) {
        EXPECT_EQ(RandomSpread(0.0), 0.0);
        const double v = RandomSpread(5.0);
        ASSERT_GE(v, -5.0);
        ASSERT_LE(v, 5.0);
        const double steps = (v + 5.0) / 0.001;
        EXPECT_NEAR(steps, std::round(steps), 1e-6);
        seen.insert(v);
    }
    EXPECT_GT(seen.size(), 1000u);
}

TEST_F(GeometryKitTest, RotatedRectCorners)
{
    DrawRotatedRect(100.0f, 200.0f, 50, 10, 7, 0.0);
    ASSERT_EQ(HostLog().draws.size(), 1u);
    const KitCall& call = HostLog().draws[0];
    EXPECT_EQ(call.op, KitOp::DRAW_MODI_GRAPH_F);
    EXPECT_EQ(call.handle, 7);
    // Top-left below the start point, top-right above it, then along the angle.
    const double expected[8] = {100, 210, 100, 190, 150, 190, 150, 210};
    for (int i = 0; i < 8; i++) EXPECT_NEAR(call.args[i], expected[i], 1e-4) << i;
}

} // namespace
