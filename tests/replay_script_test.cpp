// The replay tool's script reader: what a line may say, and how a line that
// says anything else is refused, by its number and with a reason.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "tools/replay_script.h"

namespace {

struct BadLine {
    const char* name;
    const char* line;        // after a good first line, "0 none"
    const char* reason;      // a part of the reason given
};

const BadLine BAD_LINES[] = {
    {"FrameWithASign", "F+1 right", "whole number"},
    {"WordsForAFrame", "abc x", "whole number"},
    {"NegativeFrame", "-1 z", "whole number"},
    {"PlusSignedFrame", "+5 z", "whole number"},
    {"FrameInScientificNotation", "1e3 z", "whole number"},
    {"FrameBeyondAnInt", "4294967306 z", "whole number"},
    {"FrameAlone", "5", "not FRAME KEYS"},
    {"SomethingAfterTheKeys", "5 z x", "not FRAME KEYS"},
    {"CommentAfterTheKeys", "5 z # jump", "not FRAME KEYS"},
    {"UnknownKey", "5 space", "unknown key \"space\""},
    {"KeyInCapitals", "5 Z", "unknown key \"Z\""},
    {"PadButtonThirteen", "5 pad13", "unknown key \"pad13\""},
    {"PadButtonWithALeadingZero", "5 pad01", "unknown key \"pad01\""},
    {"NoneWithAKey", "5 none+z", "none stands alone"},
    {"TrailingPlus", "5 z+", "missing around a +"},
    {"DoublePlus", "5 z++x", "missing around a +"},
    {"FrameRepeated", "0 z", "frame 0 does not come after frame 0"},
    {"FrameGoingBack", "3 z\n2 x", "frame 2 does not come after frame 3"},
};

std::string BadLineName(const testing::TestParamInfo<BadLine>& info) { return info.param.name; }

class ReplayScriptRefuses : public testing::TestWithParam<BadLine> {};

TEST_P(ReplayScriptRefuses, TheLineByNumberWithItsReason) {
    const BadLine& c = GetParam();
    std::istringstream in(std::string("# the keys\n\n0 none\n") + c.line + "\n9 z\n");
    std::vector<ReplayLine> lines;
    ReplayScriptError error;
    ASSERT_FALSE(ReadReplayScript(in, lines, error));
    const std::string text = c.line;
    const std::string refused = text.substr(text.rfind('\n') + 1);
    const int lineNumber = 4 + (text.find('\n') == std::string::npos ? 0 : 1);
    EXPECT_EQ(error.lineNumber, lineNumber);
    EXPECT_EQ(error.line, refused);
    EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
}

INSTANTIATE_TEST_SUITE_P(Lines, ReplayScriptRefuses, testing::ValuesIn(BAD_LINES), BadLineName);

// Blank lines and comments say nothing; spaces, tabs and a CR-LF line end
// are read past; every kind of key name reaches its key or pad bit.
TEST(ReplayScript, ReadsEveryKeyAndSkipsWhatSaysNothing) {
    std::istringstream in(
        "# comment\n"
        "\n"
        "   \t\n"
        "  # indented comment\n"
        "0 none\n"
        "\t12   left+right+up+down+z+x+lshift+lctrl+esc\r\n"
        "2147483647 paddown+padleft+padright+padup+pad1+pad12\n");
    std::vector<ReplayLine> lines;
    ReplayScriptError error;
    ASSERT_TRUE(ReadReplayScript(in, lines, error)) << error.lineNumber << ": " << error.reason;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].frame, 0);
    EXPECT_TRUE(lines[0].keys.keyCodes.empty());
    EXPECT_EQ(lines[0].keys.padBits, 0);
    EXPECT_EQ(lines[1].frame, 12);
    EXPECT_EQ(lines[1].keys.keyCodes,
              (std::vector<int>{SCAN_LEFT, SCAN_RIGHT, SCAN_UP, SCAN_DOWN, SCAN_Z, SCAN_X,
                                SCAN_LSHIFT, SCAN_LCONTROL, SCAN_ESCAPE}));
    EXPECT_EQ(lines[2].frame, 2147483647);
    EXPECT_TRUE(lines[2].keys.keyCodes.empty());
    EXPECT_EQ(lines[2].keys.padBits, 0xF | 1 << 4 | 1 << 15);
}

}  // namespace
