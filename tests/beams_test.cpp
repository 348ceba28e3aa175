// The beams: their drawn and harmful quads, the eased turn, the test
// against the heroine and their drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "boss/beams.h"
#include "play/camera.h"
#include "play/player.h"
#include "play/screen_shake.h"
#include "play/stage_images.h"
#include "tests/game_kit_fixture.h"

namespace {

// The expected angles below are built from this same constant, so each check compares values
// computed from one and the same number.
constexpr double TEST_PI = 3.14159263;

class BeamsTest : public GameKitTest {
protected:
    // Each beam test starts from a reset kit and a freshly initialised heroine, so her position is
    // known before a test moves her onto or off a beam.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        InitPlayer();
    }

    // A level beam toward +x from (1000, 500): 700 long, half-width 30.
    static Beam& Level(int slot, double hitFactor = 0.5) {
        // The beam is changed in place in the shared pool; angle, mode and turn fields are not set
        // here, so they keep the reset values, which the level quads below show point along +x.
        Beam& b = Beams[slot];
        b.active = 1;
        b.x = 1000;
        b.y = 500;
        b.length = 700;
        b.halfWidth = 30;
        b.hitFactor = hitFactor;
        return b;
    }
};

// The harmful part of a 700-px beam at k 0.5 runs from 175 to 525 px along
// it and is 30 px wide in all.
TEST_F(BeamsTest, QuadsOfALevelBeam) {
    Beam& b = Level(0);
    UpdateBeams();
    // Drawn corners go start+width, start-width, end-width, end+width: y is 500 ± 30 and x runs
    // from 1000 to 1000 + 700.
    const double expected[4][2] = {{1000, 530}, {1000, 470}, {1700, 470}, {1700, 530}};
    // The harmful quad is centred on the middle at 350 px: with k 0.5 it reaches 0.5 × 700 / 2 =
    // 175 px either side, so 175 to 525, and its half-width is 30 × 0.5 = 15, so y 485 to 515.
    const double harmful[4][2] = {{1175, 515}, {1175, 485}, {1525, 485}, {1525, 515}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(b.drawQuad[i].x, expected[i][0], 1e-6) << "P" << i;
        EXPECT_NEAR(b.drawQuad[i].y, expected[i][1], 1e-6) << "P" << i;
        EXPECT_NEAR(b.hitQuad[i].x, harmful[i][0], 1e-6) << "H" << i;
        EXPECT_NEAR(b.hitQuad[i].y, harmful[i][1], 1e-6) << "H" << i;
    }
    // Each update advances the beam's age by one.
    EXPECT_EQ(b.age, 1);
}

TEST_F(BeamsTest, AHarmlessBeamsHitQuadShrinksToItsMiddle) {
    // With k 0, both the length and the width of the harmful part scale to nothing, so all four
    // corners fall on the middle, 1000 + 350 = 1350.
    Beam& b = Level(0, 0);
    UpdateBeams();
    for (const Point& p : b.hitQuad) {
        EXPECT_NEAR(p.x, 1350, 1e-9);
        EXPECT_NEAR(p.y, 500, 1e-9);
    }
}

struct HitCase {
    const char* name;
    double x, y;       // the heroine's centre
    int hit;
};

// Runs the same fixture once per HitCase row below.
class BeamHitTest : public BeamsTest, public ::testing::WithParamInterface<HitCase> {};

