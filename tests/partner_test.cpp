// The partner's body: the new-game reset, the following, the charge on the
// shot button, the walk back after a dash and the drawing by pose.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "play/effects.h"
#include "play/melee_attack.h"
#include "play/partner.h"
#include "play/screen_shake.h"
#include "play/special_attack.h"
#include "scenes/partner_select.h"
#include "shell/sound_effects.h"
#include "tests/effects_seen.h"
#include "tests/play_kit_fixture.h"

namespace {

class PartnerTest : public PlayKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PlayKitTest::SetUp());
        // Every test starts with the partner reset for a new game and no effects, so she stays out
        // of play until ChoosePartner.
        InitPartner();
        ClearEffects();
    }

    // One partner frame with the shot role held for the given count.
    static void Frame(int shotHold = 0) {
        // Sound requests are cleared on each frame, so a test reads only the requests made by the
        // frame just run.
        for (int& request : SoundRequests) request = 0;
        // The shot role's hold count is set directly, and a count of 0 reads as released.
        HoldShot(shotHold);
        UpdatePartner();
    }
    // Holds the shot role for n frames, then lets go on the next.
    static void ChargeAndRelease(int n) {
        // The held counts run from 1 to n, so the charge counter reaches n before the release
        // frame.
        for (int i = 1; i <= n; ++i) Frame(i);
        Frame(0);
    }
};

TEST_F(PartnerTest, NewGameSetsHerBehindTheHeroineOutOfPlay) {
    InitPlayer();
    Partner.present = 2;
    Partner.partnerId = PARTNER_TAMRELL;
    PartnerDash.active = 1;
    PartnerAttack.active = 1;
    PartnerAttack.shots[3].active = 1;
    InitPartner();
    // Her box is 50 × 96 and centred on her: left is −70 − 25 = −95 and top is 350 − 48 = 302.
    EXPECT_EQ(Partner.x, -70);
    EXPECT_EQ(Partner.y, 350);
    EXPECT_EQ(Partner.box.left, -95);
    EXPECT_EQ(Partner.box.top, 302);
    EXPECT_EQ(Partner.box.right, -45);
    EXPECT_EQ(Partner.box.bottom, 398);
    EXPECT_EQ(Partner.box.width, 50);
    EXPECT_EQ(Partner.box.height, 96);
    // The sensor is a circle of radius 30 centred at the same point as the box.
    EXPECT_EQ(Partner.sensor.x, -70);
    EXPECT_EQ(Partner.sensor.y, 350);
    EXPECT_EQ(Partner.sensor.radius, 30);
    // Presence, pose and id return to 0 and Dorvana, and the dash, the attack and its shots are
    // cleared even though they were running.
    EXPECT_EQ(Partner.present, 0);
    EXPECT_EQ(Partner.pose, 0);
    EXPECT_EQ(Partner.partnerId, PARTNER_DORVANA);
    EXPECT_EQ(PartnerDash.active, 0);
    EXPECT_EQ(PartnerAttack.active, 0);
    EXPECT_EQ(PartnerAttack.shots[3].active, 0);
}

TEST_F(PartnerTest, AbsentSheDoesNothing) {
    const PartnerBody before = Partner;
    // Even a 150-frame hold and release leaves her clock, her place, the attack and the charge
    // counter untouched.
    ChargeAndRelease(150);
    EXPECT_EQ(Partner.frame, before.frame);
    EXPECT_EQ(Partner.x, before.x);
    EXPECT_EQ(PartnerAttack.active, 0);
    EXPECT_EQ(Player.chargeCounter, 0);
}

// She takes her side from her facing as it stood, so she changes sides one
// frame after the heroine turns.
TEST_F(PartnerTest, FollowsBehindAndChangesSidesAFrameLate) {
    ChoosePartner(PARTNER_ZINNET);
    Frame();
    EXPECT_EQ(Partner.x, 900);
    EXPECT_EQ(Partner.y, 350);
    EXPECT_EQ(Partner.box.left, 875);
    EXPECT_EQ(Partner.box.bottom, 398);
    EXPECT_EQ(Partner.frame, 1);
    Player.facingLeft = 1;
    // On this frame she keeps her old side: 910 is 1010 − 100 and 340 is 390 − 50, while her
    // facing already reads 1.
    Player.x = 1010;
    Player.y = 390;
    Frame();
    EXPECT_EQ(Partner.x, 910);
    EXPECT_EQ(Partner.y, 340);
    EXPECT_EQ(Partner.facing, 1);
    // One frame later she stands on the other side at 1010 + 100 = 1110, and her clock has counted
    // one per frame.
    Frame();
    EXPECT_EQ(Partner.x, 1110);
    EXPECT_EQ(Partner.frame, 3);
}

