// The partners' attacks: Dorvana's spear, Zinnet's dash and Tamrell's
// barrage, launched by a long hold of the shot button; the shots' flight,
// their culling off screen, the attack's end and the drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/effects.h"
#include "play/melee_attack.h"
#include "play/partner.h"
#include "play/partner_attacks.h"
#include "play/special_attack.h"
#include "scenes/partner_select.h"
#include "shell/sound_effects.h"
#include "tests/effects_seen.h"
#include "tests/play_kit_fixture.h"

namespace {

class PartnerAttackTest : public PlayKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PlayKitTest::SetUp());
        InitPartner();
        ClearEffects();
        PartnerShotImages[PARTNER_DORVANA] = 501;
        PartnerShotImages[PARTNER_TAMRELL] = 503;
    }

    // Chooses the partner, lets her settle beside the heroine and launches
    // her attack: the frame of the release has run when this returns.
    static void Launch(int partner) {
        ChoosePartner(partner);
        Frame();
        for (int i = 1; i <= 101; ++i) Frame(i);
        Frame(0);
        ASSERT_EQ(PartnerAttack.active, 1);
        ASSERT_EQ(PartnerAttack.frame, 1);
    }
    // Runs frames until the attack's frame reads f after the frame.
    static void RunUntilAttackFrame(int f) {
        while (PartnerAttack.frame < f) Frame();
    }
    static void Frame(int shotHold = 0) {
        for (int& request : SoundRequests) request = 0;
        HoldShot(shotHold);
        UpdatePartner();
    }
    static int LiveShots() {
        int live = 0;
        for (const Projectile& s : PartnerAttack.shots) live += s.active > 0 ? 1 : 0;
        return live;
    }
};

TEST_F(PartnerAttackTest, TheSpearLeavesAtFrame10FromWhereSheStoodAtTheRelease) {
    Launch(PARTNER_DORVANA);
    const double releaseX = PartnerAttack.x;
    const double releaseY = PartnerAttack.y;
    // She follows on; the spear still starts from the release point.
    Player.x += 30;
    RunUntilAttackFrame(9);
    EXPECT_EQ(LiveShots(), 0);
    Frame();
    ASSERT_EQ(PartnerAttack.frame, 10);
    EXPECT_EQ(SoundRequests[SE_DORVANA_SHOT], 1);
    const Projectile& spear = PartnerAttack.shots[0];
    ASSERT_EQ(spear.active, 1);
    EXPECT_EQ(spear.image, 501);
    EXPECT_EQ(spear.damage, 2);
    EXPECT_EQ(spear.kind, 7);
    EXPECT_EQ(spear.blendParam, 255);
    EXPECT_EQ(spear.facing, 0);
    EXPECT_EQ(spear.vx, 15);
    EXPECT_EQ(spear.vy, 0);
    // Placed, then moved once in the same frame.
    EXPECT_EQ(spear.x, releaseX + 15);
    EXPECT_EQ(spear.y, releaseY);
    EXPECT_EQ(spear.box.left, releaseX - 128 + 15);
    EXPECT_EQ(spear.box.right, releaseX + 128 + 15);
    EXPECT_EQ(spear.box.top, releaseY - 48);
    EXPECT_EQ(spear.box.bottom, releaseY + 48);
    EXPECT_EQ(spear.box.width, 256);
    EXPECT_EQ(spear.box.height, 96);
    EXPECT_EQ(LiveEffectsOf(EFFECT_SPEAR_TRAIL), 1);
}

