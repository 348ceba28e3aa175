/*
 * Drives the option screen one frame at a time through a recording host and checks what it stores,
 * where it moves its cursor and what it draws. Each test starts from a freshly initialised kit
 * with the default buttons and the option scene set. Frame sets this frame's held keys and pad
 * bits, advances the hold counters and clears the log before RunOptionScreen, so the log holds
 * only that frame's calls. While a button row is selected, the highest held pad button is written
 * into StoredButtons on every frame. ButtonRoles take the stored set only when a new press on the
 * back row leaves for the title.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "scenes/option_screen.h"
#include "shell/game_reset.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "tests/game_kit_fixture.h"

namespace {

// Pad button n is pad bit n + 3.
constexpr int Button(int n) {
    // Button(1) is bit 4, value 16, and Button(9) is bit 12, value 4096. A row stores the bit
    // index, not the value, so holding Button(9) stores 12.
    return 1 << (n + 3);
}

class OptionScreenTest : public GameKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        // One joypad is the starting setup for every test; a test that needs none calls Connect(0)
        // again on top of it.
        ASSERT_NO_FATAL_FAILURE(Connect(1));
    }

    // Restarts the kit with this many joypads connected.
    static void Connect(int joypads) {
        HostOptions options;
        options.recordOnly = true;
        options.joypads = joypads;
        HostConfigure(options);
        // The kit must initialise with 0 before the tables are reset. A failed assertion returns
        // only from this static helper, which is why callers wrap Connect in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(DxLib_Init(), 0);
        ResetGameTables();
        // After the table reset this gives the default stored set that DEFAULT_BITS spells out.
        SetDefaultButtons();
        SceneState = SCENE_OPTION;
    }

    // One frame of the screen with these pad bits and keys held.
    static void Frame(int padBits, std::vector<int> keys = {}) {
        // Every key is released first so keys from an earlier frame do not stay held. A key given
        // on two frames in a row then reads as held, not newly pressed.
        HostReleaseAllKeys();
        for (int key : keys) HostSetKey(key, true);
        HostSetPadBits(padBits);
        // The counters are advanced before the screen runs, so it sees this frame's presses.
        // Clearing the log after them leaves only the screen's own draws and prints.
        UpdateKeyHoldCounters();
        UpdatePadHoldCounters();
        HostClearLog();
        RunOptionScreen();
    }

    // Without handles, the screen's draws could not be matched to pictures. The digits get a 40 px
    // width here, which DigitTest narrows for digit 1.
    static void GiveImages() {
        OptionBackImage = MakeGraph(640, 480);
        for (int& image : OptionRowImages) image = MakeGraph(180, 48);
        OptionBarImage = MakeGraph(640, 48);
        for (int& image : OptionDigitImages) image = MakeGraph(40, 60);
    }

    static StoredButtonSet Stored(int jump, int shot, int skip, int pause, int bomb) {
        // The arguments run in the same order Bits reads them back, so Bits(Stored(a, b, c, d, e))
        // is {a, b, c, d, e}.
        return {jump, shot, skip, pause, bomb};
    }
};

// The stored set as jump, shot, skip, pause and bomb.
std::vector<int> Bits(const StoredButtonSet& s) {
    return {s.jump, s.shot, s.skip, s.pause, s.bomb};
}

// In Bits order the defaults are jump 6, shot 4, skip 5, pause 10 and bomb 7; the button-row
// tables reuse 4, 6 and 7 as unchanged values.
const std::vector<int> DEFAULT_BITS = {6, 4, 5, 10, 7};

struct HoldCase {
    const char* name;
    int row;
    int padBits;
    std::vector<int> keys;
    int shot, jump, bomb;      // stored bits after one frame
};

// gtest prints a parameter through this overload, so failures show the case name instead of the
// struct's raw bytes.
void PrintTo(const HoldCase& c, std::ostream* out) { *out << c.name; }

class ButtonRowTest : public OptionScreenTest, public ::testing::WithParamInterface<HoldCase> {};

// All three button rows are checked after one frame on a single row, so a row taking a button is
// also seen to leave the other two alone.
TEST_P(ButtonRowTest, StoresTheHighestHeldButton) {
    const HoldCase& c = GetParam();
    OptionCursor = c.row;
    Frame(c.padBits, c.keys);
    EXPECT_EQ(StoredButtons.shot, c.shot);
    EXPECT_EQ(StoredButtons.jump, c.jump);
    EXPECT_EQ(StoredButtons.bomb, c.bomb);
    // The roles wait for the screen to be left.
    EXPECT_EQ(ButtonRoles[ROLE_SHOT], PAD_BUTTON_1);
    EXPECT_EQ(ButtonRoles[ROLE_BOMB], PAD_BUTTON_4);
    EXPECT_EQ(SceneState, SCENE_OPTION);
}

// For the bomb row, Button(5)|Button(9) sets bits 8 and 12, and the highest, 12, becomes the bomb
// bit. 0xF sets only bits 0 to 3, which lie below Button(1), so the shot bit stays 4. Holding
// nothing, or standing on the reset row, leaves every bit at its default.
INSTANTIATE_TEST_SUITE_P(
    Holds, ButtonRowTest,
    ::testing::Values(
        HoldCase{"BombTakesButton9Over5", OPTION_BOMB, Button(5) | Button(9), {}, 4, 6, 12},
        HoldCase{"ShotTakesButton12", OPTION_SHOT, Button(12), {}, 15, 6, 7},
        HoldCase{"JumpTakesButton1", OPTION_JUMP, Button(1), {}, 4, 4, 7},
        HoldCase{"DirectionsAreNoButtons", OPTION_SHOT, 0xF, {}, 4, 6, 7},
        HoldCase{"NothingHeldKeepsTheBit", OPTION_JUMP, 0, {}, 4, 6, 7},
        // X is merged into the jump role's bit, so it reads as that button.
        HoldCase{"FixedKeyActsAsItsRolesButton", OPTION_SHOT, 0, {SCAN_X}, 6, 6, 7},
        HoldCase{"ResetRowTakesNoButton", OPTION_RESET, Button(9), {}, 4, 6, 7}),
    [](const ::testing::TestParamInfo<HoldCase>& param) { return std::string(param.param.name); });

TEST_F(OptionScreenTest, ButtonTakenAgainOnEveryFrameWhileHeld) {
    OptionCursor = OPTION_BOMB;
    // The first frame stores 12. Once Button(9) is let go, the next frame stores Button(5)'s bit,
    // so a held button is read again on each frame rather than latched on its press. An empty
    // frame keeps the last bit.
    Frame(Button(5) | Button(9));
    Frame(Button(5));
    EXPECT_EQ(StoredButtons.bomb, PAD_BUTTON_5);
    Frame(0);
    EXPECT_EQ(StoredButtons.bomb, PAD_BUTTON_5);
}

TEST_F(OptionScreenTest, WithoutAJoypadTheButtonRowsTakeNothing) {
    // With no joypad, even a held pad bit together with X changes nothing on any button row.
    ASSERT_NO_FATAL_FAILURE(Connect(0));
    for (int row : {OPTION_SHOT, OPTION_JUMP, OPTION_BOMB}) {
        OptionCursor = row;
        Frame(Button(9), {SCAN_X});
    }
    EXPECT_EQ(Bits(StoredButtons), DEFAULT_BITS);
    // Reset and back still work from the keyboard.
    OptionCursor = OPTION_BACK;
    Frame(0, {SCAN_Z});
    EXPECT_EQ(SceneState, SCENE_TITLE);
}

// Holding confirm on the reset row restores the defaults on every frame it
// is held, not only on the press.
TEST_F(OptionScreenTest, ResetWorksWhileConfirmIsHeld) {
    OptionCursor = OPTION_RESET;
    for (int frame = 0; frame < 3; frame++) {
        // The stored set and the jump role are spoiled before each frame, so every held frame must
        // restore them itself.
        StoredButtons = Stored(15, 14, 13, 12, 11);
        ButtonRoles[ROLE_JUMP] = 15;
        Frame(0, {SCAN_Z});
        EXPECT_EQ(Bits(StoredButtons), DEFAULT_BITS) << frame;
        // The reset rewrites the roles at once as well, unlike the button rows, whose roles wait
        // for the screen to be left.
        EXPECT_EQ(ButtonRoles[ROLE_JUMP], PAD_BUTTON_3) << frame;
    }
    StoredButtons = Stored(15, 14, 13, 12, 11);
    // Once Z is let go the spoiled set survives, so a reset happens only on frames where confirm
    // is held.
    Frame(0);
    EXPECT_EQ(StoredButtons.jump, 15);
}

struct LeaveCase {
    const char* name;
    int padBits;
    std::vector<int> keys;
    int framesHeld;          // the last frame's counter is this
    bool leaves;
};

void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }

class BackRowTest : public OptionScreenTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(BackRowTest, AnyNewPressLeavesWithTheStoredButtons) {
    const LeaveCase& c = GetParam();
    StoredButtons = Stored(9, 8, 13, 14, 12);
    // Held since before the back row was reached: on the reset row, which
    // ignores all but confirm.
    OptionCursor = OPTION_RESET;
    // These framesHeld − 1 frames on the reset row make the press an old one by the time the back
    // row sees it. With framesHeld 1 the loop runs no frame, and the press is new.
    for (int frame = 1; frame < c.framesHeld; frame++) Frame(c.padBits, c.keys);
    OptionCursor = OPTION_BACK;
    Frame(c.padBits, c.keys);
    if (!c.leaves) {
        EXPECT_EQ(SceneState, SCENE_OPTION);
        EXPECT_EQ(ButtonRoles[ROLE_SHOT], PAD_BUTTON_1);
        return;
    }
    EXPECT_EQ(SceneState, SCENE_TITLE);
    // On leaving, the four direction roles take the pad directions and the other five take the
    // stored set in jump, shot, skip, pause, bomb order.
    const int expected[ROLE_COUNT] = {PAD_LEFT, PAD_UP, PAD_RIGHT, PAD_DOWN, 9, 8, 13, 14, 12};
    for (int role = 0; role < ROLE_COUNT; role++) EXPECT_EQ(ButtonRoles[role], expected[role]) << role;
}

// Button(1), Button(11), Z and left shift each leave the screen. A button already held on the
// frame before, a direction key, or no key at all keep it open.
INSTANTIATE_TEST_SUITE_P(
    Presses, BackRowTest,
    ::testing::Values(LeaveCase{"Button11", Button(11), {}, 1, true},
                      LeaveCase{"Button1", Button(1), {}, 1, true},
                      LeaveCase{"ConfirmKey", 0, {SCAN_Z}, 1, true},
                      LeaveCase{"BombKey", 0, {SCAN_LSHIFT}, 1, true},
                      LeaveCase{"HeldButtonDoesNotLeave", Button(11), {}, 2, false},
                      LeaveCase{"DirectionDoesNotLeave", 0, {SCAN_RIGHT}, 1, false},
                      LeaveCase{"NothingPressed", 0, {}, 1, false}),
    [](const ::testing::TestParamInfo<LeaveCase>& param) { return std::string(param.param.name); });

TEST_F(OptionScreenTest, CursorMovesAndWraps) {
    // The rows run shot, jump, bomb, reset, back. Up from shot wraps to back, down from back wraps
    // to shot, and up with down together leave the cursor where it was.
    const struct { int from; std::vector<int> keys; int to; } cases[] = {
        {OPTION_SHOT, {SCAN_UP}, OPTION_BACK},   {OPTION_BACK, {SCAN_DOWN}, OPTION_SHOT},
        {OPTION_JUMP, {SCAN_DOWN}, OPTION_BOMB}, {OPTION_RESET, {SCAN_UP}, OPTION_BOMB},
        {OPTION_SHOT, {SCAN_UP, SCAN_DOWN}, OPTION_SHOT},
    };
    for (const auto& c : cases) {
        OptionCursor = c.from;
        // The empty frame clears every hold, so the keys given next count as new presses.
        Frame(0);
        Frame(0, c.keys);
        EXPECT_EQ(OptionCursor, c.to) << c.from;
    }
}

// The screen is left from the back row only and its cursor is never reset,
// so only the first visit opens on the shot row.
TEST_F(OptionScreenTest, LaterVisitsOpenOnTheBackRow) {
    // Straight after SetUp, the cursor stands on the shot row.
    EXPECT_EQ(OptionCursor, OPTION_SHOT);
    OptionCursor = OPTION_BACK;
    Frame(Button(1));
    ASSERT_EQ(SceneState, SCENE_TITLE);
    // The new-game step leaves the cursor on the back row, so a later visit opens there.
    RunSceneStep(SCENE_NEW_GAME);
    EXPECT_EQ(OptionCursor, OPTION_BACK);
}

TEST_F(OptionScreenTest, DrawsBackdropBarRowsAndDigits) {
    GiveImages();
    OptionCursor = OPTION_JUMP;
    Frame(0, {SCAN_DOWN});
    const auto& draws = HostLog().draws;
    // Ten draws: the backdrop, the cursor bar, five row pictures and three digits, one for each
    // button row.
    ASSERT_EQ(draws.size(), 10u);
    EXPECT_EQ(draws[0].handle, OptionBackImage);
    EXPECT_EQ(draws[0].args[2], 0);
    // The bar still shows the row before this frame's move.
    EXPECT_EQ(draws[1].handle, OptionBarImage);
    EXPECT_EQ(draws[1].args[1], 220);
    EXPECT_EQ(draws[1].blendMode, DX_BLENDMODE_ADD);
    EXPECT_EQ(draws[1].blendStrength, 150);
    EXPECT_EQ(OptionCursor, OPTION_BOMB);
    // The first three rows stand at x 150, 70 px apart from y 150. Reset and back stand at x 230,
    // at y 360 and 410.
    const struct { double x, y; } rows[] = {{150, 150}, {150, 220}, {150, 290}, {230, 360}, {230, 410}};
    for (int row = 0; row < OPTION_ROW_COUNT; row++) {
        EXPECT_EQ(draws[2 + row].handle, OptionRowImages[row]);
        EXPECT_EQ(draws[2 + row].args[0], rows[row].x) << row;
        EXPECT_EQ(draws[2 + row].args[1], rows[row].y) << row;
        EXPECT_EQ(draws[2 + row].blendMode, DX_BLENDMODE_NOBLEND);
    }
    // The defaults show their pad bits: 4, 6 and 7.
    const int digits[] = {4, 6, 7};
    for (int row = 0; row < 3; row++) {
        // The picture index is the stored bit itself. Each digit sits at x 350, 10 px above its
        // row's y; for the shot row that is 150 − 10 = 140.
        EXPECT_EQ(draws[7 + row].handle, OptionDigitImages[digits[row]]);
        EXPECT_EQ(draws[7 + row].args[0], 350);
        EXPECT_EQ(draws[7 + row].args[1], rows[row].y - 10);
    }
}

struct DigitCase {
    const char* name;
    int bit;
    std::vector<int> digits;   // the digit pictures drawn, left to right
};

void PrintTo(const DigitCase& c, std::ostream* out) { *out << c.name; }

class DigitTest : public OptionScreenTest, public ::testing::WithParamInterface<DigitCase> {};

TEST_P(DigitTest, ShotRowShowsTheStoredBit) {
    const DigitCase& c = GetParam();
    GiveImages();
    // Digit 1 gets a 24 px width. Each following digit is expected 24 px further right, and every
    // two-digit case here starts with 1.
    OptionDigitImages[1] = MakeGraph(24, 60);
    StoredButtons.shot = c.bit;
    // The reset row takes no button, so the shot bit set above stays as it is for the frame.
    OptionCursor = OPTION_RESET;
    Frame(0);
    std::vector<KitCall> shotDigits;
    for (const KitCall& call : HostLog().draws) {
        // Keeping only draws at y 140 picks out the shot row's digits, which sit at its 150 less
        // the 10 px rise.
        if (call.args[1] == 140) shotDigits.push_back(call);
    }
    ASSERT_EQ(shotDigits.size(), c.digits.size());
    double x = 350;
    for (std::size_t i = 0; i < c.digits.size(); i++) {
        EXPECT_EQ(shotDigits[i].handle, OptionDigitImages[c.digits[i]]);
        EXPECT_EQ(shotDigits[i].args[0], x);
        x += 24;
    }
}

// Bits 0 to 9 draw one digit, and 10 to 15 draw a 1 followed by the units digit, so 15 gives 1
// then 5. Both 16 and −1 draw no digit at all.
INSTANTIATE_TEST_SUITE_P(
    Bits, DigitTest,
    ::testing::Values(DigitCase{"Zero", 0, {0}}, DigitCase{"Nine", 9, {9}},
                      DigitCase{"TenAsOneZero", 10, {1, 0}}, DigitCase{"ElevenAsOneOne", 11, {1, 1}},
                      DigitCase{"FifteenAsOneFive", 15, {1, 5}}, DigitCase{"SixteenDrawsNothing", 16, {}},
                      DigitCase{"NegativeDrawsNothing", -1, {}}),
    [](const ::testing::TestParamInfo<DigitCase>& param) { return std::string(param.param.name); });

}  // namespace
