// The partner select: the cursor's moves, the confirm that makes the choice
// and leads to the prologue, the drawing, and the cursor's memory of the
// last game's choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/partner.h"
#include "scenes/partner_select.h"
#include "scenes/story_font.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "shell/sound_effects.h"
#include "tests/game_kit_fixture.h"
#include "tests/menu_test_util.h"

namespace {

// Runs the partner select as a scene step from the default buttons. The cursor picture, the font
// and the white colour get fixed values so every draw in the log can be matched by handle and
// colour.
class PartnerSelectTest : public GameKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        SetDefaultButtons();
        CursorImage = 77;
        StoryFont = 5;
        ColorWhite = 0xffffff;
        SceneState = SCENE_PARTNER_SELECT;
    }

    // One menu frame with the given roles pressed.
    static void Frame(bool up, bool down, bool shot = false) {
        PressMenuRoles(up, down, shot);
        // RunSceneStep dispatches on the current SceneState, so a frame run after a confirm runs
        // whichever scene the confirm chose.
        RunSceneStep(SceneState);
    }
    // The cursor's row as drawn: its top lies 18 px above the name's.
    static int DrawnCursorY() {
        // Only the first cursor draw is read. Adding 18 back gives the y of the name the cursor
        // points at, 220 for the first row.
        for (const KitCall& c : HostLog().draws) {
            if (c.op == KitOp::DRAW_GRAPH && c.handle == CursorImage) {
                return static_cast<int>(c.args[1]) + 18;
            }
        }
        return -1;
    }
};

struct MoveCase {
    const char* name;
    int from;
    bool up, down;
    int to;
    int moveSound;
};

std::string MoveCaseName(const testing::TestParamInfo<MoveCase>& param) {
    return param.param.name;
}

class PartnerCursorMoveTest : public PartnerSelectTest,
                              public testing::WithParamInterface<MoveCase> {};

TEST_P(PartnerCursorMoveTest, MovesAndWraps) {
    const MoveCase c = GetParam();
    PartnerCursor = c.from;
    Frame(c.up, c.down);
    EXPECT_EQ(PartnerCursor, c.to);
    // Any up or down press asks for the move sound once, even when the two cancel out. Moving
    // alone never puts a partner into play.
    EXPECT_EQ(SoundRequests[SE_MENU_MOVE], c.moveSound);
    EXPECT_EQ(SceneState, SCENE_PARTNER_SELECT);
    EXPECT_EQ(Partner.present, 0);
}

// Three rows wrap both ways: down from Tamrell goes to Dorvana, and up from Dorvana goes to
// Tamrell.
INSTANTIATE_TEST_SUITE_P(
    Table, PartnerCursorMoveTest,
    testing::Values(MoveCase{"DownFromFirst", PARTNER_DORVANA, false, true, PARTNER_ZINNET, 1},
                    MoveCase{"DownFromLastWraps", PARTNER_TAMRELL, false, true, PARTNER_DORVANA, 1},
                    MoveCase{"UpFromFirstWraps", PARTNER_DORVANA, true, false, PARTNER_TAMRELL, 1},
                    MoveCase{"UpFromLast", PARTNER_TAMRELL, true, false, PARTNER_ZINNET, 1},
                    MoveCase{"UpAndDownTogether", PARTNER_ZINNET, true, true, PARTNER_ZINNET, 1},
                    MoveCase{"Nothing", PARTNER_ZINNET, false, false, PARTNER_ZINNET, 0}),
    MoveCaseName);

TEST_F(PartnerSelectTest, DownDownConfirmChoosesTamrellAndLeadsToThePrologue) {
    Frame(false, true);
    Frame(false, true);
    EXPECT_EQ(SceneState, SCENE_PARTNER_SELECT);
    Frame(false, false, true);
    EXPECT_EQ(SoundRequests[SE_MENU_CONFIRM], 1);
    EXPECT_EQ(Partner.partnerId, PARTNER_TAMRELL);
    // The confirm marks the partner present with 2, chooses the partner under the cursor and sends
    // the scene to the prologue load.
    EXPECT_EQ(Partner.present, 2);
    EXPECT_EQ(SceneState, SCENE_PROLOGUE_LOAD);
}

