/*
 * Runs the title screen's menu of three pictures. Each frame it draws every item, lays the
 * selected item's lit picture over it, moves the cursor and, on a shot press, sets SceneState to
 * that item's scene. TitleItems holds pointers to the picture handles rather than their values.
 * That way it sees whatever LoadTitleImages or ResetTitleMenu last stored.
 */
#include "scenes/title_menu.h"

#include "platform/kit.h"
#include "scenes/menu_cursor.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "shell/sound_effects.h"

int TitleBackImage;
int TitleStartImage, TitleStartLitImage;
int TitleEndImage, TitleEndLitImage;
int TitleOptionImage, TitleOptionLitImage;
int TitleCursor;

namespace {

constexpr int MENU_Y = 320;
constexpr int MENU_SPACING = 40;

struct TitleItemImages {
    const int* image;
    const int* litImage;
    int nextScene;
};

// Rows follow TitleItem order (start, option, end), which is also the top-down order on screen,
// since ItemY puts row n at MENU_Y + 40·n.
constexpr TitleItemImages TitleItems[TITLE_ITEM_COUNT] = {
    {&TitleStartImage, &TitleStartLitImage, SCENE_STAGE_START},
    {&TitleOptionImage, &TitleOptionLitImage, SCENE_OPTION},
    {&TitleEndImage, &TitleEndLitImage, SCENE_QUIT},
};

bool IsValidItem(int item) {
    return item >= 0 && item < TITLE_ITEM_COUNT;
}

int ItemX(int item) {
    int width = 0, height = 0;
    GetGraphSize(*TitleItems[item].image, &width, &height);
    // Centres the item on x = 320 by the unlit picture's width, and the lit picture is drawn at
    // that same x.
    return 320 - width / 2;
}

// The selected item stands a little higher, the more so the higher it is.
int ItemY(int item) {
    const int y = MENU_Y + MENU_SPACING * item;
    // With the cursor on item 0 that item rises 6 pixels, from 320 to 314. On item 2 it rises 2
    // pixels, from 400 to 398.
    return item == TitleCursor ? y - 2 * (3 - TitleCursor) : y;
}

void DrawTitleItems() {
    for (int item = 0; item < TITLE_ITEM_COUNT; item++) {
        DrawGraph(ItemX(item), ItemY(item), *TitleItems[item].image, 1);
    }
    if (IsValidItem(TitleCursor)) {
        DrawGraph(ItemX(TitleCursor), ItemY(TitleCursor), *TitleItems[TitleCursor].litImage, 1);
    }
}

void ConfirmTitleItem() {
    if (!RolePressed(ROLE_SHOT)) return;
    SoundRequests[SE_MENU_CONFIRM] = 1;
    // A cursor outside 0..2 still plays the confirm sound but leaves SceneState as it was.
    if (IsValidItem(TitleCursor)) {
        SceneState = TitleItems[TitleCursor].nextScene;
    } else {
        printfDx("不明なメニューが選択されました\n");
    }
}

}  // namespace

void LoadTitleImages() {
    TitleBackImage = LoadGraph("dat/img/title/start_back.png");
    TitleStartImage = LoadGraph("dat/img/title/start.png");
    TitleStartLitImage = LoadGraph("dat/img/title/start_on.png");
    TitleEndImage = LoadGraph("dat/img/title/end.png");
    TitleEndLitImage = LoadGraph("dat/img/title/end_on.png");
    TitleOptionImage = LoadGraph("dat/img/title/option.png");
    TitleOptionLitImage = LoadGraph("dat/img/title/option_on.png");
}

// Draws before it reads the input, so a move shows on the next frame.
void RunTitleMenu() {
    DrawTitleItems();
    SetDrawBright(255, 255, 255);
    TitleCursor = MoveMenuCursor(TitleCursor, TITLE_ITEM_COUNT);
    ConfirmTitleItem();
}

void ResetTitleMenu() {
    TitleBackImage = 0;
    TitleStartImage = TitleStartLitImage = 0;
    TitleEndImage = TitleEndLitImage = 0;
    TitleOptionImage = TitleOptionLitImage = 0;
    TitleCursor = 0;
}
