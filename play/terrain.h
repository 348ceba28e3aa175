// The terrain query: which floor, wall and ceiling segments a body's sensors
// touch this frame.
#pragma once

#include "play/geometry.h"
#include "play/map_segments.h"

// The heroine's position at the end of the previous query, whichever body
// that query was made for. A foot that touches a floor from below still
// lands on it when the heroine's movement since then crossed the floor.
extern double PrevPlayerX;
extern double PrevPlayerY;

// Examines the stage's segments and then the two area walls. For each class
// the segment with the lowest index that any sensor qualifies wins; *floor,
// *wall and *ceiling point at it in MapSegments, or are null. player is the
// heroine's current position, passed by every body: the crossing test
// always follows her, and each query records her position for the next.
// Returns 1 when any contact was accepted, else 0.
int QueryTerrain(const Sensor feet[2], const MapSegment** floor, const MapSegment** wall,
                 const MapSegment** ceiling, Sensor head, Sensor body, Point player);
// The classes by angle, with the game's own PI in the thresholds.
int IsWallSegment(const MapSegment& segment);
int IsFloorSegment(const MapSegment& segment);
int IsCeilingSegment(const MapSegment& segment);
void ResetTerrainQuery();
