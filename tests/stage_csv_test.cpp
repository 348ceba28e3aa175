// The stage CSV reading rules, through a record with one field of each kind,
// and the area table read from the default data.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/area_rows.h"
#include "play/stage_csv.h"
#include "shell/scene.h"
#include "tests/stage_test_files.h"

namespace {

// One field of each kind ROW_FIELDS describes: i read as an int, d as a double, f as a float
// widened into a double, n as an int stored in a double.
struct Row {
    int i;
    double d;
    double f;
    double n;
};

// Columns in file order; each entry pairs a kind with the byte offset in Row where ReadStageCsv
// stores that column, so reordering entries changes which column lands in which member.
constexpr CsvField ROW_FIELDS[] = {
    {CSV_INT, offsetof(Row, i)},
    {CSV_DOUBLE, offsetof(Row, d)},
    {CSV_FLOAT, offsetof(Row, f)},
    {CSV_INT_AS_DOUBLE, offsetof(Row, n)},
};

// Every row starts as OLD, so a -7 left in an expected row marks a field or row the file never
// wrote.
constexpr Row OLD = {-7, -7.0, -7.0, -7.0};
// Each case puts these two header lines before its records; the expected rows show that the reader
// skips them.
const std::string HEAD = "header one\r\nheader two\r\n";

struct CsvCase {
    const char* name;
    std::string file;
    Row expected[3];   // rows 0 to 2; a table of 2 rows reads into the first two
};

// Records are counted by fields, not by lines: in "a long line starts the next record", 5 and 6
// begin row 1 and the 7,8 on the next line finish it. An empty line counts as one field of 0,
// which is why row 1 there reads {0, 5, 6, 7}.
const CsvCase CSV_CASES[] = {
    {"rows by line", HEAD + "1,2.5,0.5,4\n5,6,0.25,8\n", {{1, 2.5, 0.5, 4}, {5, 6, 0.25, 8}, OLD}},
    {"cr-lf", HEAD + "1,2.5,0.5,4\r\n5,6,0.25,8\r\n", {{1, 2.5, 0.5, 4}, {5, 6, 0.25, 8}, OLD}},
    {"a comment splits a row", HEAD + "1,2,/ the rest of the row below\n3, 4\n",
     {{1, 2, 3, 4}, OLD, OLD}},
    {"a comment drops what its field held", HEAD + "1,2/ gone\n3,4,5\n", {{1, 3, 4, 5}, OLD, OLD}},
    {"a comment line", HEAD + "/ area one\n1,2,3,4\n", {{1, 2, 3, 4}, OLD, OLD}},
    {"an empty line is a field of 0", HEAD + "1,2,3,4\r\n\r\n5,6,7,8\r\n",
     {{1, 2, 3, 4}, {0, 5, 6, 7}, OLD}},
    {"a long line starts the next record", HEAD + "1,2,3,4,5,6\n7,8\n",
     {{1, 2, 3, 4}, {5, 6, 7, 8}, OLD}},
    {"end of file mid-row keeps the fields before it", HEAD + "1,2,3,4\n5,6",
     {{1, 2, 3, 4}, {5, -7, -7, -7}, OLD}},
    // 64 characters end a field; the comma after them then ends an empty one.
    {"a 64-character field", HEAD + std::string(63, '0') + "9,7,8\n",
     {{9, 0, 7, 8}, OLD, OLD}},
    {"end of file inside the header", "just one header line", {OLD, OLD, OLD}},
    {"end of file inside a comment", HEAD + "1,2/ no line end", {{1, -7, -7, -7}, OLD, OLD}},
    {"records past the table are ignored", HEAD + "1,2,3,4\n5,6,7,8\n9,10,11,12\n",
     {{1, 2, 3, 4}, {5, 6, 7, 8}, OLD}},
};

// Each test configures the host with recordOnly before DxLib_Init, which must return 0; TearDown
// pairs it with DxLib_End.
class StageCsvTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostOptions options;
        options.recordOnly = true;
        HostConfigure(options);
        ASSERT_EQ(DxLib_Init(), 0);
    }
    void TearDown() override { DxLib_End(); }
};

TEST_F(StageCsvTest, ReadsByTheStageRules)
{
    for (const CsvCase& c : CSV_CASES) {
        SCOPED_TRACE(c.name);
        // rows[2] lies outside the table handed to the reader, which is given 2 rows. It must stay
        // OLD in every case, which shows the reader stops at the table's row count.
        Row rows[3] = {OLD, OLD, OLD};
        const CsvTable table = {rows, sizeof(Row), 2, ROW_FIELDS, 4};
        // End of file, even inside the header or a comment, still returns 0; only an unopened file
        // fails.
        ASSERT_EQ(ReadStageCsv(WriteStageTestFile("rules.csv", c.file).c_str(), table), 0);
        for (int r = 0; r < 3; r++) {
            SCOPED_TRACE(r);
            EXPECT_EQ(rows[r].i, c.expected[r].i);
            EXPECT_EQ(rows[r].d, c.expected[r].d);
            EXPECT_EQ(rows[r].f, c.expected[r].f);
            EXPECT_EQ(rows[r].n, c.expected[r].n);
        }
    }
}

TEST_F(StageCsvTest, RealFieldsKeepTheirKind)
{
    Row rows[1] = {OLD};
    const CsvTable table = {rows, sizeof(Row), 1, ROW_FIELDS, 4};
    // 3.9 read as an int truncates to 3, and -2.7 read as an int into a double truncates toward
    // zero to -2.0. f is compared with 0.1f widened, so the float kind drops precision the double
    // kind keeps.
    ReadStageCsv(WriteStageTestFile("kinds.csv", HEAD + "3.9,0.1,0.1,-2.7\n").c_str(), table);
    EXPECT_EQ(rows[0].i, 3);
    EXPECT_EQ(rows[0].d, 0.1);
    EXPECT_EQ(rows[0].f, static_cast<double>(0.1f));
    EXPECT_EQ(rows[0].n, -2.0);
}

TEST_F(StageCsvTest, MissingFilePrintsReadErrorAndKeepsTheTable)
{
    Row rows[1] = {OLD};
    const CsvTable table = {rows, sizeof(Row), 1, ROW_FIELDS, 4};
    // A file that cannot be opened returns -1, prints "read error" and leaves the table as it was.
    EXPECT_EQ(ReadStageCsv("dat/csv/no-such-table.csv", table), -1);
    EXPECT_EQ(rows[0].i, OLD.i);
    ASSERT_FALSE(HostLog().printed.empty());
    EXPECT_EQ(HostLog().printed.back(), "read error");
}

TEST_F(StageCsvTest, AreaTableOfTheCurrentStage)
{
    // One row past the file's reach is marked, so the test can check that loading leaves it alone.
    ResetAreaRows();
    AreaRows[6].width = 99;
    // StageIndex 3 picks the fourth stage's area file; it is set back to 0 at once so later tests
    // start from the first stage.
    StageIndex = 3;
    LoadAreaRows();
    StageIndex = 0;
    EXPECT_EQ(AreaRows[0].left, 0.0);
    // Row 5 is the boss arena, at x 9600 and 640 by 480.
    EXPECT_EQ(AreaRows[5].left, 9600.0);
    EXPECT_EQ(AreaRows[5].top, 0.0);
    EXPECT_EQ(AreaRows[5].width, 640);
    EXPECT_EQ(AreaRows[5].height, 480);
    EXPECT_EQ(AreaRows[6].width, 99);   // rows the file does not reach keep theirs
}

} // namespace
