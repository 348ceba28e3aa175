#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/stage_images.h"
#include "scenes/portraits.h"
#include "scenes/story_player.h"
#include "scenes/story_script.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "tests/game_kit_fixture.h"

namespace {

// Shift-JIS hiragana, two bytes each.
const std::string A = "\x82\xa0", I = "\x82\xa2", U = "\x82\xa4", E = "\x82\xa6";
constexpr int NEXT = SCENE_STAGE_START;

class StoryPlayerTest : public GameKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        SetDefaultButtons();
        SceneState = SCENE_INTRO_TALK;
    }

    // Lines 0.. get these texts, then the end line.
    static void Script(const std::vector<std::string>& texts) {
        ResetStoryScript();
        for (std::size_t i = 0; i < texts.size(); i++) {
            std::strcpy(StoryScript[i].text, texts[i].c_str());
        }
        StoryScript[texts.size()].text[0] = STORY_END_MARK;
    }
    // One frame of the talk with the confirm and skip buttons as given.
    static void Frame(bool confirm = false, bool skip = false) {
        PadHoldCounters[ButtonRoles[ROLE_SHOT]] = confirm ? 1 : 0;
        PadHoldCounters[ButtonRoles[ROLE_SKIP]] = skip ? 1 : 0;
        HostClearLog();
        RunStoryScene(NEXT);
    }
    static std::string Row(int i) { return StoryPageRows[i]; }
};

TEST_F(StoryPlayerTest, TypewriterFrameByFrame) {
    Script({A + I, U + "C", E + "C"});
    Frame();
    EXPECT_EQ(Row(0), A);
    Frame();
    EXPECT_EQ(Row(0), A + I);
    Frame();  // the line end takes a frame and opens an empty row
    EXPECT_EQ(StoryRowIndex, 1);
    EXPECT_EQ(Row(1), "");
    Frame();
    EXPECT_EQ(Row(1), U);
    for (int i = 0; i < 5; i++) Frame();  // waits at the page break
    EXPECT_EQ(StoryLineIndex, 1);
    EXPECT_EQ(Row(1), U);
    Frame(true);  // the turn shows the next page's first character at once
    EXPECT_EQ(StoryLineIndex, 2);
    EXPECT_EQ(StoryRowIndex, 0);
    EXPECT_EQ(Row(0), E);
    EXPECT_EQ(SceneState, SCENE_INTRO_TALK);
}

TEST_F(StoryPlayerTest, ConfirmCompletesThePageThenTurnsIt) {
    Script({A + I, U + "C", E + "C"});
    Frame();
    Frame(true);
    EXPECT_EQ(Row(0), A + I);
    EXPECT_EQ(Row(1), U);
    EXPECT_EQ(StoryLineIndex, 1);
    Frame(true);
    EXPECT_EQ(StoryLineIndex, 2);
    EXPECT_EQ(Row(0), E);
}

TEST_F(StoryPlayerTest, ConfirmAndSkipOnOneFrameCompleteAndTurn) {
    Script({A + I, U + "C", E + "C"});
    Frame(true, true);
    EXPECT_EQ(StoryLineIndex, 2);
    EXPECT_EQ(StoryRowIndex, 0);
    EXPECT_EQ(Row(0), E);
}

TEST_F(StoryPlayerTest, HoldingSkipEndsThreeOneLinePagesOnTheSixthFrame) {
    Script({A + I + "C", I + U + "C", U + E + "C"});
    for (int frame = 1; frame <= 5; frame++) {
        Frame(false, true);
        EXPECT_EQ(SceneState, SCENE_INTRO_TALK) << frame;
    }
    Frame(false, true);
    EXPECT_EQ(SceneState, NEXT);
    EXPECT_EQ(StoryLineIndex, 0);
    EXPECT_EQ(StoryRowIndex, 0);
    EXPECT_EQ(StoryTextOffset, 0);
    EXPECT_EQ(PortraitSlots[0].shown, 0);
    EXPECT_EQ(PortraitSlots[1].shown, 0);
}

// The frame that turns onto the end line draws the name of the end line
// and no text row, neither the page just left nor the end mark.
TEST_F(StoryPlayerTest, EndFrameDrawsNoTextRows) {
    Script({A + I + "C"});
    std::strcpy(StoryScript[1].name, "end");
    Frame();
    Frame(true);
    Frame(true);
    ASSERT_EQ(SceneState, NEXT);
    std::vector<std::string> texts;
    for (const KitCall& d : HostLog().draws) {
        if (d.op == KitOp::DRAW_STRING) texts.push_back(d.text);
    }
    EXPECT_EQ(texts, std::vector<std::string>{"end"});
}

