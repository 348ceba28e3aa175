// What lands on the stage boss, what it scores, how long it blinks, and how
// the boss and its hit-point bar are drawn.
#include <gtest/gtest.h>

#include <vector>

#include "boss/boss.h"
#include "play/area_state.h"
#include "play/camera.h"
#include "play/effects.h"
#include "play/knife_volleys.h"
#include "play/melee_attack.h"
#include "play/partner.h"
#include "play/player.h"
#include "play/special_attack.h"
#include "play/stage_images.h"
#include "shell/sound_effects.h"
#include "tests/game_kit_fixture.h"

namespace {

// The boss's box: 10115 to 10165 across, 312 to 408 down.
constexpr double BOSS_X = 10140;
// With BOSS_X this is the centre given to SetUpBossBody; the box reaches 25 px to either side of
// it and 48 px above and below, so 10140 - 25 = 10115 and 360 + 48 = 408.
constexpr double BOSS_Y = 360;
constexpr int KIND = 31;   // no behaviour

// Returns a square of side 2 * half centred on (x, y), in the field order the literal boxes below
// use: left, top, right, bottom, width, height. For example, BoxAt(10140, 360) spans 10130 to
// 10150 and 350 to 370, inside the boss's box.
HitBox BoxAt(double x, double y, double half = 10) {
    return {x - half, y - half, x + half, y + half, 2 * half, 2 * half};
}

// Each test starts with a fresh heroine and a 300-point boss of no behaviour, standing active at
// the arena's centre.
class BossHitsTest : public GameKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        InitPlayer();
        SetUpBossBody(KIND, BOSS_X, BOSS_Y, 300);
    }

    // Arms one knife slot of one volley and returns it, so a test can check afterwards whether the
    // hit spent it.
    static Projectile& Knife(int volley, int slot, HitBox box, int damage = 5) {
        Projectile& k = KnifeVolleys[volley].knives[slot];
        k.active = 1;
        k.damage = damage;
        k.box = box;
        return k;
    }
};

// The score of a knife follows the combo it raises: 2, then 3, and so on.
TEST_F(BossHitsTest, KnivesLandEachWithItsDamageComboAndScore) {
    Projectile& first = Knife(0, 3, BoxAt(BOSS_X, BOSS_Y), 5);
    // This box spans 10110 to 10130, so it crosses the boss's left edge and still hits.
    Projectile& second = Knife(4, 9, BoxAt(BOSS_X - 20, BOSS_Y), 7);
    CheckBossHits();
    EXPECT_EQ(Boss.hp, 300 - 5 - 7);
    EXPECT_EQ(Player.combo, 2);
    EXPECT_EQ(Player.score, 2 + 3);
    EXPECT_EQ(Boss.state, BOSS_HIT);
    EXPECT_EQ(SoundRequests[SE_HIT1], 1);
    EXPECT_EQ(first.active, 0);
    EXPECT_EQ(second.box.right, 0) << "the box is zeroed";
    EXPECT_EQ(CountLiveEffects(), 14) << "a flash and six sparks a hit";
}

// The boss's left edge at 10115 only touches a box that ends there.
TEST_F(BossHitsTest, BoxesThatOnlyTouchDoNotHit) {
    // The first box ends exactly on the left edge at 10115. The second starts exactly on the
    // bottom edge at 408.
    Knife(0, 0, {10095, 350, 10115, 370, 20, 20});
    Knife(0, 1, {10150, 408, 10170, 428, 20, 20});
    CheckBossHits();
    EXPECT_EQ(Boss.hp, 300);
    EXPECT_EQ(Boss.state, BOSS_ACTIVE);
    // Reaching 0.5 px past the edge is enough for a hit, at the default damage of 5.
    Knife(0, 2, {10095, 350, 10115.5, 370, 20.5, 20});
    CheckBossHits();
    EXPECT_EQ(Boss.hp, 295);
}

TEST_F(BossHitsTest, TheDashSlashHitsOnceAndScoresFive) {
    DashSlash.active = 1;
    // The second CheckBossHits call adds nothing, so the hp ends at 300 - 12. The slash stays
    // active, but its box is zeroed.
    DashSlash.damage = 12;
    DashSlash.box = BoxAt(BOSS_X, BOSS_Y, 40);
    CheckBossHits();
    CheckBossHits();
    EXPECT_EQ(Boss.hp, 288);
    EXPECT_EQ(Player.score, 5);
    EXPECT_EQ(SoundRequests[SE_HIT2], 1);
    EXPECT_EQ(DashSlash.active, 1);
    EXPECT_EQ(DashSlash.box.left, 0);
}