// A circle of 40 px around her against the harmful quad only.
TEST_P(BeamHitTest, TheHeroinesCircleAgainstTheHarmfulQuad) {
    Level(0);
    UpdateBeams();
    Player.x = GetParam().x;
    Player.y = GetParam().y;
    // Against y 485 to 515 with radius 40: y 554 is 39 px below the edge and hits, y 556 is 41 px
    // and misses; (1550, 540) is about 35 px from the corner (1525, 515); x 1100 is 75 px short of
    // 1175 and x 1580 is 55 px past 1525.
    EXPECT_EQ(CheckPlayerBeamHit(), GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(Places, BeamHitTest,
                         ::testing::Values(HitCase{"Inside", 1350, 500, 1},
                                           HitCase{"NearTheLongEdge", 1350, 554, 1},
                                           HitCase{"PastTheLongEdge", 1350, 556, 0},
                                           HitCase{"NearACorner", 1550, 540, 1},
                                           HitCase{"InTheDrawnPartOnly", 1100, 500, 0},
                                           HitCase{"BeyondTheEnd", 1580, 500, 0}),
                         [](const ::testing::TestParamInfo<HitCase>& c) {
                             // The row's name becomes the test's suffix.
                             return std::string(c.param.name);
                         });

TEST_F(BeamsTest, AHarmlessOrInvisibleBeam) {
    Level(0, 0);
    Level(1).alpha = -20;
    Beams[1].active = 0;
    // Slot 1 is inactive in this update, so it gets no quads and cannot hurt; slot 0 sits on the
    // same middle point but has k 0.
    UpdateBeams();
    Player.x = 1350;
    Player.y = 500;
    EXPECT_EQ(CheckPlayerBeamHit(), 0) << "k 0 never hurts";
    Beams[1].active = 1;
    // Once active, the second update builds its quads, and an alpha below zero does not stop the
    // hit.
    UpdateBeams();
    EXPECT_EQ(CheckPlayerBeamHit(), 1) << "an invisible beam still hurts";
}

// The turn lands 1/T² of its step short and ends in the update with t = T+1.
TEST_F(BeamsTest, TheEasedTurnEndsJustShortOfItsStep) {
    // The curve is 2t/T − t²/T², with t the age before the update: at t 40 with T 80 it gives 1 −
    // 0.25 = 0.75 of the step, at t 80 exactly 1.
    Beam& b = Level(0);
    b.turnFrames = 80;
    b.baseAngle = 0.3;
    b.angle = 0.3;
    b.angleStep = TEST_PI / 4;
    UpdateBeams();
    EXPECT_EQ(b.angle, 0.3) << "no turn at t = 0";
    for (int t = 1; t <= 40; ++t) UpdateBeams();
    EXPECT_NEAR(b.angle, 0.3 + TEST_PI / 4 * (80.0 / 80 - 1600.0 / 6400), 1e-12);
    for (int t = 41; t <= 80; ++t) UpdateBeams();
    EXPECT_NEAR(b.angle, 0.3 + TEST_PI / 4, 1e-12);
    // The turn is still set after the update at t = T; it ends only in the next one.
    EXPECT_EQ(b.turnFrames, 80);
    UpdateBeams();
    // At t 81 the curve gives 162/80 − 6561/6400 = 6399/6400, and that is where the angle stays.
    EXPECT_NEAR(b.angle, 0.3 + TEST_PI / 4 * 6399 / 6400, 1e-12);
    EXPECT_EQ(b.turnFrames, 0);
    EXPECT_EQ(b.mode, 0);
    // Once ended, further updates leave the angle where it stopped.
    UpdateBeams();
    EXPECT_NEAR(b.angle, 0.3 + TEST_PI / 4 * 6399 / 6400, 1e-12);
}

// In mode 1 the origin circles the centre by the turn made so far.
TEST_F(BeamsTest, TheOriginTurnsAboutItsCentre) {
    Beam& b = Level(0);
    b.mode = 1;
    b.turnFrames = 10;
    b.angleStep = TEST_PI / 2;
    b.turnFromX = 1060;
    b.turnFromY = 500;
    b.turnCentreX = 1000;
    b.turnCentreY = 500;
    // After t 10 the full quarter turn is made, so the origin 60 px right of the centre ends up 60
    // px below it at (1000, 560); the turn has not ended yet, so the mode is still 1.
    for (int t = 0; t <= 10; ++t) UpdateBeams();
    EXPECT_NEAR(b.x, 1000, 1e-6);
    EXPECT_NEAR(b.y, 560, 1e-6);
    EXPECT_EQ(b.mode, 1);
}

TEST_F(BeamsTest, ATurnOfNoStepLeavesTheBeamAndStillEnds) {
    Beam& b = Level(0);
    b.mode = 1;
    b.turnFrames = 50;
    b.angle = b.baseAngle = 2;
    b.turnFromX = b.turnCentreX = 1000;
    b.turnFromY = b.turnCentreY = 500;
    // The angle step is left at its reset value, so neither the angle nor the origin moves.
    for (int t = 0; t <= 50; ++t) UpdateBeams();
    EXPECT_EQ(b.turnFrames, 50);
    UpdateBeams();
    // The updates ran for t 0 to 51, and the one at t = T + 1 still ends the turn.
    EXPECT_EQ(b.age, 52);
    EXPECT_EQ(b.turnFrames, 0);
    EXPECT_EQ(b.mode, 0);
    EXPECT_EQ(b.angle, 2);
    EXPECT_EQ(b.x, 1000);
}

TEST_F(BeamsTest, APoolOf128) {
    // The search returns the lowest inactive slot, or −1 when all 128 are in use.
    EXPECT_EQ(FindFreeBeam(), 0);
    for (Beam& b : Beams) b.active = 1;
    EXPECT_EQ(FindFreeBeam(), -1);
    Beams[127].active = 0;
    EXPECT_EQ(FindFreeBeam(), 127);
}

// Additive with the beam's alpha, the origin upright, the body over the
// drawn quad; blending and filter back off after.
TEST_F(BeamsTest, DrawsTheOriginUprightAndTheBodyOverTheQuad) {
    BeamOriginImages[1] = 150;
    BeamBodyImages[1] = 151;
    CameraX = 900;
    CameraY = 300;
    ScreenShake.offsetX = 2;
    Beam& b = Level(4);
    b.variant = 1;
    b.alpha = 170;
    UpdateBeams();
    // Screen positions are world minus camera plus the shake's x offset: the origin is at 1000 −
    // 900 + 2 = 102 and 500 − 300 = 200, drawn with angle 0.
    DrawBeams();
    // This extra plain draw records the blend mode and filter left behind after the beams.
    DrawGraph(0, 0, 1, 1);
    const std::vector<KitCall>& draws = HostLog().draws;
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].handle, 150);
    EXPECT_EQ(draws[0].args[0], 102);
    EXPECT_EQ(draws[0].args[1], 200);
    EXPECT_EQ(draws[0].args[3], 0);
    EXPECT_EQ(draws[0].blendMode, 2);
    EXPECT_EQ(draws[0].blendStrength, 170);
    EXPECT_EQ(draws[0].drawMode, 1);
    EXPECT_EQ(draws[1].handle, 151);
    // The body's corners follow the drawn quad's order: (1000, 530) goes to (102, 230) and the
    // third corner, (1700, 470), goes to (802, 170).
    EXPECT_FLOAT_EQ(static_cast<float>(draws[1].args[0]), static_cast<float>(102.0));
    EXPECT_FLOAT_EQ(static_cast<float>(draws[1].args[1]), static_cast<float>(230.0));
    EXPECT_FLOAT_EQ(static_cast<float>(draws[1].args[4]), static_cast<float>(802.0));
    EXPECT_FLOAT_EQ(static_cast<float>(draws[1].args[5]), static_cast<float>(170.0));
    EXPECT_EQ(draws[2].blendMode, 0);
    EXPECT_EQ(draws[2].drawMode, 0);
}

}  // namespace
