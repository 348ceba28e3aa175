// The kit's start and end, the message loop and frame hooks, the host
// configuration and log, time and chance, input and message boxes.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "platform/kit_internal.h"

kit::State kit::KitState;

using kit::S;

KitLog& MutableLog() { return S().log; }
bool KitIsRunning() { return kit::Running(); }

// ---- chance: PCG32 (O'Neill), deterministic per seed --------------------

namespace {

// Steps the PCG32 generator: the state advances by a 64-bit linear congruential step using the
// stream increment, while the returned 32 bits come from the state before the step, xorshifted and
// then rotated right by its top five bits.
uint32_t NextRandom() {
    kit::State& s = S();
    uint64_t old = s.rngState;
    s.rngState = old * 6364136223846793005ULL + s.rngInc;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The rotation count is 0..31; masking with 31 turns a rotation of 0 into a left shift by 0
    // rather than by 32, which C++ leaves undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// Seeds in the generator's usual way: zero the state, fix the increment, step, add the seed, step
// again. The same seed therefore always yields the same sequence, whether it comes through
// HostConfigure, DxLib_Init or SRand.
void SeedRandom(uint32_t seed) {
    kit::State& s = S();
    s.rngState = 0;
    // Shifting left and or-ing in 1 makes the increment odd, which the congruential step needs for
    // its full 2^64 period.
    s.rngInc = (0x5a45524bULL << 1u) | 1u;   // a fixed stream
    NextRandom();
    s.rngState += seed;
    NextRandom();
}

// ---- keyboard: SDL scancodes to DirectInput key codes -------------------

struct KeyPair {
    SDL_Scancode scancode;
    // The DirectInput key code, used as an index into the caller's 256-byte key state.
    uint8_t dik;
};

// Every key of a 106/109 (Japanese) and 101/102 (US/ISO) keyboard that
// DirectInput names.
constexpr KeyPair KEY_TABLE[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03}, {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06}, {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08}, {SDL_SCANCODE_8, 0x09}, {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C}, {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13}, {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17}, {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_S, 0x1F}, {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21}, {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24}, {SDL_SCANCODE_K, 0x25}, {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27}, {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_X, 0x2D}, {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F}, {SDL_SCANCODE_B, 0x30}, {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32}, {SDL_SCANCODE_COMMA, 0x33}, {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35}, {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37}, {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39}, {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C}, {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E}, {SDL_SCANCODE_F5, 0x3F}, {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41}, {SDL_SCANCODE_F8, 0x42}, {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44}, {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47}, {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B}, {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F}, {SDL_SCANCODE_KP_2, 0x50}, {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52}, {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, 0x57}, {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_F13, 0x64}, {SDL_SCANCODE_F14, 0x65}, {SDL_SCANCODE_F15, 0x66},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70},   // kana
    {SDL_SCANCODE_INTERNATIONAL1, 0x73},   // ro (\ _)
    {SDL_SCANCODE_INTERNATIONAL4, 0x79},   // henkan (convert)
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B},   // muhenkan (no convert)
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D},   // yen
    {SDL_SCANCODE_KP_EQUALS, 0x8D},
    {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_KP_COMMA, 0xB3}, {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7}, {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5}, {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8}, {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB}, {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF}, {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1}, {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB}, {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
};

// ---- joypad ---------------------------------------------------------------

constexpr int STICK_DEAD_ZONE = 12000;     // of 32767 (about 37 %)
// Trigger axes read from 0 upward, so a trigger counts as pressed once it passes this value.
constexpr int TRIGGER_THRESHOLD = 8000;    // of 32767

// The joystick instance id of an open pad, read through the controller's underlying joystick when
// it was opened as a controller. A removal event names this id, not a device index.
SDL_JoystickID PadId(const kit::Pad& pad) {
    SDL_Joystick* js = pad.controller ? SDL_GameControllerGetJoystick(pad.controller) : pad.joystick;
    return SDL_JoystickInstanceID(js);
}

