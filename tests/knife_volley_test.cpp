/*
 * Tests the knife volleys and the shot button's attack step: how many knives a volley throws and
 * when, how a knife speeds up with its box, left-facing throws, culling past the screen area, the
 * pass that ends volleys, press counting, attack poses, the combo's follow-up volley and its
 * reset, drawing, and the clearing on a retry. Most tests set the shared globals `Player`,
 * `KnifeVolleys`, `DashSlash`, `CameraX`/`CameraY` and `SoundRequests` directly. They then run
 * either the whole attack step (`HoldShot` followed by `UpdatePlayerAttacks`) or one part of it
 * alone (`UpdateKnifeVolleys`, `HandleShotButton`, `DrawKnives`), and read the globals back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "play/camera.h"
#include "play/dash_slash.h"
#include "play/knife_volleys.h"
#include "play/melee_attack.h"
#include "play/player_attacks.h"
#include "play/screen_shake.h"
#include "play_kit_fixture.h"
#include "shell/sound_effects.h"

namespace {

class KnifeVolleyTest : public PlayKitTest {
protected:
    // One attack step with the shot role at the given hold count.
    static void Step(int hold) {
        // The hold count must be set before the attack step reads it; a count of 1 is a fresh
        // press, and higher counts are the same press still held.
        HoldShot(hold);
        UpdatePlayerAttacks();
    }
    // Adds up each knife's active flag, which is a count of live knives as long as the flag is
    // only ever 0 or 1.
    static int LiveKnives(int volley) {
        int live = 0;
        for (const Projectile& k : KnifeVolleys[volley].knives) live += k.active;
        return live;
    }
};

// `power` and `jumpCount` are written into `Player`; `volley` is the index of the volley expected
// to throw, and `knives` is how many it should have thrown after 21 steps.
struct CountCase {
    int power;
    int jumpCount;
    int volley;
    int knives;
};

// Gives the parameter name, e.g. {20, 0, …} becomes "Power20OnTheGround" and {40, 2, …} becomes
// "Power40InJump2"; the names must stay unique across the table.
void PrintTo(const CountCase& c, std::ostream* out) {
    *out << "Power" << c.power
         << (c.jumpCount ? "InJump" + std::to_string(c.jumpCount) : "OnTheGround");
}

class VolleyCountTest : public KnifeVolleyTest,
                        public ::testing::WithParamInterface<CountCase> {};

// A knife comes on each of the volley's frames 0, 5 and 10, as many as the
// power allows on the ground, always three in the air.
TEST_P(VolleyCountTest, ThrowsItsKnivesFiveFramesApart) {
    // Step(1) presses the button on frame 0, and each later Step(2) keeps holding it, so no second
    // press is counted.
    const CountCase c = GetParam();
    Player.power = c.power;
    Player.jumpCount = c.jumpCount;
    Step(1);
    std::vector<int> throwFrames;
    int seen = LiveKnives(c.volley);
    if (seen > 0) throwFrames.push_back(0);
    // A rise in the live count marks a throw frame, and the knife sound is cleared each frame so
    // that exactly one request must come with each throw.
    for (int frame = 1; frame <= 20; ++frame) {
        SoundRequests[SE_KNIFE] = 0;
        Step(2);
        const int now = LiveKnives(c.volley);
        if (now > seen) {
            throwFrames.push_back(frame);
            EXPECT_EQ(SoundRequests[SE_KNIFE], 1);
        }
        seen = now;
    }
    EXPECT_EQ(seen, c.knives);
    const std::vector<int> expected = {0, 5, 10};
    // The expected frames are a prefix of {0, 5, 10} as long as the knife count, e.g. two knives
    // expect {0, 5}.
    EXPECT_EQ(throwFrames, std::vector<int>(expected.begin(), expected.begin() + c.knives));
    // After 21 steps the volley is still running, so its knives are counted before it could end.
    EXPECT_EQ(KnifeVolleys[c.volley].active, 1);
}

// On the ground, power 0–19 gives one knife, 20–39 gives two and 40 or more gives three; in the
// air, power 0 and power 40 both give three.
INSTANTIATE_TEST_SUITE_P(ByPower, VolleyCountTest,
                         ::testing::Values(CountCase{0, 0, VOLLEY_GROUND, 1},
                                           CountCase{19, 0, VOLLEY_GROUND, 1},
                                           CountCase{20, 0, VOLLEY_GROUND, 2},
                                           CountCase{39, 0, VOLLEY_GROUND, 2},
                                           CountCase{40, 0, VOLLEY_GROUND, 3},
                                           CountCase{250, 0, VOLLEY_GROUND, 3},
                                           CountCase{0, 1, VOLLEY_AIR, 3},
                                           CountCase{40, 2, VOLLEY_AIR, 3}),
                         ::testing::PrintToStringParamName());

// The speed starts at 0.1 and grows by 0.5 each move until it reaches 16.1: move n goes 0.1 +
// 0.5·(n−1), so move 2 goes 0.6 and move 32 goes 15.6.
TEST_F(KnifeVolleyTest, AKnifeAcceleratesFromATenthToSixteenPointOne) {
    StartKnifeVolley(VOLLEY_GROUND, GROUND_VOLLEY_DURATION);
    UpdateKnifeVolleys();
    const Projectile& k = KnifeVolleys[0].knives[0];
    // Its first move happened in the frame it was thrown.
    EXPECT_DOUBLE_EQ(k.x, 1000.1);
    std::vector<double> steps;
    double last = k.x;
    // `steps[i]` holds the distance of move i + 2, so `steps[30]` is move 32.
    for (int move = 2; move <= 34; ++move) {
        UpdateKnifeVolleys();
        steps.push_back(k.x - last);
        last = k.x;
    }
    EXPECT_NEAR(steps[0], 0.6, 1e-9);
    EXPECT_NEAR(steps[1], 1.1, 1e-9);
    EXPECT_NEAR(steps[2], 1.6, 1e-9);
    EXPECT_NEAR(steps[30], 15.6, 1e-9);   // move 32
    EXPECT_NEAR(steps[31], 16.1, 1e-9);   // move 33 and on
    EXPECT_NEAR(steps[32], 16.1, 1e-9);
    EXPECT_EQ(k.age, 34);
    // The box has moved exactly as far as the knife.
    EXPECT_NEAR(k.box.left - k.x, 10, 1e-9);
    EXPECT_NEAR(k.box.right - k.x, 42, 1e-9);
}

// Thrown to the left, the knives fly mirrored, yet their boxes still start
// to the right of her centre and move along with the knives.
TEST_F(KnifeVolleyTest, KnivesThrownLeftKeepTheirBoxOnTheRight) {
    Player.facingLeft = 1;
    Player.power = 40;
    // At power 40 the ground volley throws three knives, on frames 0, 5 and 10.
    StartKnifeVolley(VOLLEY_GROUND, GROUND_VOLLEY_DURATION);
    // After 11 updates the third knife, thrown on frame 10, has moved exactly once, so its age is
    // 1.
    for (int i = 0; i < 11; ++i) UpdateKnifeVolleys();
    const Projectile* k = KnifeVolleys[0].knives;
    EXPECT_DOUBLE_EQ(k[0].direction, TEST_PI);
    // Mirroring adds the ground spread to π, giving π + π/24 and π + π/12 where a right throw
    // would have the spread below 0.
    EXPECT_DOUBLE_EQ(k[1].direction, TEST_PI - -TEST_PI / 24);
    EXPECT_DOUBLE_EQ(k[2].direction, TEST_PI - -TEST_PI / 12);
    const Projectile& last = k[2];
    EXPECT_EQ(last.age, 1);
    // Box left = 1010 + the distance the knife has moved from 1000, and top = 390 + its drop from
    // 400: the box starts 10 px right of her and 10 px up whichever way she faces.
    EXPECT_NEAR(last.box.left, 1010 + (last.x - 1000), 1e-9);
    EXPECT_NEAR(last.box.top, 390 + (last.y - 400), 1e-9);
    EXPECT_EQ(last.box.width, 64);
    EXPECT_EQ(last.facing, 1);
    EXPECT_EQ(last.damage, 5);
    EXPECT_EQ(last.image, KnifeAltImage);
}

TEST_F(KnifeVolleyTest, ComboAndAirKnivesStartSpreadAcross) {
    Player.power = 40;
    StartKnifeVolley(VOLLEY_AIR, AIR_VOLLEY_DURATION);
    for (int i = 0; i < 11; ++i) UpdateKnifeVolleys();
    const Projectile* k = KnifeVolleys[VOLLEY_AIR].knives;
    // Taking back the one move of 0.1 along its direction puts the third knife's start at x 1010,
    // 10 px ahead of her.
    EXPECT_DOUBLE_EQ(k[2].x - std::cos(k[2].direction) * 0.1, 1010);
    EXPECT_DOUBLE_EQ(k[1].direction, TEST_PI / 12);
    EXPECT_DOUBLE_EQ(k[2].direction, TEST_PI / 6);
}

// The screen offsets are measured from the camera; `stays` tells whether the knife should survive
// one update there.
struct CullCase {
    const char* name;
    double screenX;
    double screenY;
    bool stays;
};

void PrintTo(const CullCase& c, std::ostream* out) { *out << c.name; }

class KnifeCullTest : public KnifeVolleyTest, public ::testing::WithParamInterface<CullCase> {};

// The knife is checked after its move; a still knife (speed 0) sits where
// it was put.
TEST_P(KnifeCullTest, TakesOutKnivesOnlyPastTheScreenArea) {
    const CullCase c = GetParam();
    CameraX = 500;
    CameraY = 200;
    Player.pose = POSE_THROW;
    // Volley 3 with a duration of 1000 cannot end in this update, so only the cull decides what
    // happens to the knife.
    KnifeVolley& v = KnifeVolleys[3];
    v.active = 1;
    v.duration = 1000;
    Projectile& k = v.knives[0];
    k.active = 1;
    // The knife's speed is left at zero, so after its move it is checked at exactly camera +
    // offset.
    k.x = 500 + c.screenX;
    k.y = 200 + c.screenY;
    UpdateKnifeVolleys();
    EXPECT_EQ(k.active, c.stays ? 1 : 0);
    // When the one knife goes out, the throw pose falls back to standing; while it stays, the pose
    // is kept.
    EXPECT_EQ(Player.pose, c.stays ? POSE_THROW : POSE_STAND);
}

// Kept from −300 to 940 across and from −100 to 580 down, edges included; half a pixel past any
// edge takes the knife out.
INSTANTIATE_TEST_SUITE_P(Edges, KnifeCullTest,
                         ::testing::Values(CullCase{"OnTheRightEdge", 940, 0, true},
                                           CullCase{"PastTheRightEdge", 940.5, 0, false},
                                           CullCase{"OnTheLeftEdge", -300, 0, true},
                                           CullCase{"PastTheLeftEdge", -300.5, 0, false},
                                           CullCase{"OnTheTopEdge", 0, -100, true},
                                           CullCase{"PastTheTopEdge", 0, -100.5, false},
                                           CullCase{"OnTheBottomEdge", 0, 580, true},
                                           CullCase{"PastTheBottomEdge", 0, 580.5, false}),
                         ::testing::PrintToStringParamName());

// Volley 1 is past its time and empty, but volley 0 before it still has a
// knife in flight: the end pass stops there and volley 1 waits.
TEST_F(KnifeVolleyTest, EndPassStopsAtTheFirstFinishedVolleyWithAKnife) {
    // Both volleys are past their duration (frame 40 against 25), so the end pass would end each
    // one that has no knife left.
    for (int volley : {0, 1}) {
        KnifeVolleys[volley].active = 1;
        KnifeVolleys[volley].frame = 40;
        KnifeVolleys[volley].duration = 25;
    }
    KnifeVolleys[0].knives[4].active = 1;
    KnifeVolleys[0].knives[4].x = 1000;
    KnifeVolleys[0].knives[4].y = 400;
    // With this camera the knife sits at screen offset (200, 200), inside the area, so it is not
    // culled.
    CameraX = 800;
    CameraY = 200;
    UpdateKnifeVolleys();
    EXPECT_EQ(KnifeVolleys[0].active, 1);
    EXPECT_EQ(KnifeVolleys[1].active, 1);
    // Volley 1 was not ended, but its frame still advanced, from 40 to 41.
    EXPECT_EQ(KnifeVolleys[1].frame, 41);
    KnifeVolleys[0].knives[4].active = 0;   // a hit takes it out
    UpdateKnifeVolleys();
    EXPECT_EQ(KnifeVolleys[0].active, 0);
    EXPECT_EQ(KnifeVolleys[1].active, 0);
    // The frame stays where the volley ended.
    EXPECT_EQ(KnifeVolleys[0].frame, 42);
}

TEST_F(KnifeVolleyTest, AVolleyEndsOnlyOnceItsFramePassesItsDuration) {
    StartKnifeVolley(VOLLEY_GROUND, GROUND_VOLLEY_DURATION);
    // Frame 1 is past frame 0, the throwing frame, so no knife can take the volley out early.
    KnifeVolleys[0].frame = 1;    // past its throwing frame: throws nothing
    for (int i = 0; i < 24; ++i) UpdateKnifeVolleys();
    // Frame 25 equals the duration, and the volley is still active; only the next update, which
    // takes the frame past 25, ends it.
    EXPECT_EQ(KnifeVolleys[0].frame, 25);
    EXPECT_EQ(KnifeVolleys[0].active, 1);
    UpdateKnifeVolleys();
    EXPECT_EQ(KnifeVolleys[0].active, 0);
}

TEST_F(KnifeVolleyTest, AFirstPressWhileTheGroundVolleyRunsThrowsNothing) {
    StartKnifeVolley(VOLLEY_GROUND, GROUND_VOLLEY_DURATION);
    KnifeVolleys[0].frame = 20;
    // With the ground volley at frame 20, a fresh press throws nothing.
    Step(1);
    EXPECT_EQ(LiveKnives(VOLLEY_GROUND), 0);
    EXPECT_EQ(Player.shotComboTimer, 6);
    EXPECT_EQ(Player.shotPresses, 0);   // nothing flies: the combo resets
}

// Slowing down after a dash: the press counts but starts nothing.
TEST_F(KnifeVolleyTest, APressBetweenWalkAndDashSpeedStartsNothing) {
    // A speed of 5 lies above walking (2 gives a walk throw) and below dashing (9 gives a dash
    // throw).
    Player.vx = 5;
    HoldShot(1);
    HandleShotButton();
    EXPECT_EQ(Player.shotPresses, 1);
    EXPECT_EQ(Player.shotComboTimer, 1);
    for (const KnifeVolley& v : KnifeVolleys) EXPECT_EQ(v.active, 0);
    EXPECT_EQ(DashSlash.active, 0);
}

TEST_F(KnifeVolleyTest, AHeldButtonIsOnlyOnePress) {
    // Only hold count 1 is a fresh press; counts 2 to 40 add nothing.
    for (int hold = 1; hold <= 40; ++hold) {
        HoldShot(hold);
        HandleShotButton();
    }
    EXPECT_EQ(Player.shotPresses, 1);
}

struct PoseCase {
    const char* name;
    double vx;
    int jumpCount;
    int presses;
    int pose;
};

void PrintTo(const PoseCase& c, std::ostream* out) { *out << c.name; }

class AttackPoseTest : public KnifeVolleyTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(AttackPoseTest, SetEveryFrameBySpeedAndPlace) {
    const PoseCase c = GetParam();
    Player.vx = c.vx;
    Player.jumpCount = c.jumpCount;
    Player.shotPresses = c.presses;
    Player.pose = POSE_WALK;
    // Hold 0 means no new press, so the pose depends only on the presses already counted, the
    // speed and the jump count.
    HoldShot(0);
    HandleShotButton();
    EXPECT_EQ(Player.pose, c.pose);
}

// In the air every speed gives the air throw; on the ground speed picks still, walk or dash; speed
// 5 and zero presses leave the walk pose as it was.
INSTANTIATE_TEST_SUITE_P(
    Table, AttackPoseTest,
    ::testing::Values(PoseCase{"StillOnTheGround", 0, 0, 1, POSE_THROW},
                      PoseCase{"StillInTheAir", 0, 1, 1, POSE_AIR_THROW},
                      PoseCase{"WalkingOnTheGround", 2, 0, 1, POSE_WALK_THROW},
                      PoseCase{"WalkingLeftInTheAirSecondPress", -3, 1, 2, POSE_AIR_THROW},
                      PoseCase{"DashingOnTheGround", 9, 0, 1, POSE_DASH_THROW},
                      PoseCase{"DashingLeftInTheAir", -20, 1, 1, POSE_AIR_THROW},
                      PoseCase{"BetweenWalkAndDashSpeed", 5, 0, 1, POSE_WALK},
                      PoseCase{"WalkingWithoutAPress", 2, 0, 0, POSE_WALK},
                      PoseCase{"StillWithoutAPress", 0, 0, 0, POSE_WALK}),
    ::testing::PrintToStringParamName());

// Standing still with a second press, the combo volley follows once the
// ground volley's frame passes 25, even after that volley has ended.
TEST_F(KnifeVolleyTest, SecondPressStartsTheComboVolleyAfterTheGroundVolley) {
    // Press, release, press: two counted presses while standing still.
    Step(1);
    Step(0);
    Step(1);
    EXPECT_EQ(Player.shotPresses, 2);
    int frames = 0;
    // The loop is capped at 100 steps so that a combo volley that never starts fails the
    // expectations instead of hanging the test.
    while (KnifeVolleys[VOLLEY_COMBO].active == 0 && frames < 100) {
        Step(0);
        ++frames;
    }
    // The combo volley starts on the step the ground volley's frame reaches 27, it runs for 30
    // frames, and it throws its first knife at once.
    EXPECT_EQ(KnifeVolleys[VOLLEY_GROUND].frame, 27);
    EXPECT_EQ(KnifeVolleys[VOLLEY_COMBO].duration, 30);
    EXPECT_EQ(Player.pose, POSE_COMBO_THROW);
    EXPECT_EQ(LiveKnives(VOLLEY_COMBO), 1);
}

// The combo ends in the first step that finds no knife in flight and no
// slash running.
TEST_F(KnifeVolleyTest, ComboResetsWhenTheLastKnifeLeavesTheScreen) {
    // This camera puts her at screen (320, 240), so the knife crosses most of the area before the
    // cull takes it out.
    CameraX = 1000 - 320;
    CameraY = 400 - 240;
    Player.combo = 4;
    Step(1);
    int steps = 1;
    while (Player.shotPresses != 0 && steps < 200) {
        Step(0);
        ++steps;
    }
    EXPECT_EQ(LiveKnives(VOLLEY_GROUND), 0);
    EXPECT_EQ(Player.combo, 0);
    EXPECT_EQ(Player.pose, POSE_STAND);
    // The reset came in the very step the knife went out.
    EXPECT_EQ(KnifeVolleys[0].knives[0].age, steps);
}

TEST_F(KnifeVolleyTest, ComboWaitsForARunningDashSlash) {
    Player.shotPresses = 3;
    Player.combo = 2;
    DashSlash.active = 1;
    // At frame 19 of 20 the slash is still running, so the presses are kept.
    DashSlash.frame = 19;
    DashSlash.duration = 20;
    Step(0);
    EXPECT_EQ(Player.shotPresses, 3);
    DashSlash.frame = 20;
    // The reset still happens in the dying state, so the attack step runs then; only `PLAYER_NONE`
    // stops it.
    Player.state = PLAYER_DYING;
    Step(0);
    EXPECT_EQ(Player.shotPresses, 0);
    EXPECT_EQ(Player.combo, 0);
}

TEST_F(KnifeVolleyTest, NoAttackStepWithoutAHeroine) {
    Player.state = PLAYER_NONE;
    Step(1);
    EXPECT_EQ(Player.shotPresses, 0);
    EXPECT_EQ(KnifeVolleys[0].active, 0);
}

TEST_F(KnifeVolleyTest, ABadShotButtonGivesItsMessageAndNoPress) {
    // Role button 16 is refused: one message is logged and no press is counted.
    ButtonRoles[ROLE_SHOT] = 16;
    HandleShotButton();
    EXPECT_EQ(Player.shotPresses, 0);
    ASSERT_EQ(HostLog().printed.size(), 1u);
}

// Knives are drawn at their camera-relative place plus the shake, turned by
// their direction, with the knife picture and no blend or mirror.
TEST_F(KnifeVolleyTest, DrawsLiveKnivesOfActiveVolleysOnly) {
    KnifeImage = 77;
    CameraX = 900;
    CameraY = 300;
    ScreenShake.offsetX = 2;
    ScreenShake.offsetY = -1;
    KnifeVolleys[1].active = 1;
    Projectile& k = KnifeVolleys[1].knives[3];
    k.active = 1;
    k.x = 1000.25;
    k.y = 420;
    k.direction = 0.5;
    k.image = 5;
    k.facing = 1;
    // Volley 4 is idle, so its live knife is skipped; the single draw expected also shows that the
    // other knives of volley 1 are never drawn.
    KnifeVolleys[4].knives[0].active = 1;    // its volley is idle: not drawn
    // The log is cleared so that only this call's draws are counted.
    HostClearLog();
    DrawKnives();
    const auto draws = DrawsOf(KitOp::DRAW_ROTA_GRAPH_F);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].handle, 77);
    // x = 1000.25 − 900 + 2 = 102.25 and y = 420 − 300 − 1 = 119.
    EXPECT_FLOAT_EQ(static_cast<float>(draws[0].args[0]), 102.25f);
    EXPECT_FLOAT_EQ(static_cast<float>(draws[0].args[1]), 119.0f);
    // Drawn at scale 1.0, with the knife's direction (0.5) as the angle.
    EXPECT_DOUBLE_EQ(draws[0].args[2], 1.0);
    EXPECT_DOUBLE_EQ(draws[0].args[3], 0.5);
    EXPECT_EQ(draws[0].blendMode, DX_BLENDMODE_NOBLEND);
}

TEST_F(KnifeVolleyTest, PlayerResetsEmptyTheVolleysAndTheSlash) {
    KnifeVolleys[2].active = 1;
    KnifeVolleys[5].knives[9].active = 1;
    DashSlash.active = 1;
    // One reset clears every volley, every knife in it and the dash-slash.
    ResetPlayerForRetry();
    EXPECT_EQ(KnifeVolleys[2].active, 0);
    EXPECT_EQ(KnifeVolleys[5].knives[9].active, 0);
    EXPECT_EQ(DashSlash.active, 0);
}

}  // namespace