TEST_F(BossHitsTest, APartnerShotHitsOnceAndFliesOn) {
    // Any slot of the partner's pool is checked, not only the first. Two checks land one hit,
    // worth 10 points.
    Projectile& shot = PartnerAttack.shots[42];
    shot.active = 1;
    shot.damage = 3;
    shot.box = BoxAt(BOSS_X, BOSS_Y);
    CheckBossHits();
    CheckBossHits();
    EXPECT_EQ(Boss.hp, 297);
    EXPECT_EQ(Player.score, 10);
    EXPECT_EQ(shot.active, 1);
    EXPECT_EQ(SoundRequests[SE_DAMAGE2], 1);
}

// The dash strikes with the partner's own box on every frame it overlaps.
TEST_F(BossHitsTest, ThePartnerDashHitsOnEveryFrameOfOverlap) {
    PartnerDash.active = 1;
    PartnerDash.damage = 2;
    // The dash's own box is placed at the origin, far from the boss, so only Partner.box can cause
    // these hits: three frames at 2 damage each leave 294, at 10 points a hit.
    PartnerDash.box = BoxAt(0, 0);
    Partner.box = BoxAt(BOSS_X + 30, BOSS_Y);
    for (int i = 0; i < 3; ++i) CheckBossHits();
    EXPECT_EQ(Boss.hp, 294);
    EXPECT_EQ(Player.score, 30);
    EXPECT_EQ(Player.combo, 3);
    Partner.box = BoxAt(BOSS_X + 40, BOSS_Y);
    CheckBossHits();
    EXPECT_EQ(Boss.hp, 294) << "touching only";
}

// The streaks strike on the bomb's frame 290 alone, wherever the boss is.
TEST_F(BossHitsTest, TheBombStrikesOnItsFrame290WithNoPositionTest) {
    // No box is set, and of frames 289 to 291 only 290 strikes, taking 50 hp off the 300.
    Bomb.active = 1;
    for (int frame : {289, 290, 291}) {
        Bomb.frame = frame;
        CheckBossHits();
    }
    EXPECT_EQ(Boss.hp, 250);
    EXPECT_EQ(Player.score, 2);
    EXPECT_EQ(SoundRequests[SE_HIT2], 1);
}

TEST_F(BossHitsTest, NothingLandsOnAShieldedOrBeatenBoss) {
    Bomb.active = 1;
    Bomb.frame = 290;
    // In each state the knife is left active and no damage is taken.
    for (int state : {BOSS_SHIELDED, BOSS_DEFEATED, BOSS_NONE}) {
        Boss.state = state;
        Knife(1, 0, BoxAt(BOSS_X, BOSS_Y));
        CheckBossHits();
        EXPECT_EQ(Boss.hp, 300) << "state " << state;
        EXPECT_EQ(KnifeVolleys[1].knives[0].active, 1);
    }
}

// The frame of the hit and the 30 after it blink; each hit restarts it.
TEST_F(BossHitsTest, TheHitStateLasts31Frames) {
    Knife(0, 0, BoxAt(BOSS_X, BOSS_Y));
    // UpdateBoss runs the hit checks itself, so the knife set just before lands within this call.
    UpdateBoss();
    ASSERT_EQ(Boss.state, BOSS_HIT);
    for (int i = 0; i < 30; ++i) {
        UpdateBoss();
        ASSERT_EQ(Boss.state, BOSS_HIT) << "frame " << i + 1 << " after the hit";
    }
    UpdateBoss();
    EXPECT_EQ(Boss.state, BOSS_ACTIVE);
}

// Area 5 is the arena in which the bar is drawn. With the camera at (9800, 100), the body lands on
// screen at (340, 260). Each picture gets its own handle so that the draws can be told apart.
class BossDrawTest : public BossHitsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BossHitsTest::SetUp());
        Area.areaIndex = 5;
        CameraX = 9800;
        CameraY = 100;
        for (int i = 0; i < 2; ++i) BossStandImages[i] = 100 + i;
        for (int i = 0; i < 4; ++i) BossRunImages[i] = 110 + i;
        BossJumpImage = 120;
        HpGaugeBackImage = 130;
        HpGaugeImage = 131;
        HpGaugeFrameImage = 132;
    }

    static std::vector<KitCall> Drawn(int image) {
        std::vector<KitCall> found;
        for (const KitCall& c : HostLog().draws) {
            if (c.handle == image) found.push_back(c);
        }
        return found;
    }
};