// Opens the joypad at a device index (as a game controller when SDL knows
// its layout), unless it is open already.
void OpenPad(int deviceIndex) {
    // A device already open is skipped, so a pad opened by DxLib_Init and then announced again by
    // an added event is opened only once.
    kit::State& s = S();
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const kit::Pad& pad : s.pads) {
        if (PadId(pad) == id) return;
    }
    kit::Pad pad;
    if (SDL_IsGameController(deviceIndex)) {
        pad.controller = SDL_GameControllerOpen(deviceIndex);
    } else {
        pad.joystick = SDL_JoystickOpen(deviceIndex);
    }
    // A failed open stores nothing, so every pad in the list holds a non-null controller or
    // joystick.
    if (pad.controller || pad.joystick) s.pads.push_back(pad);
}

void ClosePad(const kit::Pad& pad) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    if (pad.joystick) SDL_JoystickClose(pad.joystick);
}

// Removal events carry an instance id, so the pad is found by id. The vector erase keeps the other
// pads in order, and the front one stays the one GetJoypadInputState reads.
void ClosePadById(SDL_JoystickID id) {
    kit::State& s = S();
    for (size_t i = 0; i < s.pads.size(); ++i) {
        if (PadId(s.pads[i]) == id) {
            ClosePad(s.pads[i]);
            s.pads.erase(s.pads.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void CloseAllPads() {
    for (const kit::Pad& pad : S().pads) ClosePad(pad);
    S().pads.clear();
}

// The first controller's state as pad bits:
//   bit 0 down, bit 1 left, bit 2 right, bit 3 up: the d-pad, or the left
//   stick past a dead zone;
//   buttons 1..12 = bits 4..15, in DirectInput's order for an XInput pad:
//   1 A, 2 B, 3 X, 4 Y, 5 LB, 6 RB, 7 Back, 8 Start, 9 left stick press,
//   10 right stick press, 11 left trigger, 12 right trigger.
//   The Guide button is not reported (system software usually takes it).
int ControllerBits(SDL_GameController* c) {
    // Stick y grows downward, so with ly = 20000 (past 12000) bit 0, down, is set even when the
    // d-pad is released.
    int bits = 0;
    int lx = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    int ly = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
    auto button = [c](SDL_GameControllerButton b) {
        return SDL_GameControllerGetButton(c, b) != 0;
    };
    if (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || ly > STICK_DEAD_ZONE) bits |= 0x1;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || lx < -STICK_DEAD_ZONE) bits |= 0x2;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || lx > STICK_DEAD_ZONE) bits |= 0x4;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_UP) || ly < -STICK_DEAD_ZONE) bits |= 0x8;
    static constexpr SDL_GameControllerButton BUTTONS[] = {
        SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
        SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_BACK,
        SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_LEFTSTICK,
        SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    };
    // The ten buttons fill bits 4..13: A is 0x10 << 0 = 0x10 and the right stick press is 0x10 <<
    // 9 = 0x2000. The triggers then take bits 14 and 15.
    for (int i = 0; i < 10; ++i) {
        if (button(BUTTONS[i])) bits |= 0x10 << i;
    }
    if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > TRIGGER_THRESHOLD)
        bits |= 0x4000;
    if (SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > TRIGGER_THRESHOLD)
        bits |= 0x8000;
    return bits;
}

// A joystick SDL has no controller layout for, as DirectInput reports a
// generic pad: directions from the first hat or the first two axes, and
// its buttons 0..11 as buttons 1..12.
int JoystickBits(SDL_Joystick* js) {
    int bits = 0;
    // A missing hat reads as centred and missing axes as 0, so a device with only buttons still
    // reports them.
    int hat = SDL_JoystickNumHats(js) > 0 ? SDL_JoystickGetHat(js, 0) : SDL_HAT_CENTERED;
    int x = SDL_JoystickNumAxes(js) > 0 ? SDL_JoystickGetAxis(js, 0) : 0;
    int y = SDL_JoystickNumAxes(js) > 1 ? SDL_JoystickGetAxis(js, 1) : 0;
    if ((hat & SDL_HAT_DOWN) || y > STICK_DEAD_ZONE) bits |= 0x1;
    if ((hat & SDL_HAT_LEFT) || x < -STICK_DEAD_ZONE) bits |= 0x2;
    if ((hat & SDL_HAT_RIGHT) || x > STICK_DEAD_ZONE) bits |= 0x4;
    if ((hat & SDL_HAT_UP) || y < -STICK_DEAD_ZONE) bits |= 0x8;
    // Capped at 12 buttons so the highest one, 0x10 << 11 = 0x8000, stays inside the 16 pad bits.
    int buttons = std::min(SDL_JoystickNumButtons(js), 12);
    for (int i = 0; i < buttons; ++i) {
        if (SDL_JoystickGetButton(js, i)) bits |= 0x10 << i;
    }
    return bits;
}

