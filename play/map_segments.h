// The terrain of the current stage: line segments the bodies stand, walk and
// bump on, read from the stage's terrain file.
#pragma once

// The direction carries meaning: a floor runs left to right with its free
// side above, a ceiling right to left with its free side below, a wall lies
// within PI/9 of vertical.
struct MapSegment {
    double x1;
    double y1;
    double x2;
    double y2;
    double angle;   // atan2(y2 - y1, x2 - x1), in (-pi, pi]
};

constexpr int MAP_SEGMENT_CAPACITY = 256;
// The two entries after a stage's own segments hold the current area's walls.
constexpr int MAP_SEGMENT_FILE_MAX = MAP_SEGMENT_CAPACITY - 2;

extern MapSegment MapSegments[MAP_SEGMENT_CAPACITY];
extern int MapSegmentCount;

MapSegment MakeMapSegment(double x1, double y1, double x2, double y2);
// Reads a terrain file of lines "x1, y1, x2, y2". 0 when read, -1 when it
// does not open, in which case the table is left as it was.
int LoadMapSegments(const char* path);
void ResetMapSegments();
