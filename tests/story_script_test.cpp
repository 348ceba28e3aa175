/*
 * Checks how LoadStoryScript reads a comma-separated script from dat/csv into the StoryScript
 * table and marks where the table ends. Each test writes the bytes it needs with Write, loads
 * them, and then inspects StoryScript and the host log. ReaderCases runs a table of inputs,
 * resetting StoryScript before each load. The later tests load twice to show what a second load
 * leaves in place: the rows after a shorter script, the whole table when the file is missing, and
 * the typewriter indices it rewinds.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/host.h"
#include "platform/kit.h"
#include "scenes/story_player.h"
#include "scenes/story_script.h"
#include "tests/game_kit_fixture.h"
#include "tests/kit_test_util.h"

namespace {

// One record with fixed portrait fields around the parts a case varies.
std::string Record(const std::string& name, const std::string& text,
                   const std::string& xLeft = "100", const std::string& yLeft = "200",
                   const std::string& background = "3", const std::string& end = "\r\n") {
    // Fields run name, background, four left portrait fields, left x and y, four right portrait
    // fields, right x and y, then text. Record("A", "T") gives
    // "A,3,1,1,0,4,100,200,2,1,1,5,500,230,T\r\n".
    return name + "," + background + ",1,1,0,4," + xLeft + "," + yLeft + ",2,1,1,5,500,230," +
           text + end;
}

std::string Records(int count) {
    std::string bytes;
    // The names N0, N1 and so on tell the loaded lines apart, so a test can see which record
    // landed at which index.
    for (int i = 0; i < count; i++) bytes += Record("N" + std::to_string(i), "T");
    return bytes;
}

// Runs each test in a folder of its own, where it writes the scripts it reads.
class StoryScriptTest : public GameKitTest {
protected:
    void SetUp() override {
        // The base fixture and the temp folder are checked first, so the relative dat/csv path is
        // created inside that folder.
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        ASSERT_TRUE(folder_.Ok());
        std::filesystem::create_directories("dat/csv");
    }
    static void Write(const char* name, const std::string& bytes) {
        // Binary mode keeps CRLF endings and a lone LF byte for byte, as the reader will see them.
        // A failed ASSERT_NE returns from Write only, so the test goes on and its later checks
        // fail.
        std::FILE* f = std::fopen((std::string("dat/csv/") + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    static bool ReadErrorPrinted() {
        // Any printed line containing "read error" counts, whichever load printed it.
        for (const std::string& line : HostLog().printed) {
            if (line.find("read error") != std::string::npos) return true;
        }
        return false;
    }

    kittest::InTempFolder folder_;
};

// Where the reader's end line lands, and what the first record holds.
struct ReaderCase {
    const char* label;
    std::string bytes;
    int records;
    std::string name;
    int background;
    int xLeft, yLeft;
    std::string text;
};

TEST_F(StoryScriptTest, ReaderCases) {
    const std::string name49(49, 'n');
    const std::string name50(50, 'n');
    // Expected values cover the first record only. A slash starts a comment that runs to the
    // line's end even after name bytes, so "AB" and "CD" join into "ABCD". "12345" in the left x
    // field leaves y at 0 and the text empty.
    const ReaderCase cases[] = {
        {"three records", Records(3), 3, "N0", 3, 100, 200, "T"},
        {"comment line before a record", "/ a comment, with commas\n" + Record("A", "T"), 1, "A",
         3, 100, 200, "T"},
        {"comment after name bytes", "AB/ rest of the line\nCD" + Record("", "T"), 1, "ABCD", 3,
         100, 200, "T"},
        {"blank line goes into the name", "\r\n" + Record("AB", "T"), 1, "\r\nAB", 3, 100, 200,
         "T"},
        {"name of 49 bytes", Record(name49, "T"), 1, name49, 3, 100, 200, "T"},
        {"name of 50 bytes is cut at 49", Record(name50, "T"), 1, name49, 3, 100, 200, "T"},
        {"four-digit and negative positions", Record("A", "T", "1200", "-50"), 1, "A", 3, 1200,
         -50, "T"},
        {"five characters without a comma still end", Record("A", "T", "12345"), 1, "A", 3,
         12345, 0, ""},
        {"a letter in a one-byte field gives 0", Record("A", "T", "100", "200", "A"), 1, "A", 0,
         100, 200, "T"},
        {"commas and slashes inside the text", Record("A", "a,b/c,d"), 1, "A", 3, 100, 200,
         "a,b/c,d"},
        {"a lone LF stays in the text", Record("A", "あ\nいC") + Record("B", "T2"), 2, "A", 3,
         100, 200, "あ\nいC"},
        {"end of file mid-record drops it", Record("A", "T") + "B,1,2,", 1, "A", 3, 100, 200,
         "T"},
        {"end of file inside a comment", Record("A", "T") + "/ no line feed", 1, "A", 3, 100, 200,
         "T"},
        {"empty file", "", 0, "", 0, 0, 0, ""},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.label);
        ResetStoryScript();
        Write("9_8_7.csv", c.bytes);
        LoadStoryScript(8, 9, 7);
        // The end line sits right after the last record kept: index 3 for three records, index 0
        // for the empty file.
        EXPECT_EQ(StoryScript[c.records].text[0], STORY_END_MARK);
        if (c.records == 0) continue;
        const StoryLine& line = StoryScript[0];
        EXPECT_EQ(std::string(line.name), c.name);
        EXPECT_EQ(line.background, c.background);
        EXPECT_EQ(line.x[0], c.xLeft);
        EXPECT_EQ(line.y[0], c.yLeft);
        if (c.xLeft == 12345) continue;  // the fields after it are out of step
        EXPECT_EQ(std::string(line.text), c.text);
        EXPECT_EQ(line.character[0], 1);
        EXPECT_EQ(line.shown[0], 1);
        EXPECT_EQ(line.lit[0], 0);
        EXPECT_EQ(line.expression[0], 4);
        EXPECT_EQ(line.character[1], 2);
        EXPECT_EQ(line.lit[1], 1);
        EXPECT_EQ(line.expression[1], 5);
        EXPECT_EQ(line.x[1], 500);
        EXPECT_EQ(line.y[1], 230);
    }
    // No case, not even the empty file, may print a read error.
    EXPECT_FALSE(ReadErrorPrinted());
}

TEST_F(StoryScriptTest, LinesAfterTheEndLineKeepAnEarlierLongerScript) {
    // The second load, of three records, puts its end line at index 3 and leaves the rows at 4 and
    // 5 from the six-record load.
    Write("0_0_1.csv", Records(6));
    LoadStoryScript(0, 0, 1);
    Write("0_0_1.csv", Records(3));
    LoadStoryScript(0, 0, 1);
    EXPECT_EQ(StoryScript[3].text[0], STORY_END_MARK);
    EXPECT_STREQ(StoryScript[4].name, "N4");
    EXPECT_STREQ(StoryScript[5].name, "N5");
}

TEST_F(StoryScriptTest, AtMost127RecordsSoTheEndLineAlwaysFits) {
    for (int count : {127, 128, 200}) {
        SCOPED_TRACE(count);
        ResetStoryScript();
        // With 128 or 200 records the loader stops at the limit, so N126 is the last name kept and
        // the end line at STORY_RECORD_LIMIT has an empty name.
        Write("0_0_1.csv", Records(count));
        LoadStoryScript(0, 0, 1);
        EXPECT_STREQ(StoryScript[126].name, "N126");
        EXPECT_EQ(StoryScript[STORY_RECORD_LIMIT].text[0], STORY_END_MARK);
        EXPECT_EQ(StoryScript[STORY_RECORD_LIMIT].name[0], 0);
    }
}

TEST_F(StoryScriptTest, MissingFilePrintsReadErrorAndKeepsTheTable) {
    Write("0_0_1.csv", Records(2));
    LoadStoryScript(0, 0, 1);
    // Scene 2 has no file, so this load prints a read error, and the two rows and end line from
    // scene 1 stay in the table.
    LoadStoryScript(0, 0, 2);
    EXPECT_TRUE(ReadErrorPrinted());
    EXPECT_STREQ(StoryScript[0].name, "N0");
    EXPECT_STREQ(StoryScript[1].name, "N1");
    EXPECT_EQ(StoryScript[2].text[0], STORY_END_MARK);
}

// The arguments run stage, partner, scene; the file name partner, stage, scene.
TEST_F(StoryScriptTest, FileNameTakesPartnerThenStageThenScene) {
    Write("2_4_2.csv", Record("partner2 stage4", "T"));
    Write("4_2_2.csv", Record("partner4 stage2", "T"));
    // Stage 4, partner 2, scene 2 opens 2_4_2.csv; reading the decoy 4_2_2.csv would give the
    // other name.
    LoadStoryScript(4, 2, 2);
    EXPECT_STREQ(StoryScript[0].name, "partner2 stage4");
}

TEST_F(StoryScriptTest, NothingLoadedYetHoldsAnEndLine) {
    // No load has run in this test, so the first line of the table must already be an end line.
    EXPECT_EQ(StoryScript[0].text[0], STORY_END_MARK);
}

// A talk left through a pause must not make the next talk start mid-script.
TEST_F(StoryScriptTest, LoadingRewindsTheTypewriter) {
    Write("0_1_1.csv", Records(4));
    // Nonzero indices stand for a talk left mid-page, and loading 0_1_1.csv must set all three
    // back to 0.
    StoryLineIndex = 3;
    StoryRowIndex = 2;
    StoryTextOffset = 6;
    LoadStoryScript(1, 0, 1);
    EXPECT_EQ(StoryLineIndex, 0);
    EXPECT_EQ(StoryRowIndex, 0);
    EXPECT_EQ(StoryTextOffset, 0);
}

}  // namespace