TEST_F(BossDrawTest, TheBarHasOneSliceAHitPointBetweenItsBackAndFrame) {
    Boss.hp = 150;
    DrawBoss();
    const std::vector<KitCall>& draws = HostLog().draws;
    // The draws are the back, 150 slices, the frame and then the body, so draws[150] is the last
    // slice.
    ASSERT_EQ(draws.size(), 1u + 150u + 1u + 1u);
    EXPECT_EQ(draws[0].handle, HpGaugeBackImage);
    EXPECT_EQ(draws[0].args[0], 400);
    EXPECT_EQ(draws[0].args[1], 40);
    const KitCall& last = draws[150];
    EXPECT_EQ(last.handle, HpGaugeImage);
    // The bar is 181 px wide and split into maxHp slices of 181 / 300 px each. Slice 149 therefore
    // runs from about 492.9 to 493.5.
    EXPECT_NEAR(last.args[0], 403 + 149 * (181.0 / 300), 1e-4);
    EXPECT_NEAR(last.args[2], 403 + 150 * (181.0 / 300), 1e-4);
    EXPECT_EQ(last.args[1], 42);
    EXPECT_EQ(last.args[5], 65);
    EXPECT_EQ(draws[151].handle, HpGaugeFrameImage);
}

TEST_F(BossDrawTest, AtZeroHitPointsOnlyTheBackAndFrameAreDrawn) {
    // With no hit points there are no slices, but the bar's back and frame still show.
    Boss.hp = 0;
    DrawBoss();
    EXPECT_EQ(Drawn(HpGaugeImage).size(), 0u);
    EXPECT_EQ(Drawn(HpGaugeBackImage).size(), 1u);
    EXPECT_EQ(Drawn(HpGaugeFrameImage).size(), 1u);
}

TEST_F(BossDrawTest, TheBarShowsOnlyInTheArena) {
    // Outside the arena the bar is left out, yet the body is still drawn in its standing picture.
    for (int area = 0; area < 5; ++area) {
        Area.areaIndex = area;
        HostClearLog();
        DrawBoss();
        EXPECT_EQ(Drawn(HpGaugeFrameImage).size(), 0u) << "area " << area;
        EXPECT_EQ(Drawn(BossStandImages[0]).size(), 1u) << "area " << area;
    }
}

struct PoseCase {
    int pose;
    int frame;
    int image;   // 0: nothing drawn
};

class BossPoseTest : public BossDrawTest, public ::testing::WithParamInterface<PoseCase> {};

// The body is drawn last, at world position minus camera, and mirrored because it faces right.
TEST_P(BossPoseTest, DrawsThePicturesOfItsPoseByFrame) {
    Boss.pose = GetParam().pose;
    Boss.frame = GetParam().frame;
    Boss.facingRight = 1;
    DrawBoss();
    const std::vector<KitCall>& draws = HostLog().draws;
    ASSERT_GE(draws.size(), 2u);
    EXPECT_EQ(draws.front().handle, HpGaugeBackImage) << "the bar comes first";
    const KitCall& body = draws.back();
    if (GetParam().image == 0) {
        EXPECT_EQ(body.handle, HpGaugeFrameImage) << "no body drawn";
        return;
    }
    EXPECT_EQ(body.op, KitOp::DRAW_ROTA_GRAPH_F);
    EXPECT_EQ(body.handle, GetParam().image);
    EXPECT_EQ(body.args[0], BOSS_X - 9800);
    EXPECT_EQ(body.args[1], BOSS_Y - 100);
    EXPECT_EQ(body.args[5], 1) << "mirrored when facing right";
}

// The stand pose switches pictures every 20 frames: frame 19 shows the first, 20 the second and 41
// the first again. Run frame 19 picks the fourth run picture, pose 7 shows the jump picture, and
// poses 4 and 9 draw no body.
INSTANTIATE_TEST_SUITE_P(Poses, BossPoseTest,
                         ::testing::Values(PoseCase{0, 19, 100}, PoseCase{0, 20, 101},
                                           PoseCase{0, 41, 100}, PoseCase{1, 19, 113},
                                           PoseCase{7, 33, 120}, PoseCase{4, 1, 0},
                                           PoseCase{9, 1, 0}),
                         [](const ::testing::TestParamInfo<PoseCase>& c) {
                             return "Pose" + std::to_string(c.param.pose) + "Frame" +
                                    std::to_string(c.param.frame);
                         });

// A blinking boss and its bar show on odd frames only; a beaten one never.
TEST_F(BossDrawTest, BlinksWhileHitOrShieldedAndVanishesWhenBeaten) {
    for (int state : {BOSS_HIT, BOSS_SHIELDED}) {
        Boss.state = state;
        // On an even frame neither the bar nor the body is drawn; on an odd frame both are.
        Boss.frame = 10;
        HostClearLog();
        DrawBoss();
        EXPECT_TRUE(HostLog().draws.empty()) << "state " << state;
        Boss.frame = 11;
        DrawBoss();
        EXPECT_EQ(Drawn(HpGaugeFrameImage).size(), 1u) << "state " << state;
    }
    // A beaten boss draws nothing, even when its bar is asked for directly.
    Boss.state = BOSS_DEFEATED;
    Boss.frame = 11;
    HostClearLog();
    DrawBoss();
    DrawBossHpBar();
    EXPECT_TRUE(HostLog().draws.empty());
}

}  // namespace
