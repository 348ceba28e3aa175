// Keyboard and joypad hold counters, and the nine button roles that game
// logic reads instead of keys.
#pragma once

enum PadBit {
    PAD_DOWN = 0, PAD_LEFT = 1, PAD_RIGHT = 2, PAD_UP = 3,
    PAD_BUTTON_1 = 4, PAD_BUTTON_2 = 5, PAD_BUTTON_3 = 6, PAD_BUTTON_4 = 7,
    PAD_BUTTON_5 = 8, PAD_BUTTON_6 = 9, PAD_BUTTON_7 = 10, PAD_BUTTON_8 = 11,
    PAD_BUTTON_9 = 12, PAD_BUTTON_10 = 13, PAD_BUTTON_11 = 14, PAD_BUTTON_12 = 15,
    PAD_BIT_COUNT = 16,
};

enum ButtonRole {
    ROLE_LEFT = 0, ROLE_UP = 1, ROLE_RIGHT = 2, ROLE_DOWN = 3, ROLE_JUMP = 4,
    ROLE_SHOT = 5, ROLE_SKIP = 6, ROLE_PAUSE = 7, ROLE_BOMB = 8,
    ROLE_COUNT = 9,
};

// The option screen's working copy of the assignable roles.
struct StoredButtonSet {
    int jump, shot, skip, pause, bomb;
};

extern int KeyHoldCounters[256];
extern int PadHoldCounters[PAD_BIT_COUNT];
extern int ButtonRoles[ROLE_COUNT];
extern StoredButtonSet StoredButtons;

void UpdateKeyHoldCounters();
void UpdatePadHoldCounters();
void SetDefaultButtons();
// The hold counter of a pad bit; -1 (with a message on screen) for a bad bit.
int CheckStatePad(int index);
// The hold counter of a role's pad bit, by the same rule.
inline int RoleHold(int role) { return CheckStatePad(ButtonRoles[role]); }
inline bool RolePressed(int role) { return RoleHold(role) == 1; }
inline bool RoleHeld(int role) { return RoleHold(role) > 0; }
void ResetInput();