// Drains every pending event. However many size changes arrive, the render target is reset once,
// after the queue is empty.
void PumpWindowEvents() {
    kit::State& s = S();
    SDL_Event e;
    bool resized = false;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            s.closed = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) s.closed = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized = true;
            break;
        case SDL_JOYDEVICEADDED:
            OpenPad(e.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            ClosePadById(e.jdevice.which);
            break;
        default:
            break;
        }
    }
    if (resized) kit::TargetBackBuffer();
}

}  // namespace

// ---- host configuration ---------------------------------------------------

void HostConfigure(const HostOptions& options) {
    // A running kit is ended first. The screen and capture surfaces outlive GraphicsStop, so they
    // are freed here before the whole state, including pads, keys, log and hooks, is replaced by a
    // fresh one.
    if (kit::Running()) DxLib_End();
    kit::State& s = S();
    SDL_Surface* oldScreen = s.screen;
    SDL_Surface* oldCapture = s.captured;
    s = kit::State{};
    if (oldScreen) SDL_FreeSurface(oldScreen);
    if (oldCapture) SDL_FreeSurface(oldCapture);
    s.options = options;
    s.configured = true;
    // Every configuration restarts the random sequence from the configured seed.
    SeedRandom(options.seed);
}

void HostSetKey(int keyCode, bool down) {
    // Codes outside 0..255 are ignored, since the key table has 256 entries.
    if (keyCode < 0 || keyCode > 255) return;
    S().keys[keyCode] = down ? 1 : 0;
}

void HostReleaseAllKeys() {
    for (uint8_t& k : S().keys) k = 0;
}

// Only the low 16 bits are kept, the same bits ControllerBits and JoystickBits produce.
void HostSetPadBits(int bits) { S().padBits = bits & 0xFFFF; }

void HostSetHooks(HostFrameHook onFrame, HostFlipHook onFlip, void* user) {
    kit::State& s = S();
    s.onFrame = onFrame;
    s.onFlip = onFlip;
    s.hookUser = user;
}

// The packed draws become KitCall entries in log.draws here, so each read of the log sees every
// draw made so far.
const KitLog& HostLog() {
    kit::FlushDrawLog();
    return S().log;
}

// Clears the log and the pending packed draws together, so no draw from before the clear reappears
// at the next flush.
void HostClearLog() {
    kit::State& s = S();
    s.log = KitLog{};
    kit::ClearDrawLog();
    s.printLines.clear();
    s.printLineOpen = false;
}

// ---- start and end --------------------------------------------------------

