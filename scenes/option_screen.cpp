#include "scenes/option_screen.h"

#include <cstdio>

#include "platform/kit.h"
#include "scenes/menu_cursor.h"
#include "shell/input.h"
#include "shell/scene.h"

int OptionBackImage;
int OptionRowImages[OPTION_ROW_COUNT];
int OptionBarImage;
int OptionDigitImages[OPTION_DIGIT_COUNT];
int OptionCursor;

namespace {

constexpr int BAR_STRENGTH = 150;
constexpr int DIGIT_DX = 200, DIGIT_DY = -10;

// Each row's picture is centred on its x.
struct RowPlace {
    int centreX;
    int y;
};

constexpr RowPlace RowPlaces[OPTION_ROW_COUNT] = {
    {240, 150}, {240, 220}, {240, 290}, {320, 360}, {320, 410},
};

constexpr const char* RowFiles[OPTION_ROW_COUNT] = {
    "dat/img/option/shot.png", "dat/img/option/jump.png", "dat/img/option/bomb.png",
    "dat/img/option/reset.png", "dat/img/option/back.png",
};

// The stored role each button row assigns.
constexpr int StoredButtonSet::*ButtonRowRoles[] = {
    &StoredButtonSet::shot, &StoredButtonSet::jump, &StoredButtonSet::bomb,
};
constexpr int BUTTON_ROW_COUNT = 3;

int RowX(int row) {
    int width = 0, height = 0;
    GetGraphSize(OptionRowImages[row], &width, &height);
    return RowPlaces[row].centreX - width / 2;
}

// A pad bit's number in digit pictures. There are pictures for 0 to 9
// only, and buttons 7 to 12 are bits 10 to 15: those stand as a "1" and
// their last digit side by side.
void DrawPadBitNumber(int x, int y, int bit) {
    if (bit >= 0 && bit < OPTION_DIGIT_COUNT) {
        DrawGraph(x, y, OptionDigitImages[bit], 1);
    } else if (bit >= OPTION_DIGIT_COUNT && bit < PAD_BIT_COUNT) {
        int oneWidth = 0, height = 0;
        GetGraphSize(OptionDigitImages[1], &oneWidth, &height);
        DrawGraph(x, y, OptionDigitImages[1], 1);
        DrawGraph(x + oneWidth, y, OptionDigitImages[bit - OPTION_DIGIT_COUNT], 1);
    }
}

void DrawOptionScreen() {
    DrawGraph(0, 0, OptionBackImage, 0);
    if (OptionCursor >= 0 && OptionCursor < OPTION_ROW_COUNT) {
        SetDrawBlendMode(DX_BLENDMODE_ADD, BAR_STRENGTH);
        DrawGraph(0, RowPlaces[OptionCursor].y, OptionBarImage, 1);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
    for (int row = 0; row < OPTION_ROW_COUNT; row++) {
        DrawGraph(RowX(row), RowPlaces[row].y, OptionRowImages[row], 1);
    }
    for (int row = 0; row < BUTTON_ROW_COUNT; row++) {
        DrawPadBitNumber(RowX(row) + DIGIT_DX, RowPlaces[row].y + DIGIT_DY,
                         StoredButtons.*ButtonRowRoles[row]);
    }
}

// Every held button is taken in ascending order, so the highest one wins,
// again on every frame while it is held.
template <int Row>
void AssignButton() {
    if (GetJoypadNum() <= 0) return;
    for (int bit = PAD_BUTTON_1; bit < PAD_BIT_COUNT; bit++) {
        if (CheckStatePad(bit) > 0) StoredButtons.*ButtonRowRoles[Row] = bit;
    }
}

void ResetButtons() {
    if (RoleHeld(ROLE_SHOT)) SetDefaultButtons();
}

bool AnyButtonPressed() {
    for (int bit = PAD_BUTTON_1; bit < PAD_BIT_COUNT; bit++) {
        if (CheckStatePad(bit) == 1) return true;
    }
    return false;
}

// Any newly pressed button leaves, on the pad or through a fixed key merged
// into a button's bit: the new roles take effect only from here on.
void LeaveOptions() {
    if (!AnyButtonPressed()) return;
    ButtonRoles[ROLE_SHOT] = StoredButtons.shot;
    ButtonRoles[ROLE_JUMP] = StoredButtons.jump;
    ButtonRoles[ROLE_SKIP] = StoredButtons.skip;
    ButtonRoles[ROLE_BOMB] = StoredButtons.bomb;
    ButtonRoles[ROLE_PAUSE] = StoredButtons.pause;
    SceneState = SCENE_TITLE;
}

using RowAction = void (*)();

constexpr RowAction RowActions[OPTION_ROW_COUNT] = {
    AssignButton<OPTION_SHOT>, AssignButton<OPTION_JUMP>, AssignButton<OPTION_BOMB>,
    ResetButtons, LeaveOptions,
};

}  // namespace

void LoadOptionImages() {
    OptionBackImage = LoadGraph("dat/img/option/background.png");
    for (int row = 0; row < OPTION_ROW_COUNT; row++) OptionRowImages[row] = LoadGraph(RowFiles[row]);
    OptionBarImage = LoadGraph("dat/img/option/yokobou.png");
    char path[64];
    for (int digit = 0; digit < OPTION_DIGIT_COUNT; digit++) {
        std::snprintf(path, sizeof path, "dat/img/option/config_number/%d.png", digit);
        OptionDigitImages[digit] = LoadGraph(path);
    }
}

// Draws before it reads the input: the bar shows the row before this
// frame's move, the row's action works on the row after it.
void RunOptionScreen() {
    DrawOptionScreen();
    OptionCursor = WrapMenuCursor(OptionCursor, OPTION_ROW_COUNT);
    HandleOptionRow();
}

void HandleOptionRow() {
    if (OptionCursor >= 0 && OptionCursor < OPTION_ROW_COUNT) RowActions[OptionCursor]();
}

void ResetOptionScreen() {
    OptionBackImage = 0;
    for (int& image : OptionRowImages) image = 0;
    OptionBarImage = 0;
    for (int& image : OptionDigitImages) image = 0;
    OptionCursor = 0;
}
