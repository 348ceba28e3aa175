// The option screen: which joypad buttons serve as shot, jump and bomb.
#pragma once

enum OptionRow {
    OPTION_SHOT = 0, OPTION_JUMP = 1, OPTION_BOMB = 2, OPTION_RESET = 3, OPTION_BACK = 4,
    OPTION_ROW_COUNT = 5,
};

constexpr int OPTION_DIGIT_COUNT = 10;

extern int OptionBackImage;
extern int OptionRowImages[OPTION_ROW_COUNT];
extern int OptionBarImage;
extern int OptionDigitImages[OPTION_DIGIT_COUNT];
// The selected row. Never reset: the screen is left from the back row only,
// so every visit after the first opens there.
extern int OptionCursor;

void LoadOptionImages();
void RunOptionScreen();
void HandleOptionRow();
void ResetOptionScreen();
