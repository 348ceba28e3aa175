/*
 * Checks CheckEnemyHits against each player attack, knives, the dash slash, bomb shots, partner
 * shots and the partner dash, by laying an attack box over one target and reading hp, state,
 * combo, score, sound requests and whether the attack is spent. Target always fills slot 4 with a
 * guard walker at x 1000, then forces its hit mode and hp. Later tests run the frame order
 * CheckEnemyHits, UpdateEnemies, MoveEnemyBoxes, ClearDeadEnemies to follow a death, and read
 * DrawEnemies through the host's draw log.
 */
#include <gtest/gtest.h>

#include "play/camera.h"
#include "play/effects.h"
#include "play/enemies.h"
#include "play/knife_volleys.h"
#include "play/melee_attack.h"
#include "play/partner.h"
#include "play/pick_ups.h"
#include "play/player.h"
#include "play/special_attack.h"
#include "play/stage_loaders.h"
#include "shell/sound_effects.h"
#include "tests/enemy_test_util.h"
#include "tests/game_kit_fixture.h"

namespace {

// An enemy box from x 976 to 1024, y 412 to 500.
class EnemyHitTest : public GameKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        MakeFlatFloor();
        PlayerFarAway();
    }
    // hp defaults to 9, so one 5-damage knife leaves 4.
    static Enemy& Target(int hitMode, int hp = 9) {
        Enemy& e = PutWalker(4, ENEMY_GUARD_WALK, 1000);
        e.hitMode = hitMode;
        e.hp = hp;
        return e;
    }
    // A knife whose box starts at left and spans 32 px across the enemy's
    // height band.
    static Projectile& Knife(int volley, int slot, double left) {
        // The volley must be active as well as the knife; knives of an inactive volley are
        // skipped.
        KnifeVolleys[volley].active = 1;
        Projectile& k = KnifeVolleys[volley].knives[slot];
        k.active = 1;
        k.damage = 5;
        k.box = {left, 440, left + 32, 472, 64, 64};
        return k;
    }
    // Zeroes every request so each check shows only the sounds that one call asked for.
    static void ClearSounds() {
        for (int& r : SoundRequests) r = 0;
    }
};

// Outcome of one 5-damage knife on a 9 hp target per hit mode; sound −1 means none is checked.
struct KnifeCase {
    int hitMode;
    int hp, state, combo, score, knifeActive, sound, reaction;
};

// Vulnerable: 9 − 5 = 4, hurt, one combo and score point, knife spent, hit sound. Guard: no
// damage, knife spent with its box right edge zeroed, guard sound. Pass: the knife stays active.
// stateTimer is zeroed only on a wound, else the preset 3 survives.
TEST_F(EnemyHitTest, KnifeByHitMode) {
    const KnifeCase cases[] = {
        {HITMODE_VULNERABLE, 4, ENEMY_HURT, 1, 1, 0, SE_HIT1, 0},
        {HITMODE_GUARD, 9, ENEMY_NORMAL, 0, 0, 0, SE_HIT7, 6},
        {HITMODE_PASS, 9, ENEMY_NORMAL, 0, 0, 1, -1, 6},
    };
    for (const KnifeCase& c : cases) {
        // Each case starts from fresh tables because the previous one spent a knife and changed
        // the player's totals.
        ResetGameTables();
        MakeFlatFloor();
        Enemy& e = Target(c.hitMode);
        Player.shotPresses = 6;
        e.stateTimer = 3;
        Projectile& k = Knife(0, 0, 990);
        ClearSounds();
        CheckEnemyHits();
        EXPECT_EQ(e.hp, c.hp) << c.hitMode;
        EXPECT_EQ(e.state, c.state) << c.hitMode;
        EXPECT_EQ(Player.combo, c.combo) << c.hitMode;
        EXPECT_EQ(Player.score, c.score) << c.hitMode;
        EXPECT_EQ(k.active, c.knifeActive) << c.hitMode;
        EXPECT_EQ(e.hurtReaction, c.reaction) << c.hitMode;
        if (c.sound >= 0) {
            EXPECT_EQ(SoundRequests[c.sound], 1) << c.hitMode;
        }
        if (c.knifeActive == 0) {
            EXPECT_EQ(k.box.right, 0) << c.hitMode;
        }
        EXPECT_EQ(e.stateTimer, c.state == ENEMY_HURT ? 0 : 3) << c.hitMode;
    }
}

