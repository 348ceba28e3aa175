// Contact tests between circle probes, terrain segments and quadrilaterals,
// the side-of-line test, the random spread and the rotated-rectangle draw.
// None of them keeps any state.
#pragma once

#include "play/map_segments.h"

// The game's own value of pi. It is a little short of the true one, and
// every angle constant of the game is built from it, so it must stay as is.
constexpr double PI = 3.14159263;

// A circle probe that bodies carry at their feet, head and middle. One of
// radius 0 touches nothing.
struct Sensor {
    double x;
    double y;
    double radius;
};

struct Point {
    double x;
    double y;
};

// The point `distance` away from `from` in the direction `angle`.
Point PointAlong(Point from, double distance, double angle);

// The box within which circles can touch anything: their bounding box and
// a pixel more, more than the contact tests' rounding moves a foot for the
// game's small sensors. A segment beyond it touches none of the circles.
struct Reach {
    double left, top, right, bottom;
};
// The reach of the circles; everywhere when one has a NaN or an infinity.
Reach ReachOf(const Sensor* circles, int count);
// 1 when the segment lies wholly beyond the reach.
int SegmentBeyond(Reach reach, MapSegment segment);

// 1 when the circle touches the inside of the segment. Only centres that
// project strictly between the two ends count; the ends themselves are never
// tested.
int CircleTouchesSegment(Sensor s, MapSegment segment);
// 1 when the foot of the perpendicular from s lies strictly inside the
// segment, with the squared distance to that foot in *distance; else 0.
int SquaredDistanceToSegment(Sensor s, MapSegment segment, double* distance);
// 1 when the circle c and the quadrilateral q[0..3] (corners in order
// around it) touch.
int CircleTouchesQuad(const Point q[4], Sensor c);
// 1 when (px, py) lies on the segment's line or on its non-negative side:
// above a segment that runs left to right, right of one that runs down.
int PointSideOfLine(MapSegment segment, double px, double py);
// 1 when the two segments meet; touching counts.
int SegmentsIntersect(MapSegment a, MapSegment b);
// A random value from -x to x in steps of x / 5000.
double RandomSpread(double x);
// Draws the image stretched over the rectangle that starts at (x, y), the
// middle of one short side, spans halfWidth to either side and extends
// length along angle.
void DrawRotatedRect(float x, float y, int length, int halfWidth, int image, double angle);
