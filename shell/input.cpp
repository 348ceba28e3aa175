#include "shell/input.h"

#include <cstring>

#include "platform/kit.h"

int KeyHoldCounters[256];
int PadHoldCounters[PAD_BIT_COUNT];
int ButtonRoles[ROLE_COUNT];
StoredButtonSet StoredButtons;

namespace {

// Each role's fixed keyboard key, in the order the keys are merged into the
// roles' pad bits. The order does not change the result: the merge keeps the
// largest counter.
struct FixedKey {
    int role;
    int keyCode;
};

constexpr FixedKey FixedKeys[] = {
    {ROLE_LEFT, SCAN_LEFT},  {ROLE_UP, SCAN_UP},        {ROLE_RIGHT, SCAN_RIGHT},
    {ROLE_DOWN, SCAN_DOWN},  {ROLE_SHOT, SCAN_Z},       {ROLE_JUMP, SCAN_X},
    {ROLE_BOMB, SCAN_LSHIFT}, {ROLE_PAUSE, SCAN_ESCAPE}, {ROLE_SKIP, SCAN_LCONTROL},
};

constexpr int DefaultRoles[ROLE_COUNT] = {
    PAD_LEFT, PAD_UP, PAD_RIGHT, PAD_DOWN, PAD_BUTTON_3,
    PAD_BUTTON_1, PAD_BUTTON_2, PAD_BUTTON_7, PAD_BUTTON_4,
};

bool IsPadBit(int index) {
    return static_cast<unsigned>(index) < PAD_BIT_COUNT;
}

}  // namespace

void UpdateKeyHoldCounters() {
    char keys[256];
    GetHitKeyStateAll(keys);
    for (int k = 0; k < 256; k++) {
        KeyHoldCounters[k] = keys[k] == 1 ? KeyHoldCounters[k] + 1 : 0;
    }
}

void UpdatePadHoldCounters() {
    const int state = GetJoypadInputState(DX_INPUT_PAD1);
    for (int b = 0; b < PAD_BIT_COUNT; b++) {
        PadHoldCounters[b] = (state >> b) & 1 ? PadHoldCounters[b] + 1 : 0;
    }
    for (const FixedKey& fixed : FixedKeys) {
        const int bit = ButtonRoles[fixed.role];
        // Only the option screen writes roles, and only with button bits; a
        // role outside the pad bits has no counter to merge into.
        if (!IsPadBit(bit)) continue;
        if (KeyHoldCounters[fixed.keyCode] > PadHoldCounters[bit]) {
            PadHoldCounters[bit] = KeyHoldCounters[fixed.keyCode];
        }
    }
}

void SetDefaultButtons() {
    std::memcpy(ButtonRoles, DefaultRoles, sizeof ButtonRoles);
    StoredButtons = {DefaultRoles[ROLE_JUMP], DefaultRoles[ROLE_SHOT],
                     DefaultRoles[ROLE_SKIP], DefaultRoles[ROLE_PAUSE],
                     DefaultRoles[ROLE_BOMB]};
}

int CheckStatePad(int index) {
    if (IsPadBit(index)) return PadHoldCounters[index];
    printfDx("CheckStatePadに渡した値が不正です\n");
    return -1;
}

void ResetInput() {
    std::memset(KeyHoldCounters, 0, sizeof KeyHoldCounters);
    std::memset(PadHoldCounters, 0, sizeof PadHoldCounters);
    std::memset(ButtonRoles, 0, sizeof ButtonRoles);
    StoredButtons = {};
}