// The confirm takes the cursor as this frame's move left it.
TEST_F(PartnerSelectTest, AConfirmWithAMoveTakesTheMovedCursor) {
    Frame(false, true, true);
    EXPECT_EQ(Partner.partnerId, PARTNER_ZINNET);
    EXPECT_EQ(SceneState, SCENE_PROLOGUE_LOAD);
}

TEST_F(PartnerSelectTest, DrawsTheNamesAndTheCursorBeforeReadingTheKeys) {
    Frame(false, true);
    // The move shows on the next frame.
    EXPECT_EQ(DrawnCursorY(), 220);
    // The names are drawn in row order at x 256, 30 px apart from y 220, in the story font and in
    // white.
    std::vector<KitCall> names;
    for (const KitCall& c : HostLog().draws) {
        if (c.op == KitOp::DRAW_STRING) names.push_back(c);
    }
    ASSERT_EQ(names.size(), 3u);
    const char* expected[] = {"ドルヴァナ", "ジネット", "タムレル"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(names[i].text, expected[i]);
        EXPECT_EQ(names[i].handle, StoryFont);
        EXPECT_EQ(names[i].args[0], 256);
        EXPECT_EQ(names[i].args[1], 220 + 30 * i);
        EXPECT_EQ(names[i].args[2], ColorWhite);
    }
    Frame(false, false);
    // The next frame shows the cursor at 250, which is Zinnet's row.
    EXPECT_EQ(DrawnCursorY(), 250);
    // The cursor is the first draw of the frame, at x 196, with blend mode 2 at strength 150. The
    // draw after it uses blend mode 0, so the cursor's blend does not carry over to the names.
    const KitCall& cursor = HostLog().draws.front();
    EXPECT_EQ(cursor.handle, CursorImage);
    EXPECT_EQ(cursor.args[0], 196);
    EXPECT_EQ(cursor.blendMode, 2);
    EXPECT_EQ(cursor.blendStrength, 150);
    EXPECT_EQ(HostLog().draws[1].blendMode, 0);
}

// A new game takes the partner out of play, but the select opens on the
// row chosen last.
TEST_F(PartnerSelectTest, TheCursorRemembersTheLastGamesChoice) {
    // Up from the first row wraps to Tamrell before the confirm.
    Frame(true, false);
    Frame(false, false, true);
    ASSERT_EQ(Partner.partnerId, PARTNER_TAMRELL);
    RunSceneStep(SCENE_NEW_GAME);
    EXPECT_EQ(Partner.partnerId, PARTNER_DORVANA);
    EXPECT_EQ(Partner.present, 0);
    EXPECT_EQ(PartnerCursor, PARTNER_TAMRELL);
    SceneState = SCENE_PARTNER_SELECT;
    Frame(false, false);
    // 280 is 220 + 2 × 30, which is Tamrell's row.
    EXPECT_EQ(DrawnCursorY(), 280);
}

TEST_F(PartnerSelectTest, ACursorOffTheMenuSaysSoAndKeepsThePartner) {
    Partner.partnerId = PARTNER_ZINNET;
    // 7 is no row. The confirm prints a message and keeps the earlier partner id, yet still marks
    // a partner present and moves on to the prologue.
    PartnerCursor = 7;
    Frame(false, false, true);
    ASSERT_FALSE(HostLog().printed.empty());
    EXPECT_EQ(HostLog().printed.back(), "不明なメニューが選択されました");
    EXPECT_EQ(Partner.partnerId, PARTNER_ZINNET);
    EXPECT_EQ(Partner.present, 2);
    EXPECT_EQ(SceneState, SCENE_PROLOGUE_LOAD);
}

}  // namespace