struct PoseCase {
    const char* name;
    double playerVx;
    bool attacking;
    int pose;
};

std::string PoseCaseName(const testing::TestParamInfo<PoseCase>& param) {
    return param.param.name;
}

class PartnerPoseTest : public PartnerTest, public testing::WithParamInterface<PoseCase> {};

TEST_P(PartnerPoseTest, FollowsTheHeroinesSpeed) {
    const PoseCase c = GetParam();
    ChoosePartner(PARTNER_DORVANA);
    Player.vx = c.playerVx;
    PartnerAttack.active = c.attacking ? 1 : 0;
    // Only the follow step runs, so the pose comes from the heroine's speed and the attack flag
    // alone.
    UpdatePartnerFollow();
    EXPECT_EQ(Partner.pose, c.pose);
}

// Any speed other than 0 walks, and a speed of 9 or more in either direction runs (8.99 still
// walks). A running attack turns any speed into the attack pose.
INSTANTIATE_TEST_SUITE_P(
    Table, PartnerPoseTest,
    testing::Values(PoseCase{"Still", 0, false, PARTNER_IDLE},
                    PoseCase{"Creeping", 0.5, false, PARTNER_WALK},
                    PoseCase{"WalkingLeft", -3, false, PARTNER_WALK},
                    PoseCase{"JustBelowRun", 8.99, false, PARTNER_WALK},
                    PoseCase{"Dashing", 9, false, PARTNER_RUN},
                    PoseCase{"DashingLeft", -9, false, PARTNER_RUN},
                    PoseCase{"Slashing", 20, false, PARTNER_RUN},
                    PoseCase{"StillAttacking", 0, true, PARTNER_ATTACK},
                    PoseCase{"DashingAttacking", 9, true, PARTNER_ATTACK}),
    PoseCaseName);

TEST_F(PartnerTest, ChargeParticlesFromThe21stHeldFrame) {
    ChoosePartner(PARTNER_DORVANA);
    Player.stateTimer = 0;   // a particle comes on every fourth clock value
    // Twenty held frames count the charge up to 20 without any particle; the 21st held frame
    // brings the first one.
    for (int i = 1; i <= 20; ++i) Frame(i);
    EXPECT_EQ(Player.chargeCounter, 20);
    EXPECT_EQ(LiveEffectsOf(EFFECT_CHARGE), 0);
    Frame(21);
    EXPECT_EQ(LiveEffectsOf(EFFECT_CHARGE), 1);
    // The charge sound is asked for on the 30th held frame, since earlier requests were cleared.
    for (int i = 22; i <= 30; ++i) Frame(i);
    EXPECT_EQ(SoundRequests[SE_CHARGE], 1);
}

struct ChargeCase {
    const char* name;
    int held;
    bool launches;
};

std::string ChargeCaseName(const testing::TestParamInfo<ChargeCase>& param) {
    return param.param.name;
}

class PartnerChargeTest : public PartnerTest, public testing::WithParamInterface<ChargeCase> {};

TEST_P(PartnerChargeTest, AReleaseLaunchesOnlyAfterMoreThan100HeldFrames) {
    const ChargeCase c = GetParam();
    ChoosePartner(PARTNER_TAMRELL);
    Player.facingLeft = 1;
    // She faces left for the hold. The launch records where she stood on the last held frame, her
    // facing and her id.
    for (int i = 1; i <= c.held; ++i) Frame(i);
    EXPECT_EQ(PartnerAttack.active, 0);
    const double x = Partner.x;
    const double y = Partner.y;
    Frame(0);
    // The release zeroes the charge counter whether or not it launches.
    EXPECT_EQ(Player.chargeCounter, 0);
    EXPECT_EQ(PartnerAttack.active, c.launches ? 1 : 0);
    if (!c.launches) return;
    // The clock stepped once after the start, before the attack saw it.
    EXPECT_EQ(PartnerAttack.frame, 1);
    EXPECT_EQ(PartnerAttack.x, x);
    EXPECT_EQ(PartnerAttack.y, y);
    EXPECT_EQ(PartnerAttack.facing, 1);
    EXPECT_EQ(PartnerAttack.param, PARTNER_TAMRELL);
}

