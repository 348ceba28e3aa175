// The stage boss's attack: starting one, its step, the bullets' motion and
// taking out, the attack's end, and the bullets' drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "play/camera.h"
#include "play/effects.h"
#include "play/stage_images.h"
#include "tests/game_kit_fixture.h"

namespace {

constexpr double TEST_PI = 3.14159263;
// An attack id past the thirteen: its step does nothing, so only the core's
// rules act.
constexpr int NO_STEP = 40;

class BossAttackTest : public GameKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        SetUpBossBody(31, 10140, 360, 300);
        CameraX = 9800;
        CameraY = 100;
    }

    static BossBullet& Bullet(int slot, double x, double y) {
        BossBullet& b = BossAttack.bullets[slot];
        b.active = 1;
        b.x = x;
        b.y = y;
        b.lifetime = 300;
        CentreBulletBox(b, 32, 32);
        return b;
    }
};

TEST_F(BossAttackTest, AStartClearsTheRecordButOnlyWhenIdle) {
    BossAttack.bullets[7].active = 1;
    StartBossAttack(ATTACK_ARC_TOSS);
    EXPECT_EQ(BossAttack.state, SHOOTER_RUNNING);
    EXPECT_EQ(BossAttack.bullets[7].active, 0);
    Bullet(3, 10000, 300);
    BossAttack.frame = 12;
    for (int state : {SHOOTER_RUNNING, SHOOTER_STOPPED}) {
        BossAttack.state = state;
        StartBossAttack(ATTACK_BEAM_WHEEL);
        EXPECT_EQ(BossAttack.attackId, ATTACK_ARC_TOSS);
        EXPECT_EQ(BossAttack.frame, 12);
        EXPECT_EQ(BossAttack.bullets[3].active, 1);
    }
}

TEST_F(BossAttackTest, FreeSlotsAreFoundFromTheLowest) {
    EXPECT_EQ(FindFreeBossBullet(), 0);
    for (int i = 0; i < BOSS_BULLET_COUNT; ++i) BossAttack.bullets[i].active = 1;
    EXPECT_EQ(FindFreeBossBullet(), -1);
    BossAttack.bullets[200].active = 0;
    EXPECT_EQ(FindFreeBossBullet(), 200);
}

// Speed along the direction, plus the extra velocity; the box follows.
TEST_F(BossAttackTest, BulletsMoveAlongTheirDirectionPlusTheirVelocity) {
    StartBossAttack(NO_STEP);
    BossBullet& b = Bullet(0, 10000, 300);
    b.direction = TEST_PI / 2;
    b.speed = 4;
    b.vx = 1.5;
    b.vy = -1;
    UpdateBossBullets();
    EXPECT_EQ(b.x, 10000 + std::cos(TEST_PI / 2) * 4 + 1.5);
    EXPECT_EQ(b.y, 300 + std::sin(TEST_PI / 2) * 4 - 1);
    EXPECT_EQ(b.age, 1);
    EXPECT_EQ(b.box.left, b.x - 16);
    EXPECT_EQ(b.box.bottom, b.y + 16);
    EXPECT_EQ(b.box.width, 32);
}

struct CullCase {
    const char* name;
    double screenX, screenY;   // after the move
    int active;
};

class BulletCullTest : public BossAttackTest, public ::testing::WithParamInterface<CullCase> {};

TEST_P(BulletCullTest, ABulletFarOffTheScreenIsTakenOut) {
    StartBossAttack(NO_STEP);
    Bullet(5, 9800 + GetParam().screenX, 100 + GetParam().screenY);
    Bullet(6, 10000, 300);
    UpdateBossBullets();
    EXPECT_EQ(BossAttack.bullets[5].active, GetParam().active);
}

INSTANTIATE_TEST_SUITE_P(Limits, BulletCullTest,
                         ::testing::Values(CullCase{"OnTheLeftLimit", -400, 0, 1},
                                           CullCase{"PastTheLeft", -400.5, 0, 0},
                                           CullCase{"OnTheRightLimit", 1040, 0, 1},
                                           CullCase{"PastTheRight", 1040.5, 0, 0},
                                           CullCase{"PastTheTop", 0, -400.5, 0},
                                           CullCase{"OnTheBottomLimit", 0, 880, 1},
                                           CullCase{"PastTheBottom", 0, 880.5, 0}),
                         [](const ::testing::TestParamInfo<CullCase>& c) {
                             return std::string(c.param.name);
                         });

