#include <gtest/gtest.h>

#include "play/dash_slash.h"
#include "play/effects.h"
#include "play/knife_volleys.h"
#include "play/melee_attack.h"
#include "play/player_attacks.h"
#include "play_kit_fixture.h"
#include "shell/sound_effects.h"

namespace {

class DashSlashTest : public PlayKitTest {
protected:
    // What a frame does with the slash on open ground: the walking control's
    // push, the move, then the attack step's box move and end.
    static void SlashFrame() {
        PushDashSlash();
        Player.x += Player.vx;
        UpdateDashSlash();
    }
};

struct BoxCase {
    int facingLeft;
    double left, right;
};

void PrintTo(const BoxCase& c, std::ostream* out) {
    *out << (c.facingLeft ? "FacingLeft" : "FacingRight");
}

class DashSlashBoxTest : public DashSlashTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(DashSlashBoxTest, TheBoxLiesMostlyAheadOfHer) {
    const BoxCase c = GetParam();
    Player.facingLeft = static_cast<uint8_t>(c.facingLeft);
    StartDashSlash();
    EXPECT_EQ(DashSlash.box.left, c.left);
    EXPECT_EQ(DashSlash.box.right, c.right);
    EXPECT_EQ(DashSlash.box.top, 300);
    EXPECT_EQ(DashSlash.box.bottom, 500);
    EXPECT_EQ(DashSlash.box.width, 600);
    EXPECT_EQ(DashSlash.box.height, 40);
    EXPECT_EQ(DashSlash.damage, 20);
    EXPECT_EQ(DashSlash.phase, 2);
    EXPECT_EQ(DashSlash.duration, 20);
    EXPECT_EQ(Player.specialFlag, 3);
    EXPECT_EQ(SoundRequests[SE_SLASH], 1);
}

INSTANTIATE_TEST_SUITE_P(Facing, DashSlashBoxTest,
                         ::testing::Values(BoxCase{1, 820, 1040}, BoxCase{0, 960, 1180}),
                         ::testing::PrintToStringParamName());

// Fourteen frames of push at 20 px, then she stops; the slash ends twenty
// frames after its start.
TEST_F(DashSlashTest, PushesFourteenFramesAndEndsAfterTwenty) {
    Player.vx = 9;
    StartDashSlash();
    UpdateDashSlash();     // the start frame moves the new box by the dash speed
    EXPECT_EQ(DashSlash.box.left, 969);
    const double start = Player.x;
    for (int frame = 1; frame <= 20; ++frame) {
        SlashFrame();
        if (frame < 20) {
            EXPECT_EQ(DashSlash.active, 1) << frame;
            EXPECT_EQ(DashSlash.frame, frame);
        }
        EXPECT_EQ(Player.vx, frame <= 14 ? 20 : 0) << frame;
    }
    EXPECT_EQ(Player.x - start, 280);
    EXPECT_EQ(DashSlash.active, 0);
    EXPECT_EQ(DashSlash.frame, 0);
    EXPECT_EQ(Player.pose, POSE_STAND);
    EXPECT_EQ(Player.specialFlag, 0);
    // The box went along with her.
    EXPECT_EQ(DashSlash.box.left, 969 + 280);
}

TEST_F(DashSlashTest, PushTurnsWithTheHeroineAndClearsTheDash) {
    Player.facingLeft = 1;
    Player.dashLeft = 1;
    StartDashSlash();
    PushDashSlash();
    EXPECT_EQ(Player.vx, -20);
    DashSlash.frame = 14;
    PushDashSlash();
    EXPECT_EQ(Player.vx, 0);
    EXPECT_EQ(Player.dashLeft, 0);
    EXPECT_EQ(Player.pose, POSE_STAND);
    UpdateDashSlashPose();
    EXPECT_EQ(Player.pose, POSE_DASH_SLASH);
}

// A guard collapses the box; it then moves on from the world origin with
// her velocity.
TEST_F(DashSlashTest, ACollapsedBoxMovesOnFromTheOrigin) {
    StartDashSlash();
    DashSlash.box = HitBox{};
    Player.vx = 20;
    Player.vy = 1.5;
    UpdateDashSlash();
    EXPECT_EQ(DashSlash.box.left, 20);
    EXPECT_EQ(DashSlash.box.right, 20);
    EXPECT_EQ(DashSlash.box.bottom, 1.5);
}

TEST_F(DashSlashTest, APressAtDashSpeedStartsTheSlashAgain) {
    Player.vx = 9;
    HoldShot(1);
    UpdatePlayerAttacks();
    ASSERT_EQ(DashSlash.active, 1);
    // The shot handler puts the dashing throw over the slash pose at once.
    EXPECT_EQ(Player.pose, POSE_DASH_THROW);
    DashSlash.frame = 9;
    Player.x = 2000;
    Player.vx = -20;
    Player.facingLeft = 1;
    HoldShot(0);
    HandleShotButton();
    HoldShot(1);
    HandleShotButton();
    EXPECT_EQ(DashSlash.frame, 0);
    EXPECT_EQ(DashSlash.box.left, 1820);
    EXPECT_EQ(Player.shotPresses, 2);
}

TEST_F(DashSlashTest, AirPressAtDashSpeedThrowsNoSlash) {
    Player.vx = 9;
    Player.jumpCount = 1;
    HoldShot(1);
    HandleShotButton();
    EXPECT_EQ(DashSlash.active, 0);
    EXPECT_EQ(KnifeVolleys[VOLLEY_AIR].active, 1);
}

struct ComboSlashCase {
    const char* name;
    int presses;
    int timer;
    int knives;
    int slashes;
    double angle;
};

void PrintTo(const ComboSlashCase& c, std::ostream* out) { *out << c.name; }

class ComboSlashTest : public DashSlashTest,
                       public ::testing::WithParamInterface<ComboSlashCase> {};

// One slash for every knife in flight, all on the same spot.
TEST_P(ComboSlashTest, OneSlashPerKnifeInFlightWhenTheTimerReadsTen) {
    const ComboSlashCase c = GetParam();
    Player.shotPresses = c.presses;
    Player.shotComboTimer = c.timer;
    for (int i = 0; i < c.knives; ++i) KnifeVolleys[i % 2 == 0 ? 0 : 5].knives[i].active = 1;
    SpawnComboSlashes();
    EXPECT_EQ(CountLiveEffects(), c.slashes);
    for (int i = 0; i < c.slashes; ++i) {
        EXPECT_EQ(Effects[i].kind, EFFECT_SLASH);
        EXPECT_EQ(Effects[i].x, 1020);
        EXPECT_EQ(Effects[i].y, 400);
        EXPECT_EQ(Effects[i].angle, c.angle);
        EXPECT_EQ(Effects[i].blendParam, 255);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ComboSlashTest,
    ::testing::Values(ComboSlashCase{"FirstPressOneKnife", 1, 10, 1, 1, 0},
                      ComboSlashCase{"SecondPressThreeKnives", 2, 10, 3, 3, TEST_PI},
                      ComboSlashCase{"NoKnifeInFlight", 2, 10, 0, 0, 0},
                      ComboSlashCase{"ThirdPress", 3, 10, 2, 0, 0},
                      ComboSlashCase{"TimerAtNine", 1, 9, 2, 0, 0},
                      ComboSlashCase{"TimerAtEleven", 1, 11, 2, 0, 0}),
    ::testing::PrintToStringParamName());

// After the press that starts the ground volley the timer reads 10 on the
// fourth frame after it.
TEST_F(DashSlashTest, TheFirstComboSlashComesOnTheFourthFrameAfterTheGroundPress) {
    HoldShot(1);
    UpdatePlayerAttacks();
    for (int frame = 1; frame <= 4; ++frame) {
        EXPECT_EQ(CountLiveEffects(), 0) << frame;
        HoldShot(frame + 1);
        UpdatePlayerAttacks();
    }
    EXPECT_EQ(CountLiveEffects(), 1);
    EXPECT_EQ(Effects[0].turn, 0);
}

}  // namespace
