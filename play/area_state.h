// The current area of the stage and the play phase it is in.
#pragma once

struct AreaState {
    int width;       // px
    int height;      // px
    int areaIndex;   // 0 to 4 walk-through areas, 5 the boss arena
    int cleared;     // 1 once no enemy of the area is left
    int playPhase;
    int areaCount;   // walk-through areas; an areaIndex that reaches it is the arena
    int startY;      // world y at which the heroine enters the area
    double left;     // world x of the area's left edge
    double top;      // world y of the area's top edge
};

extern AreaState Area;
