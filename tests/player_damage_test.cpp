/*
 * Checks the heroine's collision pass and her hurt, recovery and death sequences against enemies,
 * pick-ups and falling out of the stage. The fixture lays the flat test floor and stands her on it
 * at x 1000 with her box computed, so CheckPlayerCollisions reads a current box. Toucher puts a
 * walking guard whose box is hers shifted 10 px right. PickUpAt resets a pick-up slot and places
 * it relative to her. Tests run either one collision pass or whole UpdatePlayer frames, counting
 * the frames of each stage.
 */
#include <gtest/gtest.h>

#include "play/enemies.h"
#include "play/melee_attack.h"
#include "play/pick_ups.h"
#include "play/player.h"
#include "play/player_damage.h"
#include "play/player_movement.h"
#include "play/stage_loaders.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "shell/sound_effects.h"
#include "tests/enemy_test_util.h"
#include "tests/game_kit_fixture.h"

namespace {

// The heroine standing on the test floor at x 1000.
class PlayerDamageTest : public GameKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        MakeFlatFloor();
        InitPlayer();
        Player.x = 1000;
        Player.y = TEST_FLOOR_Y - 45;
        Player.onGround = 1;
        Player.facingLeft = 0;
        Player.state = PLAYER_NORMAL;
        UpdatePlayerBox();
    }
    // Shifting her box right by 10 px keeps an overlap on every side check whatever x the walker
    // was placed at.
    static Enemy& Toucher(int slot, double x) {
        Enemy& e = PutWalker(slot, ENEMY_GUARD_WALK, x);
        e.box = {Player.box.left + 10, Player.box.top, Player.box.right + 10, Player.box.bottom,
                 48, 88};
        return e;
    }
    static void PickUpAt(int slot, int kind, double dx) {
        // Resetting the slot first clears any field left over from an earlier pick-up in it.
        PickUps[slot] = PickUp{};
        PickUps[slot].active = 1;
        PickUps[slot].kind = kind;
        PickUps[slot].x = Player.x + dx;
        PickUps[slot].y = Player.y;
    }
};

// Each touching enemy hits separately in the same pass: 1 hit point and 2 power apiece. The damage
// sound is still requested only once.
TEST_F(PlayerDamageTest, TwoEnemiesHurtTwiceInOneFrame) {
    Toucher(0, 1000);
    Toucher(1, 1000);
    Player.power = 10;
    CheckPlayerCollisions();
    EXPECT_EQ(Player.hp, PLAYER_MAX_HP - 2);
    EXPECT_EQ(Player.power, 6);
    EXPECT_EQ(Player.state, PLAYER_HURT);
    EXPECT_EQ(Player.pose, POSE_HURT);
    EXPECT_EQ(Player.hurtKind, HURT_KNOCKBACK);
    EXPECT_EQ(SoundRequests[SE_PLAYER_DAMAGE], 1);
}

// Hurt or recovering enemies do no harm. A box whose left edge equals her right edge only touches
// and does not overlap, so it harms nothing.
TEST_F(PlayerDamageTest, OnlyNormalEnemiesThatStrictlyOverlapHarm) {
    Enemy& e = Toucher(0, 1000);
    for (int state : {ENEMY_HURT, ENEMY_RECOVERING}) {
        e.state = state;
        CheckPlayerCollisions();
        EXPECT_EQ(Player.hp, PLAYER_MAX_HP) << state;
    }
    e.state = ENEMY_NORMAL;
    e.box.left = Player.box.right;
    e.box.right = Player.box.right + 48;
    CheckPlayerCollisions();
    EXPECT_EQ(Player.hp, PLAYER_MAX_HP);
}

// A hit costs 2 power, floored at zero (1 drops to 0, not -1). A beam hit costs 1.
TEST_F(PlayerDamageTest, PowerLossStopsAtZero) {
    for (const auto& [before, after] : {std::pair{1, 0}, {0, 0}, {9, 7}}) {
        Player.state = PLAYER_NORMAL;
        Player.power = before;
        HurtPlayer(1, HURT_KNOCKBACK);
        EXPECT_EQ(Player.power, after) << before;
    }
    Player.power = 9;
    HurtPlayer(5, HURT_BEAM);
    EXPECT_EQ(Player.power, 8);
}

