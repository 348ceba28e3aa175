#include "play/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/kit.h"

namespace {

double Cross(double ux, double uy, double wx, double wy) { return ux * wy - uy * wx; }
double Dot(double ux, double uy, double wx, double wy) { return ux * wx + uy * wy; }

// The projection test shared by the two segment helpers. The dot products
// and the foot's parameter are rounded to single precision: touching or not
// can hang on the last bit, and the stage data is tuned to that rounding.
int FootOnSegment(Sensor s, MapSegment segment, double* footX, double* footY)
{
    const double px = s.x - segment.x1;
    const double py = s.y - segment.y1;
    const double ux = segment.x2 - segment.x1;
    const double uy = segment.y2 - segment.y1;
    const float d = static_cast<float>(Dot(px, py, ux, uy));
    if (d <= 0.0f) return 0;
    const float lengthSquared = static_cast<float>(Dot(ux, uy, ux, uy));
    if (d >= lengthSquared) return 0;
    const double length = std::sqrt(Dot(ux, uy, ux, uy));
    const double nx = ux / length;
    const double ny = uy / length;
    const float t = static_cast<float>(Dot(px, py, nx, ny));
    *footX = segment.x1 + t * nx;
    *footY = segment.y1 + t * ny;
    return 1;
}

double SquaredDistance(double ax, double ay, double bx, double by)
{
    return (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
}

// The signed angle at corner a from the edge towards b to the direction of c.
double AngleAtCorner(Point a, Point b, Sensor c)
{
    const double ux = b.x - a.x;
    const double uy = b.y - a.y;
    const double wx = c.x - a.x;
    const double wy = c.y - a.y;
    return std::atan2(Cross(ux, uy, wx, wy), Dot(ux, uy, wx, wy));
}

} // namespace

Reach ReachOf(const Sensor* circles, int count)
{
    constexpr double INF = std::numeric_limits<double>::infinity();
    Reach reach = {INF, INF, -INF, -INF};
    for (int i = 0; i < count; i++) {
        const Sensor& c = circles[i];
        const double r = std::fabs(c.radius) + 1.0;
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(r)) {
            return {-INF, -INF, INF, INF};
        }
        reach = {std::min(reach.left, c.x - r), std::min(reach.top, c.y - r),
                 std::max(reach.right, c.x + r), std::max(reach.bottom, c.y + r)};
    }
    return reach;
}

// A segment with a NaN end touches nothing, beyond or not.
int SegmentBeyond(Reach reach, MapSegment segment)
{
    return std::max(segment.x1, segment.x2) < reach.left
           || std::min(segment.x1, segment.x2) > reach.right
           || std::max(segment.y1, segment.y2) < reach.top
           || std::min(segment.y1, segment.y2) > reach.bottom ? 1 : 0;
}

int CircleTouchesSegment(Sensor s, MapSegment segment)
{
    if (SegmentBeyond(ReachOf(&s, 1), segment)) return 0;
    double footX = 0.0;
    double footY = 0.0;
    if (!FootOnSegment(s, segment, &footX, &footY)) return 0;
    const float d2 = static_cast<float>(SquaredDistance(s.x, s.y, footX, footY));
    return d2 < s.radius * s.radius ? 1 : 0;
}

int SquaredDistanceToSegment(Sensor s, MapSegment segment, double* distance)
{
    double footX = 0.0;
    double footY = 0.0;
    if (!FootOnSegment(s, segment, &footX, &footY)) return 0;
    *distance = SquaredDistance(s.x, s.y, footX, footY);
    return 1;
}

int CircleTouchesQuad(const Point q[4], Sensor c)
{
    const double r2 = c.radius * c.radius;
    for (int i = 0; i < 4; i++) {
        if (SquaredDistance(q[i].x, q[i].y, c.x, c.y) < r2) return 1;
    }
    // A quad of no width (a beam narrowed to nothing) has no inside: with a
    // short edge of no length both angles would read 0 and put every centre
    // in it. Its long edges still find a circle that reaches its line.
    const bool hasWidth = (q[0].x != q[1].x || q[0].y != q[1].y) &&
                          (q[2].x != q[3].x || q[2].y != q[3].y);
    const double a1 = AngleAtCorner(q[0], q[1], c);
    const double a2 = AngleAtCorner(q[2], q[3], c);
    if (hasWidth && a1 >= 0.0 && a1 <= PI / 2 && a2 >= 0.0 && a2 <= PI / 2) return 1;
    for (int i = 0; i < 4; i++) {
        const Point a = q[i];
        const Point b = q[(i + 1) % 4];
        const MapSegment edge = {a.x, a.y, b.x, b.y, 0.0};
        double d2 = 0.0;
        if (SquaredDistanceToSegment(c, edge, &d2) && d2 < r2) return 1;
    }
    return 0;
}

int PointSideOfLine(MapSegment segment, double px, double py)
{
    const double v = (px - segment.x1) * (segment.y2 - segment.y1)
                   - (py - segment.y1) * (segment.x2 - segment.x1);
    return v >= 0.0 ? 1 : 0;
}

int SegmentsIntersect(MapSegment a, MapSegment b)
{
    const double ux = a.x2 - a.x1;
    const double uy = a.y2 - a.y1;
    const double wx = b.x2 - b.x1;
    const double wy = b.y2 - b.y1;
    const double s1 = Cross(ux, uy, b.x2 - a.x1, b.y2 - a.y1);
    const double s2 = Cross(ux, uy, b.x1 - a.x1, b.y1 - a.y1);
    if (s1 * s2 > 0.0) return 0;
    const double t1 = Cross(wx, wy, a.x2 - b.x1, a.y2 - b.y1);
    const double t2 = Cross(wx, wy, a.x1 - b.x1, a.y1 - b.y1);
    return t1 * t2 <= 0.0 ? 1 : 0;
}

Point PointAlong(Point from, double distance, double angle)
{
    return {from.x + distance * std::cos(angle), from.y + distance * std::sin(angle)};
}

double RandomSpread(double x)
{
    const int r = GetRand(10000);
    return r * 2.0 * x / 10000.0 - x;
}

void DrawRotatedRect(float x, float y, int length, int halfWidth, int image, double angle)
{
    const double ax = x + halfWidth * std::cos(angle + PI / 2);
    const double ay = y + halfWidth * std::sin(angle + PI / 2);
    const double bx = x + halfWidth * std::cos(angle - PI / 2);
    const double by = y + halfWidth * std::sin(angle - PI / 2);
    const double ex = length * std::cos(angle);
    const double ey = length * std::sin(angle);
    DrawModiGraphF(static_cast<float>(ax), static_cast<float>(ay),
                   static_cast<float>(bx), static_cast<float>(by),
                   static_cast<float>(bx + ex), static_cast<float>(by + ey),
                   static_cast<float>(ax + ex), static_cast<float>(ay + ey), image, 1);
}