int ChangeWindowMode(int windowed) {
    // Before the kit runs, only the mode is recorded and OpenWindow applies it. While it runs, the
    // window switches at once and the cursor is hidden in full screen, as OpenWindow does.
    kit::State& s = S();
    s.windowed = windowed != 0;
    if (kit::Running() && s.window) {
        SDL_SetWindowFullscreen(s.window, s.windowed ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
        SDL_ShowCursor(s.windowed ? SDL_ENABLE : SDL_DISABLE);
    }
    return 0;
}

int SetMainWindowText(const char* title) {
    kit::State& s = S();
    s.title = title ? title : "";
    if (kit::Running() && s.window) SDL_SetWindowTitle(s.window, s.title.c_str());
    return 0;
}

// A second call while running does nothing and returns 0. Without HostConfigure, the generator is
// seeded from the default options' seed.
int DxLib_Init() {
    kit::State& s = S();
    if (s.phase == kit::Phase::RUNNING) return 0;
    if (!s.configured) {
        s.configured = true;
        SeedRandom(s.options.seed);
    }
    const bool window = s.options.kind == HostKind::WINDOW;
    // failInit takes effect only in the offscreen hosts.
    if (!window && s.options.failInit) return -1;   // a start that fails, for tests
    // The offscreen hosts start no SDL subsystems; SDL_Init with 0 still runs, so the later
    // SDL_Quit calls stay balanced.
    Uint32 systems = window ? (SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) : 0u;
    kit::InstallDecodeMemory();
    // Each failure from here on undoes the libraries started so far, in reverse order, before
    // returning -1.
    if (SDL_Init(systems) != 0) {
        std::fprintf(stderr, "kit: SDL_Init failed: %s\n", SDL_GetError());
        SDL_Quit();
        return -1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "kit: TTF_Init failed: %s\n", TTF_GetError());
        IMG_Quit();
        SDL_Quit();
        return -1;
    }
    s.closed = false;
    // Starts at -1 so the first ProcessMessage hands the frame hook frame 0.
    s.frame = -1;
    if (!kit::GraphicsStart()) {
        std::fprintf(stderr, "kit: no screen: %s\n", SDL_GetError());
        kit::GraphicsStop();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
        return -1;
    }
    // Pads and the real clock belong to the window host alone; the offscreen hosts use host-set
    // pad bits and virtual time.
    if (window) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
        s.epoch = std::chrono::steady_clock::now();
    }
    // The phase is RUNNING before text and sound start. A failed sound start is only reported and
    // does not fail the start.
    s.phase = kit::Phase::RUNNING;
    kit::TextStart();
    if (!SoundStart(window)) {
        std::fprintf(stderr, "kit: no sound: %s\n", SDL_GetError());
    }
    return 0;
}

// Stops the subsystems roughly in reverse order of DxLib_Init. Afterwards ProcessMessage returns
// -1, and the offscreen input reads return nothing.
int DxLib_End() {
    kit::State& s = S();
    if (s.phase != kit::Phase::RUNNING) return 0;
    SoundStop();
    kit::TextStop();
    kit::DropPicturesAhead();
    kit::GraphicsStop();
    CloseAllPads();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    s.phase = kit::Phase::ENDED;
    s.closed = true;
    return 0;
}

// Per frame: events are pumped, a close is noticed, then the frame number grows and the hook runs.
// A hook returning false closes the kit, so every later call also returns -1.
int ProcessMessage() {
    kit::State& s = S();
    if (s.phase != kit::Phase::RUNNING) return -1;
    if (s.window) PumpWindowEvents();
    if (s.closed) return -1;
    ++s.frame;
    if (s.onFrame && !s.onFrame(s.frame, s.hookUser)) {
        s.closed = true;
        return -1;
    }
    return 0;
}

// Only the back screen is accepted as a draw target.
int SetDrawScreen(int screen) {
    if (!kit::Running()) return -1;
    return screen == DX_SCREEN_BACK ? 0 : -1;
}

// ---- input ------------------------------------------------------------------

int GetHitKeyStateAll(char* keyState256) {
    // The buffer is cleared before any other check, so every failure after the null check leaves
    // all 256 keys up.
    if (!keyState256) return -1;
    kit::State& s = S();
    for (int i = 0; i < 256; ++i) keyState256[i] = 0;
    // The offscreen host reports the keys set through HostSetKey, before start as well, and stops
    // only once the kit has ended.
    if (s.options.kind == HostKind::OFFSCREEN) {
        if (s.phase == kit::Phase::ENDED) return -1;
        for (int i = 0; i < 256; ++i) keyState256[i] = static_cast<char>(s.keys[i]);
        return 0;
    }
    if (!kit::Running()) return -1;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (const KeyPair& k : KEY_TABLE) {
        // Scancodes past the count SDL reports are skipped. Keys missing from KEY_TABLE always
        // read 0.
        if (k.scancode < count && state[k.scancode]) keyState256[k.dik] = 1;
    }
    return 0;
}

int GetJoypadInputState(int inputType) {
    kit::State& s = S();
    // Only the low 12 bits are compared, and any pad other than the first reads as 0.
    if ((inputType & 0xFFF) != DX_INPUT_PAD1) return 0;
    if (s.options.kind == HostKind::OFFSCREEN) {
        return s.phase == kit::Phase::ENDED ? 0 : s.padBits;
    }
    if (!kit::Running() || s.pads.empty()) return 0;
    const kit::Pad& pad = s.pads.front();
    return pad.controller ? ControllerBits(pad.controller) : JoystickBits(pad.joystick);
}

