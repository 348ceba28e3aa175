// The terrain-segment and block-map readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/block_map.h"
#include "play/map_segments.h"
#include "tests/game_kit_fixture.h"
#include "tests/stage_test_files.h"

namespace {

using StageDataFilesTest = GameKitTest;

// Expected end points of one segment, in file order.
struct Ends {
    double x1, y1, x2, y2;
};

struct TerrainCase {
    const char* name;
    std::string file;
    std::vector<Ends> expected;
};

// Numbers a line lacks are carried from the segment above: "9, 10" sets only x1 and y1, so x2 and
// y2 stay 3 and 4. "5 , 6" stops after the 5 because a blank comes before its comma.
const TerrainCase TERRAIN_CASES[] = {
    {"blanks after the commas or none", "0, 100, 100, 100\r\n0,100,100,100\r\n",
     {{0, 100, 100, 100}, {0, 100, 100, 100}}},
    {"a blank line repeats the segment above", "1, 2, 3, 4\r\n\r\n5, 6, 7, 8\r\n",
     {{1, 2, 3, 4}, {1, 2, 3, 4}, {5, 6, 7, 8}}},
    {"numbers a line lacks keep the line above's", "1, 2, 3, 4\r\n9, 10\r\n",
     {{1, 2, 3, 4}, {9, 10, 3, 4}}},
    {"a blank before a comma ends the line's numbers", "1, 2, 3, 4\r\n5 , 6, 7, 8\r\n",
     {{1, 2, 3, 4}, {5, 2, 3, 4}}},
    {"a first line that does not parse gives zeros", "x\r\n1, 2, 3, 4", {{0, 0, 0, 0}, {1, 2, 3, 4}}},
    {"an empty file has no segments", "", {}},
};

TEST_F(StageDataFilesTest, TerrainLines)
{
    for (const TerrainCase& c : TERRAIN_CASES) {
        SCOPED_TRACE(c.name);
        // The count is preset to 77 so that the empty-file case shows the loader resets it to 0
        // rather than leaving it.
        MapSegmentCount = 77;
        ASSERT_EQ(LoadMapSegments(WriteStageTestFile("terrain.txt", c.file).c_str()), 0);
        ASSERT_EQ(MapSegmentCount, static_cast<int>(c.expected.size()));
        for (int i = 0; i < MapSegmentCount; i++) {
            EXPECT_EQ(MapSegments[i].x1, c.expected[i].x1);
            EXPECT_EQ(MapSegments[i].y1, c.expected[i].y1);
            EXPECT_EQ(MapSegments[i].x2, c.expected[i].x2);
            EXPECT_EQ(MapSegments[i].y2, c.expected[i].y2);
        }
    }
}

TEST_F(StageDataFilesTest, SegmentAngleTellsItsDirection)
{
    // The angles are compared exactly: a rightward line gives 0, a leftward one pi, and one
    // running toward larger y gives pi/2.
    LoadMapSegments(WriteStageTestFile("angles.txt",
                                       "0, 100, 100, 100\r\n100, 100, 0, 100\r\n50, 0, 50, 100\r\n")
                        .c_str());
    ASSERT_EQ(MapSegmentCount, 3);
    EXPECT_EQ(MapSegments[0].angle, 0.0);
    EXPECT_EQ(MapSegments[1].angle, 3.141592653589793);
    EXPECT_EQ(MapSegments[2].angle, 1.5707963267948966);
}

TEST_F(StageDataFilesTest, TerrainBeyond254SegmentsLeavesRoomForTheAreaWalls)
{
    std::string file;
    // 300 one-unit floor segments, each starting at x equal to its line number, so a slot's x1
    // tells which line filled it.
    for (int i = 0; i < 300; i++) file += std::to_string(i) + ", 0, " + std::to_string(i + 1) + ", 0\r\n";
    // Slots 254 and 255 are preset as two walls; entering an area writes its walls right after the
    // stage's own segments, so the file must never reach them.
    MapSegments[254] = MakeMapSegment(5, 5, 5, 50);
    MapSegments[255] = MakeMapSegment(9, 5, 9, 50);
    ASSERT_EQ(LoadMapSegments(WriteStageTestFile("long.txt", file).c_str()), 0);
    // Only the first MAP_SEGMENT_FILE_MAX lines are kept, the last of them in slot 253.
    EXPECT_EQ(MapSegmentCount, MAP_SEGMENT_FILE_MAX);
    EXPECT_EQ(MapSegments[253].x1, 253.0);
    EXPECT_EQ(MapSegments[254].x1, 5.0);
    EXPECT_EQ(MapSegments[255].x1, 9.0);
}

TEST_F(StageDataFilesTest, MissingTerrainKeepsTheOldOne)
{
    LoadMapSegments(WriteStageTestFile("one.txt", "1, 2, 3, 4\r\n").c_str());
    // A missing file returns -1 and keeps both the count and the segments the previous load left.
    EXPECT_EQ(LoadMapSegments("dat/mapdat/no-such-map.txt"), -1);
    EXPECT_EQ(MapSegmentCount, 1);
    EXPECT_EQ(MapSegments[0].x2, 3.0);
}

// Repeats one line rows times, to build a whole block-map file from it.
std::string Rows(int rows, const std::string& row)
{
    std::string text;
    for (int i = 0; i < rows; i++) text += row;
    return text;
}

TEST_F(StageDataFilesTest, BlockMapFillsRowsOf128WhereverLinesBreak)
{
    // 36 lines of 64 letters: every two lines make one row.
    std::string file;
    for (int r = 0; r < BLOCK_ROWS; r++) {
        // Row r's letter is r % 14, from 'A' as 0 to 'N' as 13. Each row is split as 64 letters on
        // one line and 63 plus an N on the next.
        const char letter = static_cast<char>('A' + r % 14);
        file += std::string(64, letter) + "\n" + std::string(63, letter) + "N\n";
    }
    BlockMap[3][200] = 7;
    ASSERT_EQ(ReadBlockMap(WriteStageTestFile("halves.txt", file).c_str()), 0);
    for (int r = 0; r < BLOCK_ROWS; r++) {
        EXPECT_EQ(BlockMap[r][0], r % 14);
        EXPECT_EQ(BlockMap[r][126], r % 14);
        // Column 127 is the N closing the second line in every row, so each pair of lines fills
        // one row of 128 cells: columns 0 to 63 from the first line, 64 to 127 from the second.
        EXPECT_EQ(BlockMap[r][127], 13);
    }
    EXPECT_EQ(BlockMap[3][200], 7);   // columns past 127 are no file's
}

TEST_F(StageDataFilesTest, BlockMapCarriageReturnsAreLineEnds)
{
    // 128 B's per line, then CR-LF; B reads as 1. Row alignment holding through all rows shows the
    // CR does not take a cell.
    ASSERT_EQ(ReadBlockMap(WriteStageTestFile("crlf.txt", Rows(BLOCK_ROWS, std::string(128, 'B') + "\r\n"))
                               .c_str()),
              0);
    for (int r = 0; r < BLOCK_ROWS; r++) {
        EXPECT_EQ(BlockMap[r][0], 1);
        EXPECT_EQ(BlockMap[r][127], 1);
    }
}

TEST_F(StageDataFilesTest, BlockMapCellsWithoutATileDrawNothing)
{
    // A letter past "N", a lower-case letter, and a file that ends early.
    const std::string file = "O" + std::string(126, 'C') + "a\n" + std::string(10, 'D');
    ASSERT_EQ(ReadBlockMap(WriteStageTestFile("short.txt", file).c_str()), 0);
    EXPECT_EQ(BlockMap[0][0], BLOCK_NONE);
    EXPECT_EQ(BlockMap[0][1], 2);
    EXPECT_EQ(BlockMap[0][127], BLOCK_NONE);
    EXPECT_EQ(BlockMap[1][9], 3);
    EXPECT_EQ(BlockMap[1][10], BLOCK_NONE);
    EXPECT_EQ(BlockMap[17][127], BLOCK_NONE);
    // Column 128 lies past the file's columns and keeps its 0.
    EXPECT_EQ(BlockMap[17][128], 0);
}

TEST_F(StageDataFilesTest, MissingBlockMapKeepsTheOldOne)
{
    BlockMap[2][5] = 9;
    // A missing file returns -1 and leaves the map as the previous load left it.
    EXPECT_EQ(ReadBlockMap("dat/blockmat/no-such-map.txt"), -1);
    EXPECT_EQ(BlockMap[2][5], 9);
}

} // namespace
