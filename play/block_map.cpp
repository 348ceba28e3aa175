#include "play/block_map.h"

#include <cstdio>
#include <cstring>

#include "platform/kit.h"

int BlockMap[BLOCK_ROWS][BLOCK_COLUMNS];

namespace {

int TileOfLetter(int c)
{
    if (c < 'A' || c >= 'A' + TILE_IMAGE_COUNT) return BLOCK_NONE;
    return c - 'A';
}

} // namespace

int ReadBlockMap(const char* path)
{
    std::FILE* file = OpenDataFile(path);
    if (file == nullptr) return -1;
    // Cells a short file does not reach hold no tile rather than the last
    // stage's.
    for (int row = 0; row < BLOCK_ROWS; row++) {
        for (int column = 0; column < BLOCK_FILE_COLUMNS; column++) BlockMap[row][column] = BLOCK_NONE;
    }
    int cell = 0;
    while (cell < BLOCK_ROWS * BLOCK_FILE_COLUMNS) {
        const int c = std::fgetc(file);
        if (c == EOF) break;
        // Text mode here does not fold CR-LF into one line feed: the carriage
        // return is a line end too.
        if (c == '\n' || c == '\r') continue;
        BlockMap[cell / BLOCK_FILE_COLUMNS][cell % BLOCK_FILE_COLUMNS] = TileOfLetter(c);
        cell++;
    }
    std::fclose(file);
    return 0;
}

void ResetBlockMap()
{
    std::memset(BlockMap, 0, sizeof BlockMap);
}