TEST_F(PartnerAttackTest, TheSpearTrailsEveryTenthFrameAndTheAttackEndsWhenItIsGone) {
    Launch(PARTNER_DORVANA);
    int trails = 0;
    std::vector<int> trailFrames;
    while (PartnerAttack.active == 1 && PartnerAttack.frame < 200) {
        Frame();
        const int now = LiveEffectsOf(EFFECT_SPEAR_TRAIL);
        if (now > trails) trailFrames.push_back(PartnerAttack.frame);
        trails = now;
    }
    EXPECT_EQ(PartnerAttack.active, 0);
    ASSERT_GE(trailFrames.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(trailFrames[i], 10 * static_cast<int>(i + 1));
    // The spear left the screen area at 15 px a frame from about x 900.
    EXPECT_EQ(PartnerAttack.shots[0].active, 0);
    EXPECT_GT(PartnerAttack.frame, 40);
}

TEST_F(PartnerAttackTest, FacingLeftAtTheReleaseTheSpearFliesLeftMirrored) {
    Player.facingLeft = 1;
    Launch(PARTNER_DORVANA);
    Player.facingLeft = 0;   // turning afterwards changes nothing
    RunUntilAttackFrame(10);
    const Projectile& spear = PartnerAttack.shots[0];
    EXPECT_EQ(spear.vx, -15);
    EXPECT_EQ(spear.facing, 1);
    HostClearLog();
    DrawPartnerShots();
    const std::vector<KitCall> draws = DrawsOf(KitOp::DRAW_ROTA_GRAPH_F);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].handle, 501);
    EXPECT_EQ(draws[0].args[5], 1);
    EXPECT_EQ(draws[0].blendMode, 2);
    EXPECT_EQ(draws[0].blendStrength, 255);
    EXPECT_EQ(draws[0].args[0], static_cast<float>(spear.x - CameraX));
}

// A guard stops the spear before frame 20: the attack still runs to 21,
// and the trail at 20 stands where the spear stopped.
TEST_F(PartnerAttackTest, ASpearStoppedEarlyLeavesTheAttackRunningUntil21) {
    Launch(PARTNER_DORVANA);
    RunUntilAttackFrame(12);
    const double stopX = PartnerAttack.shots[0].x;
    PartnerAttack.shots[0].active = 0;
    RunUntilAttackFrame(20);
    EXPECT_EQ(PartnerAttack.active, 1);
    EXPECT_EQ(LiveEffectsOf(EFFECT_SPEAR_TRAIL), 2);
    bool trailAtStop = false;
    for (const Effect& e : Effects) {
        trailAtStop |= e.active == 1 && e.kind == EFFECT_SPEAR_TRAIL && e.x == stopX;
    }
    EXPECT_TRUE(trailAtStop);
    Frame();
    EXPECT_EQ(PartnerAttack.active, 0);
}

// Each orb is placed at her centre and moves once in the frame it is fired.
TEST_F(PartnerAttackTest, TheBarrageFiresNineOrbsFromWhereSheIs) {
    Launch(PARTNER_TAMRELL);
    std::vector<int> fired;
    for (int f = 2; f <= 60; ++f) {
        Player.x += 1;   // she moves with the heroine between the orbs
        Frame();
        ASSERT_EQ(PartnerAttack.frame, f);
        if (SoundRequests[SE_TAMRELL_SHOT] == 0) continue;
        fired.push_back(f);
        int placed = 0;
        for (const Projectile& orb : PartnerAttack.shots) {
            if (orb.active != 1 || orb.age != 1) continue;
            ++placed;
            EXPECT_EQ(orb.x, Partner.x + 20) << "f " << f;
            EXPECT_EQ(orb.y, Partner.y);
            EXPECT_EQ(orb.vx, 20);
            EXPECT_EQ(orb.image, 503);
            EXPECT_EQ(orb.kind, 7);
            EXPECT_EQ(orb.damage, 2);
            EXPECT_EQ(orb.box.left, orb.x - 32);
            EXPECT_EQ(orb.box.top, orb.y - 32);
            EXPECT_EQ(orb.box.bottom, orb.y + 32);
            EXPECT_EQ(orb.box.width, 64);
        }
        EXPECT_EQ(placed, 1) << "f " << f;
    }
    EXPECT_EQ(fired, (std::vector<int>{5, 10, 15, 20, 25, 30, 35, 40, 45}));
    EXPECT_EQ(LiveEffectsOf(EFFECT_RING), 9);
}

TEST_F(PartnerAttackTest, ABarrageWhoseOrbsAreAllGoneAfter20EndsAndFiresNoMore) {
    Launch(PARTNER_TAMRELL);
    RunUntilAttackFrame(22);
    ASSERT_EQ(LiveShots(), 4);
    for (Projectile& s : PartnerAttack.shots) s.active = 0;
    Frame();
    EXPECT_EQ(PartnerAttack.active, 0);
    RunUntilAttackFrame(50);
    EXPECT_EQ(LiveShots(), 0);
}