TEST_F(StoryPlayerTest, ALineBeginningWithThePageBreakStopsACompletion) {
    Script({A, "C", I + "C"});
    Frame(true);
    EXPECT_EQ(StoryLineIndex, 1);
    EXPECT_EQ(StoryTextOffset, 0);
}

TEST_F(StoryPlayerTest, NoScriptLoadedEndsTheTalkAtOnce) {
    Frame();
    EXPECT_EQ(SceneState, NEXT);
}

// A line of odd length ends in a lone byte; the typewriter must stop on the
// line's terminator, not step over it into what lies beyond.
TEST_F(StoryPlayerTest, OddLengthLineStopsAtItsEnd) {
    Script({A + "z", I + "C"});
    std::strcpy(StoryScript[0].text + 4, "junk");  // behind the terminator
    Frame();
    Frame();
    EXPECT_EQ(Row(0), A + "z");
    Frame();
    EXPECT_EQ(StoryLineIndex, 1);
    EXPECT_EQ(StoryRowIndex, 1);
}

TEST_F(StoryPlayerTest, PageOfMoreThanFiveLinesStaysInsideTheRows) {
    Script({A, A, A, A, A, A, A, I + "C", E + "C"});
    Frame(true);
    EXPECT_EQ(StoryLineIndex, 7);
    EXPECT_EQ(StoryRowIndex, 7);
    EXPECT_EQ(Row(4), A);
    Frame(true);
    EXPECT_EQ(Row(0), E);
}

TEST_F(StoryPlayerTest, CompletionNeverRunsPastTheEndLine) {
    Script({A, I});  // the last page lacks its page break
    StoryScript[3].text[0] = 'z';  // stale lines of an older script
    Frame(true);
    EXPECT_EQ(SceneState, NEXT);
}

TEST_F(StoryPlayerTest, ATableWithoutAnyEndLineEndsAtItsLastLine) {
    for (StoryLine& line : StoryScript) std::strcpy(line.text, (A + "C").c_str());
    int frames = 0;
    while (SceneState != NEXT && frames < 1000) {
        Frame(false, true);
        frames++;
    }
    EXPECT_EQ(SceneState, NEXT);
    // Each one-character page is typed on the frame it is turned to.
    EXPECT_EQ(frames, STORY_LINE_COUNT);
}

// What the kit was asked to draw: the backdrop, then the portraits.
struct PortraitCase {
    const char* label;
    int shown[2];
    int lit[2];
    int character[2];
    std::vector<int> brightness;  // brightness of each portrait drawn, in order
};

TEST_F(StoryPlayerTest, PortraitsLitAndUnlit) {
    for (int& image : PortraitImages) image = MakeGraph(8, 8);
    ScenePictures[2] = MakeGraph(640, 480);
    const PortraitCase cases[] = {
        {"left unlit, right lit", {1, 1}, {0, 1}, {0, 1}, {123, 255}},
        {"both lit", {1, 1}, {1, 1}, {0, 1}, {128, 128}},
        {"shown 2 hides like 0", {2, 0}, {1, 1}, {0, 1}, {}},
        {"outside the portrait table", {1, 1}, {1, 1}, {9, 1}, {128}},
    };
    for (const PortraitCase& c : cases) {
        SCOPED_TRACE(c.label);
        Script({A + "C"});
        StoryLine& line = StoryScript[0];
        line.background = 2;
        for (int side = 0; side < 2; side++) {
            line.shown[side] = c.shown[side];
            line.lit[side] = c.lit[side];
            line.character[side] = c.character[side];
            line.expression[side] = 8;
            line.x[side] = side == 0 ? 140 : 500;
            line.y[side] = 230;
        }
        Brightness = 128;
        Frame();
        std::vector<int> brightness;
        std::vector<int> mirrored;
        int backdrop = -1;
        for (const KitCall& call : HostLog().draws) {
            if (call.op == KitOp::DRAW_GRAPH && call.handle == ScenePictures[2]) {
                backdrop = call.brightR;
            }
            if (call.op == KitOp::DRAW_ROTA_GRAPH) {
                brightness.push_back(call.brightR);
                mirrored.push_back(static_cast<int>(call.args[5]));
            }
        }
        EXPECT_EQ(backdrop, 128);
        EXPECT_EQ(brightness, c.brightness);
        if (mirrored.size() == 2) {
            EXPECT_EQ(mirrored, (std::vector<int>{1, 0}));
        }
    }
}

}  // namespace
