/*
 * Exercises the per-frame update and the drawing of effects by kind. It covers how each kind
 * grows, fades and ends, movement along the stored angle, the kinds pinned to the heroine or the
 * partner, the one report for a kind with no rule, slot allocation and clearing. Put writes a live
 * record straight into a chosen slot with scale 1 and a given blend, without the spawners, so each
 * case starts from known numbers. Draw cases clear the host log and then read back the recorded
 * kit calls: their arguments and the blend and filter state in force at each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "play/camera.h"
#include "play/effects.h"
#include "play/melee_attack.h"
#include "play/partner.h"
#include "play/screen_shake.h"
#include "play_kit_fixture.h"
#include "tests/effect_kind_names.h"

namespace {

class EffectsTest : public PlayKitTest {
protected:
    // The whole record is reset first, so nothing from an earlier effect in the slot leaks into
    // the case. The reference lets the case adjust fields and later watch the slot.
    static Effect& Put(int slot, int kind, int blendParam = 100) {
        Effect& e = Effects[slot];
        e = Effect{};
        e.active = 1;
        e.kind = kind;
        e.scale = 1.0;
        e.blendParam = blendParam;
        return e;
    }
    // How often "effect error" stands in the on-screen log.
    static int Reports() {
        // Counts every hit, several on one line included, by searching again from one past the
        // last hit.
        int count = 0;
        for (const std::string& line : HostLog().printed) {
            for (size_t at = line.find("effect error"); at != std::string::npos;
                 at = line.find("effect error", at + 1)) {
                ++count;
            }
        }
        return count;
    }
    // Updates until the effect ends; the number of the update that ended it.
    static int UpdatesUntilEnd(const Effect& e, int limit = 1000) {
        // The reference watches the slot itself, so it sees the update that clears it. -1 means
        // the effect outlived the limit. n counts only the updates made here.
        for (int n = 1; n <= limit; ++n) {
            UpdateEffects();
            if (e.active != 1) return n;
        }
        return -1;
    }
};

// endsOnUpdate counts the first update. blendAfterOne is -1 where the blend is not checked.
struct LifeCase {
    int kind;
    int endsOnUpdate;
    double scaleAfterOne;   // from 1.0
    int blendAfterOne;      // from 100
};

void PrintTo(const LifeCase& c, std::ostream* out) { *out << EFFECT_KIND_NAMES[c.kind]; }

class EffectLifeTest : public EffectsTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(EffectLifeTest, EachKindGrowsFadesAndEndsByItsRule) {
    const LifeCase c = GetParam();
    Effect& e = Put(0, c.kind);
    UpdateEffects();
    EXPECT_EQ(e.age, 1);
    EXPECT_DOUBLE_EQ(e.scale, c.scaleAfterOne);
    if (c.blendAfterOne >= 0) {
        EXPECT_EQ(e.blendParam, c.blendAfterOne);
    }
    // One update was spent above, hence the +1. A flash ending on update 16 takes 15 more here,
    // and its age then equals that count, so the ending update still ages it.
    EXPECT_EQ(UpdatesUntilEnd(e) + 1, c.endsOnUpdate);
    EXPECT_EQ(e.age, c.endsOnUpdate);
}

// The flash grows by 0.15 as a float widened to double, which is not exactly 0.15. A 1.15 literal
// would not compare equal.
const double FLASH_STEP = 1.0 + static_cast<double>(0.15f);

// Blend -1: drawn afresh from the random numbers.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EffectLifeTest,
    ::testing::Values(LifeCase{EFFECT_FLASH, 16, FLASH_STEP, 100},
                      LifeCase{EFFECT_SLASH, 11, 1.0, 101},
                      LifeCase{EFFECT_RESERVED_2, 21, 1.1, 100},
                      LifeCase{EFFECT_JUMP_DUST, 6, FLASH_STEP, 100},
                      LifeCase{EFFECT_JUMP_PUFF, 6, 1.0, 100},
                      LifeCase{EFFECT_ENEMY_BURST, 16, 1.1, 100},
                      LifeCase{EFFECT_ENEMY_SMOKE, 16, 1.3, 100},
                      LifeCase{EFFECT_SPEAR_TRAIL, 16, 1.08, 100},
                      LifeCase{EFFECT_RING, 16, 1.3, 100},
                      LifeCase{EFFECT_RAIN, 121, 1.0, 100},
                      LifeCase{EFFECT_BOSS_FLASH, 16, FLASH_STEP, 100},
                      LifeCase{EFFECT_BOSS_SPARK, 11, 1.0, 101},
                      LifeCase{EFFECT_BOSS_EXPLOSION, 31, 1.07, 100},
                      LifeCase{EFFECT_PLAYER_HURT, 31, 1.0, 0},
                      LifeCase{EFFECT_GUARD_SPARK, 21, 1.0, 100},
                      LifeCase{EFFECT_SHOT_FLASH, 31, 1.01, -1},
                      LifeCase{EFFECT_BEAM_FLASH, 321, 1.0, -1},
                      LifeCase{EFFECT_DEATH_LIGHT, 201, 1.0, 260}),
    ::testing::PrintToStringParamName());

// blend and scale expected after `updates` updates, starting from 100 and 1.0.
struct FadeCase {
    int kind;
    int updates;
    int blend;        // from 100
    double scale;     // from 1.0
};

void PrintTo(const FadeCase& c, std::ostream* out) { *out << EFFECT_KIND_NAMES[c.kind]; }

class EffectFadeTest : public EffectsTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(EffectFadeTest, FadesAndShrinksOnTheirLaterUpdates) {
    const FadeCase c = GetParam();
    Effect& e = Put(0, c.kind);
    for (int i = 0; i < c.updates; ++i) UpdateEffects();
    EXPECT_EQ(e.blendParam, c.blend);
    // NEAR because repeated additions of steps that are not whole numbers drift in the last bits.
    EXPECT_NEAR(e.scale, c.scale, 1e-9);
}

// Blends are written as start minus fading updates times step. The flash loses 12 on eight of its
// fifteen updates, reserved 2 loses 25 on ten, the burst loses 2 on five, the boss explosion loses
// 20 on ten, and the slash gains one per update.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EffectFadeTest,
    ::testing::Values(FadeCase{EFFECT_FLASH, 15, 100 - 8 * 12, 1 + 15 * static_cast<double>(0.15f)},
                      FadeCase{EFFECT_RESERVED_2, 20, 100 - 10 * 25, 0.9},
                      FadeCase{EFFECT_ENEMY_BURST, 15, 100 - 5 * 2, 1.9},
                      FadeCase{EFFECT_ENEMY_SMOKE, 15, 100, 3.7},
                      FadeCase{EFFECT_BOSS_EXPLOSION, 30, 100 - 10 * 20, 1 + 30 * 0.07},
                      FadeCase{EFFECT_SLASH, 10, 110, 1.0}),
    ::testing::PrintToStringParamName());

TEST_F(EffectsTest, EveryKindMovesAlongItsAngleBeforeItsRule) {
    for (int kind = 0; kind < EFFECT_KIND_COUNT; ++kind) {
        // Each kind sits in the slot of its own number with speed 10 at pi/3, so one update should
        // move it by (5, about 8.66).
        if (kind == EFFECT_CHARGE) continue;    // rides on the heroine too
        Effect& e = Put(kind, kind);
        e.x = 100;
        e.y = 50;
        e.speed = 10;
        e.angle = TEST_PI / 3;
    }
    // A live dash keeps the partner glow alive; the partner is far away so her pull on the glow is
    // plain.
    PartnerDash.active = 1;
    Partner.x = 5000;
    UpdateEffects();
    for (int kind = 0; kind < EFFECT_KIND_COUNT; ++kind) {
        if (kind == EFFECT_CHARGE) continue;
        const Effect& e = Effects[kind];
        // The hurt flash is moved onto the heroine, and the dash glow takes its x from the
        // partner, so those coordinates are not checked.
        if (kind != EFFECT_PLAYER_HURT && kind != EFFECT_PARTNER_DASH) {
            EXPECT_DOUBLE_EQ(e.x, 100 + std::cos(TEST_PI / 3) * 10) << kind;
        }
        if (kind != EFFECT_PLAYER_HURT) {
            EXPECT_DOUBLE_EQ(e.y, 50 + std::sin(TEST_PI / 3) * 10) << kind;
        }
    }
}

// Effects share directions, and each update reuses the last one worked out:
// effects of changing, repeating, negative-zero and NaN angles side by side
// must each move exactly as their own angle says.
TEST_F(EffectsTest, EffectsOfManyAnglesEachMoveAlongTheirOwn) {
    // Angle -0.0 has sine -0.0, and -0.0 + -0.0 stays -0.0, while angle 0.0 leaves +0.0. Treating
    // the two zeros as one angle would flip the sign, which only the byte comparison below
    // catches.
    const double angles[] = {TEST_PI / 2, 0.3, TEST_PI / 2, -0.0, 0.0, std::nan(""), 0.3, -2.5};
    for (int i = 0; i < 8; ++i) {
        Effect& e = Put(i, EFFECT_RAIN);
        e.x = -0.0;
        e.y = -0.0;
        e.speed = 3 + i;
        e.angle = angles[i];
    }
    double x[8] = {}, y[8] = {};
    for (int update = 0; update < 3; ++update) {
        // Slot 1's angle changes before every update, so the direction from the previous update
        // must not be reused for it.
        Effects[1].angle += 0.25;   // a direction that turns
        UpdateEffects();
        for (int i = 0; i < 8; ++i) {
            const double angle = i == 1 ? 0.3 + 0.25 * (update + 1) : angles[i];
            // The expected sums repeat the update's additions in the same order, from the same
            // -0.0 start.
            x[i] = (update == 0 ? -0.0 : x[i]) + std::cos(angle) * (3 + i);
            y[i] = (update == 0 ? -0.0 : y[i]) + std::sin(angle) * (3 + i);
        }
    }
    for (int i = 0; i < 8; ++i) {
        const Effect& e = Effects[i];
        // memcmp compares bytes: it tells -0.0 from 0.0 and matches a NaN with itself, where ==
        // would get both wrong.
        EXPECT_EQ(std::memcmp(&e.x, &x[i], sizeof x[i]), 0) << i << ": " << e.x << " " << x[i];
        EXPECT_EQ(std::memcmp(&e.y, &y[i], sizeof y[i]), 0) << i << ": " << e.y << " " << y[i];
    }
}

TEST_F(EffectsTest, JumpPuffWidensOnItsFirstFourUpdates) {
    Effect& e = Put(0, EFFECT_JUMP_PUFF);
    e.width = 5;
    // 10 px per update on four updates: 5 + 4·10 = 45. The fifth leaves the width alone.
    for (int i = 0; i < 5; ++i) UpdateEffects();
    EXPECT_EQ(e.width, 45);
    EXPECT_EQ(e.active, 1);
}

// The hurt flash blinks and sits on the heroine, its last update included.
TEST_F(EffectsTest, HurtFlashBlinksOnTheHeroine) {
    // From 200 the blend drops to 0 and then rises to 170, so the flash alternates.
    Effect& e = Put(0, EFFECT_PLAYER_HURT, 200);
    UpdateEffects();
    EXPECT_EQ(e.blendParam, 0);
    UpdateEffects();
    EXPECT_EQ(e.blendParam, 170);
    EXPECT_EQ(e.x, 1000);
    // 28 more updates make 30. The 31st ends the flash but still moves it to the heroine's new x
    // of 1234 first.
    for (int i = 0; i < 28; ++i) UpdateEffects();
    Player.x = 1234;
    UpdateEffects();
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(e.x, 1234);
}

TEST_F(EffectsTest, PartnerDashGlowStaysBehindThePartnerUntilTheDashStops) {
    PartnerDash.active = 1;
    Partner.x = 600;
    Partner.y = 300;
    Effect& left = Put(0, EFFECT_PARTNER_DASH);
    left.turn = 1;
    left.y = 10;
    Effect& right = Put(1, EFFECT_PARTNER_DASH);
    UpdateEffects();
    // The glow with turn 1 sits 30 px right of the partner at 630, and the other 30 px left at
    // 570.
    EXPECT_EQ(left.x, 630);
    EXPECT_EQ(left.y, 10);     // its height does not follow
    EXPECT_EQ(right.x, 570);
    EXPECT_GE(left.blendParam, 150);
    EXPECT_LE(left.blendParam, 250);
    // Once the dash stops, both glows end on the next update.
    PartnerDash.active = 0;
    UpdateEffects();
    EXPECT_EQ(left.active, 0);
    EXPECT_EQ(right.active, 0);
}

// A particle rides with the heroine and vanishes once she lets go of the
// button or it comes closer than 30 px; exactly 30 px keeps it.
TEST_F(EffectsTest, ChargeParticleEndsOnReleaseOrArrival) {
    HoldShot(5);
    Player.vx = 3;
    Effect& e = Put(0, EFFECT_CHARGE);
    e.x = 1000 - 33;
    e.y = 400;
    UpdateEffects();
    EXPECT_EQ(e.active, 1);
    // Put leaves speed 0, so the 3 px come from the heroine's vx: 967 + 3 = 970.
    EXPECT_EQ(e.x, 970);
    Player.x = 1000 + 3;
    Effect& near = Put(1, EFFECT_CHARGE);
    // At 29.5 px, with nothing moving, it is inside 30 and ends. The first particle, at 970, is 33
    // px from 1003 and stays.
    near.x = Player.x - 29.5;
    near.y = 400;
    Player.vx = 0;
    UpdateEffects();
    EXPECT_EQ(near.active, 0);
    EXPECT_EQ(near.kind, 0);   // the whole record is cleared
    // Releasing the button ends the particle, whatever its distance.
    HoldShot(0);
    UpdateEffects();
    EXPECT_EQ(e.active, 0);
}

TEST_F(EffectsTest, DeathLightPulsesBetween127And381) {
    Effect& e = Put(0, EFFECT_DEATH_LIGHT);
    int highest = 0, lowest = 1000;
    // The checked values fit a 120-update sine around 254 with a swing of 127. It peaks at 381 at
    // age 30, passes 254 at 60, falls to 127 at 90, and reads 260 at age 1.
    for (int age = 1; age <= 120; ++age) {
        UpdateEffects();
        if (age == 60) {
            EXPECT_EQ(e.blendParam, 254);
        }
        if (age == 90) {
            EXPECT_EQ(e.blendParam, 127);
        }
        highest = std::max(highest, e.blendParam);
        lowest = std::min(lowest, e.blendParam);
    }
    EXPECT_EQ(e.blendParam, 254);     // age 120 wraps to 0
    EXPECT_EQ(highest, 381);
    EXPECT_EQ(lowest, 127);
}

// An effect with no rule says so once, keeps moving and never ends; the
// log does not fill with one line per frame.
TEST_F(EffectsTest, AKindWithoutARuleReportsOncePerEffect) {
    Effect& reserved = Put(0, EFFECT_RESERVED_17);
    reserved.speed = 2;
    // Kind 99 lies past every named kind.
    Effect& unknown = Put(1, 99);
    for (int i = 0; i < 50; ++i) UpdateEffects();
    EXPECT_EQ(Reports(), 2);
    EXPECT_EQ(reserved.active, 1);
    // Age stays 0 while x moves 2 a frame along angle 0: 2·50 = 100.
    EXPECT_EQ(reserved.age, 0);
    EXPECT_EQ(reserved.x, 100);
    EXPECT_EQ(unknown.active, 1);
    // A new effect in the slot reports again.
    ClearEffects();
    PlaceEffect(EFFECT_RESERVED_17, 0, 0, 0, 1, 0);
    UpdateEffects();
    EXPECT_EQ(Reports(), 3);
}

TEST_F(EffectsTest, SpawnsTakeTheLowestFreeSlotAndNothingWhenFull) {
    for (int i = 0; i < EFFECT_COUNT; ++i) Put(i, EFFECT_RAIN);
    EXPECT_EQ(FindFreeEffect(), -1);
    // A full pool gives -1 and overwrites nothing.
    EXPECT_EQ(PlaceEffect(EFFECT_RING, 3, 1, 2, 0.5, 100), -1);
    EXPECT_EQ(CountLiveEffects(), EFFECT_COUNT);
    // Two gaps, at 200 and 17: placement takes the lower one, and the next search finds 200.
    Effects[200].active = 0;
    Effects[17].active = 0;
    // A leftover speed shows whether the record is zeroed before it is filled.
    Effects[17].speed = 9;
    EXPECT_EQ(PlaceEffect(EFFECT_RING, 3, 1, 2, 0.5, 100), 17);
    EXPECT_EQ(Effects[17].speed, 0);    // zero-filled first
    EXPECT_EQ(Effects[17].blendMode, BLEND_ADD);
    EXPECT_EQ(Effects[17].age, 0);
    EXPECT_EQ(FindFreeEffect(), 200);
}

TEST_F(EffectsTest, TickRunsShakeThenEffects) {
    StartScreenShake(2, 1);
    Put(0, EFFECT_RAIN);
    // One tick has to advance both the shake and the effects' ages.
    TickEffects();
    EXPECT_EQ(ScreenShake.counter, 1);
    EXPECT_EQ(Effects[0].age, 1);
}

// blendMode and drawType go on the effect. op and kitBlend are the kit call and the blend mode
// expected for it.
struct DrawCase {
    const char* name;
    int blendMode;
    int drawType;
    KitOp op;
    int kitBlend;
};

void PrintTo(const DrawCase& c, std::ostream* out) { *out << c.name; }

class EffectDrawTest : public EffectsTest, public ::testing::WithParamInterface<DrawCase> {};

// Each effect is drawn bilinear with its blend, and leaves nearest filtering
// and no blend to whatever draws next.
TEST_P(EffectDrawTest, SetsAndRestoresTheDrawState) {
    const DrawCase c = GetParam();
    Effect& e = Put(0, EFFECT_RING, 300);
    e.blendMode = c.blendMode;
    e.drawType = c.drawType;
    e.image = 9;
    // A live effect of another kind must not be drawn by the ring pass.
    Put(1, EFFECT_FLASH);     // another layer
    HostClearLog();
    DrawEffectsOfKind(EFFECT_RING);
    // A plain draw right after shows the state the effect pass left behind.
    DrawGraph(0, 0, 1, 1);
    const auto& draws = HostLog().draws;
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].op, c.op);
    EXPECT_EQ(draws[0].handle, 9);
    EXPECT_EQ(draws[0].drawMode, DX_DRAWMODE_BILINEAR);
    EXPECT_EQ(draws[0].blendMode, c.kitBlend);
    // Under no blend the strength is not read.
    if (c.kitBlend != DX_BLENDMODE_NOBLEND) {
        EXPECT_EQ(draws[0].blendStrength, 255);
    }
    EXPECT_EQ(draws[1].drawMode, DX_DRAWMODE_NEAREST);
    EXPECT_EQ(draws[1].blendMode, DX_BLENDMODE_NOBLEND);
}

// Blend 7 falls back to no blend, and draw type 12 falls back to the rotated draw.
INSTANTIATE_TEST_SUITE_P(
    Modes, EffectDrawTest,
    ::testing::Values(DrawCase{"AddWorld", BLEND_ADD, EFFECT_DRAW_WORLD,
                               KitOp::DRAW_ROTA_GRAPH_F, DX_BLENDMODE_ADD},
                      DrawCase{"AlphaScreenRect", BLEND_ALPHA, EFFECT_DRAW_SCREEN_RECT,
                               KitOp::DRAW_RECT_GRAPH, DX_BLENDMODE_ALPHA},
                      DrawCase{"NoBlendScreenCentred", BLEND_NONE, EFFECT_DRAW_SCREEN_CENTRED,
                               KitOp::DRAW_ROTA_GRAPH_F, DX_BLENDMODE_NOBLEND},
                      DrawCase{"UnknownBlendScreen", 7, EFFECT_DRAW_SCREEN,
                               KitOp::DRAW_ROTA_GRAPH_F, DX_BLENDMODE_NOBLEND},
                      DrawCase{"AddQuad", BLEND_ADD, EFFECT_DRAW_QUAD, KitOp::DRAW_MODI_GRAPH_F,
                               DX_BLENDMODE_ADD},
                      DrawCase{"AddUnknownDrawType", BLEND_ADD, 12, KitOp::DRAW_ROTA_GRAPH_F,
                               DX_BLENDMODE_ADD}),
    ::testing::PrintToStringParamName());

TEST_F(EffectsTest, PlacesByDrawType) {
    CameraX = 100;
    CameraY = 50;
    ScreenShake.offsetX = 1;
    ScreenShake.offsetY = -2;
    Effect& world = Put(0, EFFECT_FLASH);
    world.x = 300.5;
    world.y = 200;
    world.angle = 0.25;
    world.scale = 2;
    world.turn = 1;
    Effect& rect = Put(1, EFFECT_SLASH);
    rect.drawType = EFFECT_DRAW_SCREEN_RECT;
    rect.x = 10.9;
    rect.y = -3.5;
    rect.srcX = 4.7;
    rect.srcY = 2;
    rect.width = 30.2;
    rect.height = 16;
    rect.turn = 1;
    Effect& centred = Put(2, EFFECT_BOSS_FLASH);
    centred.drawType = EFFECT_DRAW_SCREEN_CENTRED;
    centred.x = 10;
    centred.y = 20;
    centred.width = 30;
    centred.height = 16;
    centred.turn = 1;
    Effect& quad = Put(3, EFFECT_JUMP_PUFF);
    quad.drawType = EFFECT_DRAW_QUAD;
    quad.x = 200;
    quad.y = 150;
    quad.width = 40;
    quad.height = 5;
    quad.angle = -TEST_PI / 2;
    HostClearLog();
    for (int kind = 0; kind < EFFECT_KIND_COUNT; ++kind) DrawEffectsOfKind(kind);
    const auto& d = HostLog().draws;
    ASSERT_EQ(d.size(), 4u);
    // World draws subtract the camera and add the shake: 300.5 - 100 + 1 = 201.5 and 200 - 50 - 2
    // = 148.
    EXPECT_FLOAT_EQ(static_cast<float>(d[0].args[0]), 201.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(d[0].args[1]), 148.0f);
    EXPECT_EQ(d[0].args[2], 2);
    EXPECT_EQ(d[0].args[3], 0.25);
    EXPECT_EQ(d[0].args[5], 1);
    // Screen rect draws ignore camera and shake and cut fractions toward zero: 10.9 to 10, -3.5 to
    // -3, 4.7 to 4, 30.2 to 30.
    const double rectArgs[8] = {10, -3, 4, 2, 30, 16, 1, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(d[1].args[i], rectArgs[i]) << i;
    // Kind by kind: the puff's layer comes before the flash of the boss.
    EXPECT_EQ(d[3].args[0], 25);
    // The centred draw adds half the size and nothing else: 10 + 30/2 = 25 and 20 + 16/2 = 28.
    EXPECT_EQ(d[3].args[1], 28);
    EXPECT_EQ(d[3].args[5], 0);    // never mirrored
    // The quad starts at the world point and runs 40 px up, 5 px to either
    // side.
    ASSERT_EQ(d[2].op, KitOp::DRAW_MODI_GRAPH_F);
    // The world point is (200 - 100 + 1, 150 - 50 - 2) = (101, 98). Corners lie 5 px to either
    // side, 106 and 96, with the far edge 40 px up at 58.
    EXPECT_NEAR(d[2].args[0], 106, 1e-3);
    EXPECT_NEAR(d[2].args[1], 98, 1e-3);
    EXPECT_NEAR(d[2].args[4], 96, 1e-3);
    EXPECT_NEAR(d[2].args[5], 58, 1e-3);
}

TEST_F(EffectsTest, AKindWithNothingLiveChangesNoDrawSetting) {
    Put(0, EFFECT_FLASH);
    // Drawing a kind with nothing live leaves this alpha 40 in force. The last line restores no
    // blend for later tests.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 40);
    HostClearLog();
    DrawEffectsOfKind(EFFECT_RING);
    DrawGraph(0, 0, 1, 1);
    EXPECT_EQ(HostLog().draws[0].blendMode, DX_BLENDMODE_ALPHA);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

TEST_F(EffectsTest, ClearingThePoolDiscardsEveryEffect) {
    // Every third slot is live. Slot 3's kind reads 0 afterwards, so clearing wipes the records
    // and does not just mark them inactive.
    for (int i = 0; i < 40; ++i) Put(i * 3, EFFECT_RAIN);
    ClearEffects();
    EXPECT_EQ(CountLiveEffects(), 0);
    EXPECT_EQ(Effects[3].kind, 0);
}

}  // namespace