// Touching edges do not count: knives spanning 1024–1056 and 944–976 meet the box 976–1024 only on
// its border. One at 1023.9 overlaps by 0.1 px and wounds 9 → 4, while the two touching knives,
// still active, add nothing.
TEST_F(EnemyHitTest, OverlapsAreStrict) {
    Enemy& e = Target(HITMODE_VULNERABLE);
    Knife(0, 0, 1024);          // touches the right edge
    Knife(1, 0, 976 - 32);      // touches the left edge
    CheckEnemyHits();
    EXPECT_EQ(e.hp, 9);
    Knife(2, 0, 1023.9);
    CheckEnemyHits();
    EXPECT_EQ(e.hp, 4);
}

// Both knives of volley 0 land, 20 − 5 − 5 = 10 with combo and score 2, while volley 3's active
// knife is skipped because its volley is off.
TEST_F(EnemyHitTest, TwoKnivesInOneFrameBothHitAndAnInactiveVolleyIsSkipped) {
    Enemy& e = Target(HITMODE_VULNERABLE, 20);
    Knife(0, 0, 990);
    Knife(0, 1, 995);
    Knife(3, 0, 995);
    KnifeVolleys[3].active = 0;
    CheckEnemyHits();
    EXPECT_EQ(e.hp, 10);
    EXPECT_EQ(Player.combo, 2);
    EXPECT_EQ(Player.score, 2);
}

// Phase 1 never wounds; in phase 2, frames 0, 5 and 10 each take 3 hp and frame 4 does not, 100 →
// 97 → 94 → 91, one score point per wound. Being hurt does not block later wounds.
TEST_F(EnemyHitTest, DashSlashWoundsOnlyOnEveryFifthFrameOfItsStrikingPhase) {
    Enemy& e = Target(HITMODE_VULNERABLE, 100);
    DashSlash.active = 1;
    DashSlash.damage = 3;
    DashSlash.box = {990, 420, 1060, 480, 70, 60};
    const int frames[][3] = {{1, 0, 100}, {2, 0, 97}, {2, 4, 97}, {2, 5, 94}, {2, 10, 91}};
    for (const auto& [phase, frame, hp] : frames) {
        DashSlash.phase = phase;
        DashSlash.frame = frame;
        CheckEnemyHits();
        EXPECT_EQ(e.hp, hp) << "phase " << phase << " frame " << frame;
    }
    EXPECT_EQ(e.hurtReaction, REACTION_LAUNCH);
    EXPECT_EQ(Player.score, 3);
}

TEST_F(EnemyHitTest, GuardKnocksTheDashSlashBoxAway) {
    Enemy& e = Target(HITMODE_GUARD);
    DashSlash.active = 1;
    DashSlash.phase = 2;
    DashSlash.box = {990, 420, 1060, 480, 70, 60};
    CheckEnemyHits();
    EXPECT_EQ(e.hp, 9);
    EXPECT_EQ(DashSlash.box.right, 0);
    EXPECT_EQ(SoundRequests[SE_HIT7], 1);
}

// No shot boxes are set: at Bomb.frame 290 nothing lands, at 291 each of 20 shots takes 4 hp, 100
// → 20, adding one combo and two score each, in guard and pass modes too. The preset hurtReaction
// 7 is left alone.
TEST_F(EnemyHitTest, BombStreaksStrikeEveryModeWithoutContactOnceOut) {
    for (int mode : {HITMODE_GUARD, HITMODE_VULNERABLE, HITMODE_PASS}) {
        ResetGameTables();
        MakeFlatFloor();
        Enemy& e = Target(mode, 100);
        e.hurtReaction = 7;
        for (int i = 0; i < 20; ++i) Bomb.shots[i].active = 1;
        Bomb.frame = 290;
        CheckEnemyHits();
        EXPECT_EQ(e.hp, 100) << mode;
        Bomb.frame = 291;
        CheckEnemyHits();
        EXPECT_EQ(e.hp, 20) << mode;
        EXPECT_EQ(Player.combo, 20) << mode;
        EXPECT_EQ(Player.score, 40) << mode;
        EXPECT_EQ(e.state, ENEMY_HURT) << mode;
        EXPECT_EQ(e.hurtReaction, 7) << mode;
    }
}