int GetJoypadNum() {
    kit::State& s = S();
    if (s.options.kind == HostKind::OFFSCREEN) return s.options.joypads;
    if (!kit::Running()) return 0;
    return static_cast<int>(s.pads.size());
}

// ---- time and chance --------------------------------------------------------

int GetNowCount() {
    // The window clock counts from DxLib_Init plus 1 ms. Both clocks are masked to 31 bits with 0
    // mapped to 1, so the result is always positive: 0x80000000 ms masks to 0 and is returned as
    // 1.
    kit::State& s = S();
    int64_t ms;
    if (s.options.kind == HostKind::OFFSCREEN) {
        ms = s.virtualMs;
    } else {
        auto elapsed = std::chrono::steady_clock::now() - s.epoch;
        ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() + 1;
    }
    int result = static_cast<int>(ms & 0x7FFFFFFF);
    return result == 0 ? 1 : result;
}

void Sleep(int milliseconds) {
    if (milliseconds <= 0) return;
    kit::State& s = S();
    if (s.options.kind == HostKind::OFFSCREEN) {
        // In the offscreen host, sleeping only advances virtual time, wrapping past 0x7FFFFFFF
        // back to 1 plus the low bits. Adding 1 to 0x7FFFFFFF gives 0x80000000, which becomes 1.
        s.virtualMs += milliseconds;
        if (s.virtualMs > 0x7FFFFFFF) s.virtualMs = 1 + (s.virtualMs & 0x7FFFFFFF);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}

// Returns 0..max inclusive: the 32-bit output times max+1, shifted right by 32. With max = 9, an
// output of 0xFFFFFFFF gives (0xFFFFFFFF × 10) >> 32 = 9. max + 1 is formed in 64 bits, so INT_MAX
// does not overflow. A max of 0 or below returns 0 without drawing a number.
int GetRand(int max) {
    if (max <= 0) return 0;
    uint64_t range = static_cast<uint64_t>(max) + 1u;
    return static_cast<int>((static_cast<uint64_t>(NextRandom()) * range) >> 32u);
}

int SRand(int seed) {
    // A negative seed is reinterpreted as its unsigned 32-bit value.
    SeedRandom(static_cast<uint32_t>(seed));
    return 0;
}

// The state alone is enough to save and restore a sequence, because SeedRandom always sets the
// same increment.
uint64_t HostRandomState() {
    return S().rngState;
}

void HostSetRandomState(uint64_t state) {
    S().rngState = state;
}

// ---- message boxes --------------------------------------------------------

int AskYesNo(const char* text, const char* caption) {
    // Every host logs the message as "caption: text" before answering. The offscreen host answers
    // from its options without showing anything.
    kit::State& s = S();
    const char* t = text ? text : "";
    const char* c = caption ? caption : "";
    s.log.messages.push_back(std::string(c) + ": " + t);
    if (s.options.kind == HostKind::OFFSCREEN) return s.options.answerYes ? 1 : 0;
    // Yes has button id 1 and No id 0. Return picks Yes, Escape picks No.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "はい (Yes)"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "いいえ (No)"},
    };
    SDL_MessageBoxData box = {};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = s.window;
    box.title = c;
    box.message = t;
    box.numbuttons = 2;
    box.buttons = buttons;
    int pressed = -1;
    // A box that cannot be shown, or any id other than 1 (-1 when closed without a button), counts
    // as No.
    if (SDL_ShowMessageBox(&box, &pressed) != 0) return 0;
    return pressed == 1 ? 1 : 0;
}

void ShowMessage(const char* text, const char* caption) {
    kit::State& s = S();
    const char* t = text ? text : "";
    const char* c = caption ? caption : "";
    s.log.messages.push_back(std::string(c) + ": " + t);
    if (s.options.kind == HostKind::OFFSCREEN) return;
    // When no box can be shown, the message goes to standard error instead.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, c, t, s.window) != 0) {
        std::fprintf(stderr, "%s: %s\n", c, t);
    }
}
