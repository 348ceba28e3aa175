// The replay tool's script reader: what a line may say, and how a line that
// says anything else is refused, by its number and with a reason; how far it
// reads an input that never ends; and how a refusal quotes what it refuses.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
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

// Every table's rows are named by their `name`.
template <typename Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
    return std::string(info.param.name);
}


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

INSTANTIATE_TEST_SUITE_P(Lines, ReplayScriptRefuses, testing::ValuesIn(BAD_LINES), RowName<BadLine>);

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

// Inputs that pass a limit, refused at the line that passes it, having read
// no more of an endless line than the limit.
struct Oversized {
    std::string name;
    std::string text;
    int lineNumber;
    std::string reason;
};

const std::string LONGEST_LINE(REPLAY_LINE_LIMIT, '#');
const std::string COMMENT_LINE = "# " + std::string(1021, '-') + "\n";   // 1 KiB

std::vector<Oversized> OversizedInputs() {
    std::string manyComments;
    while (manyComments.size() <= REPLAY_SCRIPT_LIMIT) manyComments += COMMENT_LINE;
    return {
        {"EndlessLineOfNuls", std::string(REPLAY_LINE_LIMIT * 4, '\0'), 1, "longer than 4096 bytes"},
        {"LineOneBytePastTheLimit", "0 none\n" + LONGEST_LINE + "#\n9 z\n", 2,
         "longer than 4096 bytes"},
        {"LastLineWithoutItsEndPastTheLimit", "0 none\n" + LONGEST_LINE + "#", 2,
         "longer than 4096 bytes"},
        {"ScriptPastItsLimit", "0 none\n" + manyComments, 8193,
         "the script goes on past 8388608 bytes"},
    };
}

class ReplayScriptLimits : public testing::TestWithParam<Oversized> {};

TEST_P(ReplayScriptLimits, RefuseWhatPassesThem) {
    const Oversized& c = GetParam();
    std::istringstream in(c.text);
    std::vector<ReplayLine> lines;
    ReplayScriptError error;
    ASSERT_FALSE(ReadReplayScript(in, lines, error));
    EXPECT_EQ(error.lineNumber, c.lineNumber);
    EXPECT_EQ(error.reason, c.reason);
    EXPECT_LE(error.line.size(), REPLAY_LINE_LIMIT);
    in.clear();
    if (c.lineNumber == 1) {
        EXPECT_LE(static_cast<size_t>(in.tellg()), REPLAY_LINE_LIMIT + 1) << "read no further";
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, ReplayScriptLimits, testing::ValuesIn(OversizedInputs()),
                         RowName<Oversized>);

// A line as long as the limit, with and without its end, is read.
TEST(ReplayScript, ReadsALineAsLongAsTheLimit) {
    for (const char* end : {"\n", ""}) {
        std::istringstream in("0 none\n" + LONGEST_LINE + end);
        std::vector<ReplayLine> lines;
        ReplayScriptError error;
        EXPECT_TRUE(ReadReplayScript(in, lines, error)) << error.reason;
    }
}

// A refusal's quote shows every byte and stays short.
struct Quoted {
    const char* name;
    std::string_view text;
    const char* quote;
};

using namespace std::string_view_literals;

const Quoted QUOTES[] = {
    {"PrintableAsItIs", "5 z+jump # not here"sv, "5 z+jump # not here"},
    {"Nul", "5 z\0x"sv, "5 z\\x00x"},
    {"ByteOrderMark", "\xEF\xBB\xBF" "0 none"sv, "\\xEF\\xBB\\xBF0 none"},
    {"CarriageReturnAndTab", "\t5 zz\r"sv, "\\x095 zz\\x0D"},
    {"LongLineCut", "5 zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"sv,
     "5 zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz..."},
    {"CutBeforeAnEscapeThatWouldPassTheLimit",
     "5 zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz\xFF"sv,
     "5 zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz..."},
};

class ReplayScriptQuote : public testing::TestWithParam<Quoted> {};

TEST_P(ReplayScriptQuote, ShowsEveryByteAndStaysShort) {
    EXPECT_EQ(QuoteScriptText(GetParam().text), GetParam().quote);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReplayScriptQuote, testing::ValuesIn(QUOTES), RowName<Quoted>);

}  // namespace
