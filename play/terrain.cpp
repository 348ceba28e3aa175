/*
 * Sorts map segments by angle into walls, floors and ceilings, then finds, for one body's two foot
 * sensors, head sensor and body sensor, the first segment of each class they touch. Feet and the
 * body take walls and floors, the head walls and ceilings. A foot also takes a floor it is not on
 * the right side of when the heroine's movement since the last query crossed that floor. The only
 * state kept between calls is her previous position, which each query overwrites and
 * ResetTerrainQuery zeroes.
 */
#include "play/terrain.h"

#include <cmath>

double PrevPlayerX;
double PrevPlayerY;

int IsWallSegment(const MapSegment& segment)
{
    // Within PI/9 of vertical either way: an angle of PI/2 or -PI/2 gives 0 and qualifies, while
    // PI/3 gives PI/6 and does not.
    return std::fabs(PI / 2 - std::fabs(segment.angle)) < PI / 9 ? 1 : 0;
}

int IsFloorSegment(const MapSegment& segment)
{
    return std::fabs(segment.angle) < PI / 4 ? 1 : 0;
}

int IsCeilingSegment(const MapSegment& segment)
{
    // Only the magnitude counts, so angles near PI and near -PI both count as ceilings.
    return PI - std::fabs(segment.angle) < PI / 9 ? 1 : 0;
}

namespace {

struct TerrainContacts {
    const MapSegment* floor;
    const MapSegment* wall;
    const MapSegment* ceiling;
    int found;
};

// found is set by every qualifying contact, but the first segment stays; since segments are
// visited by ascending index, a later one never replaces it.
void Accept(const MapSegment*& chosen, const MapSegment& segment, TerrainContacts& contacts)
{
    contacts.found = 1;
    if (chosen == nullptr) chosen = &segment;
}

} // namespace

int QueryTerrain(const Sensor feet[2], const MapSegment** floor, const MapSegment** wall,
                 const MapSegment** ceiling, Sensor head, Sensor body, Point player)
{
    // The heroine's path since the previous query, which a foot's floor can be crossed by.
    const MapSegment movement = {PrevPlayerX, PrevPlayerY, player.x, player.y, 0.0};
    TerrainContacts contacts = {nullptr, nullptr, nullptr, 0};
    // Most of an area's segments lie far from the body and are passed over
    // whole: they can touch none of its sensors.
    const Sensor sensors[4] = {feet[0], feet[1], head, body};
    const Reach reach = ReachOf(sensors, 4);
    int last = MapSegmentCount + 2;
    // The cap keeps the two extra wall indices inside the array when the stage's segments already
    // fill it.
    if (last > MAP_SEGMENT_CAPACITY) last = MAP_SEGMENT_CAPACITY;
    for (int i = 0; i < last; i++) {
        const MapSegment& segment = MapSegments[i];
        if (SegmentBeyond(reach, segment)) continue;
        for (int k = 0; k < 2; k++) {
            if (!CircleTouchesSegment(feet[k], segment)) continue;
            if (IsWallSegment(segment)) Accept(contacts.wall, segment, contacts);
            if (IsFloorSegment(segment)
                && (PointSideOfLine(segment, feet[k].x, feet[k].y)
                    || SegmentsIntersect(segment, movement))) {
                Accept(contacts.floor, segment, contacts);
            }
        }
        if (CircleTouchesSegment(head, segment)) {
            if (IsWallSegment(segment)) Accept(contacts.wall, segment, contacts);
            if (IsCeilingSegment(segment) && PointSideOfLine(segment, head.x, head.y)) {
                Accept(contacts.ceiling, segment, contacts);
            }
        }
        if (CircleTouchesSegment(body, segment)) {
            if (IsWallSegment(segment)) Accept(contacts.wall, segment, contacts);
            if (IsFloorSegment(segment) && PointSideOfLine(segment, body.x, body.y)) {
                Accept(contacts.floor, segment, contacts);
            }
        }
    }
    // Recorded only after the loop, so this query's crossing test used the previous position;
    // right after ResetTerrainQuery that is the origin.
    PrevPlayerX = player.x;
    PrevPlayerY = player.y;
    *floor = contacts.floor;
    *wall = contacts.wall;
    *ceiling = contacts.ceiling;
    return contacts.found;
}

void ResetTerrainQuery()
{
    PrevPlayerX = 0.0;
    PrevPlayerY = 0.0;
}
