#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "shell/input.h"
#include "tests/game_kit_fixture.h"

namespace {

class InputTest : public GameKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        SetDefaultButtons();
    }

    static void Frame(std::vector<int> keys, int padBits) {
        HostReleaseAllKeys();
        for (int key : keys) HostSetKey(key, true);
        HostSetPadBits(padBits);
        UpdateKeyHoldCounters();
        UpdatePadHoldCounters();
    }
};

TEST_F(InputTest, KeyCountsUpWhileHeldAndDropsToZero) {
    std::vector<int> seen;
    for (int frame = 0; frame < 4; frame++) {
        Frame(frame < 3 ? std::vector<int>{SCAN_LEFT} : std::vector<int>{}, 0);
        seen.push_back(KeyHoldCounters[SCAN_LEFT]);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));
}

struct MergeCase {
    const char* name;
    int shotBit;                  // the shot role's pad bit
    int jumpBit;                  // the jump role's pad bit
    int frames;
    int padFrom, padBit;          // pad bit held from this frame on (-1: none)
    int zFrom;                    // Z held from this frame on (-1: never)
    int xFrom;                    // X held from this frame on (-1: never)
    int expectShot, expectJump;   // role counters after the last frame
    int expectButton1;            // pad button 1's counter after the last frame
};

void PrintTo(const MergeCase& c, std::ostream* out) { *out << c.name; }
std::string MergeCaseName(const ::testing::TestParamInfo<MergeCase>& param) {
    return param.param.name;
}

class MergeTest : public InputTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeTest, FixedKeysFoldIntoTheRolesBits) {
    const MergeCase& c = GetParam();
    ButtonRoles[ROLE_SHOT] = c.shotBit;
    ButtonRoles[ROLE_JUMP] = c.jumpBit;
    for (int frame = 0; frame < c.frames; frame++) {
        std::vector<int> keys;
        if (c.zFrom >= 0 && frame >= c.zFrom) keys.push_back(SCAN_Z);
        if (c.xFrom >= 0 && frame >= c.xFrom) keys.push_back(SCAN_X);
        const int pad = c.padBit >= 0 && frame >= c.padFrom ? 1 << c.padBit : 0;
        Frame(keys, pad);
    }
    EXPECT_EQ(RoleHold(ROLE_SHOT), c.expectShot);
    EXPECT_EQ(RoleHold(ROLE_JUMP), c.expectJump);
    EXPECT_EQ(PadHoldCounters[PAD_BUTTON_1], c.expectButton1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeTest,
    ::testing::Values(
        // Z alone drives the default shot bit.
        MergeCase{"z_alone", PAD_BUTTON_1, PAD_BUTTON_3, 3, 0, -1, 0, -1, 3, 0, 3},
        // Shot moved to button 5: Z counts into bit 8, button 1 is left alone.
        MergeCase{"shot_on_button5", PAD_BUTTON_5, PAD_BUTTON_3, 2, 0, -1, 0, -1, 2, 0, 0},
        // Pad held 10 frames, Z pressed on the 6th: the larger count wins,
        // so no fresh press is seen.
        MergeCase{"pad_longer_than_key", PAD_BUTTON_1, PAD_BUTTON_3, 6, 0, PAD_BUTTON_1, 5, -1, 6, 0, 6},
        // Jump and shot on one bit: either key drives both roles.
        MergeCase{"shared_bit_x", PAD_BUTTON_1, PAD_BUTTON_1, 1, 0, -1, -1, 0, 1, 1, 1},
        MergeCase{"shared_bit_both", PAD_BUTTON_1, PAD_BUTTON_1, 4, 0, -1, 0, 2, 4, 4, 4}),
    MergeCaseName);

TEST_F(InputTest, CheckStatePadRejectsBitsOutsideThePad) {
    PadHoldCounters[15] = 7;
    EXPECT_EQ(CheckStatePad(15), 7);
    EXPECT_EQ(CheckStatePad(16), -1);
    EXPECT_EQ(CheckStatePad(-1), -1);
    ASSERT_FALSE(HostLog().printed.empty());
    EXPECT_NE(HostLog().printed.back().find("CheckStatePadに渡した値が不正です"), std::string::npos);
}

TEST_F(InputTest, RoleOutsideThePadIsNeverMergedNorPressed) {
    ButtonRoles[ROLE_SHOT] = 16;
    ButtonRoles[ROLE_JUMP] = 1000;
    Frame({SCAN_Z, SCAN_X}, 0);
    EXPECT_FALSE(RolePressed(ROLE_SHOT));
    EXPECT_FALSE(RoleHeld(ROLE_JUMP));
    for (int bit = 0; bit < PAD_BIT_COUNT; bit++) EXPECT_EQ(PadHoldCounters[bit], 0) << bit;
}

TEST_F(InputTest, DefaultsAgreeBetweenRolesAndStoredSet) {
    const int expected[ROLE_COUNT] = {1, 3, 2, 0, 6, 4, 5, 10, 7};
    for (int role = 0; role < ROLE_COUNT; role++) EXPECT_EQ(ButtonRoles[role], expected[role]);
    EXPECT_EQ(StoredButtons.jump, ButtonRoles[ROLE_JUMP]);
    EXPECT_EQ(StoredButtons.shot, ButtonRoles[ROLE_SHOT]);
    EXPECT_EQ(StoredButtons.skip, ButtonRoles[ROLE_SKIP]);
    EXPECT_EQ(StoredButtons.pause, ButtonRoles[ROLE_PAUSE]);
    EXPECT_EQ(StoredButtons.bomb, ButtonRoles[ROLE_BOMB]);
}

}  // namespace