// The first update finds the contact; the enemy is then freed so it cannot hit again. Facing
// right, she is thrown left at -5. The hurt state ends on its 25th update, her pose stays hurt for
// the first 24 updates of recovery, and recovery returns her to normal on its 120th.
TEST_F(PlayerDamageTest, KnockBackLastsTwentyFiveUpdatesThenOneHundredTwentyOfRecovery) {
    Enemy& e = Toucher(0, 1000);
    UpdatePlayer();
    ASSERT_EQ(Player.state, PLAYER_HURT);
    e.state = ENEMY_FREE;
    UpdatePlayer();          // t = 1: thrown back
    EXPECT_EQ(Player.vx, -5);
    for (int t = 2; t < 25; ++t) UpdatePlayer();
    EXPECT_EQ(Player.state, PLAYER_HURT);
    UpdatePlayer();          // t = 25
    EXPECT_EQ(Player.state, PLAYER_RECOVERING);
    for (int t = 1; t <= 24; ++t) UpdatePlayer();
    EXPECT_EQ(Player.pose, POSE_HURT);
    UpdatePlayer();          // recovery's 25th
    EXPECT_EQ(Player.pose, POSE_STAND);
    for (int t = 26; t < 120; ++t) UpdatePlayer();
    EXPECT_EQ(Player.state, PLAYER_RECOVERING);
    UpdatePlayer();
    EXPECT_EQ(Player.state, PLAYER_NORMAL);
}

// Only distances under 40 count: 39.9 either side is collected, 40 is not. Neither is collected
// during the dash-slash or while she recovers. Collecting gives 10 score for the score pick-up,
// and each kind requests its own sound.
TEST_F(PlayerDamageTest, PickUpsWithinFortyPixelsAreCollectedOnlyWhileNormal) {
    PickUpAt(0, PICKUP_SCORE, 39.9);
    PickUpAt(1, PICKUP_POWER, -39.9);
    PickUpAt(2, PICKUP_SCORE, 40);
    DashSlash.active = 1;
    CheckPlayerCollisions();
    EXPECT_EQ(CountLivePickUps(), 3);
    DashSlash.active = 0;
    Player.state = PLAYER_RECOVERING;
    CheckPlayerCollisions();
    EXPECT_EQ(CountLivePickUps(), 3);
    Player.state = PLAYER_NORMAL;
    CheckPlayerCollisions();
    EXPECT_EQ(Player.score, 10);
    EXPECT_EQ(Player.power, 10);
    EXPECT_EQ(PickUps[2].active, 1);
    EXPECT_EQ(SoundRequests[SE_POINT], 1);
    EXPECT_EQ(SoundRequests[SE_POWER_UP], 1);
}

// Below the stage by more than 100, one pass costs 11 hit points and stops her fall, but does not
// itself change her state. From 10, the next update's pass takes her to -1, and the same update
// starts the dying.
TEST_F(PlayerDamageTest, FallingOutCostsElevenAPassAndDeathBeginsAtOnce) {
    Player.hp = PLAYER_MAX_HP;
    Player.y = StageHeight + 101;
    Player.vy = 5;
    CheckPlayerCollisions();
    EXPECT_EQ(Player.hp, PLAYER_MAX_HP - 11);
    EXPECT_EQ(Player.vy, 0);
    EXPECT_EQ(Player.state, PLAYER_NORMAL);
    Player.hp = 10;
    UpdatePlayer();
    EXPECT_EQ(Player.hp, -1);
    EXPECT_EQ(Player.state, PLAYER_DYING);
    EXPECT_EQ(SoundRequests[SE_PLAYER_DEATH], 1);
}

struct DeathCase {
    int lives;
    int scene;
    int music;
};

// The life is taken on the 240th dying update, and the scene only changes on the update after.
// With lives left she goes to the retry scene; with none (0 becoming -1) the game is over.
TEST_F(PlayerDamageTest, DeathTakesALifeAtTwoHundredFortyAndLeavesOnTheNextUpdate) {
    const DeathCase cases[] = {
        {3, SCENE_RETRY, MUSIC_AWAIT_STAGE},
        {0, SCENE_GAME_OVER, MUSIC_AWAIT_LOGO},
    };
    for (const DeathCase& c : cases) {
        SceneState = SCENE_STAGE_PLAY;
        MusicState = MUSIC_STAGE_LOADED;
        Player.lives = c.lives;
        Player.state = PLAYER_DYING;
        Player.stateTimer = 0;
        const double x = Player.x;
        for (int t = 0; t < 240; ++t) UpdatePlayer();
        EXPECT_EQ(Player.lives, c.lives);
        UpdatePlayer();      // t = 240
        EXPECT_EQ(Player.lives, c.lives - 1);
        EXPECT_EQ(SceneState, SCENE_STAGE_PLAY);
        UpdatePlayer();      // t = 241
        EXPECT_EQ(SceneState, c.scene);
        EXPECT_EQ(MusicState, c.music);
        EXPECT_EQ(Player.x, x) << "a dying heroine does not move";
    }
}

}  // namespace
