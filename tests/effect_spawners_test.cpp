/*
 * Checks the spawn helpers that write into the shared effect pool: which slots each one takes and
 * the kind, image, place, angle, speed and blend it writes. Setup numbers the effect images 100
 * upward, so an expected image names its table entry: 106 is EffectImages[6]. Random values are
 * checked by reseeding with the same seed and repeating the spawner's draws through Spread in the
 * same order, so a spawner that draws more, fewer or in another order fails. LeaveFree fills the
 * pool from the bottom, so a spawn finds only the slots left at the top.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "play/effect_images.h"
#include "play/effect_spawners.h"
#include "play/effects.h"
#include "play/partner.h"
#include "play/stage_images.h"
#include "play_kit_fixture.h"
#include "shell/sound_effects.h"
#include "tests/effect_kind_names.h"

namespace {

class EffectSpawnersTest : public PlayKitTest {
protected:
    // The base setup must finish first; the handles 100 + i make every expected image number point
    // back to its slot in EffectImages.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PlayKitTest::SetUp());
        for (int i = 0; i < EFFECT_IMAGE_COUNT; ++i) EffectImages[i] = 100 + i;
    }
    // Every slot live but the given number at the top of the pool.
    static void LeaveFree(int free) {
        // Slots 0 to EFFECT_COUNT - free - 1 become live rain, so only the top `free` slots stay
        // empty; with 0 the pool is full. A slot that still holds rain afterwards was not
        // overwritten.
        for (int i = 0; i < EFFECT_COUNT - free; ++i) {
            Effects[i].active = 1;
            Effects[i].kind = EFFECT_RAIN;
        }
    }
    // The next number of the generator, to tell how many were drawn.
    static int NextRandom() { return GetRand(1000000000); }
    // Turns one GetRand(10000) draw into a value from -w to w; a draw of 5000 gives 0 and a draw
    // of 0 gives -w. The checks compare with EXPECT_EQ, so they pass only if this arithmetic
    // yields the same doubles as the spawner's.
    static double Spread(double w) { return GetRand(10000) * 2.0 * w / 10000.0 - w; }
};

using Spawn = void (*)();

// A spawner that takes no arguments, with a name that PrintTo makes the test row's name.
struct SpawnCase {
    const char* name;
    Spawn spawn;
};

void PrintTo(const SpawnCase& c, std::ostream* out) { *out << c.name; }

// Fixed arguments let each spawner fit the no-argument Spawn pointer.
void EnemyHit() { SpawnEnemyHitEffect({500, 300}); }
void BossHit() { SpawnBossHitEffect({500, 300}); }
void Guard() { SpawnGuardSparks({500, 300}); }
void EnemyDeath() { SpawnEnemyDeathEffect({500, 300}); }
void Rain() { SpawnRain(20); }
void Charge() {
    Player.chargeCounter = 40;
    SpawnChargeEffect();
}

// Runs every spawner in the table below against a pool with no free slot.
class FullPoolTest : public EffectSpawnersTest, public ::testing::WithParamInterface<SpawnCase> {};

// A spawn into a full pool places nothing and draws no random number.
TEST_P(FullPoolTest, PlacesNothingAndDrawsNoRandomNumber) {
    LeaveFree(0);
    // Reseeding to 77 before and after the spawn lets the first number after it be compared with
    // the first number of a fresh sequence. They differ if the spawn drew anything.
    SRand(77);
    GetParam().spawn();
    const int next = NextRandom();
    SRand(77);
    EXPECT_EQ(next, NextRandom());
    for (const Effect& e : Effects) EXPECT_EQ(e.kind, EFFECT_RAIN);
}

INSTANTIATE_TEST_SUITE_P(Random, FullPoolTest,
                         ::testing::Values(SpawnCase{"EnemyHit", EnemyHit},
                                           SpawnCase{"BossHit", BossHit},
                                           SpawnCase{"GuardSparks", Guard},
                                           SpawnCase{"EnemyDeath", EnemyDeath},
                                           SpawnCase{"Rain", Rain}, SpawnCase{"Charge", Charge},
                                           SpawnCase{"Jump", SpawnJumpEffect},
                                           SpawnCase{"PlayerDeathRing", SpawnPlayerDeathRing},
                                           SpawnCase{"DashSlashHit", SpawnDashSlashHitEffect}),
                         ::testing::PrintToStringParamName());

// With three slots left the flash and the first two sparks find room.
TEST_F(EffectSpawnersTest, HitEffectFillsWhatIsLeftInOrder) {
    // Three free slots are 253 to 255, so the flash lands in 253 and two sparks fill 254 and 255.
    LeaveFree(3);
    SRand(5);
    SpawnEnemyHitEffect({500, 300});
    const Effect& flash = Effects[253];
    EXPECT_EQ(flash.kind, EFFECT_FLASH);
    EXPECT_EQ(flash.image, 106);
    EXPECT_EQ(flash.scale, 0.2);
    EXPECT_EQ(flash.blendParam, 100);
    EXPECT_EQ(flash.x, 500);
    // Reseeding replays the draws from the start. So the flash draws nothing before the sparks,
    // and the first Spread here is the first spark's.
    SRand(5);
    for (int j = 0; j < 2; ++j) {
        const Effect& spark = Effects[254 + j];
        // Spark j aims at pi/2 + j·pi/3, give or take pi/3, and starts 50 px out from the hit
        // point along that angle. With j = 1 and a draw of 5000 the angle is 5pi/6.
        const double a = TEST_PI / 2 + j * TEST_PI / 3 + Spread(TEST_PI / 3);
        EXPECT_EQ(spark.kind, EFFECT_SLASH);
        EXPECT_EQ(spark.angle, a);
        EXPECT_EQ(spark.x, 500 + 50 * std::cos(a));
        EXPECT_EQ(spark.y, 300 + 50 * std::sin(a));
        EXPECT_EQ(spark.speed, 25);
        EXPECT_EQ(spark.blendMode, BLEND_ADD);
    }
}

TEST_F(EffectSpawnersTest, BossHitUsesTheBossLayers) {
    // With an empty pool the boss hit fills slots 0 to 6 with one flash and six sparks, and
    // nothing more.
    SpawnBossHitEffect({10, 20});
    EXPECT_EQ(Effects[0].kind, EFFECT_BOSS_FLASH);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(Effects[i].kind, EFFECT_BOSS_SPARK);
    EXPECT_EQ(CountLiveEffects(), 7);
}

TEST_F(EffectSpawnersTest, GuardSparksAllStartBelowRightOfTheEnemy) {
    // Every spark starts 50 px on in both x and y from the hit point: (500, 300) becomes (550,
    // 350). Only the angles vary, each within pi/3 of pi/2 + i·pi/3.
    SpawnGuardSparks({500, 300});
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Effects[i].kind, EFFECT_GUARD_SPARK);
        EXPECT_EQ(Effects[i].x, 550);
        EXPECT_EQ(Effects[i].y, 350);
        EXPECT_EQ(Effects[i].speed, 10);
        EXPECT_NEAR(Effects[i].angle, TEST_PI / 2 + i * TEST_PI / 3, TEST_PI / 3);
    }
}

// facingLeft is the heroine's facing. x is where both streaks start, and the two angles are the
// second streak's and the ring's.
struct DashHitCase {
    int facingLeft;
    double x;
    double turnedAngle;
    double ringAngle;
};

void PrintTo(const DashHitCase& c, std::ostream* out) {
    *out << (c.facingLeft ? "FacingLeft" : "FacingRight");
}

class DashSlashHitTest : public EffectSpawnersTest,
                         public ::testing::WithParamInterface<DashHitCase> {};

TEST_P(DashSlashHitTest, StreaksTurnAwayFromTheFacing) {
    const DashHitCase c = GetParam();
    Player.facingLeft = static_cast<uint8_t>(c.facingLeft);
    // With the heroine at x 1000, both streaks start 30 px toward her facing: 1030 facing right,
    // 970 facing left. Their turn copies facingLeft.
    SpawnDashSlashHitEffect();
    for (int m = 0; m < 2; ++m) {
        EXPECT_EQ(Effects[m].kind, EFFECT_SLASH);
        EXPECT_EQ(Effects[m].x, c.x);
        EXPECT_EQ(Effects[m].turn, c.facingLeft);
        EXPECT_EQ(Effects[m].scale, 5.0);
        EXPECT_EQ(Effects[m].image, 102);
    }
    // The first streak is level either way. The second turns a quarter turn and the ring a half
    // turn: negative facing right, positive facing left.
    EXPECT_EQ(Effects[0].angle, 0);
    EXPECT_EQ(Effects[1].angle, c.turnedAngle);
    EXPECT_EQ(Effects[2].kind, EFFECT_RING);
    EXPECT_EQ(Effects[2].x, 1000);
    EXPECT_EQ(Effects[2].angle, c.ringAngle);
}

INSTANTIATE_TEST_SUITE_P(Facing, DashSlashHitTest,
                         ::testing::Values(DashHitCase{0, 1030, -TEST_PI / 2, -TEST_PI},
                                           DashHitCase{1, 970, TEST_PI / 2, TEST_PI}),
                         ::testing::PrintToStringParamName());

TEST_F(EffectSpawnersTest, JumpLeavesDustAndThreeFansOfPuffs) {
    SpawnJumpEffect();
    // The dust takes slot 0, so the puffs follow in slots 1 to 7.
    EXPECT_EQ(Effects[0].kind, EFFECT_JUMP_DUST);
    EXPECT_EQ(Effects[0].y, 440);
    struct Puff {
        double x, y, angle, width, height;
    };
    // Three fans from left to right: two narrow 5 × 30 puffs at -2pi/3, three wide 20 × 45 puffs
    // at -pi/2 and two narrow ones at -pi/3.
    const Puff puffs[7] = {
        {975, 480, -2 * TEST_PI / 3, 5, 30}, {985, 480, -2 * TEST_PI / 3, 5, 30},
        {980, 485, -TEST_PI / 2, 20, 45},    {1000, 485, -TEST_PI / 2, 20, 45},
        {1020, 485, -TEST_PI / 2, 20, 45},   {1015, 480, -TEST_PI / 3, 5, 30},
        {1025, 480, -TEST_PI / 3, 5, 30},
    };
    for (int i = 0; i < 7; ++i) {
        const Effect& e = Effects[1 + i];
        EXPECT_EQ(e.kind, EFFECT_JUMP_PUFF) << i;
        EXPECT_EQ(e.drawType, EFFECT_DRAW_QUAD);
        EXPECT_EQ(e.x, puffs[i].x) << i;
        EXPECT_EQ(e.y, puffs[i].y) << i;
        EXPECT_DOUBLE_EQ(e.angle, puffs[i].angle) << i;
        EXPECT_EQ(e.width, puffs[i].width);
        EXPECT_EQ(e.height, puffs[i].height);
        EXPECT_EQ(e.speed, 10);
    }
    // One dust and seven puffs make 8.
    EXPECT_EQ(CountLiveEffects(), 8);
}

// Twenty drops on every tenth frame, their numbers drawn speed, x, y.
TEST_F(EffectSpawnersTest, RainFallsEveryTenthFrame) {
    // 31 is not a multiple of ten, so nothing falls; on frame 40 one batch does.
    SpawnRain(31);
    EXPECT_EQ(CountLiveEffects(), 0);
    SRand(9);
    SpawnRain(40);
    ASSERT_EQ(CountLiveEffects(), 20);
    // Drop i's speed, x and y are draws 3i+1 to 3i+3 after the reseed, repeated here in that
    // order.
    SRand(9);
    for (int i = 0; i < 20; ++i) {
        const Effect& e = Effects[i];
        EXPECT_EQ(e.kind, EFFECT_RAIN);
        EXPECT_EQ(e.blendMode, BLEND_NONE);
        EXPECT_EQ(e.angle, TEST_PI / 2);
        // Speed is 8 to 12, x is 1000 ± 600, and y is 100 ± 50.
        EXPECT_EQ(e.speed, 10 + Spread(2));
        EXPECT_EQ(e.x, 1000 + Spread(600));
        EXPECT_EQ(e.y, 400 - 300 + Spread(50));
    }
}

// Drops live 120 updates: with nothing else alive the pool settles at
// about 236 live records after each update.
TEST_F(EffectSpawnersTest, RainSettlesBelowAFullPool) {
    int least = EFFECT_COUNT, most = 0;
    // Twenty drops every ten frames, each living about 120 updates, keep roughly twelve batches
    // alive at once, just under a full pool.
    for (int frame = 0; frame < 2000; ++frame) {
        SpawnRain(frame);
        UpdateEffects();
        // Only the second thousand frames are measured, long after the first drops have started to
        // end.
        if (frame >= 1000) {
            least = std::min(least, CountLiveEffects());
            most = std::max(most, CountLiveEffects());
        }
    }
    EXPECT_GE(least, 216);
    EXPECT_LE(most, 240);
}

// counter, timer and state set the heroine's chargeCounter, stateTimer and state. particle and
// sound are the expected results.
struct ChargeCase {
    const char* name;
    int counter;
    int timer;
    int state;
    bool particle;
    bool sound;
};

void PrintTo(const ChargeCase& c, std::ostream* out) { *out << c.name; }

class ChargeTest : public EffectSpawnersTest, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(ChargeTest, ParticlesEveryFourthFrameAndASoundEveryThirtyCounts) {
    const ChargeCase c = GetParam();
    Player.chargeCounter = c.counter;
    Player.stateTimer = c.timer;
    Player.state = c.state;
    SpawnChargeEffect();
    // SoundRequests counts requests by sound, so one charge request or none is expected.
    EXPECT_EQ(CountLiveEffects(), c.particle ? 1 : 0);
    EXPECT_EQ(SoundRequests[SE_CHARGE], c.sound ? 1 : 0);
    if (c.particle) {
        const Effect& e = Effects[0];
        // Past 100 the particle is the full kind. It is faster (4.4 against 2.4), starts up to 100
        // px from x 1000 against 50, and reaches scale 2 against 1.5.
        const bool full = c.counter > 100;
        EXPECT_EQ(e.speed, full ? 4.4 : 2.4);
        EXPECT_LE(std::fabs(e.x - 1000), full ? 100 : 50);
        EXPECT_GE(e.scale, 1.0);
        EXPECT_LE(e.scale, full ? 2.0 : 1.5);
        // The angle points from where the particle starts toward the heroine at (1000, 400).
        EXPECT_DOUBLE_EQ(e.angle, std::atan2(400 - e.y, 1000 - e.x));
    }
}

// The timer decides the particle: 8 and 4 are multiples of four, 9 is not. The counter decides the
// sound: 90, 120 and 150 are multiples of thirty, 50 and 100 are not. A counter of exactly 100
// gives no particle, and the bomb state stops both.
INSTANTIATE_TEST_SUITE_P(
    Table, ChargeTest,
    ::testing::Values(
        ChargeCase{"ParticleOnTheFourthFrame", 50, 8, PLAYER_NORMAL, true, false},
        ChargeCase{"NoParticleAtExactlyFull", 100, 8, PLAYER_NORMAL, false, false},
        ChargeCase{"BothWhileHurt", 90, 8, PLAYER_HURT, true, true},
        ChargeCase{"SoundOnlyOffTheFourthFrame", 120, 9, PLAYER_NORMAL, false, true},
        ChargeCase{"BothPastFull", 150, 4, PLAYER_NORMAL, true, true},
        ChargeCase{"NothingDuringABomb", 60, 4, PLAYER_BOMB, false, false}),
    ::testing::PrintToStringParamName());

TEST_F(EffectSpawnersTest, DeathRingSendsTwelveLightsAround) {
    // Twelve lights at multiples of pi/6 make one full turn, all at speed 5 and blend 255.
    SpawnPlayerDeathRing();
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Effects[i].kind, EFFECT_DEATH_LIGHT);
        EXPECT_EQ(Effects[i].angle, i * TEST_PI / 6);
        EXPECT_EQ(Effects[i].speed, 5);
        EXPECT_EQ(Effects[i].blendParam, 255);
    }
}

TEST_F(EffectSpawnersTest, PartnerDashGlowStartsAheadAndTheRingOnTheHeroine) {
    Partner.x = 600;
    Partner.y = 350;
    Partner.facing = 1;
    Player.facingLeft = 1;
    // The glow starts 30 px from the partner, at 570, with turn 1. The ring is placed on the
    // heroine at 1000 with blend 150.
    SpawnPartnerDashEffect();
    EXPECT_EQ(Effects[0].kind, EFFECT_PARTNER_DASH);
    EXPECT_EQ(Effects[0].x, 570);
    EXPECT_EQ(Effects[0].turn, 1);
    EXPECT_EQ(Effects[1].kind, EFFECT_RING);
    EXPECT_EQ(Effects[1].x, 1000);
    EXPECT_EQ(Effects[1].blendParam, 150);
}

// A spawner and the single effect it should place.
struct OneCase {
    void (*spawn)();
    int kind;
    int image;
    double x, y, scale;
    int blend;
};

void PrintTo(const OneCase& c, std::ostream* out) { *out << EFFECT_KIND_NAMES[c.kind]; }

// Fixed positions let these spawners fit the no-argument pointer.
void ShotFlash() { SpawnShotFlash(EFFECT_IMAGE_BOSS5_SHOT_FLASH, {7, 8}); }
void Burst() { SpawnBurstEffect({7, 8}); }
void Beam() { SpawnBeamFlash({7, 8}); }
void Spear() { SpawnSpearTrailEffect({7, 8}); }

class SingleEffectTest : public EffectSpawnersTest,
                         public ::testing::WithParamInterface<OneCase> {};

TEST_P(SingleEffectTest, PlacesOneEffect) {
    const OneCase c = GetParam();
    // 555 lies outside the 100-up numbering, so finding it on the beam flash shows that image came
    // from BossProjectileImage.
    BossProjectileImage = 555;
    c.spawn();
    EXPECT_EQ(CountLiveEffects(), 1);
    const Effect& e = Effects[0];
    EXPECT_EQ(e.kind, c.kind);
    EXPECT_EQ(e.image, c.image);
    EXPECT_EQ(e.x, c.x);
    EXPECT_EQ(e.y, c.y);
    EXPECT_EQ(e.scale, c.scale);
    EXPECT_EQ(e.blendParam, c.blend);
    EXPECT_EQ(e.blendMode, BLEND_ADD);
}

// Images map to table entries: 119 is entry 19, 113 entry 13, 110 entry 10, 101 entry 1 and 102
// entry 2. The heroine's spawners use her (1000, 400), and the first combo slash sits 20 px ahead
// at 1020.
INSTANTIATE_TEST_SUITE_P(
    Spawners, SingleEffectTest,
    ::testing::Values(OneCase{ShotFlash, EFFECT_SHOT_FLASH, 119, 7, 8, 0.1, 200},
                      OneCase{Burst, EFFECT_RING, 113, 7, 8, 0.5, 150},
                      OneCase{Beam, EFFECT_BEAM_FLASH, 555, 7, 8, 1.0, 150},
                      OneCase{Spear, EFFECT_SPEAR_TRAIL, 110, 7, 8, 0.3, 255},
                      OneCase{SpawnPlayerHurtEffect, EFFECT_PLAYER_HURT, 101, 1000, 400, 1.0,
                              200},
                      OneCase{SpawnFirstComboSlash, EFFECT_SLASH, 102, 1020, 400, 1.0, 255}),
    ::testing::PrintToStringParamName());

TEST_F(EffectSpawnersTest, BombBurstAndEnemyDeathPlaceTheirPairs) {
    // The bomb burst takes slots 0 and 1. So the enemy death's three effects land in 2 to 4: two
    // bursts, the second within a full turn either way, then smoke from image 108.
    SpawnBombBurstEffect();
    EXPECT_EQ(Effects[0].image, 112);
    EXPECT_EQ(Effects[1].image, 113);
    EXPECT_EQ(Effects[1].scale, 0.3);
    SpawnEnemyDeathEffect({5, 6});
    EXPECT_EQ(Effects[2].kind, EFFECT_ENEMY_BURST);
    EXPECT_EQ(Effects[3].kind, EFFECT_ENEMY_BURST);
    EXPECT_LE(std::fabs(Effects[3].angle), 2 * TEST_PI);
    EXPECT_EQ(Effects[4].kind, EFFECT_ENEMY_SMOKE);
    EXPECT_EQ(Effects[4].image, 108);
}

}  // namespace
