// The tile grid drawn behind the play: 18 rows of 256 cells of 80 × 80 px,
// each an index into TileImages. It is only drawn; the terrain segments do
// all the colliding.
#pragma once

constexpr int BLOCK_ROWS = 18;
constexpr int BLOCK_COLUMNS = 256;
constexpr int BLOCK_FILE_COLUMNS = 128;   // a file fills columns 0 to 127
constexpr int BLOCK_SIZE = 80;
constexpr int TILE_IMAGE_COUNT = 14;
// A cell that holds no tile; the tile drawer skips it.
constexpr int BLOCK_NONE = -1;

extern int BlockMap[BLOCK_ROWS][BLOCK_COLUMNS];

// Reads a block-map file: one letter a cell, "A" for tile 0 to "N" for tile
// 13, row after row of 128 cells wherever the file breaks its lines. 0 when
// read, -1 when it does not open (the map is left as it was).
int ReadBlockMap(const char* path);
void ResetBlockMap();
