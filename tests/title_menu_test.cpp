/*
 * Checks the title menu one frame at a time: the fixture readies the kit, the default buttons and
 * the title scene, and each test sets the cursor, presses menu roles, runs RunTitleMenu once and
 * then reads the cursor, the scene, the sound requests and the draw calls the host logged. The
 * cases cover moving and wrapping, confirming, where items are drawn and lit, a picture that
 * failed to load, and a cursor outside the three items.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/host.h"
#include "platform/kit.h"
#include "scenes/title_menu.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "shell/sound_effects.h"
#include "tests/game_kit_fixture.h"
#include "tests/menu_test_util.h"

namespace {

class TitleMenuTest : public GameKitTest {
protected:
    void SetUp() override {
        // A failed kit setup stops the test here, before buttons or scene are touched.
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        SetDefaultButtons();
        SceneState = SCENE_TITLE;
    }

    // One menu frame with the given buttons pressed.
    static void Frame(bool up, bool down, bool shot = false) {
        // The roles are pressed before the menu runs, so the frame reads them.
        PressMenuRoles(up, down, shot);
        RunTitleMenu();
    }
};

struct MoveCase {
    int from;
    bool up, down;
    int to;
    int moveSound;
};

TEST_F(TitleMenuTest, MovesAndWraps) {
    // Up from TITLE_START wraps to TITLE_END, down from TITLE_END to TITLE_START; up and down
    // together leave the cursor where it was but still ask for the move sound once, while no key
    // asks for none.
    const MoveCase cases[] = {
        {TITLE_START, true, false, TITLE_END, 1},   {TITLE_END, true, false, TITLE_OPTION, 1},
        {TITLE_END, false, true, TITLE_START, 1},   {TITLE_START, false, true, TITLE_OPTION, 1},
        {TITLE_START, true, true, TITLE_START, 1},  {TITLE_OPTION, false, false, TITLE_OPTION, 0},
    };
    for (const MoveCase& c : cases) {
        TitleCursor = c.from;
        Frame(c.up, c.down);
        EXPECT_EQ(TitleCursor, c.to) << c.from << c.up << c.down;
        EXPECT_EQ(SoundRequests[SE_MENU_MOVE], c.moveSound);
        EXPECT_EQ(SceneState, SCENE_TITLE);
    }
}

TEST_F(TitleMenuTest, ConfirmLeadsToTheItemsScene) {
    const struct { int item; int scene; } cases[] = {
        {TITLE_START, SCENE_STAGE_START}, {TITLE_OPTION, SCENE_OPTION}, {TITLE_END, SCENE_QUIT},
    };
    for (const auto& c : cases) {
        SceneState = SCENE_TITLE;
        TitleCursor = c.item;
        Frame(false, false, true);
        EXPECT_EQ(SceneState, c.scene);
        EXPECT_EQ(SoundRequests[SE_MENU_CONFIRM], 1);
    }
    // The choice acts on the cursor as moved in the same frame.
    SceneState = SCENE_TITLE;
    TitleCursor = TITLE_START;
    // Down moves TITLE_START to TITLE_OPTION first, so confirm picks TITLE_OPTION.
    Frame(false, true, true);
    EXPECT_EQ(SceneState, SCENE_OPTION);
}

TEST_F(TitleMenuTest, SelectedItemStandsHigherAndIsLit) {
    TitleStartImage = MakeGraph(200, 36);
    TitleStartLitImage = MakeGraph(200, 36);
    TitleOptionImage = MakeGraph(180, 36);
    TitleEndImage = MakeGraph(120, 36);
    // Each item is centred on x 320, so 220 = 320 - 200/2, 230 = 320 - 180/2 and 260 = 320 -
    // 120/2; the selected one is drawn higher, start 320 to 314, option 360 to 356, end 400 to
    // 398.
    const struct { int cursor; int startY; int optionY; int endY; } cases[] = {
        {TITLE_START, 314, 360, 400}, {TITLE_OPTION, 320, 356, 400}, {TITLE_END, 320, 360, 398},
    };
    for (const auto& c : cases) {
        TitleCursor = c.cursor;
        Frame(false, false);
        const auto& draws = HostLog().draws;
        // Three items and one lit picture.
        ASSERT_EQ(draws.size(), 4u);
        EXPECT_EQ(draws[0].handle, TitleStartImage);
        EXPECT_EQ(draws[0].args[0], 220);
        EXPECT_EQ(draws[0].args[1], c.startY);
        EXPECT_EQ(draws[1].args[0], 230);
        EXPECT_EQ(draws[1].args[1], c.optionY);
        EXPECT_EQ(draws[2].args[0], 260);
        EXPECT_EQ(draws[2].args[1], c.endY);
    }
    TitleCursor = TITLE_START;
    Frame(false, false);
    EXPECT_EQ(HostLog().draws[3].handle, TitleStartLitImage);
    EXPECT_EQ(HostLog().draws[3].args[1], 314);
}

// An item picture that failed to load counts as zero wide.
TEST_F(TitleMenuTest, MissingPictureCentresAsZeroWide) {
    Frame(false, false);
    // 320 - 0/2, the picture's zero width.
    EXPECT_EQ(HostLog().draws[0].args[0], 320);
}

TEST_F(TitleMenuTest, InvalidCursorDrawsNoHighlightAndComplainsOnConfirm) {
    // 7 is no item: only three draws, the scene stays, and a message is printed.
    TitleCursor = 7;
    Frame(false, false, true);
    EXPECT_EQ(HostLog().draws.size(), 3u);
    EXPECT_EQ(SceneState, SCENE_TITLE);
    ASSERT_FALSE(HostLog().printed.empty());
    EXPECT_NE(HostLog().printed.back().find("不明なメニューが選択されました"), std::string::npos);
}

}  // namespace