// One partner shot's outcome; sound −1 means none is checked.
struct PartnerShotCase {
    int partner, hitMode;
    int hp, shotActive, sound;
};

TEST_F(EnemyHitTest, PartnerShotsByPartnerAndHitMode) {
    // Dorvana's shot wounds for 2 and stays active, is spent by a guard and ignored in pass mode;
    // Tamrell's is spent on a wound and stays active against a guard; Zinnet's does no damage. All
    // six cases expect hurtReaction 7, the shot's kind.
    const PartnerShotCase cases[] = {
        {PARTNER_DORVANA, HITMODE_VULNERABLE, 7, 1, SE_DAMAGE2},
        {PARTNER_DORVANA, HITMODE_GUARD, 9, 0, SE_HIT7},
        {PARTNER_DORVANA, HITMODE_PASS, 9, 1, -1},
        {PARTNER_TAMRELL, HITMODE_VULNERABLE, 7, 0, SE_DAMAGE2},
        {PARTNER_TAMRELL, HITMODE_GUARD, 9, 1, SE_HIT7},
        {PARTNER_ZINNET, HITMODE_VULNERABLE, 9, 1, -1},
    };
    for (const PartnerShotCase& c : cases) {
        ResetGameTables();
        MakeFlatFloor();
        Enemy& e = Target(c.hitMode);
        Partner.partnerId = c.partner;
        Projectile& shot = PartnerAttack.shots[3];
        shot = Projectile{};
        shot.active = 1;
        shot.damage = 2;
        shot.kind = 7;
        // From 900 to 1156 the shot covers the target's whole width.
        shot.box = {900, 400, 1156, 496, 256, 96};
        ClearSounds();
        CheckEnemyHits();
        EXPECT_EQ(e.hp, c.hp) << c.partner << "/" << c.hitMode;
        EXPECT_EQ(shot.active, c.shotActive) << c.partner << "/" << c.hitMode;
        EXPECT_EQ(e.hurtReaction, 7) << c.partner << "/" << c.hitMode;
        if (c.sound >= 0) {
            EXPECT_EQ(SoundRequests[c.sound], 1) << c.partner << "/" << c.hitMode;
        }
    }
}

// The dash hits through Partner.box: 9 − 4 = 5 with reaction 0. Against a guard the second check
// does no damage and turns the dash off.
TEST_F(EnemyHitTest, PartnerDashHitsWithThePartnersBodyAndEndsOnAGuard) {
    Enemy& e = Target(HITMODE_VULNERABLE);
    Partner.partnerId = PARTNER_ZINNET;
    Partner.box = {950, 420, 1010, 480, 60, 60};
    PartnerDash.active = 1;
    PartnerDash.damage = 4;
    CheckEnemyHits();
    EXPECT_EQ(e.hp, 5);
    EXPECT_EQ(e.hurtReaction, 0);
    e.state = ENEMY_NORMAL;
    e.hitMode = HITMODE_GUARD;
    CheckEnemyHits();
    EXPECT_EQ(e.hp, 5);
    EXPECT_EQ(PartnerDash.active, 0);
}

// At stateTimer 30 a recovering enemy is spared; at 31 the check only turns it normal, timer
// untouched, and the still-active knife wounds it on the next call, 9 → 4.
TEST_F(EnemyHitTest, RecoveringEnemyIsSparedAndBecomesNormalAfterThirtyFrames) {
    Enemy& e = Target(HITMODE_VULNERABLE);
    e.state = ENEMY_RECOVERING;
    e.stateTimer = 30;
    Knife(0, 0, 990);
    CheckEnemyHits();
    EXPECT_EQ(e.state, ENEMY_RECOVERING);
    EXPECT_EQ(e.hp, 9);
    e.stateTimer = 31;
    CheckEnemyHits();
    EXPECT_EQ(e.state, ENEMY_NORMAL);
    EXPECT_EQ(e.hp, 9) << "first tested in the next frame";
    EXPECT_EQ(e.stateTimer, 31);
    CheckEnemyHits();
    EXPECT_EQ(e.hp, 4);
}

