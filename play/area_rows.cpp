/*
 * Loads the current stage's area table from its numbered CSV file through the shared stage reader,
 * and zeroes all eight rows on reset.
 */
#include "play/area_rows.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "play/stage_csv.h"
#include "shell/scene.h"

AreaRow AreaRows[AREA_ROW_COUNT];

namespace {

// Each entry pairs a CSV value type with the AreaRow field it fills; width, height and startY are
// read as integers.
constexpr CsvField AREA_ROW_FIELDS[] = {
    {CSV_DOUBLE, offsetof(AreaRow, left)},
    {CSV_DOUBLE, offsetof(AreaRow, top)},
    {CSV_INT, offsetof(AreaRow, width)},
    {CSV_INT, offsetof(AreaRow, height)},
    {CSV_INT, offsetof(AreaRow, startY)},
};

} // namespace

void LoadAreaRows()
{
    char path[64];
    std::snprintf(path, sizeof path, "dat/csv/field%d.csv", StageIndex);
    const CsvTable table = {AreaRows, sizeof(AreaRow), AREA_ROW_COUNT, AREA_ROW_FIELDS,
                            static_cast<int>(sizeof AREA_ROW_FIELDS / sizeof AREA_ROW_FIELDS[0])};
    ReadStageCsv(path, table);
}

void ResetAreaRows()
{
    std::memset(AreaRows, 0, sizeof AreaRows);
}
