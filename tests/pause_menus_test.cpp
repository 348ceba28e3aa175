/*
 * Tests that run the pause menus one frame at a time through UpdatePause, setting pad hold
 * counters and then reading the host's draw log, the sound requests and the game globals that a
 * choice changes. The fixture starts every test from a known stage, frame counter and music state,
 * so each choice can be checked against those values. The tests cover which scenes pause, a fresh
 * press against a held pause key, the single screenshot kept while paused, the menu's layout,
 * cursor moves and wrapping, and what each item does, including when the pause key comes in the
 * same frame.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "boss/boss_attack.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "scenes/pause_menus.h"
#include "scenes/story_font.h"
#include "shell/input.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "shell/sound_effects.h"
#include "tests/game_kit_fixture.h"

namespace {

class PauseMenuTest : public GameKitTest {
protected:
    // Fonts and colours are made before any frame because the menu's draws use StoryFont,
    // PauseTitleFont, ColorRed and ColorWhite; the stage 3, counter 77 and loaded music set here
    // are the starting values that the ChoiceCase rows compare against.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        SetDefaultButtons();
        CreateStoryFontAndColors();
        CreatePauseTitleFont();
        StageIndex = 3;
        SceneFrameCounter = 77;
        MusicState = MUSIC_STAGE_LOADED;
    }

    // One frame's tail with these roles pressed (counter 1) and the rest up.
    static void Tail(std::vector<int> pressed) {
        // Every counter is zeroed first, so a role pressed in the previous Tail counts as
        // released; a count of 1 is a press begun this frame, which is what the pause key needs to
        // act.
        for (int& counter : PadHoldCounters) counter = 0;
        for (int role : pressed) PadHoldCounters[ButtonRoles[role]] = 1;
        // Sound requests and the host log are cleared before the update, so whatever the test
        // reads afterwards comes from this frame alone.
        for (int& request : SoundRequests) request = 0;
        HostClearLog();
        UpdatePause();
    }
};

TEST_F(PauseMenuTest, PauseKeyFreezesEachPausableSceneAndBringsItBack) {
    // Each pausable scene is paired with the pause scene it becomes; a second fresh pause press
    // must lead back to the scene it came from.
    const struct { int played, paused; } cases[] = {
        {SCENE_STAGE_PLAY, SCENE_PAUSE_STAGE},
        {SCENE_INTRO_TALK, SCENE_PAUSE_STORY},
        {SCENE_BOSS_FIGHT, SCENE_PAUSE_BOSS},
    };
    for (const auto& c : cases) {
        SceneState = c.played;
        Tail({});
        EXPECT_EQ(SceneState, c.played);
        Tail({ROLE_PAUSE});
        EXPECT_EQ(SceneState, c.paused);
        // A handle above zero shows that a screenshot was taken in the frame that paused.
        EXPECT_GT(PauseScreenshot, 0);
        // The menu comes from the next frame on, never over the screenshot.
        EXPECT_TRUE(HostLog().draws.empty());
        Tail({});
        EXPECT_EQ(SceneState, c.paused);
        EXPECT_FALSE(DrawsOf(KitOp::DRAW_STRING).empty());
        Tail({ROLE_PAUSE});
        // The paused scene's value is printed with a failure, so the three cases can be told
        // apart.
        EXPECT_EQ(SceneState, c.played) << c.paused;
    }
}

// Only a new press of the pause key resumes: the press that paused, held
// on, does not.
TEST_F(PauseMenuTest, HoldingThePauseKeyDoesNotResume) {
    SceneState = SCENE_STAGE_PLAY;
    Tail({ROLE_PAUSE});
    ASSERT_EQ(SceneState, SCENE_PAUSE_STAGE);
    // Counts 2 to 9 stand for the same press held over later frames; UpdatePause is called
    // directly because Tail would reset the count to 1.
    for (int held = 2; held < 10; held++) {
        PadHoldCounters[ButtonRoles[ROLE_PAUSE]] = held;
        UpdatePause();
        EXPECT_EQ(SceneState, SCENE_PAUSE_STAGE) << held;
    }
}

TEST_F(PauseMenuTest, OtherScenesCannotBePaused) {
    // For each of these scenes the pause key must change nothing, take no screenshot and draw
    // nothing.
    for (int scene : {SCENE_TITLE, SCENE_PRE_BOSS_TALK, SCENE_POST_BOSS_TALK, SCENE_LAST_BATTLE,
                      SCENE_STAGE_CLEAR_PICTURE, SCENE_PARTNER_SELECT}) {
        SceneState = scene;
        Tail({ROLE_PAUSE});
        EXPECT_EQ(SceneState, scene);
        EXPECT_EQ(PauseScreenshot, 0);
        EXPECT_TRUE(HostLog().draws.empty());
    }
}

// Each pause makes a new screenshot and lets the last one go.
TEST_F(PauseMenuTest, PausingAgainKeepsOneScreenshot) {
    SceneState = SCENE_STAGE_PLAY;
    Tail({ROLE_PAUSE});
    // The live image count after the first pause is the baseline; five more resume-and-pause
    // rounds must end on the same count, so each new screenshot takes the place of the last one.
    const int images = HostLiveImages();
    for (int pause = 0; pause < 5; pause++) {
        Tail({ROLE_PAUSE});
        ASSERT_EQ(SceneState, SCENE_STAGE_PLAY);
        Tail({ROLE_PAUSE});
        ASSERT_EQ(SceneState, SCENE_PAUSE_STAGE);
    }
    EXPECT_EQ(HostLiveImages(), images);
}

TEST_F(PauseMenuTest, MenuDrawsVeilTitleHighlightAndItems) {
    SceneState = SCENE_PAUSE_STAGE;
    // With the cursor on row 1, the frame must draw a veil box, the title, three items and a
    // highlight box.
    PlayPauseCursor = 1;
    Tail({});
    const std::vector<KitCall> boxes = DrawsOf(KitOp::DRAW_BOX);
    const std::vector<KitCall> texts = DrawsOf(KitOp::DRAW_STRING);
    ASSERT_EQ(boxes.size(), 2u);
    ASSERT_EQ(texts.size(), 4u);
    // A reddish veil over the whole frame.
    EXPECT_EQ(boxes[0].handle, static_cast<int>(ColorRed));
    EXPECT_EQ(boxes[0].blendMode, DX_BLENDMODE_ALPHA);
    EXPECT_EQ(boxes[0].blendStrength, 80);
    // These are the box's two corners, (0, 0) and (640, 480), followed by a fill flag of 1, so the
    // veil covers the whole frame.
    EXPECT_EQ(std::vector<double>(boxes[0].args, boxes[0].args + 5),
              (std::vector<double>{0, 0, 640, 480, 1}));
    // The title, centred in its own font.
    EXPECT_EQ(texts[0].text, "一時停止");
    EXPECT_EQ(texts[0].handle, PauseTitleFont);
    EXPECT_NE(PauseTitleFont, StoryFont);
    const int titleWidth = GetDrawFormatStringWidthToHandle(PauseTitleFont, "%s", "一時停止");
    EXPECT_GT(titleWidth, GetDrawFormatStringWidthToHandle(StoryFont, "%s", "一時停止"));
    // Integer centring: a title 96 pixels wide would start at x 272.
    EXPECT_EQ(texts[0].args[0], 320 - titleWidth / 2);
    EXPECT_EQ(texts[0].args[1], 160);
    // Each item centred on its own width, 20 pixels apart, in white.
    const char* items[] = {"ゲームに戻る", "タイトルへ戻る", "終了する"};
    int widest = 0;
    for (int j = 0; j < 3; j++) {
        const int w = GetDrawFormatStringWidthToHandle(StoryFont, "%s", items[j]);
        widest = std::max(widest, w);
        EXPECT_EQ(texts[j + 1].text, items[j]);
        EXPECT_EQ(texts[j + 1].handle, StoryFont);
        EXPECT_EQ(texts[j + 1].args[0], 320 - w / 2);
        // Rows are at y 190, 210 and 230, so row 1 is at 210.
        EXPECT_EQ(texts[j + 1].args[1], 190 + 20 * j);
        EXPECT_EQ(texts[j + 1].args[2], ColorWhite);
    }
    // The highlight spans the widest item on the selected row, and the draw
    // state is left unblended.
    const int left = 320 - widest / 2;
    EXPECT_EQ(boxes[1].handle, 0);
    EXPECT_EQ(boxes[1].blendStrength, 100);
    // The highlight runs from 10 pixels left of the widest item to 10 pixels past it, with its top
    // at the selected row's y and its bottom 18 below; for example, a widest item of 120 gives
    // left 260 and a box from 250 to 390.
    EXPECT_EQ(std::vector<double>(boxes[1].args, boxes[1].args + 5),
              (std::vector<double>{double(left - 10), 210, double(left + widest + 10), 228, 1}));
    // The first item is drawn unblended, so the veil's alpha blending does not carry into the
    // items.
    EXPECT_EQ(texts[1].blendMode, DX_BLENDMODE_NOBLEND);
    // The story menu has the two items past resume.
    SceneState = SCENE_PAUSE_STORY;
    Tail({});
    const std::vector<KitCall> storyTexts = DrawsOf(KitOp::DRAW_STRING);
    // The story menu draws the title and only two items, because it has no resume row.
    ASSERT_EQ(storyTexts.size(), 3u);
    EXPECT_EQ(storyTexts[1].text, "タイトルへ戻る");
    EXPECT_EQ(storyTexts[2].text, "終了する");
}

// One cursor-move row: the pause scene, the starting cursor, which of up and down are pressed, and
// the cursor expected afterwards.
struct MoveCase {
    const char* name;
    int scene;
    int from;
    bool up, down;
    int to;
};

// Lets gtest name a failing row by its label instead of dumping raw bytes.
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class PauseCursorTest : public PauseMenuTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PauseCursorTest, MovesAndWraps) {
    const MoveCase& c = GetParam();
    SceneState = c.scene;
    // Story pauses keep their own cursor, while stage and boss pauses share PlayPauseCursor.
    int& cursor = c.scene == SCENE_PAUSE_STORY ? StoryPauseCursor : PlayPauseCursor;
    cursor = c.from;
    std::vector<int> pressed;
    if (c.up) pressed.push_back(ROLE_UP);
    if (c.down) pressed.push_back(ROLE_DOWN);
    Tail(pressed);
    EXPECT_EQ(cursor, c.to);
    EXPECT_EQ(SceneState, c.scene);
    // The highlight shows the cursor as moved in this frame.
    EXPECT_EQ(DrawsOf(KitOp::DRAW_BOX)[1].args[1], 190 + 20 * c.to);
    for (int request : SoundRequests) EXPECT_EQ(request, 0);
}

// The play menu's rows 0 to 2 wrap both ways, the story menu's rows 0 and 1 wrap likewise, and up
// and down pressed together leave the cursor where it was.
INSTANTIATE_TEST_SUITE_P(
    Moves, PauseCursorTest,
    ::testing::Values(MoveCase{"PlayDownToTitle", SCENE_PAUSE_STAGE, 0, false, true, 1},
                      MoveCase{"PlayDownToQuit", SCENE_PAUSE_BOSS, 1, false, true, 2},
                      MoveCase{"PlayDownWrapsToResume", SCENE_PAUSE_STAGE, 2, false, true, 0},
                      MoveCase{"PlayUpWrapsToQuit", SCENE_PAUSE_STAGE, 0, true, false, 2},
                      MoveCase{"PlayUpAndDownCancel", SCENE_PAUSE_STAGE, 0, true, true, 0},
                      MoveCase{"StoryDownWrapsToTitle", SCENE_PAUSE_STORY, 1, false, true, 0},
                      MoveCase{"StoryUpWrapsToQuit", SCENE_PAUSE_STORY, 0, true, false, 1}),
    [](const ::testing::TestParamInfo<MoveCase>& param) { return std::string(param.param.name); });

// A cursor moved in one pause and left by the pause key is still there at
// the next pause.
TEST_F(PauseMenuTest, CursorKeptAcrossResumeWithThePauseKey) {
    SceneState = SCENE_PAUSE_STAGE;
    // Down moves the cursor from 0 to 1, and the pause key resumes without resetting it; a
    // confirmed choice, by contrast, leaves the cursor at 0.
    Tail({ROLE_DOWN});
    Tail({ROLE_PAUSE});
    ASSERT_EQ(SceneState, SCENE_STAGE_PLAY);
    Tail({ROLE_PAUSE});
    ASSERT_EQ(SceneState, SCENE_PAUSE_STAGE);
    EXPECT_EQ(PlayPauseCursor, 1);
}

// One confirmed item: the scene and globals expected afterwards, each compared against SetUp's
// starting values.
struct ChoiceCase {
    const char* name;
    int scene;
    int item;
    int nextScene;
    int stage;               // StageIndex after, from 3
    int frameCounter;        // SceneFrameCounter after, from 77
    int music;               // MusicState after, from MUSIC_STAGE_LOADED
    int attack;              // BossAttack's state after, from SHOOTER_RUNNING
};

void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class PauseChoiceTest : public PauseMenuTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Resume changes nothing. Going to the title leads to SCENE_NEW_GAME with stage 0 and the logo
// music wait, and stops the boss attack only from the stage and boss pauses. Quit zeroes the frame
// counter and leads to SCENE_QUIT.
const ChoiceCase ChoiceCases[] = {
    {"PlayResume", SCENE_PAUSE_STAGE, 0, SCENE_STAGE_PLAY, 3, 77, MUSIC_STAGE_LOADED, SHOOTER_RUNNING},
    {"BossResume", SCENE_PAUSE_BOSS, 0, SCENE_BOSS_FIGHT, 3, 77, MUSIC_STAGE_LOADED, SHOOTER_RUNNING},
    {"PlayTitle", SCENE_PAUSE_STAGE, 1, SCENE_NEW_GAME, 0, 77, MUSIC_AWAIT_LOGO, SHOOTER_IDLE},
    {"BossTitle", SCENE_PAUSE_BOSS, 1, SCENE_NEW_GAME, 0, 77, MUSIC_AWAIT_LOGO, SHOOTER_IDLE},
    {"PlayQuit", SCENE_PAUSE_STAGE, 2, SCENE_QUIT, 3, 0, MUSIC_STAGE_LOADED, SHOOTER_RUNNING},
    {"StoryTitle", SCENE_PAUSE_STORY, 0, SCENE_NEW_GAME, 0, 77, MUSIC_AWAIT_LOGO, SHOOTER_RUNNING},
    {"StoryQuit", SCENE_PAUSE_STORY, 1, SCENE_QUIT, 3, 0, MUSIC_STAGE_LOADED, SHOOTER_RUNNING},
};

int& CursorOf(int scene) {
    return scene == SCENE_PAUSE_STORY ? StoryPauseCursor : PlayPauseCursor;
}

void ExpectChoiceMade(const ChoiceCase& c) {
    EXPECT_EQ(SceneState, c.nextScene);
    EXPECT_EQ(StageIndex, c.stage);
    EXPECT_EQ(SceneFrameCounter, c.frameCounter);
    EXPECT_EQ(MusicState, c.music);
    EXPECT_EQ(BossAttack.state, c.attack);
    EXPECT_EQ(CursorOf(c.scene), 0);
}

TEST_P(PauseChoiceTest, ConfirmActsOnTheItem) {
    const ChoiceCase& c = GetParam();
    SceneState = c.scene;
    CursorOf(c.scene) = c.item;
    // The attack is set running so that a title choice's switch to idle can be seen.
    BossAttack.state = SHOOTER_RUNNING;
    Tail({ROLE_SHOT});
    ExpectChoiceMade(c);
    for (int request : SoundRequests) EXPECT_EQ(request, 0);
}

// The pause key in the same frame as a choice is ignored: resuming would
// bring back a game already sent to the title, or an area exit with its
// frame counter zeroed.
TEST_P(PauseChoiceTest, ChoiceWinsOverThePauseKeyInTheSameFrame) {
    const ChoiceCase& c = GetParam();
    SceneState = c.scene;
    CursorOf(c.scene) = c.item;
    BossAttack.state = SHOOTER_RUNNING;
    // Confirm and pause are pressed in the same frame, and the outcome must match confirm alone.
    Tail({ROLE_SHOT, ROLE_PAUSE});
    ExpectChoiceMade(c);
}

INSTANTIATE_TEST_SUITE_P(
    Items, PauseChoiceTest, ::testing::ValuesIn(ChoiceCases),
    [](const ::testing::TestParamInfo<ChoiceCase>& param) { return std::string(param.param.name); });

TEST_F(PauseMenuTest, CursorOutsideTheItemsComplainsAndGoesBackToTheFirst) {
    SceneState = SCENE_PAUSE_STORY;
    // 5 lies past the story menu's two items; confirming it stays paused, prints a message and
    // puts the cursor back on 0.
    StoryPauseCursor = 5;
    Tail({ROLE_SHOT});
    EXPECT_EQ(SceneState, SCENE_PAUSE_STORY);
    EXPECT_EQ(StoryPauseCursor, 0);
    ASSERT_FALSE(HostLog().printed.empty());
    EXPECT_EQ(HostLog().printed.back(), "不明なメニューが選択されました");
}

}  // namespace
