#include "play/stage_csv.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/kit.h"

namespace {

constexpr int FIELD_LENGTH = 64;
constexpr int END_OF_FILE = -1;

// Skips the rest of the line. 0 when the file ends first.
int SkipLine(int file)
{
    for (;;) {
        const int c = FileRead_getc(file);
        if (c == END_OF_FILE) return 0;
        if (c == '\n') return 1;
    }
}

// Collects one field into text (at most FIELD_LENGTH characters, always
// terminated). 0 when the file ends before the field does: that field is
// dropped and the reading is over.
int ReadField(int file, char (&text)[FIELD_LENGTH + 1])
{
    int length = 0;
    for (;;) {
        const int c = FileRead_getc(file);
        if (c == END_OF_FILE) return 0;
        if (c == ',' || c == '\n') break;
        if (c == '/') {
            // A comment throws away what the field held and the rest of its
            // line; the field goes on from the next line.
            length = 0;
            if (!SkipLine(file)) return 0;
            continue;
        }
        text[length++] = static_cast<char>(c);
        if (length == FIELD_LENGTH) break;
    }
    text[length] = '\0';
    return 1;
}

// Every number a stage table holds stays within this much either way: far
// beyond any stage (20480 × 1440 px), any hit points and any clock the game
// counts, and far from where a frame counter or a cast to int overflows.
constexpr double NUMBER_LIMIT = 1000000;

// atof's reading, held to the limit; a text that reads as no number ("nan")
// counts as 0, like one with no digits.
double ReadReal(const char* text)
{
    const double value = std::strtod(text, nullptr);
    if (std::isnan(value)) return 0;
    return std::clamp(value, -NUMBER_LIMIT, NUMBER_LIMIT);
}

// atoi's reading, held to the limit instead of overflowing.
int ReadInteger(const char* text)
{
    const long limit = static_cast<long>(NUMBER_LIMIT);
    return static_cast<int>(std::clamp(std::strtol(text, nullptr, 10), -limit, limit));
}

void StoreField(const CsvTable& table, int row, int column, const char* text)
{
    const CsvField& field = table.fields[column];
    unsigned char* place = static_cast<unsigned char*>(table.rows)
                         + static_cast<std::size_t>(row) * table.rowSize + field.offset;
    switch (field.kind) {
    case CSV_INT: {
        const int value = ReadInteger(text);
        std::memcpy(place, &value, sizeof value);
        break;
    }
    case CSV_DOUBLE: {
        const double value = ReadReal(text);
        std::memcpy(place, &value, sizeof value);
        break;
    }
    case CSV_FLOAT: {
        const double value = static_cast<float>(ReadReal(text));
        std::memcpy(place, &value, sizeof value);
        break;
    }
    case CSV_INT_AS_DOUBLE: {
        const double value = ReadInteger(text);
        std::memcpy(place, &value, sizeof value);
        break;
    }
    }
}

} // namespace

int ReadStageCsv(const char* path, const CsvTable& table)
{
    int rowsReached = 0;
    return ReadStageCsv(path, table, &rowsReached);
}

int ReadStageCsv(const char* path, const CsvTable& table, int* rowsReached)
{
    *rowsReached = 0;
    const int file = FileRead_open(path, 0);
    if (file == 0) {
        printfDx("read error\n");
        return -1;
    }
    if (SkipLine(file) && SkipLine(file)) {
        char text[FIELD_LENGTH + 1];
        int row = 0;
        int column = 0;
        // Records past the table's last row have nowhere to go: the reading
        // ends with the table full.
        while (row < table.rowCount && ReadField(file, text)) {
            StoreField(table, row, column, text);
            *rowsReached = row + 1;
            if (++column == table.fieldCount) {
                column = 0;
                row++;
            }
        }
    }
    FileRead_close(file);
    return 0;
}
