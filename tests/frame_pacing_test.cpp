// Frame pacing on the offscreen host's virtual clock, which moves only when
// something sleeps: the waits and the timing log come out exact.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "shell/frame_pacing.h"
#include "tests/game_kit_fixture.h"
#include "tests/kit_test_util.h"

namespace {

// Each test writes its log in a folder of its own: other test processes
// write "txt.txt" in the run folder at the same time.
class FramePacingTest : public GameKitTest {
protected:
    void SetUp() override {
        runFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder.File(""));
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
    }
    void TearDown() override {
        ResetFramePacing();
        std::filesystem::current_path(runFolder);
        GameKitTest::TearDown();
    }

    // A frame whose own work takes workMs, then its pacing. Returns how long
    // the pacing slept.
    static int Frame(int workMs) {
        Sleep(workMs);
        const int start = GetNowCount();
        PaceFrame();
        return GetNowCount() - start;
    }

    // Closes the log, as the end of the program does, and reads it back.
    static std::vector<std::string> LogLines() {
        ResetFramePacing();
        std::vector<std::string> lines;
        std::ifstream log("txt.txt");
        for (std::string line; std::getline(log, line);) lines.push_back(line);
        return lines;
    }

    kittest::TempDir folder;
    std::filesystem::path runFolder;
};

TEST_F(FramePacingTest, TheFirstFrameWaitsNothing) {
    Sleep(5000);  // however long the start took
    StartFramePacing();
    EXPECT_EQ(Frame(3), 0);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"0:0"});
}

// With 5 ms frames every frame n ends on its slot, n × 1000/60 ms
// (truncated) after frame 0, and frame 0 of the next cycle 1000 ms after.
TEST_F(FramePacingTest, ShortFramesWaitForTheirSlots) {
    StartFramePacing();
    Frame(5);
    const int cycleStart = GetNowCount();
    std::vector<std::string> expected = {"0:0"};
    for (int n = 1; n < 60; ++n) {
        const int previousEnd = GetNowCount();
        const int slot = static_cast<int>(n * 16.666666666666668) + cycleStart;
        EXPECT_EQ(Frame(5), slot - previousEnd - 5) << n;
        EXPECT_EQ(GetNowCount(), slot) << n;
        expected.push_back(std::to_string(n) + ":" + std::to_string(slot - previousEnd - 5));
    }
    EXPECT_EQ(expected[1], "1:11");
    EXPECT_EQ(GetNowCount() - cycleStart, 983);
    EXPECT_EQ(Frame(5), 12);
    EXPECT_EQ(GetNowCount() - cycleStart, 1000);
    expected.push_back("0:12");
    EXPECT_EQ(LogLines(), expected);
}

// The first frame counts from the loop's start, not from the clock's zero:
// the average of the first cycle is the cycle's real length over 60.
TEST_F(FramePacingTest, TheFirstAverageCountsTheFirstFrameFromTheLoopStart) {
    Sleep(700);  // the kit's start and the first loads
    StartFramePacing();
    for (int n = 0; n < 59; ++n) {
        Frame(5);
        EXPECT_EQ(AverageFrameTime, 0.0) << "no average before frame 59";
    }
    Frame(5);
    EXPECT_EQ(AverageFrameTime, (5 + 983) / 60.0);
    // The next cycle's frames all take their slots: 1000 ms over 60.
    for (int n = 0; n < 60; ++n) Frame(5);
    EXPECT_EQ(AverageFrameTime, 1000 / 60.0);
}

TEST_F(FramePacingTest, ALateFrameZeroStartsTheNextCycleAtOnce) {
    StartFramePacing();
    Frame(5);
    const int cycleStart = GetNowCount();
    for (int n = 1; n < 60; ++n) Frame(5);
    // Frame 0 of the next cycle reached 1030 ms after this one's.
    EXPECT_EQ(Frame(1030 - 983), 0);
    const int lateStart = GetNowCount();
    EXPECT_EQ(lateStart - cycleStart, 1030);
    EXPECT_EQ(Frame(5), 11);  // the new cycle runs from the late frame
    EXPECT_EQ(GetNowCount() - lateStart, 16);
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 62u);
    EXPECT_EQ(lines[60], "0:-30");
    EXPECT_EQ(lines[61], "1:11");
}