// 4 − 5 = −1. Each pass is one frame in play order with sounds cleared first, so the counted death
// sound comes from the fifth pass, which frees the slot. Death also leaves Brightness 255, ten
// score pick-ups and live effects.
TEST_F(EnemyHitTest, DiesOnTheFourthFrameAfterItsLastHitWithItsDrops) {
    Enemy& e = Target(HITMODE_VULNERABLE, 4);
    Knife(0, 0, 990);
    CheckEnemyHits();
    ASSERT_EQ(e.hp, -1);
    int frames = 0;
    while (e.state != ENEMY_FREE && frames < 10) {
        ClearSounds();
        CheckEnemyHits();
        UpdateEnemies();
        MoveEnemyBoxes();
        ClearDeadEnemies();
        ++frames;
    }
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(SoundRequests[SE_ENEMY_DEATH], 1);
    EXPECT_EQ(Brightness, 255);
    int score = 0;
    for (const PickUp& p : PickUps) score += p.active == 1 && p.kind == PICKUP_SCORE ? 1 : 0;
    EXPECT_EQ(score, 10);
    EXPECT_EQ(CountLiveEffects() > 0, true);
}

// 5 − 5 leaves exactly 0 hp, and ten frames do not free it: only hp below zero kills.
TEST_F(EnemyHitTest, ExactlyZeroHitPointsLivesOn) {
    Enemy& e = Target(HITMODE_VULNERABLE, 5);
    Knife(0, 0, 990);
    CheckEnemyHits();
    for (int i = 0; i < 10; ++i) {
        UpdateEnemies();
        ClearDeadEnemies();
    }
    EXPECT_NE(e.state, ENEMY_FREE);
}

// The limit is strict: StageHeight + 100 stays, + 100.5 is freed with the death sound but no
// pick-ups.
TEST_F(EnemyHitTest, FallingOutOfTheStageEndsItWithoutPickUps) {
    Enemy& e = Target(HITMODE_VULNERABLE);
    e.y = StageHeight + 100;
    ClearDeadEnemies();
    EXPECT_EQ(e.state, ENEMY_NORMAL);
    e.y = StageHeight + 100.5;
    ClearDeadEnemies();
    EXPECT_EQ(e.state, ENEMY_FREE);
    EXPECT_EQ(SoundRequests[SE_ENEMY_DEATH], 1);
    EXPECT_EQ(CountLivePickUps(), 0);
}

// At x 1000 with CameraX 700 the enemy draws at 300. While hurt it draws on frame 3 but not 2;
// animFrame 8 or −1, or imageSet 5, draw nothing.
TEST_F(EnemyHitTest, HurtEnemiesBlinkAndImagesOutsideTheSetDrawNothing) {
    Enemy& e = Target(HITMODE_VULNERABLE);
    LoadEnemyImages();
    CameraX = 700;
    CameraY = 100;
    // Counts the draws of one DrawEnemies call against a cleared host log.
    auto drawn = [] {
        HostClearLog();
        DrawEnemies();
        return HostLog().draws.size();
    };
    e.animFrame = 4;
    e.frame = 2;
    EXPECT_EQ(drawn(), 1u);
    EXPECT_EQ(HostLog().draws[0].handle, EnemySet0Images[4]);
    EXPECT_EQ(HostLog().draws[0].args[0], 300);
    e.state = ENEMY_HURT;
    EXPECT_EQ(drawn(), 0u);
    e.frame = 3;
    EXPECT_EQ(drawn(), 1u);
    for (int frame : {8, -1}) {
        e.animFrame = frame;
        EXPECT_EQ(drawn(), 0u) << frame;
    }
    e.animFrame = 0;
    e.imageSet = 5;
    EXPECT_EQ(drawn(), 0u);
}

}  // namespace
