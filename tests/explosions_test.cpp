#include <gtest/gtest.h>

#include <map>

#include "play/effect_images.h"
#include "play/effects.h"
#include "play/explosions.h"
#include "play/screen_shake.h"
#include "play_kit_fixture.h"
#include "tests/effects_seen.h"

namespace {

using ExplosionsTest = PlayKitTest;

// Thirty bursts on the even frames below 60, three closing flashes on frame
// 65, and the record frees itself on its 112th update.
TEST_F(ExplosionsTest, SequenceRunsItsTimeline) {
    EffectImages[EFFECT_IMAGE_BOSS_BURST] = 40;
    StartBossExplosion({800, 300});
    int bursts = 0;
    int updates = 0;
    while (Explosions[0].active != 0 && updates < 500) {
        ClearEffects();    // count only what this update places
        UpdateExplosions();
        ++updates;
        bursts += LiveEffectsOf(EFFECT_BOSS_EXPLOSION);
        if (updates == 66) {
            EXPECT_EQ(LiveEffectsOf(EFFECT_FLASH), 3);
            EXPECT_EQ(Effects[2].scale, 1.0);
            EXPECT_EQ(Effects[2].angle, 0);
        } else {
            EXPECT_EQ(LiveEffectsOf(EFFECT_FLASH), 0) << updates;
        }
    }
    EXPECT_EQ(bursts, 30);
    EXPECT_EQ(updates, 112);
    EXPECT_EQ(Explosions[0].frame, 112);
}

TEST_F(ExplosionsTest, BurstsFlyOffAtFourToEightPixels) {
    EffectImages[EFFECT_IMAGE_BOSS_BURST] = 40;
    StartBossExplosion({800, 300});
    UpdateExplosions();
    const Effect& e = Effects[0];
    EXPECT_EQ(e.kind, EFFECT_BOSS_EXPLOSION);
    EXPECT_EQ(e.image, 40);
    EXPECT_EQ(e.x, 800);
    EXPECT_EQ(e.blendParam, 200);
    EXPECT_EQ(e.scale, 0.5);
    EXPECT_GE(e.speed, 4);
    EXPECT_LE(e.speed, 8);
    UpdateExplosions();
    EXPECT_EQ(CountLiveEffects(), 1);    // nothing on odd frames
}

TEST_F(ExplosionsTest, AtMostSixteenRunAtOnce) {
    for (int i = 0; i < 17; ++i) StartBossExplosion({static_cast<double>(i), 0});
    for (int i = 0; i < EXPLOSION_COUNT; ++i) EXPECT_EQ(Explosions[i].x, i);
    Explosions[3].active = 0;
    StartBossExplosion({99, 0});
    EXPECT_EQ(Explosions[3].x, 99);
    EXPECT_EQ(Explosions[3].frame, 0);
}

// A full pool skips the bursts, random numbers and all; the timeline goes on.
TEST_F(ExplosionsTest, AFullPoolSkipsBurstsButNotTime) {
    for (Effect& e : Effects) e.active = 1;
    StartBossExplosion({1, 2});
    SRand(3);
    UpdateExplosions();
    const int next = GetRand(1000000);
    SRand(3);
    EXPECT_EQ(next, GetRand(1000000));
    EXPECT_EQ(Explosions[0].frame, 1);
}

TEST_F(ExplosionsTest, ShakeStaysWithinItsAmplitudeAndEndsOnTime) {
    StartScreenShake(2, 160);
    std::map<int, int> seen;
    for (int update = 1; update <= 160; ++update) {
        UpdateScreenShake();
        ASSERT_EQ(ScreenShake.active, 1);
        seen[ScreenShake.offsetX] += 1;
        seen[ScreenShake.offsetY] += 1;
    }
    EXPECT_GE(seen.begin()->first, -2);
    EXPECT_LE(seen.rbegin()->first, 2);
    // Truncation makes 0 about twice as common as -1 or 1.
    EXPECT_GT(seen[0], seen[1]);
    EXPECT_GT(seen[0], seen[-1]);
    UpdateScreenShake();
    EXPECT_EQ(ScreenShake.active, 0);
    EXPECT_EQ(ScreenShake.offsetX, 0);
    EXPECT_EQ(ScreenShake.offsetY, 0);
    UpdateScreenShake();
    EXPECT_EQ(ScreenShake.counter, 161);
}

struct ShakeCase {
    int random;
    int offset;
};

void PrintTo(const ShakeCase& c, std::ostream* out) { *out << "Random" << c.random; }

class ShakeOffsetTest : public ExplosionsTest, public ::testing::WithParamInterface<ShakeCase> {};

// The offset for a known random number: the same generator state gives the
// same GetRand(10000), which the shake scales to [-A, A] and cuts to zero.
TEST_P(ShakeOffsetTest, OffsetIsTheSpreadCutTowardZero) {
    const ShakeCase c = GetParam();
    const int a = 5;
    const double value = c.random * 2.0 * a / 10000.0 - a;
    EXPECT_EQ(static_cast<int>(value), c.offset);
    SRand(11);
    const int r = GetRand(10000);
    SRand(11);
    StartScreenShake(a, 10);
    UpdateScreenShake();
    EXPECT_EQ(ScreenShake.offsetX, static_cast<int>(r * 2.0 * a / 10000.0 - a));
}

INSTANTIATE_TEST_SUITE_P(Values, ShakeOffsetTest,
                         ::testing::Values(ShakeCase{0, -5}, ShakeCase{10000, 5},
                                           ShakeCase{5000, 0}, ShakeCase{4001, 0},
                                           ShakeCase{5999, 0}, ShakeCase{3999, -1}),
                         ::testing::PrintToStringParamName());

TEST_F(ExplosionsTest, ARestartShakesForTheFullNewDuration) {
    StartScreenShake(5, 240);
    for (int i = 0; i < 100; ++i) UpdateScreenShake();
    StartScreenShake(2, 160);
    int shaken = 0;
    while (ScreenShake.active == 1 && shaken < 1000) {
        UpdateScreenShake();
        ++shaken;
    }
    EXPECT_EQ(shaken, 161);    // 160 shaken updates, then the one that ends it
    EXPECT_EQ(ScreenShake.amplitude, 2);
}

}  // namespace