// A frame that overruns its slot does not sleep, and the ones after it keep
// the cycle's schedule until they are back on it.
TEST_F(FramePacingTest, FramesAfterALateOneCatchUp) {
    StartFramePacing();
    Frame(5);
    const int cycleStart = GetNowCount();
    for (int n = 1; n < 10; ++n) Frame(5);
    struct Case { int work; int slept; int endsAfterCycleStart; };
    const Case cases[] = {
        {40, 0, 190},    // frame 10: its slot ended at 166
        {5, 0, 195},     // frame 11: slot 183
        {5, 0, 200},     // frame 12: slot 200, a wait of exactly 0
        {5, 11, 216},    // frame 13: back on the schedule
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Frame(c.work), c.slept);
        EXPECT_EQ(GetNowCount() - cycleStart, c.endsAfterCycleStart);
    }
    const std::vector<std::string> lines = LogLines();
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[10], "10:-24");
    EXPECT_EQ(lines[11], "11:-12");
    EXPECT_EQ(lines[12], "12:0");
    EXPECT_EQ(lines[13], "13:11");
}

TEST_F(FramePacingTest, TheLogIsWrittenAfreshEachRun) {
    {
        std::ofstream old("txt.txt");
        old << "an earlier run's log\n0:0\n1:5\n2:5\n";
    }
    StartFramePacing();
    Frame(1);
    Frame(1);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"0:0", "1:15"}));
}

// What may stand where the log goes: something that is no regular file of
// the log's own. The game keeps its pace without a log, writes nothing
// through it and waits on nothing; each leaves behind what it left before.
struct InTheLogsPlace {
    const char* name;
    int (*make)();                  // an open descriptor the row keeps, or -1
    bool (*leftAsItWas)(int kept);
};

constexpr const char* OURS = "ours.txt";
constexpr const char* OUR_WORDS = "a file of ours\n";

std::string Contents(const char* path) {
    std::ifstream file(path);
    std::string text;
    std::getline(file, text, '\0');
    return text;
}

const InTheLogsPlace IN_THE_LOGS_PLACE[] = {
    // Even root cannot open a folder for writing.
    {"AFolder", [] { std::filesystem::create_directory("txt.txt"); return -1; },
     [](int) { return std::filesystem::is_directory("txt.txt"); }},
    {"ALinkToAFileOfOurs",
     [] {
         std::ofstream(OURS) << OUR_WORDS;
         std::filesystem::create_symlink(OURS, "txt.txt");
         return -1;
     },
     [](int) { return Contents(OURS) == OUR_WORDS; }},
    // The same file under a second name: emptying the log would empty it.
    {"AHardLinkToAFileOfOurs",
     [] {
         std::ofstream(OURS) << OUR_WORDS;
         std::filesystem::create_hard_link(OURS, "txt.txt");
         return -1;
     },
     [](int) { return Contents(OURS) == OUR_WORDS; }},
    {"ALinkToNothing", [] { std::filesystem::create_symlink(OURS, "txt.txt"); return -1; },
     [](int) { return !std::filesystem::exists(OURS); }},
    // Opening it to write would wait for a reader for ever.
    {"APipeWithNoReader", [] { return mkfifo("txt.txt", 0644) == 0 ? -1 : -2; },
     [](int) { return std::filesystem::is_fifo("txt.txt"); }},
    // Writing into it would block the game once its buffer filled.
    {"APipeWithAReader",
     [] {
         const int reader = mkfifo("txt.txt", 0644) == 0 ? open("txt.txt", O_RDONLY | O_NONBLOCK) : -1;
         return reader >= 0 ? reader : -2;
     },
     [](int kept) {
         char line[64];
         return read(kept, line, sizeof line) <= 0;
     }},
};

void PrintTo(const InTheLogsPlace& row, std::ostream* os) {
    *os << row.name;
}

std::string RowName(const ::testing::TestParamInfo<InTheLogsPlace>& row) {
    return row.param.name;
}

class TimingLogInTheWay : public FramePacingTest,
                          public ::testing::WithParamInterface<InTheLogsPlace> {};

TEST_P(TimingLogInTheWay, IsLeftAsItWasAndTheGameKeepsItsPace) {
    const int kept = GetParam().make();
    ASSERT_NE(kept, -2) << "could not make it";
    StartFramePacing();
    Frame(5);
    EXPECT_EQ(Frame(5), 11);
    EXPECT_EQ(Frame(5), 12);
    ResetFramePacing();   // closes the log, as the end of the program does
    EXPECT_TRUE(GetParam().leftAsItWas(kept));
    if (kept >= 0) close(kept);
}

INSTANTIATE_TEST_SUITE_P(Rows, TimingLogInTheWay, ::testing::ValuesIn(IN_THE_LOGS_PLACE), RowName);

}  // namespace