// Drawn in 300 frames, its spawn frame included; gone with the 301st move.
TEST_F(BossAttackTest, ABulletOutlivesItsLifetimeByOneMove) {
    StartBossAttack(NO_STEP);
    Bullet(0, 10000, 300);
    Bullet(1, 10000, 300).lifetime = 1000;
    for (int i = 0; i < 300; ++i) UpdateBossBullets();
    EXPECT_EQ(BossAttack.bullets[0].active, 1);
    UpdateBossBullets();
    EXPECT_EQ(BossAttack.bullets[0].active, 0);
}

// With no bullet and no beam left the attack ends and the boss stands; a
// beam of any attack keeps it in use.
TEST_F(BossAttackTest, TheAttackEndsWhenNoBulletAndNoBeamIsLeft) {
    StartBossAttack(NO_STEP);
    Boss.pose = BOSS_POSE_CAST;
    Beams[90].active = 1;
    RunBossAttackStep();
    EXPECT_EQ(BossAttack.state, SHOOTER_RUNNING);
    EXPECT_EQ(BossAttack.frame, 1);
    EXPECT_EQ(Beams[90].age, 1) << "the beams age in the attack's step";
    Beams[90].active = 0;
    RunBossAttackStep();
    EXPECT_EQ(BossAttack.state, SHOOTER_IDLE);
    EXPECT_EQ(Boss.pose, BOSS_POSE_STAND);
}

// A beaten boss's attack runs out on its own and leaves the pose alone.
TEST_F(BossAttackTest, ABeatenBossesAttackStopsThenRunsOut) {
    StartBossAttack(NO_STEP);
    Bullet(0, 10000, 300).lifetime = 2;
    Boss.state = BOSS_DEFEATED;
    Boss.pose = BOSS_POSE_CAST;
    RunBossAttackStep();
    EXPECT_EQ(BossAttack.state, SHOOTER_STOPPED);
    StartBossAttack(ATTACK_ARC_TOSS);
    EXPECT_EQ(BossAttack.attackId, NO_STEP);
    RunBossAttackStep();
    RunBossAttackStep();
    EXPECT_EQ(BossAttack.state, SHOOTER_IDLE);
    EXPECT_EQ(Boss.pose, BOSS_POSE_CAST);
}

TEST_F(BossAttackTest, WithNoBossTheAttackIsLeftAsItIs) {
    StartBossAttack(NO_STEP);
    Boss.state = BOSS_NONE;
    RunBossAttackStep();
    EXPECT_EQ(BossAttack.state, SHOOTER_RUNNING);
}

// Additive and alpha blends are the kit's modes 2 and 1; image 2 is moved
// but never drawn; blending is switched off after each blended bullet and
// the filter goes back to nearest.
TEST_F(BossAttackTest, BulletsDrawByImageAndBlend) {
    BossBulletImage = 140;
    BossBulletImage2 = 141;
    StartBossAttack(NO_STEP);
    BossBullet& add = Bullet(0, 10000, 300);
    add.blendMode = BLEND_ADD;
    add.blendParam = 200;
    add.drawAngle = 1;
    add.scale = 1.5;
    add.turn = 1;
    BossBullet& alpha = Bullet(1, 10010, 300);
    alpha.image = 1;
    alpha.blendMode = BLEND_ALPHA;
    alpha.blendParam = 90;
    Bullet(2, 10020, 300).image = 2;
    DrawBossBullets();
    const std::vector<KitCall> draws = HostLog().draws;
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].handle, 140);
    EXPECT_EQ(draws[0].blendMode, 2);
    EXPECT_EQ(draws[0].blendStrength, 200);
    EXPECT_EQ(draws[0].drawMode, 1);
    EXPECT_EQ(draws[0].args[0], 200);
    EXPECT_EQ(draws[0].args[1], 200);
    EXPECT_EQ(draws[0].args[2], 1.5);
    EXPECT_EQ(draws[0].args[3], 1 - TEST_PI);
    EXPECT_EQ(draws[0].args[5], 1);
    EXPECT_EQ(draws[1].handle, 141);
    EXPECT_EQ(draws[1].blendMode, 1);
    EXPECT_EQ(draws[1].blendStrength, 90);
    DrawGraph(0, 0, 1, 1);
    const KitCall& after = HostLog().draws.back();
    EXPECT_EQ(after.blendMode, 0);
    EXPECT_EQ(after.drawMode, 0);
}

}  // namespace
