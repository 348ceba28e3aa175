/*
 * Checks the play field's drawing by giving every image its own handle and reading the host's log
 * of draw calls rather than pixels. SetUp runs the game kit's setup, then fills each image table
 * and clears every block cell, so each test starts from an empty grid and sets only the player,
 * camera and cell fields it checks. Draw clears the log, runs one drawer and returns that drawer's
 * calls. HandlesIn, SpritesDrawn and Find then pick calls out of that list by handle. The
 * HpBarPixels case instead renders offscreen and samples screen pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/area_state.h"
#include "play/block_map.h"
#include "play/camera.h"
#include "play/play_field.h"
#include "play/player.h"
#include "play/player_draw.h"
#include "play/stage_images.h"
#include "tests/game_kit_fixture.h"
#include "tests/kit_test_util.h"

namespace {

// Every image gets a handle of its own so the log tells the draws apart;
// none is loaded, so the draws are logged and draw nothing.
constexpr int BACK_0 = 1000, BACK_1 = 1001, TILE = 1100, PORTRAIT = 1200, BAR_BACK = 1201,
              BAR = 1202, BAR_FRAME = 1203, SCORE_BACK = 1204, COMBO_BACK = 1205,
              BOMB = 1206, LEVEL = 1210, SCORE_DIGIT = 1300, COMBO_DIGIT = 1400,
              STAND = 1500, WALK = 1510, DASH = 1520, AIR = 1530, WALK_THROW = 1540,
              DASH_THROW = 1550, HURT = 1560;

class PlayFieldTest : public GameKitTest {
protected:
    void SetUp() override {
        // A fatal failure in the base setup returns from SetUp here, so the tables below are only
        // filled over a kit that finished its own setup.
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        InitPlayer();
        StageBackImages[0] = BACK_0;
        StageBackImages[1] = BACK_1;
        // Cell value n shows up in the log as handle TILE + n, which is how the tile test reads
        // which cell value was drawn.
        for (int i = 0; i < TILE_IMAGE_COUNT; ++i) TileImages[i] = TILE + i;
        for (int row = 0; row < BLOCK_ROWS; ++row) {
            // Every cell starts as BLOCK_NONE, so a test's draw count holds only the cells it
            // sets.
            for (int column = 0; column < BLOCK_COLUMNS; ++column) BlockMap[row][column] = BLOCK_NONE;
        }
        StatusPortraitImage = PORTRAIT;
        PlayerHpBarBackImage = BAR_BACK;
        PlayerHpBarImage = BAR;
        PlayerHpBarFrameImage = BAR_FRAME;
        ScoreBackImage = SCORE_BACK;
        ComboBackImage = COMBO_BACK;
        BombIconImage = BOMB;
        // Three level pictures, LEVEL to LEVEL + 2, which the power test reads through the range
        // [LEVEL, LEVEL + 3).
        for (int i = 0; i < 3; ++i) PowerLevelImages[i] = LEVEL + i;
        for (int i = 0; i < 10; ++i) {
            ScoreDigitImages[i] = SCORE_DIGIT + i;
            ComboDigitImages[i] = COMBO_DIGIT + i;
        }
        SetFrames(PlayerStandImages, 2, STAND);
        SetFrames(PlayerWalkImages, 6, WALK);
        SetFrames(PlayerDashImages, 4, DASH);
        PlayerAirImage = AIR;
        SetFrames(PlayerWalkThrowImages, 6, WALK_THROW);
        SetFrames(PlayerDashThrowImages, 4, DASH_THROW);
        PlayerHurtImage = HURT;
    }

    // Frame k of a pose gets handle first + k, so a logged handle minus the pose's base gives the
    // frame index the drawer picked.
    static void SetFrames(int* images, int count, int first) {
        for (int i = 0; i < count; ++i) images[i] = first + i;
    }

    // Clearing the log first means the returned list holds only this drawer's calls, in the order
    // it made them.
    static std::vector<KitCall> Draw(void (*drawer)()) {
        HostClearLog();
        drawer();
        return HostLog().draws;
    }

    // The handles drawn, in order, that lie in [from, to).
    static std::vector<int> HandlesIn(const std::vector<KitCall>& draws, int from, int to) {
        std::vector<int> handles;
        for (const KitCall& d : draws) {
            if (d.handle >= from && d.handle < to) handles.push_back(d.handle);
        }
        return handles;
    }

    static std::vector<int> SpritesDrawn(const std::vector<KitCall>& draws) {
        // STAND to HURT inclusive covers every sprite handle from SetUp, so the status display's
        // handles never count as sprites.
        return HandlesIn(draws, STAND, HURT + 1);
    }

    // Returns the first call with that handle, or nullptr when none was drawn.
    static const KitCall* Find(const std::vector<KitCall>& draws, int handle) {
        for (const KitCall& d : draws) {
            if (d.handle == handle) return &d;
        }
        return nullptr;
    }
};

// One background case: the camera, the area index, the expected picture and where it lands.
struct BackgroundCase {
    double cameraX, cameraY;
    int areaIndex;
    int image;
    int x, y;
};

// The expected offsets fit the camera divided by 11 across and by 7 down, negated and truncated.
// For example, 1000 / 11 = 90.9 gives -90 and 300 / 7 = 42.9 gives -42. Area indices 0, 2 and 4
// show BACK_0 and index 5 shows BACK_1.
TEST_F(PlayFieldTest, BackgroundSlidesAtAFractionOfTheCameraWithoutShake) {
    const BackgroundCase cases[] = {
        {0, 0, 0, BACK_0, 0, 0},
        {1000, 300, 0, BACK_0, -90, -42},
        {1000, 300, 4, BACK_0, -90, -42},
        {9600, 0, 5, BACK_1, -872, 0},
        {-1000, -300, 2, BACK_0, 90, 42},   // truncated toward zero
    };
    // The background must be the first call of the pass, and it is drawn opaque.
    for (const BackgroundCase& c : cases) {
        CameraX = c.cameraX;
        CameraY = c.cameraY;
        Area.areaIndex = c.areaIndex;
        const std::vector<KitCall> draws = Draw(DrawBackgroundAndBlocks);
        ASSERT_FALSE(draws.empty());
        EXPECT_EQ(draws[0].op, KitOp::DRAW_GRAPH);
        EXPECT_EQ(draws[0].handle, c.image) << c.areaIndex;
        EXPECT_EQ(draws[0].args[0], c.x) << c.cameraX;
        EXPECT_EQ(draws[0].args[1], c.y) << c.cameraY;
        EXPECT_EQ(draws[0].args[2], 0);   // opaque
    }
}

// Value 0 is a real tile (TILE + 0); only BLOCK_NONE or an out-of-range value like 99 is skipped.
// The expected places fit 80-pixel cells minus the camera, truncated. For example, column 200
// gives 16000 - 1000.5 = 14999.5, which becomes 14999, and row 17 gives 1360 - 300.5 = 1059.5,
// which becomes 1059.
TEST_F(PlayFieldTest, TilesDrawByCellRowByRowAndEmptyCellsDrawNothing) {
    BlockMap[0][0] = 0;
    BlockMap[0][200] = 13;
    BlockMap[17][3] = 9;
    BlockMap[5][5] = 99;   // a bad value draws nothing either
    CameraX = 1000.5;
    CameraY = 300.5;
    const std::vector<KitCall> draws = Draw(DrawBackgroundAndBlocks);
    // One background plus three tiles; the cell holding 99 adds nothing.
    ASSERT_EQ(draws.size(), 4u);
    const struct { int handle; int x, y; } expected[] = {
        {TILE + 0, -1000, -300},
        {TILE + 13, 14999, -300},   // 14999.5 truncated
        {TILE + 9, -760, 1059},
    };
    // The draws after the background come row 0 first (column 0, then column 200), then row 17.
    // Each has flag 1 where the background had 0.
    for (int i = 0; i < 3; ++i) {
        const KitCall& d = draws[static_cast<std::size_t>(i) + 1];
        EXPECT_EQ(d.handle, expected[i].handle);
        EXPECT_EQ(d.args[0], expected[i].x);
        EXPECT_EQ(d.args[1], expected[i].y);
        EXPECT_EQ(d.args[2], 1);
    }
}

// 18 rows by 256 columns gives 4608 tiles plus the background. No cell is culled, even far off
// screen.
TEST_F(PlayFieldTest, FullGridDrawsEveryCellOnAndOffScreen) {
    for (int row = 0; row < BLOCK_ROWS; ++row) {
        for (int column = 0; column < BLOCK_COLUMNS; ++column) BlockMap[row][column] = 1;
    }
    EXPECT_EQ(Draw(DrawBackgroundAndBlocks).size(), 1u + 18u * 256u);
}

// A dimmed brightness set beforehand must not reach the field: every call is logged at 255. The
// order is background, tiles, then the status display from the portrait on, with the standing
// sprite as the last call.
TEST_F(PlayFieldTest, FieldDrawsAtFullBrightnessBackgroundFirstHeroineLast) {
    BlockMap[2][2] = 1;
    SetDrawBright(10, 10, 10);
    Player.x = 400;
    Player.y = 300;
    const std::vector<KitCall> draws = Draw(DrawPlayField);
    ASSERT_GE(draws.size(), 4u);
    EXPECT_EQ(draws.front().handle, BACK_0);
    EXPECT_EQ(draws[1].handle, TILE + 1);
    EXPECT_EQ(draws[2].handle, PORTRAIT);
    EXPECT_EQ(draws.back().op, KitOp::DRAW_ROTA_GRAPH_F);
    EXPECT_EQ(draws.back().handle, STAND);
    for (const KitCall& d : draws) EXPECT_EQ(d.brightR, 255);
}

// The range stops below the digit handles; COMBO_BACK lies inside it but is not expected. Power 19
// is still the first level picture. The bar is 120 strips at the hit points InitPlayer gives, and
// three bombs give three icons.
TEST_F(PlayFieldTest, StatusDisplayLayersInOrder) {
    Player.score = 1234;
    Player.power = 19;
    Player.bombs = 3;
    const std::vector<KitCall> draws = Draw(DrawStatusDisplay);
    const std::vector<int> layers = HandlesIn(draws, PORTRAIT, LEVEL + 3);
    std::vector<int> expected = {PORTRAIT, BAR_BACK};
    expected.insert(expected.end(), 120, BAR);
    expected.insert(expected.end(), {BAR_FRAME, SCORE_BACK, LEVEL, BOMB, BOMB, BOMB});
    EXPECT_EQ(layers, expected);
    const KitCall* back = Find(draws, BAR_BACK);
    EXPECT_EQ(back->args[0], 120);
    EXPECT_EQ(back->args[1], 40);
    // Gathers the bomb icon calls in log order, so icon i is checked at x 150 + 40i (150, 190,
    // 230), centred at y 20.
    const std::vector<KitCall> bombs = [&] {
        std::vector<KitCall> found;
        for (const KitCall& d : draws) {
            if (d.handle == BOMB) found.push_back(d);
        }
        return found;
    }();
    for (std::size_t i = 0; i < bombs.size(); ++i) {
        EXPECT_EQ(bombs[i].op, KitOp::DRAW_ROTA_GRAPH_F);
        EXPECT_EQ(bombs[i].args[0], 150 + 40 * static_cast<double>(i));
        EXPECT_EQ(bombs[i].args[1], 20);
    }
}

// The strip count is the hit points, with zero and negatives drawing none. With hp 1 the single
// strip's quad starts at (123, 42), is 181/120 px wide and ends at y 65. 120 strips therefore span
// x 123 to 304.
TEST_F(PlayFieldTest, HitPointBarIsOneStripPerHitPoint) {
    for (const int hp : {1, 0, -5, 120}) {
        Player.hp = hp;
        const std::vector<KitCall> draws = Draw(DrawStatusDisplay);
        const std::vector<int> strips = HandlesIn(draws, BAR, BAR + 1);
        EXPECT_EQ(static_cast<int>(strips.size()), hp > 0 ? hp : 0) << hp;
        if (hp != 1) continue;
        const KitCall* strip = Find(draws, BAR);
        EXPECT_EQ(strip->op, KitOp::DRAW_MODI_GRAPH_F);
        EXPECT_FLOAT_EQ(static_cast<float>(strip->args[0]), 123.0f);
        EXPECT_FLOAT_EQ(static_cast<float>(strip->args[1]), 42.0f);
        EXPECT_FLOAT_EQ(static_cast<float>(strip->args[2]), static_cast<float>(123 + 181.0 / 120));
        EXPECT_FLOAT_EQ(static_cast<float>(strip->args[5]), 65.0f);
    }
}

// The bar drawn on pixels: 120 strips of 181/120 px leave no column of the
// background showing through, and stop where the bar ends.
class HpBarPixels : public kittest::OffscreenKit {};

// Real pixels: the bar colour's green channel must appear in every one of the 181 columns from 123
// to 303 at y 50. Green 0 at 122 and at 304 shows the bar reaches neither past its start nor past
// its end.
TEST_F(HpBarPixels, FullBarIsSolid) {
    ResetGameTables();
    InitPlayer();
    PlayerHpBarImage = SolidImage("bar.png", 4, 4, kittest::Argb(255, 0, 200, 0));
    ASSERT_GT(PlayerHpBarImage, 0);
    DrawStatusDisplay();
    // ScreenFlip presents the drawn frame before the screen is sampled.
    ScreenFlip();
    int unfilled = 0;
    for (int x = 123; x < 304; x++) unfilled += kittest::G(HostScreenPixel(x, 50)) != 200;
    EXPECT_EQ(unfilled, 0);
    EXPECT_EQ(kittest::G(HostScreenPixel(304, 50)), 0);
    EXPECT_EQ(kittest::G(HostScreenPixel(122, 50)), 0);
}

// A value and the digits expected for it, left to right.
struct NumberCase {
    int value;
    std::vector<int> digits;
};

// Eight digits with leading zeros, placed at x 70 + 18k and y 85. A score past 99999999 shows as
// all nines. Only handles in the score digit range are counted, so k indexes the score digits
// alone.
TEST_F(PlayFieldTest, ScoreShowsEightDigitsAndClampsPastThem) {
    const NumberCase cases[] = {
        {1234, {0, 0, 0, 0, 1, 2, 3, 4}},
        {0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {99999999, {9, 9, 9, 9, 9, 9, 9, 9}},
        {123456789, {9, 9, 9, 9, 9, 9, 9, 9}},
    };
    for (const NumberCase& c : cases) {
        Player.score = c.value;
        const std::vector<KitCall> draws = Draw(DrawStatusDisplay);
        std::vector<int> digits;
        int k = 0;
        for (const KitCall& d : draws) {
            if (d.handle < SCORE_DIGIT || d.handle >= SCORE_DIGIT + 10) continue;
            digits.push_back(d.handle - SCORE_DIGIT);
            EXPECT_EQ(d.args[0], 70 + 18 * k);
            EXPECT_EQ(d.args[1], 85);
            ++k;
        }
        EXPECT_EQ(digits, c.digits) << c.value;
    }
}

// The cases fit thresholds at 20 and 40: under 20 shows LEVEL, 20 to 39 shows LEVEL + 1, and 40 or
// more (even 1000) shows LEVEL + 2. Exactly one level picture is drawn each time.
TEST_F(PlayFieldTest, PowerPicksTheLevelPicture) {
    const struct { int power; int image; } cases[] = {
        {0, LEVEL}, {19, LEVEL}, {20, LEVEL + 1}, {39, LEVEL + 1}, {40, LEVEL + 2}, {1000, LEVEL + 2},
    };
    for (const auto& c : cases) {
        Player.power = c.power;
        EXPECT_EQ(HandlesIn(Draw(DrawStatusDisplay), LEVEL, LEVEL + 3),
                  std::vector<int>{c.image}) << c.power;
    }
}

// With no shot presses and the starting special flag, nothing is drawn. While attacking, the back
// goes at (60, 180) and three digits at x 0, 39 and 78. A combo past 999 shows 999.
TEST_F(PlayFieldTest, ComboCounterShowsThreeDigitsWhileAttackingAndClampsPastThem) {
    Player.combo = 7;
    EXPECT_TRUE(Draw(DrawComboCounter).empty());
    const NumberCase cases[] = {{7, {0, 0, 7}}, {345, {3, 4, 5}}, {1234, {9, 9, 9}}};
    for (const NumberCase& c : cases) {
        Player.combo = c.value;
        Player.shotPresses = 1;
        const std::vector<KitCall> draws = Draw(DrawComboCounter);
        ASSERT_EQ(draws.size(), 4u);
        EXPECT_EQ(draws[0].handle, COMBO_BACK);
        EXPECT_EQ(draws[0].args[0], 60);
        EXPECT_EQ(draws[0].args[1], 180);
        for (int k = 0; k < 3; ++k) {
            const KitCall& d = draws[static_cast<std::size_t>(k) + 1];
            EXPECT_EQ(d.handle - COMBO_DIGIT, c.digits[static_cast<std::size_t>(k)]) << c.value;
            EXPECT_EQ(d.args[0], 39 * k);
        }
    }
    // Shot presses go back to zero so that only the special flag of 3 keeps the counter drawn.
    Player.shotPresses = 0;
    Player.specialFlag = 3;   // the dash-slash shows it too
    EXPECT_EQ(Draw(DrawComboCounter).size(), 4u);
}

struct PoseCase {
    int pose;
    int timer;
    int image;    // 0: nothing drawn
};

// The expected frames fit timer / 20 mod 2 for standing and timer / 5 mod the frame count for the
// other animated poses. For example, walk at 29 gives 5, and at 30 it wraps to 0. Air and hurt
// have one picture each. Pose values 4, 99 and -1 draw no sprite.
TEST_F(PlayFieldTest, SpriteImageFollowsThePoseAndItsClock) {
    const PoseCase cases[] = {
        {POSE_STAND, 19, STAND},           {POSE_STAND, 20, STAND + 1},
        {POSE_STAND, 40, STAND},           {POSE_WALK, 29, WALK + 5},
        {POSE_WALK, 30, WALK},             {POSE_DASH, 19, DASH + 3},
        {POSE_AIR, 77, AIR},               {POSE_WALK_THROW, 12, WALK_THROW + 2},
        {POSE_DASH_THROW, 7, DASH_THROW + 1}, {POSE_HURT, 3, HURT},
        {4, 0, 0},                         {99, 0, 0},
        {-1, 0, 0},
    };
    for (const PoseCase& c : cases) {
        Player.pose = c.pose;
        Player.stateTimer = c.timer;
        const std::vector<int> sprites = SpritesDrawn(Draw(DrawPlayer));
        EXPECT_EQ(sprites, c.image ? std::vector<int>{c.image} : std::vector<int>{})
            << c.pose << " " << c.timer;
    }
}

// The sprite sits at her position minus the camera, with fractions kept: 1400.25 - 1000 = 400.25.
// It is drawn at scale 1, angle 0, transparent, and flipped when she faces left.
TEST_F(PlayFieldTest, SpriteSitsOnTheCameraMirroredWhenFacingLeftAndBlinksWhileRecovering) {
    Player.x = 1400.25;
    Player.y = 700.75;
    Player.facingLeft = 1;
    CameraX = 1000;
    CameraY = 300;
    const KitCall sprite = Draw(DrawPlayer).back();
    EXPECT_EQ(sprite.args[0], 400.25);
    EXPECT_EQ(sprite.args[1], 400.75);
    EXPECT_EQ(sprite.args[2], 1.0);   // scale
    EXPECT_EQ(sprite.args[3], 0.0);   // angle
    EXPECT_EQ(sprite.args[4], 1);     // transparent
    EXPECT_EQ(sprite.args[5], 1);     // mirrored

    // While recovering, she is hidden with the timer at 4 and shown at 5, which is the blink the
    // test name describes.
    Player.state = PLAYER_RECOVERING;
    Player.stateTimer = 4;
    EXPECT_TRUE(SpritesDrawn(Draw(DrawPlayer)).empty());
    Player.stateTimer = 5;
    EXPECT_EQ(SpritesDrawn(Draw(DrawPlayer)).size(), 1u);

    // Dying: the displays stay, the sprite goes.
    Player.state = PLAYER_DYING;
    // DrawPlayer starts with the status display, so the portrait comes first even when no sprite
    // follows.
    const std::vector<KitCall> dying = Draw(DrawPlayer);
    EXPECT_EQ(dying.front().handle, PORTRAIT);
    EXPECT_TRUE(SpritesDrawn(dying).empty());
}

}  // namespace
