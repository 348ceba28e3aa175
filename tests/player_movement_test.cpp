/*
 * Checks the heroine's movement, either by feeding keys through the host and running whole
 * updates, or by calling one step directly: the jump, the terrain resolve, the camera or the hurt
 * reaction. The fixture gives her one level floor at y 400 across a 4000-wide area and stands her
 * at x 1000. Stand resets speed, jumps and dash state. Step is one frame: it sets the keys,
 * advances the key and pad hold counters and clears the sound requests before UpdatePlayer, so
 * SoundRequests shows only that frame's requests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/area_state.h"
#include "play/camera.h"
#include "play/map_segments.h"
#include "play/player.h"
#include "play/player_hurt.h"
#include "play/player_movement.h"
#include "shell/input.h"
#include "shell/sound_effects.h"
#include "tests/game_kit_fixture.h"

namespace {

// Her centre stands 45 above the floor: 400 - 45 = 355.
constexpr double FLOOR_Y = 400;
constexpr double STANDING_Y = FLOOR_Y - 45;   // box bottom 3 px into the floor

// The heroine standing on one long level floor in a wide area.
class MovementTest : public GameKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        SetDefaultButtons();
        InitPlayer();
        SetTerrain({MakeMapSegment(0, FLOOR_Y, 4000, FLOOR_Y)});
        Area.left = 0;
        Area.top = 0;
        Area.width = 4000;
        Area.height = 480;
        Stand(1000);
    }

    // The list plus two spare slots must fit in MapSegments. The two slots past the count are
    // zeroed, so no segment from an earlier test is left just after the list.
    static void SetTerrain(std::initializer_list<MapSegment> segments) {
        MapSegmentCount = 0;
        for (const MapSegment& s : segments) MapSegments[MapSegmentCount++] = s;
        MapSegments[MapSegmentCount] = MapSegment{};
        MapSegments[MapSegmentCount + 1] = MapSegment{};
    }

    static void Stand(double x) {
        Player.x = x;
        Player.y = STANDING_Y;
        Player.vx = Player.vy = 0;
        Player.onGround = 1;
        Player.jumpCount = 0;
        Player.dashRight = Player.dashLeft = 0;
        // Long idle, so that the next press of a direction is a first tap.
        Player.dashTimerRight = Player.dashTimerLeft = 1000;
        // The box and sensors are rebuilt from the new centre, because the terrain resolve and the
        // collision checks read them rather than x and y.
        UpdatePlayerBox();
    }

    // One frame: the keys held, the hold counters advanced, the update run.
    static void Step(std::initializer_list<int> keys) {
        HostReleaseAllKeys();
        for (int key : keys) HostSetKey(key, true);
        UpdateKeyHoldCounters();
        UpdatePadHoldCounters();
        // Clearing every request first lets a test read SoundRequests as this frame's requests
        // alone.
        for (int& request : SoundRequests) request = 0;
        UpdatePlayer();
    }
};

// The presses of right come gap updates apart, and the case gives the speed and dash sound
// expected after the second.
struct DashWindowCase {
    int gap;             // walk updates between the two presses of right
    double vx;
    int dashSound;
};

TEST_F(MovementTest, SecondPressStartsDashOnlyWithinTheWindow) {
    // The leading empty step releases the previous case's key, so the next press of right is a new
    // press. A gap of 19 dashes at 9 with the sound; a gap of 20 is outside the window and walks
    // at 3.
    for (const DashWindowCase c : {DashWindowCase{19, 9, 1}, DashWindowCase{20, 3, 0}}) {
        Step({});
        Stand(1000);
        Step({SCAN_RIGHT});
        for (int i = 1; i < c.gap; ++i) Step({});
        Step({SCAN_RIGHT});
        EXPECT_EQ(Player.vx, c.vx) << c.gap;
        EXPECT_EQ(SoundRequests[SE_DASH], c.dashSound) << c.gap;
        EXPECT_EQ(Player.pose, c.dashSound ? POSE_DASH : POSE_WALK) << c.gap;
    }
}

// A new game has no earlier tap pending: its first press walks, and only a
// second press within the window dashes.
TEST_F(MovementTest, SingleTapAfterNewGameWalksAndDoubleTapDashes) {
    // The dash timers InitPlayer gives are put back after Stand, so this test checks a new game's
    // values rather than Stand's long idle. The first press walks at 3; a press two empty updates
    // later dashes at 9, in either direction.
    const struct { int key; double sign; } directions[] = {{SCAN_RIGHT, 1}, {SCAN_LEFT, -1}};
    for (const auto& d : directions) {
        InitPlayer();
        const int dashTimers[] = {Player.dashTimerRight, Player.dashTimerLeft};
        Stand(1000);
        Player.dashTimerRight = dashTimers[0];
        Player.dashTimerLeft = dashTimers[1];
        Step({d.key});
        EXPECT_EQ(Player.vx, 3 * d.sign) << d.key;
        EXPECT_EQ(SoundRequests[SE_DASH], 0) << d.key;
        Step({});
        Step({});
        Step({d.key});
        EXPECT_EQ(Player.vx, 9 * d.sign) << d.key;
        EXPECT_EQ(SoundRequests[SE_DASH], 1) << d.key;
    }
}

// Tap, release, then hold right: the held press is the second tap and starts the dash. It runs 41
// updates at 9, then slows by 0.5 per update through 17 speeds from 8.5 to 0.5. At zero the dash
// ends and the still-held key walks at 3.
TEST_F(MovementTest, HeldDashRunsFortyOneUpdatesThenSlowsAndWalksOn) {
    Step({SCAN_RIGHT});
    Step({});
    std::vector<double> speeds;
    for (int i = 0; i < 41 + 17 + 2; ++i) {
        Step({SCAN_RIGHT});
        speeds.push_back(Player.vx);
    }
    std::vector<double> expected(41, 9.0);
    for (double v = 8.5; v > 0; v -= 0.5) expected.push_back(v);
    expected.push_back(3);   // the dash ends and she walks on, still holding right
    expected.push_back(3);
    EXPECT_EQ(speeds, expected);
    EXPECT_EQ(Player.dashRight, 0);
    EXPECT_EQ(Player.pose, POSE_WALK);
}

// Released from a walk at 3, her speed drops 0.5 per update and reaches 0 on the sixth, where the
// pose becomes standing.
TEST_F(MovementTest, ReleasedWalkSlowsByHalfAndStandsOnTheSixthUpdate) {
    Step({SCAN_RIGHT});
    std::vector<double> speeds;
    for (int i = 0; i < 6; ++i) {
        Step({});
        speeds.push_back(Player.vx);
    }
    EXPECT_EQ(speeds, (std::vector<double>{2.5, 2, 1.5, 1, 0.5, 0}));
    EXPECT_EQ(Player.pose, POSE_STAND);
}

// Left pressed while dashing right with right still held turns the dash to -9 and sets the left
// dash, but she keeps facing right.
TEST_F(MovementTest, OtherDirectionDuringRightDashTurnsItOrStopsIt) {
    // Right still held: she races left, still facing right.
    Step({SCAN_RIGHT});
    Step({});
    Step({SCAN_RIGHT});
    Step({SCAN_RIGHT, SCAN_LEFT});
    EXPECT_EQ(Player.vx, -9);
    EXPECT_EQ(Player.facingLeft, 0);
    EXPECT_EQ(Player.pose, POSE_DASH);
    EXPECT_EQ(Player.dashLeft, 1);

    // Right released in the same update: the friction of a right-facing
    // heroine without right held stops her at once.
    Step({});
    Stand(1000);
    Step({SCAN_RIGHT});
    Step({});
    Step({SCAN_RIGHT});
    // Right released and left pressed in the same update leaves her at 0 and standing.
    Step({SCAN_LEFT});
    EXPECT_EQ(Player.vx, 0);
    EXPECT_EQ(Player.pose, POSE_STAND);
}

// Held jump starts at 10 and rises 0.5 less each update: the 20 rises from 10 to 0.5 sum to 0.5 ×
// 210 = 105. Then comes 0 at the top and -0.5 as she starts down. The jump sound is requested on
// the first update only.
TEST_F(MovementTest, HeldJumpRisesOneHundredFivePixelsInTwentyUpdates) {
    std::vector<double> rises;
    double y = Player.y;
    double top = Player.y;
    for (int i = 0; i < 22; ++i) {
        Step({SCAN_X});
        if (i == 0) {
            EXPECT_EQ(SoundRequests[SE_JUMP], 1);
        }
        rises.push_back(y - Player.y);
        y = Player.y;
        top = std::min(top, y);
    }
    std::vector<double> expected;
    for (double r = 10; r > 0; r -= 0.5) expected.push_back(r);
    expected.push_back(0);   // the top
    expected.push_back(-0.5);
    EXPECT_EQ(rises, expected);
    EXPECT_EQ(STANDING_Y - top, 105);
}

TEST_F(MovementTest, ReleasingJumpEndsTheRiseAtOnce) {
    // Releasing the key after one held update sets vertical speed to 0 on that update.
    Step({SCAN_X});
    Step({SCAN_X});
    Step({});
    EXPECT_EQ(Player.vy, 0);
}

TEST_F(MovementTest, FallReachesTwelveAfterTwentyFourUpdatesAndStays) {
    SetTerrain({});
    Player.onGround = 0;
    std::vector<double> speeds;
    for (int i = 0; i < 26; ++i) {
        Step({});
        speeds.push_back(Player.vy);
    }
    EXPECT_EQ(speeds[22], 11.5);
    EXPECT_EQ(speeds[23], 12);
    EXPECT_EQ(speeds[25], 12);
    EXPECT_EQ(Player.pose, POSE_AIR);
}

struct AirJumpCase {
    double vyBefore;     // before this update's gravity
    int jumpCount;
    double vyAfter;
    int jumpCountAfter;
};

// A hold counter of 1 is a press on this frame. Gravity is applied before the test, which is why a
// spent jump leaves 0 + 0.5 = 0.5. A jump sets -10 and adds one to the count.
TEST_F(MovementTest, AirJumpNeedsFallBelowEightAndAJumpLeft) {
    const AirJumpCase cases[] = {
        {7.0, 1, -10, 2},    // 7.5 after gravity: jumps
        {7.5, 1, 8, 1},      // 8 after gravity: too fast
        {-8.0, 1, -10, 2},   // rising at 7.5
        {0.0, 2, 0.5, 2},    // both jumps spent
        {0.0, 0, -10, 1},    // walked off a ledge: two jumps in the air
    };
    for (const AirJumpCase& c : cases) {
        Player.onGround = 0;
        Player.vy = c.vyBefore;
        Player.jumpCount = c.jumpCount;
        PadHoldCounters[ButtonRoles[ROLE_JUMP]] = 1;
        UpdatePlayerJump();
        EXPECT_EQ(Player.vy, c.vyAfter) << c.vyBefore << " " << c.jumpCount;
        EXPECT_EQ(Player.jumpCount, c.jumpCountAfter) << c.vyBefore << " " << c.jumpCount;
    }
}

// The ground jump is held for six updates, then released, and the next press is the air jump that
// makes the count 2. The empty step after it ends the rise (speed 0), so the last press only gets
// gravity, 0.5, with no third jump.
TEST_F(MovementTest, GroundJumpThenAirJumpAfterRelease) {
    Step({SCAN_X});
    for (int i = 0; i < 5; ++i) Step({SCAN_X});
    Step({});
    Step({SCAN_X});
    EXPECT_EQ(Player.jumpCount, 2);
    EXPECT_EQ(Player.vy, -10);
    Step({});
    Step({SCAN_X});   // no third jump
    EXPECT_EQ(Player.jumpCount, 2);
    EXPECT_EQ(Player.vy, 0.5);
}

struct CameraCase {
    double x, y;
    double cameraX, cameraY;   // after the update, from (-1, -1)
};

// The camera is her position minus (320, 240). For example, 1320 - 320 = 1000 and 440 - 240 = 200.
// It moves only while she is at least 320 and 240 inside the area's edges, up to 2600 = 1000 +
// 1920 - 320 and 920 = 200 + 960 - 240. Anywhere outside that band it is left as it was, not
// clamped to the edge.
TEST_F(MovementTest, CameraFollowsOnlyInsideTheBandAndNeverClamps) {
    Area.left = 1000;
    Area.top = 200;
    Area.width = 1920;
    Area.height = 960;
    const CameraCase cases[] = {
        {1200, 400, -1, -1},             // too near the left and top edges
        {1320, 440, 1000, 200},          // the band's first place
        {2600, 920, 2280, 680},          // the band's last place
        {2600.5, 920.5, -1, -1},         // past it: the camera stays
    };
    for (const CameraCase& c : cases) {
        CameraX = CameraY = -1;
        Player.x = c.x;
        Player.y = c.y;
        UpdateCamera();
        EXPECT_EQ(CameraX, c.cameraX) << c.x;
        EXPECT_EQ(CameraY, c.cameraY) << c.y;
    }
}

// In the update the camera is set from x 1000, before the walk moves her 3 px to 1003.
TEST_F(MovementTest, CameraFollowsThePositionFromBeforeTheMove) {
    Stand(1000);
    Step({SCAN_RIGHT});
    EXPECT_EQ(CameraX, 1000 - 320);
    EXPECT_EQ(Player.x, 1003);
}

// Falling at 6 from 5 px above her standing height, she lands at 355 with her box bottom at 403,
// which is 3 px into the floor. Landing clears her speed and her jump count.
TEST_F(MovementTest, FallingOntoAFloorLandsThreePixelsIntoIt) {
    Player.y = STANDING_Y - 5;
    Player.vy = 6;
    Player.onGround = 0;
    Player.jumpCount = 1;
    UpdatePlayerBox();
    Step({});
    EXPECT_EQ(Player.y, STANDING_Y);
    EXPECT_EQ(Player.vy, 0);
    EXPECT_EQ(Player.onGround, 1);
    EXPECT_EQ(Player.jumpCount, 0);
    EXPECT_EQ(Player.box.bottom, FLOOR_Y + 3);
}

// The slope rises 80 over 240 from (800, 320) to (1040, 400). Her speed of 3 is turned to run
// along it: 3 cos a across and 3 sin a down.
TEST_F(MovementTest, VelocityIsTurnedOntoATiltedFloor) {
    const double a = std::atan2(80.0, 240.0);
    SetTerrain({MakeMapSegment(800, FLOOR_Y - 80, 1040, FLOOR_Y),
                MakeMapSegment(0, FLOOR_Y, 4000, FLOOR_Y)});
    Player.x = 920;
    Player.y = FLOOR_Y - 40 - 45;
    Player.vx = 3;
    Player.vy = 0;
    Player.onGround = 1;
    UpdatePlayerBox();
    ResolvePlayerTerrain();
    EXPECT_DOUBLE_EQ(Player.vx, 3 * std::cos(a));
    EXPECT_DOUBLE_EQ(Player.vy, 3 * std::sin(a));
}

// A wall at x 1030 stops a rightward walk (speed 0, pose standing) but leaves a leftward speed of
// -3 and the walk pose untouched.
TEST_F(MovementTest, WallStopsMovementTowardItOnly) {
    SetTerrain({MakeMapSegment(0, FLOOR_Y, 4000, FLOOR_Y),
                MakeMapSegment(1030, FLOOR_Y - 80, 1030, FLOOR_Y)});
    for (const double vx : {3.0, -3.0}) {
        Stand(1000);
        Player.vx = vx;
        Player.pose = POSE_WALK;
        ResolvePlayerTerrain();
        EXPECT_EQ(Player.vx, vx > 0 ? 0 : vx);
        EXPECT_EQ(Player.pose, vx > 0 ? POSE_STAND : POSE_WALK);
    }
}

TEST_F(MovementTest, CeilingStopsTheRiseAndHoldsTheHead) {
    // The ceiling segment runs from x 1100 to 900, right to left. Rising into it at -6 stops the
    // rise and sets y to 288, while she stays in the air pose.
    SetTerrain({MakeMapSegment(1100, 250, 900, 250)});
    Player.y = 275;
    Player.vy = -6;
    Player.onGround = 0;
    Player.jumpCount = 1;
    UpdatePlayerBox();
    ResolvePlayerTerrain();
    EXPECT_EQ(Player.vy, 0);
    EXPECT_EQ(Player.y, 250 + 48 - 10);
    EXPECT_EQ(Player.pose, POSE_AIR);
}

// The floor ends at x 1001, so 20 walking updates carry her off it. She falls without using a
// jump, so the count stays 0.
TEST_F(MovementTest, WalkingOffALedgeLeavesTheGround) {
    SetTerrain({MakeMapSegment(0, FLOOR_Y, 1001, FLOOR_Y)});
    Stand(1000);
    for (int i = 0; i < 20; ++i) Step({SCAN_RIGHT});
    EXPECT_EQ(Player.onGround, 0);
    EXPECT_GT(Player.vy, 0);
    EXPECT_EQ(Player.jumpCount, 0);
    EXPECT_EQ(Player.pose, POSE_AIR);
}

// After one walk update to x 1003: the box is ±25 across with its top 48 above the centre. The
// foot sensors sit 20 either side and 40 below (radius 15), the head 20 above (radius 10), and the
// body radius is 30.
TEST_F(MovementTest, BoxAndSensorsFollowTheCentreAfterTheMove) {
    Stand(1000);
    Step({SCAN_RIGHT});
    EXPECT_EQ(Player.box.left, 1003 - 25);
    EXPECT_EQ(Player.box.right, 1003 + 25);
    EXPECT_EQ(Player.box.top, STANDING_Y - 48);
    EXPECT_EQ(Player.footLeft.x, 983);
    EXPECT_EQ(Player.footRight.x, 1023);
    EXPECT_EQ(Player.footRight.y, STANDING_Y + 40);
    EXPECT_EQ(Player.footRight.radius, 15);
    EXPECT_EQ(Player.head.y, STANDING_Y - 20);
    EXPECT_EQ(Player.head.radius, 10);
    EXPECT_EQ(Player.body.radius, 30);
}

// Dying, bomb and no state all ignore keys and speed: she stays at 1000 with speed 3 kept, and
// only the state timer advances, 7 to 8.
TEST_F(MovementTest, StatesWithoutControlOnlyCountTheClock) {
    for (const int state : {PLAYER_DYING, PLAYER_BOMB, PLAYER_NONE}) {
        Stand(1000);
        Player.state = state;
        Player.vx = 3;
        Player.stateTimer = 7;
        Step({SCAN_RIGHT, SCAN_X});
        EXPECT_EQ(Player.x, 1000) << state;
        EXPECT_EQ(Player.vx, 3) << state;
        EXPECT_EQ(Player.stateTimer, 8) << state;
    }
}

// Zero hit points is still alive; -1 starts the dying, whose timer is zeroed and then ticks to 1
// in the same update.
TEST_F(MovementTest, HitPointsBelowZeroStartTheDying) {
    Player.hp = 0;
    Step({});
    EXPECT_EQ(Player.state, PLAYER_NORMAL);
    Player.hp = -1;
    Step({});
    EXPECT_EQ(Player.state, PLAYER_DYING);
    EXPECT_EQ(Player.stateTimer, 1);   // zeroed, then this update's tick
}

// Hurt with no kind ignores the held key and never ends on its own, so she stays hurt at speed 0.
TEST_F(MovementTest, HurtWithNoKindDoesNothingButFall) {
    Player.state = PLAYER_HURT;
    Player.hurtKind = HURT_NONE;
    Player.stateTimer = 0;
    Step({SCAN_RIGHT});
    EXPECT_EQ(Player.vx, 0);
    EXPECT_EQ(Player.state, PLAYER_HURT);
}

// Facing left, both kinds throw her right at 5 and up at -4 on timer 1, and lift her off the
// ground. Across speed is 0 one tick before the end. At the end, a knock-back goes to recovering
// and a beam hit straight to normal, with the timer reset to 0 either way.
TEST_F(MovementTest, KnockBacksThrowHerAwayAndEndOnTime) {
    struct Case {
        int kind;
        int endsAt;
        int stateAfter;
    };
    for (const Case c : {Case{HURT_KNOCKBACK, 25, PLAYER_RECOVERING},
                         Case{HURT_BEAM, 11, PLAYER_NORMAL}}) {
        Stand(1000);
        Player.facingLeft = 1;
        Player.state = PLAYER_HURT;
        Player.hurtKind = c.kind;
        Player.stateTimer = 1;
        RunPlayerHurtReaction();
        EXPECT_EQ(Player.vx, 5);
        EXPECT_EQ(Player.vy, -4);
        EXPECT_EQ(Player.onGround, 0);
        Player.stateTimer = c.endsAt - 1;
        RunPlayerHurtReaction();
        EXPECT_EQ(Player.vx, 0) << c.kind;
        EXPECT_EQ(Player.state, PLAYER_HURT);
        Player.stateTimer = c.endsAt;
        RunPlayerHurtReaction();
        EXPECT_EQ(Player.state, c.stateAfter);
        EXPECT_EQ(Player.stateTimer, 0);
    }
}

}  // namespace
