#include "play/map_segments.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/kit.h"

MapSegment MapSegments[MAP_SEGMENT_CAPACITY];
int MapSegmentCount;

MapSegment MakeMapSegment(double x1, double y1, double x2, double y2)
{
    return {x1, y1, x2, y2, std::atan2(y2 - y1, x2 - x1)};
}

int LoadMapSegments(const char* path)
{
    const int file = FileRead_open(path, 0);
    if (file == 0) return -1;
    MapSegmentCount = 0;
    // A line that gives fewer than four numbers keeps the previous line's
    // values for the rest, so a blank line repeats the segment above it;
    // a first line that gives none starts from zeros.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    char line[1023];
    while (!FileRead_eof(file)) {
        if (FileRead_gets(line, static_cast<int>(sizeof line), file) < 0) break;
        std::sscanf(line, "%d, %d, %d, %d", &x1, &y1, &x2, &y2);
        // Past the last free entry the rest of a long file is dropped: the
        // area walls need the two entries after the stage's segments.
        if (MapSegmentCount < MAP_SEGMENT_FILE_MAX) {
            MapSegments[MapSegmentCount] = MakeMapSegment(x1, y1, x2, y2);
            MapSegmentCount++;
        }
    }
    FileRead_close(file);
    return 0;
}

void ResetMapSegments()
{
    std::memset(MapSegments, 0, sizeof MapSegments);
    MapSegmentCount = 0;
}