TEST_F(PartnerAttackTest, ZinnetDashesOnTheFirstAttackFrameAndTheRecordEndsAt21) {
    ChoosePartner(PARTNER_ZINNET);
    Frame();
    for (int i = 1; i <= 101; ++i) Frame(i);
    const PartnerBody before = Partner;
    Frame(0);
    EXPECT_EQ(SoundRequests[SE_ZINNET_SHOT], 1);
    EXPECT_EQ(PartnerDash.active, 1);
    EXPECT_EQ(PartnerDash.damage, 2);
    EXPECT_EQ(PartnerDash.phase, 0);
    EXPECT_EQ(PartnerDash.duration, 200);
    EXPECT_EQ(PartnerDash.originX, before.x);
    EXPECT_EQ(PartnerDash.box.left, before.box.left);
    EXPECT_EQ(Partner.vx, 20);
    EXPECT_EQ(Partner.pose, PARTNER_DASH);
    EXPECT_EQ(LiveEffectsOf(EFFECT_PARTNER_DASH), 1);
    RunUntilAttackFrame(20);
    EXPECT_EQ(PartnerAttack.active, 1);
    Frame();
    EXPECT_EQ(PartnerAttack.active, 0);
    EXPECT_EQ(PartnerDash.active, 1);
}

// A new charge while the dash runs starts a new attack record but no dash.
TEST_F(PartnerAttackTest, AChargeIsWastedWhileADashStillRuns) {
    ChoosePartner(PARTNER_ZINNET);
    Frame();
    for (int i = 1; i <= 101; ++i) Frame(i);
    Frame(0);
    RunUntilAttackFrame(30);
    ASSERT_EQ(PartnerAttack.active, 0);
    Player.x = Partner.x + 30000;   // far ahead: the walk back takes long
    for (int i = 1; i <= 101; ++i) Frame(i);
    const int dashFrame = PartnerDash.frame;
    Frame(0);
    EXPECT_EQ(PartnerAttack.active, 1);
    EXPECT_EQ(PartnerDash.frame, dashFrame + 1);
    EXPECT_EQ(SoundRequests[SE_ZINNET_SHOT], 0);
}

struct CullCase {
    const char* name;
    double screenX, screenY;
    bool stays;
};

std::string CullCaseName(const testing::TestParamInfo<CullCase>& param) {
    return param.param.name;
}

class PartnerShotCullTest : public PartnerAttackTest,
                            public testing::WithParamInterface<CullCase> {};

// The bounds are tested after the move; the shot here stands still.
TEST_P(PartnerShotCullTest, TakenOutOnlyBeyondTheScreenArea) {
    const CullCase c = GetParam();
    Projectile& s = PartnerAttack.shots[7];
    s.active = 1;
    s.x = CameraX + c.screenX;
    s.y = CameraY + c.screenY;
    PartnerAttack.active = 1;
    UpdatePartnerShots();
    EXPECT_EQ(s.active, c.stays ? 1 : 0);
    EXPECT_EQ(s.age, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PartnerShotCullTest,
    testing::Values(CullCase{"RightEdge", 740, 200, true},
                    CullCase{"PastRight", 740.5, 200, false},
                    CullCase{"LeftEdge", -100, 200, true},
                    CullCase{"PastLeft", -100.5, 200, false},
                    CullCase{"TopEdge", 300, -100, true},
                    CullCase{"PastTop", 300, -100.5, false},
                    CullCase{"BottomEdge", 300, 580, true},
                    CullCase{"PastBottom", 300, 580.5, false}),
    CullCaseName);

TEST_F(PartnerAttackTest, ShotsMoveTheirBoxWithThem) {
    Projectile& s = PartnerAttack.shots[0];
    s.active = 1;
    s.x = 1000;
    s.y = 400;
    s.vx = -20;
    s.vy = 3;
    s.box = {960, 360, 1040, 440, 80, 80};
    UpdatePartnerShots();
    EXPECT_EQ(s.x, 980);
    EXPECT_EQ(s.y, 403);
    EXPECT_EQ(s.box.left, 940);
    EXPECT_EQ(s.box.right, 1020);
    EXPECT_EQ(s.box.top, 363);
    EXPECT_EQ(s.box.bottom, 443);
    EXPECT_EQ(s.box.width, 80);
}

TEST_F(PartnerAttackTest, NoShotIsDrawnWhileNoAttackRuns) {
    PartnerAttack.shots[0].active = 1;
    DrawPartnerShots();
    EXPECT_TRUE(DrawsOf(KitOp::DRAW_ROTA_GRAPH_F).empty());
}

}  // namespace
