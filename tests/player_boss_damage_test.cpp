// The boss steps of the heroine's collision pass: the boss's body, the boss
// and last-battle bullets and the beams.
#include <gtest/gtest.h>

#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "play/melee_attack.h"
#include "play/pick_ups.h"
#include "play/player.h"
#include "play/player_damage.h"
#include "play/player_movement.h"
#include "tests/game_kit_fixture.h"

namespace {

class PlayerBossDamageTest : public GameKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        InitPlayer();
        Player.x = 1000;
        Player.y = 400;
        Player.state = PLAYER_NORMAL;
        Player.power = 10;
        UpdatePlayerBox();
    }

    static BossBullet& BulletOn(BossShooter& shooter, int slot, double dx, int damage) {
        BossBullet& b = shooter.bullets[slot];
        b.active = 1;
        b.damage = damage;
        b.x = Player.x + dx;
        b.y = Player.y;
        CentreBulletBox(b, 32, 32);
        return b;
    }

    // A live beam across her, its quads built.
    static void BeamAcross(int slot) {
        Beam& b = Beams[slot];
        b.active = 1;
        b.x = Player.x - 350;
        b.y = Player.y;
        b.length = 700;
        b.halfWidth = 30;
        b.hitFactor = 0.5;
    }
};

// The body knocks her back and costs power but no hit points.
TEST_F(PlayerBossDamageTest, AnActiveBossesBodyKnocksHerBack) {
    SetUpBossBody(31, Player.x + 30, Player.y, 100);
    CheckPlayerCollisions();
    EXPECT_EQ(Player.state, PLAYER_HURT);
    EXPECT_EQ(Player.hp, PLAYER_MAX_HP);
    EXPECT_EQ(Player.power, 8);
    EXPECT_EQ(Player.hurtKind, HURT_KNOCKBACK);
}

TEST_F(PlayerBossDamageTest, ABlinkingShieldedOrBeatenBossDoesNoHarm) {
    for (int state : {BOSS_HIT, BOSS_SHIELDED, BOSS_DEFEATED}) {
        SetUpBossBody(31, Player.x + 30, Player.y, 100);
        Boss.state = state;
        CheckPlayerCollisions();
        EXPECT_EQ(Player.state, PLAYER_NORMAL) << "boss state " << state;
    }
}

// Each bullet that strikes costs its damage and leaves play; hits add up.
TEST_F(PlayerBossDamageTest, BossAndLastBattleBulletsStrikeAndLeavePlay) {
    BulletOn(BossAttack, 3, 10, 10);
    BulletOn(BossAttack, 9, 39, 10);
    BulletOn(LastBossShooters[2], 200, -10, 7);
    BossBullet& away = BulletOn(BossAttack, 4, 200, 10);
    CheckPlayerCollisions();
    EXPECT_EQ(Player.hp, PLAYER_MAX_HP - 27);
    EXPECT_EQ(BossAttack.bullets[3].active, 0);
    EXPECT_EQ(BossAttack.bullets[9].active, 0);
    EXPECT_EQ(LastBossShooters[2].bullets[200].active, 0);
    EXPECT_EQ(LastBossShooters[2].state, SHOOTER_IDLE) << "its shooter's state is not asked";
    EXPECT_EQ(away.active, 1);
    EXPECT_EQ(Player.power, 4);
}

// However many beams touch her, one hit of 5 that costs one power.
TEST_F(PlayerBossDamageTest, BeamsHitOnceForFive) {
    BeamAcross(0);
    BeamAcross(5);
    UpdateBeams();
    CheckPlayerCollisions();
    EXPECT_EQ(Player.hp, PLAYER_MAX_HP - 5);
    EXPECT_EQ(Player.hurtKind, HURT_BEAM);
    EXPECT_EQ(Player.power, 9);
}

// Nothing of the boss harms her while she is hurt or recovering, or while
// her dash-slash runs.
TEST_F(PlayerBossDamageTest, NoBossStepWhileSheIsOutOfThePass) {
    SetUpBossBody(31, Player.x + 30, Player.y, 100);
    BulletOn(BossAttack, 0, 0, 10);
    BeamAcross(0);
    UpdateBeams();
    Player.state = PLAYER_RECOVERING;
    CheckPlayerCollisions();
    Player.state = PLAYER_NORMAL;
    DashSlash.active = 1;
    CheckPlayerCollisions();
    EXPECT_EQ(Player.hp, PLAYER_MAX_HP);
    EXPECT_EQ(BossAttack.bullets[0].active, 1);
}

// The pass asks her state once, at its start: a bullet hit and a pick-up
// can both come in one pass.
TEST_F(PlayerBossDamageTest, APickUpIsStillCollectedInThePassOfABulletHit) {
    BulletOn(BossAttack, 0, 0, 10);
    PickUps[0].active = 1;
    PickUps[0].kind = PICKUP_SCORE;
    PickUps[0].x = Player.x;
    PickUps[0].y = Player.y;
    CheckPlayerCollisions();
    EXPECT_EQ(Player.hp, PLAYER_MAX_HP - 10);
    EXPECT_EQ(PickUps[0].active, 0);
    EXPECT_EQ(Player.score, 10);
}

}  // namespace