// 100 held frames are not enough to launch; 101 are, and longer holds launch as well.
INSTANTIATE_TEST_SUITE_P(Table, PartnerChargeTest,
                         testing::Values(ChargeCase{"Tap", 1, false},
                                         ChargeCase{"Held100", 100, false},
                                         ChargeCase{"Held101", 101, true},
                                         ChargeCase{"Held300", 300, true}),
                         ChargeCaseName);

TEST_F(PartnerTest, AReleaseWhileAnAttackRunsOnlyResetsTheCharge) {
    ChoosePartner(PARTNER_TAMRELL);
    // An orb that stays on screen keeps the barrage running.
    PartnerAttack.active = 1;
    // Frame 100 is past the barrage's firing frames, and the orb at 1000, 400 stays on screen and
    // keeps the attack alive.
    PartnerAttack.frame = 100;
    PartnerAttack.shots[50].active = 1;
    PartnerAttack.shots[50].x = 1000;
    PartnerAttack.shots[50].y = 400;
    const int frame = PartnerAttack.frame;
    ChargeAndRelease(101);
    EXPECT_EQ(PartnerAttack.active, 1);
    EXPECT_EQ(Player.chargeCounter, 0);
    // The 101 held frames plus the release step the attack's clock 102 times, and no new attack
    // starts.
    EXPECT_EQ(PartnerAttack.frame, frame + 102);
}

TEST_F(PartnerTest, TheChargeRunsWhateverTheHeroineIsDoing) {
    ChoosePartner(PARTNER_DORVANA);
    // A bombing heroine does not block the launch.
    Player.state = PLAYER_BOMB;
    ChargeAndRelease(101);
    EXPECT_EQ(PartnerAttack.active, 1);
}

TEST_F(PartnerTest, AShotRoleOutsideThePadSaysSoTwiceAndNeverCharges) {
    ChoosePartner(PARTNER_DORVANA);
    // 99 lies outside the pad's bits. Each update then prints two lines and leaves the charge at
    // 150, above the launch threshold, without starting an attack.
    ButtonRoles[ROLE_SHOT] = 99;
    Player.chargeCounter = 150;
    const std::size_t before = HostLog().printed.size();
    UpdatePartner();
    EXPECT_EQ(HostLog().printed.size(), before + 2);
    EXPECT_EQ(Player.chargeCounter, 150);
    EXPECT_EQ(PartnerAttack.active, 0);
}

// Zinnet's dash: 20 px a frame for 61 frames, then a walk back that closes
// a twentieth of the gap each frame at the dash's height, until she is near.
TEST_F(PartnerTest, AfterADashSheWalksBackAndTheDashEndsNearTheHeroine) {
    ChoosePartner(PARTNER_ZINNET);
    // One plain frame first brings her to her place beside the heroine.
    Frame();
    ChargeAndRelease(101);
    ASSERT_EQ(PartnerDash.active, 1);
    ASSERT_EQ(Partner.pose, PARTNER_DASH);
    const double start = Partner.x;
    for (int i = 1; i <= 61; ++i) {
        Frame();
        // Each of the 61 dash frames moves her 20 px, and the dash box follows her own box. On the
        // 61st frame she is already walking.
        ASSERT_EQ(Partner.x, start + 20 * i);
        ASSERT_EQ(PartnerDash.box.left, Partner.box.left);
        ASSERT_EQ(PartnerDash.box.right, Partner.box.right);
        ASSERT_EQ(Partner.pose, i < 61 ? PARTNER_DASH : PARTNER_WALK) << i;
    }
    // The walk back starts at a twentieth of the gap between her and the heroine.
    EXPECT_EQ(Partner.vx, (Player.x - Partner.x) / 20);
    int frames = 0;
    // The 500-frame bound ends the loop even if the walk never closes the gap.
    while (PartnerDash.active == 1 && frames < 500) {
        const double before = Partner.x;
        const double vx = Partner.vx;
        Frame();
        ++frames;
        // Each step moves her by the speed that was set before it, and she stays at y 350
        // throughout.
        ASSERT_EQ(Partner.x, before + vx);
        ASSERT_EQ(Partner.y, 350);
        ASSERT_EQ(Partner.pose, PARTNER_WALK);
    }
    EXPECT_GT(frames, 10);
    ASSERT_EQ(PartnerDash.active, 0);
    // The dash ends within 100 px of the heroine. The next frame puts her back at her follow
    // place, x 900, in the idle pose.
    EXPECT_LE(std::fabs(Partner.x - Player.x), 100);
    Frame();
    EXPECT_EQ(Partner.x, 900);
    EXPECT_EQ(Partner.pose, PARTNER_IDLE);
}

