// The area table of the current stage: the rectangle and entry height of
// each walk-through area (rows 0 to 4) and of the boss arena (row 5).
#pragma once

struct AreaRow {
    double left;
    double top;
    int width;
    int height;
    int startY;   // world y at which the heroine enters the area
};

constexpr int AREA_ROW_COUNT = 8;   // rows 6 and 7 are room only

extern AreaRow AreaRows[AREA_ROW_COUNT];

// Reads "dat/csv/field%d.csv" of the current StageIndex over the rows from
// row 0 on; rows the file does not reach keep what they held.
void LoadAreaRows();
void ResetAreaRows();