// Pictures 0 to 3 of each sheet stand as handles 10 × sheet + frame.
struct DrawCase {
    const char* name;
    int pose;
    int clock;          // the partner's own clock
    int attackFrame;
    int dashFrame;
    int handle;         // 0: nothing drawn
};

std::string DrawCaseName(const testing::TestParamInfo<DrawCase>& param) {
    return param.param.name;
}

class PartnerDrawTest : public PartnerTest, public testing::WithParamInterface<DrawCase> {};

TEST_P(PartnerDrawTest, PicksThePictureByPoseAndClock) {
    const DrawCase c = GetParam();
    for (int k = 0; k < 4; ++k) {
        PartnerImages[PARTNER_TAMRELL][k] = 10 + k;
        PartnerAttackImages[PARTNER_TAMRELL][k] = 20 + k;
    }
    ChoosePartner(PARTNER_TAMRELL);
    Partner.pose = c.pose;
    Partner.frame = c.clock;
    PartnerAttack.frame = c.attackFrame;
    PartnerDash.frame = c.dashFrame;
    Partner.x = 1234.5;
    Partner.y = 321;
    Partner.facing = 1;
    ScreenShake.offsetX = 1;
    DrawPartner();
    const std::vector<KitCall> draws = DrawsOf(KitOp::DRAW_ROTA_GRAPH_F);
    if (c.handle == 0) {
        EXPECT_TRUE(draws.empty());
        return;
    }
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].handle, c.handle);
    // The expected x is her x less 680 plus the shake offset of 1, and the expected y is her y
    // less 160.
    EXPECT_EQ(draws[0].args[0], 1234.5 - 680 + 1);
    EXPECT_EQ(draws[0].args[1], 321 - 160);
    EXPECT_EQ(draws[0].args[5], 1);   // mirrored by her facing
}

// For idle, clock 9 shows picture 0 and clock 79 shows picture 3. Walk runs the sheet backwards:
// clock 0 shows 3 and clock 31 shows 0. Attack and dash use the attack sheet, and at attack frame
// 20 both hold picture 3. Pose 3 draws nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, PartnerDrawTest,
    testing::Values(DrawCase{"IdleFirst", PARTNER_IDLE, 9, 0, 0, 10},
                    DrawCase{"IdleLast", PARTNER_IDLE, 79, 0, 0, 13},
                    DrawCase{"WalkRunsBackwards", PARTNER_WALK, 0, 0, 0, 13},
                    DrawCase{"WalkLast", PARTNER_WALK, 31, 0, 0, 10},
                    DrawCase{"Run", PARTNER_RUN, 26, 0, 0, 11},
                    DrawCase{"AttackStepping", PARTNER_ATTACK, 0, 12, 0, 22},
                    DrawCase{"AttackHolds", PARTNER_ATTACK, 0, 20, 0, 23},
                    DrawCase{"DashLoops", PARTNER_DASH, 0, 5, 33, 22},
                    DrawCase{"DashHoldsLate", PARTNER_DASH, 0, 20, 33, 23},
                    DrawCase{"UnknownPose", 3, 0, 0, 0, 0}),
    DrawCaseName);

TEST_F(PartnerTest, NotDrawnUntilChosen) {
    PartnerImages[0][0] = 10;
    // Without ChoosePartner she is out of play, so nothing is drawn even though a picture is set.
    DrawPartner();
    EXPECT_TRUE(DrawsOf(KitOp::DRAW_ROTA_GRAPH_F).empty());
}

}  // namespace
