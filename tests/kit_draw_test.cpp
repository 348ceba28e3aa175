// The kit's drawing, checked on the pixels of the offscreen host's screen.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

#include "tests/kit_test_util.h"

using kittest::Argb;
using kittest::B;
using kittest::G;
using kittest::R;
using kittest::TEST_PI;

namespace {

// Adds nothing to OffscreenKit; it only gives these tests their own suite name.
class KitDraw : public kittest::OffscreenKit {};

// A 20 × 20 picture, blue with its right quarter (x >= 15) red.
std::vector<uint32_t> MarkedPicture() {
    // Holds 400 pixels, 20 × 20 in rows, with pixel (x, y) at index y × 20 + x; for example (16,
    // 3) is index 76, which is red because 16 >= 15.
    std::vector<uint32_t> p(400);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            p[static_cast<size_t>(y * 20 + x)] = x >= 15 ? Argb(255, 255, 0, 0) : Argb(255, 0, 0, 255);
    return p;
}

// The loose thresholds let a pixel count as red or blue without an exact value, so small
// differences from sampling or blending at edges still pass.
bool IsRed(uint32_t p) { return R(p) > 200 && G(p) < 50 && B(p) < 50; }
bool IsBlue(uint32_t p) { return R(p) < 50 && G(p) < 50 && B(p) > 200; }

TEST_F(KitDraw, ClearDrawScreenGivesBlack) {
    // A white box comes first, so a clear that did nothing would leave white at (320, 240) and the
    // test would fail.
    DrawBox(0, 0, 640, 480, GetColor(255, 255, 255), 1);
    ASSERT_EQ(ClearDrawScreen(), 0);
    EXPECT_EQ(FlipAndRead(320, 240), Argb(255, 0, 0, 0));
}

TEST_F(KitDraw, GetColorPacksRgb) {
    // GetColor puts red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0x12, 0x34, 0x56
    // packs to 0x123456.
    EXPECT_EQ(GetColor(0x12, 0x34, 0x56), 0x123456u);
    // Each channel is clamped to 0..255 before packing: 300 becomes 255 and -5 becomes 0, giving
    // 0xFF00FF.
    EXPECT_EQ(GetColor(300, -5, 255), 0xFF00FFu);
}

TEST_F(KitDraw, DrawBoxFillsHalfOpenRectangle) {
    // The box is half-open: x2 and y2 lie outside it. Filled pixels run from (10, 20) to (29, 39),
    // so column 30 and row 40 stay black.
    DrawBox(10, 20, 30, 40, GetColor(255, 255, 255), 1);
    ScreenFlip();
    EXPECT_EQ(HostScreenPixel(10, 20), Argb(255, 255, 255, 255));
    EXPECT_EQ(HostScreenPixel(29, 39), Argb(255, 255, 255, 255));
    EXPECT_EQ(HostScreenPixel(30, 39), Argb(255, 0, 0, 0));
    EXPECT_EQ(HostScreenPixel(29, 40), Argb(255, 0, 0, 0));
}

TEST_F(KitDraw, DrawBoxOutline) {
    // With fill 0 the outline lies on the first and last columns and rows inside the half-open
    // box, x 10 and 19 and y 10 and 19, while the centre (15, 15) stays black.
    DrawBox(10, 10, 20, 20, GetColor(255, 255, 255), 0);
    ScreenFlip();
    EXPECT_EQ(R(HostScreenPixel(10, 15)), 255);
    EXPECT_EQ(R(HostScreenPixel(19, 15)), 255);
    EXPECT_EQ(R(HostScreenPixel(15, 10)), 255);
    EXPECT_EQ(R(HostScreenPixel(15, 19)), 255);
    EXPECT_EQ(R(HostScreenPixel(15, 15)), 0);
}

// Corners at the ends of an int are cut to the screen as any others: a box
// reaching past it draws the part that shows, and no side is measured in a
// type too small for it.
TEST_F(KitDraw, DrawBoxAtTheEndsOfAnInt) {
    // Each row gives a box and the pixels that must come out white or black; an empty list checks
    // nothing.
    const struct {
        const char* name;
        int x1, y1, x2, y2, fill;
        std::vector<std::pair<int, int>> white, black;
    } boxes[] = {
        {"filled over every int", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1, {{0, 0}, {639, 479}}, {}},
        {"filled, its corners swapped", INT_MAX, INT_MAX, INT_MIN, INT_MIN, 1, {{0, 0}, {639, 479}},
         {}},
        {"a column over every row", 10, INT_MIN, 20, INT_MAX, 1, {{10, 0}, {19, 479}},
         {{9, 240}, {20, 240}}},
        {"outlined around every int", INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, {},
         {{0, 0}, {320, 240}, {639, 479}}},
        {"outlined from the left end", INT_MIN, 10, 100, 20, 0, {{0, 10}, {99, 15}, {50, 19}},
         {{0, 15}, {50, 15}, {100, 15}}},
        {"outlined to the right end", 100, 10, INT_MAX, 20, 0, {{100, 15}, {639, 10}, {639, 19}},
         {{639, 15}, {99, 15}}},
        {"outlined to the bottom end", 10, 100, 20, INT_MAX, 0, {{10, 479}, {19, 479}, {15, 100}},
         {{15, 479}}},
        {"wholly right of the screen", INT_MAX - 10, 0, INT_MAX, 10, 1, {}, {{639, 5}}},
        {"wholly above the screen", 0, INT_MIN, 10, INT_MIN + 10, 1, {}, {{5, 0}}},
    };
    // The screen is cleared before each box, so no box's pixels carry into the next row's checks.
    for (const auto& box : boxes) {
        ClearDrawScreen();
        // DrawBox returns 0 even when nothing of the box shows, as in the two rows wholly off the
        // screen.
        EXPECT_EQ(DrawBox(box.x1, box.y1, box.x2, box.y2, GetColor(255, 255, 255), box.fill), 0)
            << box.name;
        ScreenFlip();
        for (const auto& [x, y] : box.white) {
            EXPECT_EQ(HostScreenPixel(x, y), Argb(255, 255, 255, 255))
                << box.name << ", " << x << "," << y;
        }
        for (const auto& [x, y] : box.black) {
            EXPECT_EQ(HostScreenPixel(x, y), Argb(255, 0, 0, 0)) << box.name << ", " << x << "," << y;
        }
    }
}

TEST_F(KitDraw, DrawBrightClampsEachChannel) {
    // Each bright channel is clamped to 0..255: 300 becomes 255 and -5 becomes 0, and 128 is kept.
    SetDrawBright(300, -5, 128);
    DrawBox(0, 0, 10, 10, GetColor(255, 255, 255), 1);
    // draws.back() is the box just drawn; its logged state holds the clamped brights, not the
    // values passed.
    const KitCall& call = HostLog().draws.back();
    EXPECT_EQ(call.brightR, 255);
    EXPECT_EQ(call.brightG, 0);
    EXPECT_EQ(call.brightB, 128);
    // The bright multiplies each channel of the white box: 255 × 255/255, 255 × 0/255 and 255 ×
    // 128/255 give (255, 0, 128).
    uint32_t p = FlipAndRead(5, 5);
    EXPECT_EQ(R(p), 255);
    EXPECT_EQ(G(p), 0);
    EXPECT_EQ(B(p), 128);
}

TEST_F(KitDraw, DrawBrightTintsImages) {
    int img = SolidImage("white.png", 4, 4, Argb(255, 255, 255, 255));
    ASSERT_GT(img, 0);
    // A white image times the bright (0, 255, 0) comes out pure green, so the bright applies to
    // images as it does to boxes.
    SetDrawBright(0, 255, 0);
    DrawGraph(10, 10, img, 1);
    uint32_t p = FlipAndRead(11, 11);
    EXPECT_EQ(R(p), 0);
    EXPECT_EQ(G(p), 255);
    EXPECT_EQ(B(p), 0);
}

TEST_F(KitDraw, BlendStrengthClampsAbove255) {
    // A strength of 300 is clamped to 255, so the alpha blend is fully opaque and the box's own
    // colour shows unchanged.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 300);
    DrawBox(0, 0, 10, 10, GetColor(200, 100, 50), 1);
    EXPECT_EQ(HostLog().draws.back().blendStrength, 255);
    uint32_t p = FlipAndRead(5, 5);
    EXPECT_EQ(R(p), 200);
    EXPECT_EQ(G(p), 100);
    EXPECT_EQ(B(p), 50);
}

TEST_F(KitDraw, NegativeAlphaStrengthDrawsNothing) {
    int img = SolidImage("white.png", 8, 8, Argb(255, 255, 255, 255));
    ASSERT_GT(img, 0);
    // A grey 40 background, so any draw that changed a pixel would show at the sampled points.
    DrawBox(0, 0, 100, 100, GetColor(40, 40, 40), 1);
    // A negative strength is clamped to 0; with alpha the box, the image and the rotated image all
    // leave the grey untouched.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, -5);
    DrawBox(0, 0, 50, 50, GetColor(255, 255, 255), 1);
    EXPECT_EQ(HostLog().draws.back().blendStrength, 0);
    DrawGraph(60, 60, img, 1);
    DrawRotaGraph(80, 80, 2.0, 0.5, img, 1);
    // The additive mode at strength 0 also adds nothing.
    SetDrawBlendMode(DX_BLENDMODE_ADD, -5);
    DrawGraph(10, 60, img, 1);
    ScreenFlip();
    // The points (5, 5), (62, 62), (80, 80) and (12, 62) lie inside the alpha box, the plain
    // image, the rotated image and the additive image in turn.
    for (auto [x, y] : {std::pair{5, 5}, {62, 62}, {80, 80}, {12, 62}}) {
        EXPECT_EQ(HostScreenPixel(x, y), Argb(255, 40, 40, 40)) << x << "," << y;
    }
}

TEST_F(KitDraw, NoneAlphaAndAdditiveOnAKnownBackground) {
    int img = SolidImage("orange.png", 4, 4, Argb(255, 200, 50, 0));
    ASSERT_GT(img, 0);
    DrawBox(0, 0, 640, 480, GetColor(100, 100, 100), 1);
    // none: the image replaces the background
    DrawGraph(10, 10, img, 1);
    // alpha 128: src × 128/255 + dst × 127/255
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
    DrawGraph(20, 10, img, 1);
    // additive 128: dst + src × 128/255
    SetDrawBlendMode(DX_BLENDMODE_ADD, 128);
    DrawGraph(30, 10, img, 1);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    ScreenFlip();
    uint32_t none = HostScreenPixel(11, 11);
    EXPECT_EQ(R(none), 200);
    EXPECT_EQ(G(none), 50);
    EXPECT_EQ(B(none), 0);
    uint32_t alpha = HostScreenPixel(21, 11);
    // For alpha 128: R 200 × 128/255 + 100 × 127/255 ≈ 100.4 + 49.8 = 150, G 25.1 + 49.8 ≈ 75, and
    // B 0 + 49.8 ≈ 50. The tolerance of 2 allows for rounding.
    EXPECT_NEAR(R(alpha), 150, 2);
    EXPECT_NEAR(G(alpha), 75, 2);
    EXPECT_NEAR(B(alpha), 50, 2);
    uint32_t add = HostScreenPixel(31, 11);
    // For additive 128: R 100 + 200 × 128/255 ≈ 200 and G 100 + 25.1 ≈ 125. B adds 0 to 100, so it
    // is exact and checked with EXPECT_EQ.
    EXPECT_NEAR(R(add), 200, 2);
    EXPECT_NEAR(G(add), 125, 2);
    EXPECT_EQ(B(add), 100);
}

TEST_F(KitDraw, AdditiveSaturates) {
    int img = SolidImage("white.png", 4, 4, Argb(255, 255, 255, 255));
    DrawBox(0, 0, 100, 100, GetColor(200, 200, 200), 1);
    // Adding white at full strength to 200 grey goes past 255; each channel must stop at 255
    // rather than wrap.
    SetDrawBlendMode(DX_BLENDMODE_ADD, 255);
    DrawGraph(10, 10, img, 1);
    EXPECT_EQ(FlipAndRead(11, 11), Argb(255, 255, 255, 255));
}

TEST_F(KitDraw, TransparentFlagUsesOrIgnoresTheImagesAlpha) {
    int img = SolidImage("half.png", 4, 4, Argb(128, 255, 255, 255));
    ASSERT_GT(img, 0);
    DrawGraph(10, 10, img, 1);  // blended over black
    DrawGraph(20, 10, img, 0);  // opaque
    ScreenFlip();
    // With the flag set, alpha 128 over black gives 255 × 128/255 ≈ 128. With it clear the alpha
    // is ignored and the pixel is 255.
    EXPECT_NEAR(R(HostScreenPixel(11, 11)), 128, 2);
    EXPECT_EQ(R(HostScreenPixel(21, 11)), 255);
}

TEST_F(KitDraw, RotationByHalfPiTurnsTheRightSideDown) {
    int img = MakeImage("marked.png", 20, 20, MarkedPicture());
    ASSERT_GT(img, 0);
    // The image covers x and y 90..109 around (100, 100). Its red columns x 15..19 turn by a
    // quarter turn (y points down) onto rows 105..109, so (100, 108) is red and the other three
    // sides stay blue.
    DrawRotaGraph(100, 100, 1.0, TEST_PI / 2, img, 1);
    ScreenFlip();
    EXPECT_TRUE(IsRed(HostScreenPixel(100, 108)));   // bottom
    EXPECT_TRUE(IsBlue(HostScreenPixel(100, 92)));   // top
    EXPECT_TRUE(IsBlue(HostScreenPixel(108, 100)));  // right
    EXPECT_TRUE(IsBlue(HostScreenPixel(92, 100)));   // left
}

TEST_F(KitDraw, RotaGraphCentresAndScales) {
    int img = MakeImage("marked.png", 20, 20, MarkedPicture());
    ASSERT_GT(img, 0);
    DrawRotaGraphF(100.0f, 100.0f, 2.0, 0.0, img, 1);
    ScreenFlip();
    // 40 × 40 around (100, 100): x 80..119, red from x 110.
    EXPECT_TRUE(IsBlue(HostScreenPixel(81, 81)));
    // At scale 2, source x 15 maps to 80 + 30 = 110, so (118, 118) falls in the red band, while
    // (108, 100) lies just left of it.
    EXPECT_TRUE(IsRed(HostScreenPixel(118, 118)));
    EXPECT_TRUE(IsBlue(HostScreenPixel(108, 100)));
    // Columns 121 and 78 lie outside the 80..119 span, so they stay black.
    EXPECT_EQ(HostScreenPixel(121, 100), Argb(255, 0, 0, 0));
    EXPECT_EQ(HostScreenPixel(78, 100), Argb(255, 0, 0, 0));
}

TEST_F(KitDraw, TurnMirrorsHorizontally) {
    int img = MakeImage("marked.png", 20, 20, MarkedPicture());
    ASSERT_GT(img, 0);
    // The last argument 1 mirrors the image, so its red columns move to x 90..94 and (92, 100) is
    // red.
    DrawRotaGraph(100, 100, 1.0, 0.0, img, 1, 1);
    // The mirror is applied before the turn: red on the left, turned a quarter, ends on top.
    DrawRotaGraph(200, 100, 1.0, TEST_PI / 2, img, 1, 1);  // mirrored, then turned
    ScreenFlip();
    EXPECT_TRUE(IsRed(HostScreenPixel(92, 100)));
    EXPECT_TRUE(IsBlue(HostScreenPixel(108, 100)));
    EXPECT_TRUE(IsRed(HostScreenPixel(200, 92)));    // the red side now on top
    EXPECT_TRUE(IsBlue(HostScreenPixel(200, 108)));
}

TEST_F(KitDraw, DrawRectGraphDrawsAPartAndMirrors) {
    int img = MakeImage("marked.png", 20, 20, MarkedPicture());
    ASSERT_GT(img, 0);
    // the right 10 columns: 5 blue, then 5 red
    DrawRectGraph(100, 100, 10, 0, 10, 10, img, 1, 0);
    // The same source part, mirrored: red now fills x 200..204 and blue fills 205..209.
    DrawRectGraph(200, 100, 10, 0, 10, 10, img, 1, 1);
    ScreenFlip();
    EXPECT_TRUE(IsBlue(HostScreenPixel(101, 101)));
    // The source columns 10..19 land at x 100..109; source 15 lands at 105, so 108 is red and 110,
    // past the part, is black.
    EXPECT_TRUE(IsRed(HostScreenPixel(108, 101)));
    EXPECT_EQ(HostScreenPixel(110, 101), Argb(255, 0, 0, 0));
    EXPECT_TRUE(IsRed(HostScreenPixel(201, 101)));
    EXPECT_TRUE(IsBlue(HostScreenPixel(208, 101)));
}

// Source rectangles that reach the ends of an int are cut to the picture
// as any other: where they cover part of it, that part is drawn.
TEST_F(KitDraw, DrawRectGraphAtTheEndsOfAnInt) {
    const int img = MakeImage("marked.png", 20, 20, MarkedPicture());
    ASSERT_GT(img, 0);
    // Each row gives a source rectangle at the ends of an int and the return value both calls must
    // give.
    const struct {
        const char* name;
        int srcX, srcY, width, height;
        int result;
    } rects[] = {
        {"right of the picture", INT_MAX, 0, 10, 10, -1},
        {"below the picture", 0, INT_MAX, 10, 10, -1},
        {"left of the picture", INT_MIN, 0, INT_MAX, 10, -1},
        {"above the picture", 0, INT_MIN, 10, INT_MAX, -1},
        {"from its middle on", 10, 10, INT_MAX, INT_MAX, 0},
    };
    for (const auto& r : rects) {
        ClearDrawScreen();
        // For the left and above rows, INT_MIN + INT_MAX is -1, so the rectangle ends just before
        // the picture and covers none of it, giving -1. For "from its middle on" the part is cut
        // to source 10..19 in both directions.
        EXPECT_EQ(DrawRectGraph(100, 100, r.srcX, r.srcY, r.width, r.height, img, 1, 0), r.result)
            << r.name;
        // The mirrored draw returns the same result even when none of its cut lands near x 300.
        EXPECT_EQ(DrawRectGraph(300, 100, r.srcX, r.srcY, r.width, r.height, img, 1, 1), r.result)
            << r.name << ", mirrored";
        ScreenFlip();
        // Drawn: the picture's right ten columns, 5 blue then 5 red, ten rows
        // high at (100, 100); mirrored, its cut stands far to the right.
        EXPECT_EQ(IsBlue(HostScreenPixel(101, 101)), r.result == 0) << r.name;
        // (108, 109) maps to source (18, 19), the red bottom-right corner of the cut. Row 110
        // below would be source row 20, which lies past the picture.
        EXPECT_EQ(IsRed(HostScreenPixel(108, 109)), r.result == 0) << r.name;
        EXPECT_EQ(HostScreenPixel(101, 110), Argb(255, 0, 0, 0)) << r.name;
        // Mirrored, the drawn part lies far right of x 300, so (301, 101) stays black even when
        // the call returns 0.
        EXPECT_EQ(HostScreenPixel(301, 101), Argb(255, 0, 0, 0)) << r.name << ", mirrored";
    }
}

TEST_F(KitDraw, ModiGraphStretchesAndMirrors) {
    int img = MakeImage("marked.png", 20, 20, MarkedPicture());
    ASSERT_GT(img, 0);
    // plain: 40 × 40 at (100, 100)
    DrawModiGraphF(100, 100, 140, 100, 140, 140, 100, 140, img, 1);
    // mirrored quad: the left corners on the right
    DrawModiGraphF(240, 100, 200, 100, 200, 140, 240, 140, img, 1);
    ScreenFlip();
    EXPECT_TRUE(IsBlue(HostScreenPixel(105, 120)));
    EXPECT_TRUE(IsRed(HostScreenPixel(136, 120)));
    EXPECT_TRUE(IsRed(HostScreenPixel(204, 120)));
    EXPECT_TRUE(IsBlue(HostScreenPixel(235, 120)));
    // Column 150 lies between the two quads and must stay black.
    EXPECT_EQ(HostScreenPixel(150, 120), Argb(255, 0, 0, 0));
}

TEST_F(KitDraw, ModiGraphUsesBlendAndBright) {
    int img = SolidImage("white.png", 4, 4, Argb(255, 255, 255, 255));
    DrawBox(0, 0, 640, 480, GetColor(100, 100, 100), 1);
    SetDrawBright(255, 0, 255);
    SetDrawBlendMode(DX_BLENDMODE_ADD, 255);
    // Additive white times the bright (255, 0, 255) over grey 100 gives R 100 + 255 → 255, G 100 +
    // 0 = 100 and B → 255.
    DrawModiGraphF(10, 10, 30, 10, 30, 30, 10, 30, img, 1);
    // A strength of -1 clamps to 0, so the second quad leaves the grey (100, 100, 100) at (60,
    // 20).
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, -1);
    DrawModiGraphF(50, 10, 70, 10, 70, 30, 50, 30, img, 1);
    ScreenFlip();
    uint32_t p = HostScreenPixel(20, 20);
    EXPECT_EQ(R(p), 255);
    EXPECT_EQ(G(p), 100);
    EXPECT_EQ(B(p), 255);
    EXPECT_EQ(HostScreenPixel(60, 20), Argb(255, 100, 100, 100));
}

// Abutting quads, added onto black: a pixel drawn once shows the grey, a gap
// shows black, and a pixel drawn twice shows double the grey.
class KitQuadFill : public kittest::OffscreenKit {
protected:
    static constexpr int GREY = 60;
    void SetUp() override {
        // Stops SetUp if the base SetUp failed, so no image is made on a kit that is not running.
        ASSERT_NO_FATAL_FAILURE(OffscreenKit::SetUp());
        image = SolidImage("grey.png", 4, 4, kittest::Argb(255, GREY, GREY, GREY));
        ASSERT_GT(image, 0);
        // Full-strength additive mode makes overlapping draws sum: a pixel drawn once reads 60,
        // twice reads 120, and never reads 0 on the black screen.
        SetDrawBlendMode(DX_BLENDMODE_ADD, 255);
    }
    // Counts of the pixels in [x0, x1) × [y0, y1) drawn not once.
    static std::pair<int, int> GapsAndDoubles(int x0, int y0, int x1, int y1) {
        // A gap is a red of 0, and a double is any red above GREY. A pixel drawn once counts in
        // neither.
        int gaps = 0, doubles = 0;
        for (int y = y0; y < y1; y++) {
            for (int x = x0; x < x1; x++) {
                const int r = kittest::R(HostScreenPixel(x, y));
                gaps += r == 0;
                doubles += r > GREY;
            }
        }
        return {gaps, doubles};
    }
    int image = 0;
};

TEST_F(KitQuadFill, StripsAtFractionalEdgesCoverEveryColumnOnce) {
    // The strip width is 181/120 ≈ 1.508, so 120 strips run from x 124 to 124 + 181 = 305 with
    // edges at fractions; columns 124..304 must each be covered exactly once.
    const float width = 181.0f / 120.0f;
    for (int i = 0; i < 120; i++) {
        const float left = 124.0f + width * static_cast<float>(i), right = left + width;
        // From y 20.25 to 30.7, the pixel centres 20.5..30.5 fall inside, so rows 20..30 are
        // covered, which is why the check runs to y 31.
        DrawModiGraphF(left, 20.25f, right, 20.25f, right, 30.7f, left, 30.7f, image, 1);
    }
    ScreenFlip();
    EXPECT_EQ(GapsAndDoubles(124, 20, 305, 31), std::make_pair(0, 0));
    // Columns 123 and 305 lie just outside the strips' span, so they stay black.
    EXPECT_EQ(kittest::R(HostScreenPixel(123, 25)), 0);
    EXPECT_EQ(kittest::R(HostScreenPixel(305, 25)), 0);
}

TEST_F(KitQuadFill, RowsAtFractionalEdgesCoverEveryRowOnce) {
    for (int i = 0; i < 30; i++) {
        // Thirty rows of height 2.7 run from 100.4 to 181.4; the pixel centres 100.5..180.5 fall
        // inside, so rows 100..180 are covered.
        const float top = 100.4f + 2.7f * static_cast<float>(i), bottom = top + 2.7f;
        DrawModiGraphF(50.5f, top, 90.5f, top, 90.5f, bottom, 50.5f, bottom, image, 1);
    }
    ScreenFlip();
    // A pixel whose centre lies on the left edge is the quad's, one on the
    // right edge is not.
    EXPECT_EQ(GapsAndDoubles(50, 100, 90, 181), std::make_pair(0, 0));
    // Column 90 has its centre at 90.5, exactly on the right edge, so it stays black. Row 181 has
    // its centre at 181.5, below 181.4.
    EXPECT_EQ(kittest::R(HostScreenPixel(90, 150)), 0);
    EXPECT_EQ(kittest::R(HostScreenPixel(70, 181)), 0);
}

// Two tilted quads sharing a slanted edge, each split along its diagonal:
// no pixel inside is missed or drawn twice.
TEST_F(KitQuadFill, TiltedQuadsSharingAnEdgeCoverItOnce) {
    // The two quads share the edge from (260.6, 210.4) to (250.2, 270.8). The checked box 215..300
    // × 225..255 straddles that edge inside both quads.
    DrawModiGraphF(200.3f, 200.1f, 260.6f, 210.4f, 250.2f, 270.8f, 190.7f, 260.5f, image, 1);
    DrawModiGraphF(260.6f, 210.4f, 320.9f, 220.7f, 310.5f, 281.1f, 250.2f, 270.8f, image, 1);
    ScreenFlip();
    EXPECT_EQ(GapsAndDoubles(215, 225, 300, 255), std::make_pair(0, 0));
}

// A frame of more draws than the log first has room for: every one is
// logged, in order, with the draw state it was made in.
TEST_F(KitDraw, AFrameOfTwentyThousandDrawsIsLoggedWhole) {
    const int img = SolidImage("tile.png", 8, 8, Argb(255, 10, 20, 30));
    ASSERT_GT(img, 0);
    constexpr int DRAWS = 20000;
    // Empties the log first, so its size afterwards counts only this loop's draws.
    HostClearLog();
    ClearDrawScreen();
    for (int i = 0; i < DRAWS; ++i) {
        // The state changes halfway, so each logged draw shows whether it kept the state current
        // when it was made.
        if (i == DRAWS / 2) {
            SetDrawBlendMode(DX_BLENDMODE_ADD, 77);
            SetDrawBright(1, 2, 3);
        }
        // When i is a multiple of 3, img + 1000 is used as a handle that is not a loaded image;
        // that DrawGraph returns -1 but is still logged.
        const int handle = i % 3 ? img : img + 1000;   // a third of them bad
        // x runs over -100..799, so many draws lie partly or wholly off the 640-wide screen; they
        // too must return 0 and be logged.
        EXPECT_EQ(DrawGraph(i % 900 - 100, i / 900, handle, i % 2), i % 3 ? 0 : -1);
    }
    const std::vector<KitCall>& draws = HostLog().draws;
    // Exactly one entry for each call, including bad handles and off-screen draws.
    ASSERT_EQ(draws.size(), static_cast<size_t>(DRAWS));
    for (int i = 0; i < DRAWS; ++i) {
        const KitCall& c = draws[static_cast<size_t>(i)];
        ASSERT_EQ(c.op, KitOp::DRAW_GRAPH) << i;
        ASSERT_EQ(c.handle, i % 3 ? img : img + 1000) << i;
        ASSERT_EQ(c.args[0], i % 900 - 100) << i;
        ASSERT_EQ(c.args[1], i / 900) << i;
        ASSERT_EQ(c.args[2], i % 2) << i;
        const bool late = i >= DRAWS / 2;
        ASSERT_EQ(c.blendMode, late ? DX_BLENDMODE_ADD : DX_BLENDMODE_NOBLEND) << i;
        // Before the change the logged state is NOBLEND with strength 255 and bright 255; after
        // it, ADD 77 and bright (1, 2, 3).
        ASSERT_EQ(c.blendStrength, late ? 77 : 255) << i;
        ASSERT_EQ(c.brightB, late ? 3 : 255) << i;
    }
    // Puts the blend and bright back to the values the first half was checked against.
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawBright(255, 255, 255);
}

TEST_F(KitDraw, BadHandlesDrawNothing) {
    // 0, -1 and 12345 are each used as a handle no image was given.
    for (int handle : {0, -1, 12345}) {
        EXPECT_EQ(DrawGraph(10, 10, handle, 1), -1);
        EXPECT_EQ(DrawGraphF(10, 10, handle, 1), -1);
        EXPECT_EQ(DrawRotaGraph(50, 50, 1.0, 0.0, handle, 1), -1);
        EXPECT_EQ(DrawRotaGraphF(50, 50, 1.0, 0.0, handle, 1, 1), -1);
        EXPECT_EQ(DrawRectGraph(10, 10, 0, 0, 5, 5, handle, 1, 0), -1);
        EXPECT_EQ(DrawModiGraphF(0, 0, 9, 0, 9, 9, 0, 9, handle, 1), -1);
        EXPECT_EQ(DrawFormatStringToHandle(10, 10, GetColor(255, 255, 255), handle, "x"), -1);
        EXPECT_EQ(GetDrawFormatStringWidthToHandle(handle, "x"), -1);
        EXPECT_EQ(GetDrawScreenGraph(0, 0, 10, 10, handle), -1);
        // w and h start at 7, so the checks below show that a failed GetGraphSize writes 0 to
        // both.
        int w = 7, h = 7;
        EXPECT_EQ(GetGraphSize(handle, &w, &h), -1);
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
    }
    ScreenFlip();
    // Every third pixel of the top-left 100 × 100 is sampled; each must still be the black of the
    // cleared screen.
    for (int y = 0; y < 100; y += 3)
        for (int x = 0; x < 100; x += 3) ASSERT_EQ(HostScreenPixel(x, y), Argb(255, 0, 0, 0));
}

TEST_F(KitDraw, NearestAndBilinearOnAScaledTwoPixelImage) {
    int img = MakeImage("two.png", 2, 1, {Argb(255, 0, 0, 0), Argb(255, 255, 255, 255)});
    ASSERT_GT(img, 0);
    // 16 × 8 around (100, 100), nearest; then the same texture bilinear.
    DrawRotaGraph(100, 100, 8.0, 0.0, img, 1);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawRotaGraph(100, 200, 8.0, 0.0, img, 1);
    SetDrawMode(DX_DRAWMODE_NEAREST);
    ScreenFlip();
    for (int x = 92; x < 108; ++x) {
        int v = R(HostScreenPixel(x, 100));
        EXPECT_EQ(v, x < 100 ? 0 : 255) << "nearest x=" << x;
    }
    int between = 0;
    int previous = -1;
    // Bilinear values must never decrease from left to right, and at least two must lie strictly
    // between 20 and 235, showing a blended ramp rather than a hard step.
    for (int x = 92; x < 108; ++x) {
        int v = R(HostScreenPixel(x, 200));
        if (v > 20 && v < 235) ++between;
        EXPECT_GE(v, previous) << "bilinear ramps up, x=" << x;
        previous = v;
    }
    EXPECT_GE(between, 2);
}

TEST_F(KitDraw, LoadDivGraphCutsFramesLeftToRightTopToBottom) {
    // 3 × 2 frames of 4 × 4; frame i has red 40 × (i + 1).
    std::vector<uint32_t> sheet(12 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            // Frames are numbered across the row and then down: pixel (9, 5) is frame 1 × 3 + 2 =
            // 5, with red 240.
            int frame = (y / 4) * 3 + x / 4;
            sheet[static_cast<size_t>(y * 12 + x)] = Argb(255, 40 * (frame + 1), 0, 0);
        }
    std::string path = temp.File("sheet.png");
    ASSERT_TRUE(HostWriteTestImage(path.c_str(), 12, 8, sheet.data()));
    int handles[6];
    // The call asks for six frames, 3 across and 2 down, each 4 × 4, cut from the 12 × 8 sheet.
    ASSERT_EQ(LoadDivGraph(path.c_str(), 6, 3, 2, 4, 4, handles), 0);
    for (int i = 0; i < 6; ++i) {
        ASSERT_GT(handles[i], 0);
        int w = 0, h = 0;
        EXPECT_EQ(GetGraphSize(handles[i], &w, &h), 0);
        EXPECT_EQ(w, 4);
        EXPECT_EQ(h, 4);
        DrawGraph(10 * i, 0, handles[i], 1);
    }
    ScreenFlip();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(R(HostScreenPixel(10 * i + 1, 1)), 40 * (i + 1)) << "frame " << i;
        // Each frame is 4 wide, drawn every 10 pixels, so x 10i + 5 lies past it and stays black.
        EXPECT_EQ(HostScreenPixel(10 * i + 5, 1), Argb(255, 0, 0, 0));
    }
}

TEST_F(KitDraw, LoadDivGraphOfATooSmallSheetFails) {
    std::string path = temp.File("small.png");
    std::vector<uint32_t> sheet(8 * 8, Argb(255, 1, 2, 3));
    ASSERT_TRUE(HostWriteTestImage(path.c_str(), 8, 8, sheet.data()));
    int handles[4] = {5, 5, 5, 5};
    // Four frames of width 4 need 16 columns, but the sheet has 8, so the call fails and every
    // slot is set to -1, overwriting the 5s.
    EXPECT_EQ(LoadDivGraph(path.c_str(), 4, 4, 1, 4, 4, handles), -1);
    for (int h : handles) EXPECT_EQ(h, -1);
    int more[3] = {5, 5, 5};
    // A file that is not there fails the same way, with every slot set to -1.
    EXPECT_EQ(LoadDivGraph(temp.File("missing.png").c_str(), 3, 3, 1, 4, 4, more), -1);
    for (int h : more) EXPECT_EQ(h, -1);
}

TEST_F(KitDraw, FailedLoadIsLoggedWithItsPath) {
    std::string path = temp.File("no-such-picture.png");
    // A missing file and a file that is not a picture each return -1 and each add their path to
    // failedLoads.
    EXPECT_EQ(LoadGraph(path.c_str()), -1);
    ASSERT_FALSE(HostLog().failedLoads.empty());
    EXPECT_EQ(HostLog().failedLoads.back(), path);
    std::string bad = temp.File("not-a-picture.png");
    std::FILE* f = std::fopen(bad.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("hello", f);
    std::fclose(f);
    EXPECT_EQ(LoadGraph(bad.c_str()), -1);
    EXPECT_EQ(HostLog().failedLoads.back(), bad);
}

TEST_F(KitDraw, ImageHandlesArePositiveAndSized) {
    int img = SolidImage("a.png", 7, 5, Argb(255, 1, 2, 3));
    // Loading the same name twice gives two distinct handles, not a shared one.
    int again = SolidImage("a.png", 7, 5, Argb(255, 1, 2, 3));
    ASSERT_GT(img, 0);
    ASSERT_GT(again, 0);
    EXPECT_NE(img, again);
    int w = 0, h = 0;
    EXPECT_EQ(GetGraphSize(img, &w, &h), 0);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 5);
    // MakeGraph gives a picture of the asked size with no file behind it.
    int made = MakeGraph(640, 480);
    ASSERT_GT(made, 0);
    EXPECT_EQ(GetGraphSize(made, &w, &h), 0);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
}

TEST_F(KitDraw, GetDrawScreenGraphCopiesTheBackBuffer) {
    DrawBox(0, 0, 640, 480, GetColor(10, 20, 30), 1);
    DrawBox(100, 100, 110, 110, GetColor(250, 0, 0), 1);
    int shot = MakeGraph(640, 480);
    ASSERT_GT(shot, 0);
    // The copy is taken from the back buffer before any flip, so it holds both boxes.
    ASSERT_EQ(GetDrawScreenGraph(0, 0, 640, 480, shot), 0);
    // Clearing after the copy means any colour seen after the flip can only come from drawing the
    // copy.
    ClearDrawScreen();
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 255);  // a screen copy is fully opaque
    DrawGraph(0, 0, shot, 1);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    ScreenFlip();
    EXPECT_EQ(HostScreenPixel(105, 105), Argb(255, 250, 0, 0));
    EXPECT_EQ(HostScreenPixel(5, 5), Argb(255, 10, 20, 30));
}

// A screen rectangle reaching the ends of an int lands in the picture as far
// from its corner as the screen's edge lies from the rectangle's: from the
// left end, further than any picture reaches.
TEST_F(KitDraw, GetDrawScreenGraphAtTheEndsOfAnInt) {
    const struct {
        const char* name;
        int x1, y1, x2, y2;
        int result;
        // The table lists screen rectangles at the ends of an int and the result each must give.
        int atX, atY;            // where the screen's corner lands in the picture
    } copies[] = {
        {"from the left end", INT_MIN, 0, 640, 480, -1, 0, 0},
        {"from the top end", 0, INT_MIN, 640, 480, -1, 0, 0},
        {"to the right and bottom ends", 0, 0, INT_MAX, INT_MAX, 0, 0, 0},
        {"from just off the screen to the ends", -5, -7, INT_MAX, INT_MAX, 0, 5, 7},
        {"its corners swapped", INT_MAX, INT_MAX, INT_MIN, INT_MIN, -1, 0, 0},
    };
    for (const auto& c : copies) {
        // A new 20 × 20 picture for each row, deleted at the end of the loop, so no row sees an
        // earlier row's copy.
        const int shot = MakeGraph(20, 20);
        ASSERT_GT(shot, 0);
        ClearDrawScreen();
        DrawBox(0, 0, 640, 480, GetColor(10, 20, 30), 1);
        DrawBox(0, 0, 2, 2, GetColor(250, 0, 0), 1);
        EXPECT_EQ(GetDrawScreenGraph(c.x1, c.y1, c.x2, c.y2, shot), c.result) << c.name;
        ClearDrawScreen();
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 255);  // a screen copy is fully opaque
        DrawGraph(100, 100, shot, 1);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        ScreenFlip();
        const bool copied = c.result == 0;
        // On success, the red 2 × 2 at the screen's corner lands at (atX, atY) in the picture. For
        // the -5, -7 row that is (5, 7), drawn at (105, 107).
        EXPECT_EQ(HostScreenPixel(100 + c.atX, 100 + c.atY) == Argb(255, 250, 0, 0), copied)
            << c.name;
        // Picture pixel (19, 19) takes the screen background on success. On failure it is left
        // without the screen's colour, so the comparison must come out false.
        EXPECT_EQ(HostScreenPixel(119, 119) == Argb(255, 10, 20, 30), copied) << c.name;
        ASSERT_EQ(DeleteGraph(shot), 0);
    }
}

// Making and deleting a screen copy again and again holds one picture.
TEST_F(KitDraw, DeletedScreenCopiesKeepThePicturesFlat) {
    int shot = MakeGraph(640, 480);
    ASSERT_GT(shot, 0);
    // The counts are taken with one picture alive. Five cycles of delete and make must leave both
    // counts where they started.
    const int images = HostLiveImages(), textures = HostLiveTextures();
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(DeleteGraph(shot), 0);
        shot = MakeGraph(640, 480);
        ASSERT_GT(shot, 0);
    }
    EXPECT_EQ(HostLiveImages(), images);
    EXPECT_EQ(HostLiveTextures(), textures);
    ASSERT_EQ(DeleteGraph(shot), 0);
    // Deleting the last picture drops the live texture count by one.
    EXPECT_EQ(HostLiveTextures(), textures - 1);
    // A deleted handle is a bad handle.
    EXPECT_EQ(DeleteGraph(shot), -1);
    EXPECT_EQ(DrawGraph(0, 0, shot, 0), -1);
    EXPECT_EQ(GetDrawScreenGraph(0, 0, 640, 480, shot), -1);
    EXPECT_EQ(GetGraphSize(shot, nullptr, nullptr), -1);
    EXPECT_EQ(DeleteGraph(0), -1);
}

// Frames cut from one sheet share its picture until the last is deleted;
// the file then loads afresh.
TEST_F(KitDraw, DeletingOneFrameOfASheetKeepsTheOthers) {
    std::string path = temp.File("pair.png");
    std::vector<uint32_t> sheet = {Argb(255, 200, 0, 0), Argb(255, 0, 200, 0)};
    ASSERT_TRUE(HostWriteTestImage(path.c_str(), 2, 1, sheet.data()));
    int frames[2];
    // Two 1 × 1 frames are cut from one 2 × 1 sheet; the texture count is taken with both alive.
    ASSERT_EQ(LoadDivGraph(path.c_str(), 2, 2, 1, 1, 1, frames), 0);
    const int textures = HostLiveTextures();
    ASSERT_EQ(DeleteGraph(frames[0]), 0);
    // Deleting one frame keeps the shared texture, so the other still draws its green.
    EXPECT_EQ(HostLiveTextures(), textures);
    DrawGraph(5, 5, frames[1], 0);
    EXPECT_EQ(FlipAndRead(5, 5), Argb(255, 0, 200, 0));
    ASSERT_EQ(DeleteGraph(frames[1]), 0);
    // Deleting the last frame drops the shared texture.
    EXPECT_EQ(HostLiveTextures(), textures - 1);
    // The reload gives the whole 2 × 1 picture again: red at (5, 5), green at (6, 5).
    const int again = LoadGraph(path.c_str());
    ASSERT_GT(again, 0);
    ClearDrawScreen();
    DrawGraph(5, 5, again, 0);
    EXPECT_EQ(FlipAndRead(5, 5), Argb(255, 200, 0, 0));
    EXPECT_EQ(FlipAndRead(6, 5), Argb(255, 0, 200, 0));
}

TEST_F(KitDraw, DrawsWhollyOffScreenAreSkippedButLogged) {
    int img = SolidImage("white.png", 8, 8, Argb(255, 255, 255, 255));
    // Each of the three draws lies wholly off the screen: the 8-wide image at -100 ends at -92, at
    // 640 starts past the last column, and the rotated image at y -50 ends above row 0. Each
    // returns 0 and is logged.
    EXPECT_EQ(DrawGraph(-100, 10, img, 1), 0);
    EXPECT_EQ(DrawGraph(640, 10, img, 1), 0);
    EXPECT_EQ(DrawRotaGraph(10, -50, 1.0, 1.0, img, 1), 0);
    EXPECT_EQ(HostLog().draws.size(), 3u);
    // At -4 the image covers 0..3, so (0, 0) is white and (4, 4) black.
    DrawGraph(-4, -4, img, 1);  // partly on screen
    ScreenFlip();
    EXPECT_EQ(R(HostScreenPixel(0, 0)), 255);
    EXPECT_EQ(R(HostScreenPixel(4, 4)), 0);
}

TEST_F(KitDraw, DrawsAreLoggedWithTheirStateAndClearedByClear) {
    int img = SolidImage("white.png", 8, 8, Argb(255, 255, 255, 255));
    SetDrawBlendMode(DX_BLENDMODE_ADD, 77);
    SetDrawBright(1, 2, 3);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawRotaGraphF(1.5f, 2.5f, 3.0, 4.0, img, 1, 1);
    DrawRectGraph(1, 2, 3, 4, 5, 6, img, 0, 1);
    DrawModiGraphF(1, 2, 3, 4, 5, 6, 7, 8, img, 1);
    DrawBox(1, 2, 3, 4, 0x00ABCDEFu, 0);
    ASSERT_EQ(HostLog().draws.size(), 4u);
    const KitCall& rota = HostLog().draws[0];
    EXPECT_EQ(rota.op, KitOp::DRAW_ROTA_GRAPH_F);
    EXPECT_EQ(rota.handle, img);
    // The rotation logs x, y, scale, angle and then the transparent and mirror flags as args 0..5.
    EXPECT_EQ(rota.args[0], 1.5);
    EXPECT_EQ(rota.args[1], 2.5);
    EXPECT_EQ(rota.args[2], 3.0);
    EXPECT_EQ(rota.args[3], 4.0);
    EXPECT_EQ(rota.args[4], 1.0);
    EXPECT_EQ(rota.args[5], 1.0);
    EXPECT_EQ(rota.blendMode, DX_BLENDMODE_ADD);
    EXPECT_EQ(rota.blendStrength, 77);
    EXPECT_EQ(rota.brightR, 1);
    EXPECT_EQ(rota.brightG, 2);
    EXPECT_EQ(rota.brightB, 3);
    EXPECT_EQ(rota.drawMode, DX_DRAWMODE_BILINEAR);
    const KitCall& rect = HostLog().draws[1];
    EXPECT_EQ(rect.op, KitOp::DRAW_RECT_GRAPH);
    // DrawRectGraph logs its six ints as args 0..5, then the transparent flag 0 and the mirror
    // flag 1.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(rect.args[i], i + 1);
    EXPECT_EQ(rect.args[6], 0.0);
    EXPECT_EQ(rect.args[7], 1.0);
    const KitCall& modi = HostLog().draws[2];
    for (int i = 0; i < 8; ++i) EXPECT_EQ(modi.args[i], i + 1);
    EXPECT_EQ(modi.args[8], 1.0);
    const KitCall& box = HostLog().draws[3];
    EXPECT_EQ(box.op, KitOp::DRAW_BOX);
    // For a box, the handle field holds the colour 0xABCDEF and args[4] holds the fill flag 0.
    EXPECT_EQ(box.handle, 0xABCDEF);
    EXPECT_EQ(box.args[4], 0.0);
    // Clearing the screen also empties the draw log.
    ClearDrawScreen();
    EXPECT_TRUE(HostLog().draws.empty());
}

TEST_F(KitDraw, TextDrawsAndMeasures) {
    int font = CreateFontToHandle("ＭＳ Ｐゴシック", 20, 3, 3);
    ASSERT_GT(font, 0);
    int wide = GetDrawFormatStringWidthToHandle(font, "%s", "ゼルカ WWW");
    int narrow = GetDrawFormatStringWidthToHandle(font, "%s", "i");
    EXPECT_GT(wide, narrow);
    EXPECT_GT(narrow, 0);
    // An empty string measures 0, while any glyph measures more than 0.
    EXPECT_EQ(GetDrawFormatStringWidthToHandle(font, "%s", ""), 0);
    EXPECT_EQ(DrawFormatStringToHandle(100, 100, GetColor(255, 0, 0), font, "%d", 88), 0);
    EXPECT_EQ(DrawFormatString(100, 200, GetColor(0, 255, 0), "ABC %s", "あいう"), 0);
    ASSERT_EQ(HostLog().draws.size(), 2u);
    EXPECT_EQ(HostLog().draws[0].op, KitOp::DRAW_STRING);
    EXPECT_EQ(HostLog().draws[0].handle, font);
    // The log keeps the formatted text, so "%d" with 88 is stored as "88". The plain
    // DrawFormatString logs handle 0.
    EXPECT_EQ(HostLog().draws[0].text, "88");
    EXPECT_EQ(HostLog().draws[1].handle, 0);
    EXPECT_EQ(HostLog().draws[1].text, "ABC あいう");
    ScreenFlip();
    bool red = false, green = false;
    // The scan looks for any strongly red pixel near (100, 100) and any strongly green pixel near
    // (100, 200), showing that both strings were rasterised.
    for (int y = 95; y < 130; ++y)
        for (int x = 95; x < 140; ++x) {
            uint32_t p = HostScreenPixel(x, y);
            if (R(p) > 200 && G(p) < 60) red = true;
        }
    for (int y = 195; y < 225; ++y)
        for (int x = 95; x < 250; ++x) {
            uint32_t p = HostScreenPixel(x, y);
            if (G(p) > 200 && R(p) < 60) green = true;
        }
    EXPECT_TRUE(red);
    EXPECT_TRUE(green);
}

TEST_F(KitDraw, EdgeFontHasADarkEdgeOverLight) {
    int font = CreateFontToHandle("ＭＳ Ｐゴシック", 24, 3, 3, -1, 2);
    ASSERT_GT(font, 0);
    DrawBox(0, 0, 640, 480, GetColor(255, 255, 255), 1);
    // A white glyph on white ground can give dark pixels only through a darker edge; more than 20
    // such pixels are required.
    DrawFormatStringToHandle(100, 100, GetColor(255, 255, 255), font, "■");
    ScreenFlip();
    int dark = 0;
    for (int y = 90; y < 140; ++y)
        for (int x = 90; x < 140; ++x)
            if (R(HostScreenPixel(x, y)) < 60) ++dark;
    EXPECT_GT(dark, 20);
}

TEST_F(KitDraw, ManyDistinctStringsStayDrawable) {
    int font = CreateFontToHandle("ＭＳ Ｐゴシック", 12, 3, 2);
    ASSERT_GT(font, 0);
    // Draws 600 distinct strings, "0" to "599", at x = i and y = 7i mod 460; each must draw and
    // return 0.
    for (int i = 0; i < 600; ++i) {
        ASSERT_EQ(DrawFormatStringToHandle(i % 600, (i * 7) % 460, GetColor(255, 255, 255), font,
                                           "%d", i),
                  0);
    }
    ScreenFlip();
}

TEST_F(KitDraw, ScreenshotIsWritten) {
    DrawBox(0, 0, 10, 10, GetColor(255, 0, 0), 1);
    ScreenFlip();
    std::string path = temp.File("shot.png");
    ASSERT_TRUE(HostSaveScreenshot(path.c_str()));
    int shot = LoadGraph(path.c_str());
    int w = 0, h = 0;
    EXPECT_EQ(GetGraphSize(shot, &w, &h), 0);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_FALSE(HostSaveScreenshot(temp.File("no/such/folder.png").c_str()));
}

class KitRecordOnly : public kittest::OffscreenKit {
protected:
    // Turns on record-only mode for this fixture's tests.
    bool RecordOnly() const override { return true; }
};

TEST_F(KitRecordOnly, LogsWithoutRasterising) {
    int img = SolidImage("white.png", 9, 7, Argb(255, 255, 255, 255));
    ASSERT_GT(img, 0);
    int w = 0, h = 0;
    EXPECT_EQ(GetGraphSize(img, &w, &h), 0);
    EXPECT_EQ(w, 9);
    EXPECT_EQ(h, 7);
    int handles[2];
    // Two frames of width 4 fit in the 9-wide image, so this succeeds. Width 5 needs 10 columns,
    // so the next call fails.
    EXPECT_EQ(LoadDivGraph(temp.File("white.png").c_str(), 2, 2, 1, 4, 7, handles), 0);
    EXPECT_EQ(LoadDivGraph(temp.File("white.png").c_str(), 2, 2, 1, 5, 7, handles), -1);
    EXPECT_EQ(LoadGraph(temp.File("missing.png").c_str()), -1);
    DrawGraph(0, 0, img, 1);
    DrawBox(0, 0, 640, 480, GetColor(255, 255, 255), 1);
    int font = CreateFontToHandle("ＭＳ Ｐゴシック", 16, 3, 3);
    EXPECT_GT(font, 0);
    EXPECT_GT(GetDrawFormatStringWidthToHandle(font, "abc"), 0);
    DrawFormatStringToHandle(0, 0, 0xFFFFFF, font, "abc");
    int shot = MakeGraph(640, 480);
    EXPECT_GT(shot, 0);
    EXPECT_EQ(GetDrawScreenGraph(0, 0, 640, 480, shot), 0);
    // Only DrawGraph, DrawBox and the string draw are logged; GetDrawScreenGraph is not.
    EXPECT_EQ(HostLog().draws.size(), 3u);
    ScreenFlip();
    EXPECT_EQ(HostLog().flips, 1);
    // Record-only mode rasterises nothing: the white box leaves the screen black, yet the flip is
    // still counted.
    EXPECT_EQ(HostScreenPixel(1, 1), Argb(255, 0, 0, 0));
}

// The log may be read in the middle of a frame and again later: every draw
// is there once, in the order made, with the state it was made in, strings
// with their own texts, however many draws the frame makes.
TEST_F(KitRecordOnly, LogReadMidFrameKeepsEveryDrawInOrder) {
    DrawFormatString(1, 2, 0xFFFFFF, "first");
    // Reading the log here must not lose or reorder this draw when more draws follow in the same
    // frame.
    ASSERT_EQ(HostLog().draws.size(), 1u);
    constexpr int MANY = 5000;
    SetDrawBlendMode(DX_BLENDMODE_ADD, 99);
    // Handle 7 is not an image made in this test, yet each draw is logged with its args: x = i, y
    // = -i.
    for (int i = 0; i < MANY; ++i) DrawGraph(i, -i, 7, 1);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    DrawFormatString(3, 4, 0xFFFFFF, "last");
    const std::vector<KitCall>& draws = HostLog().draws;
    ASSERT_EQ(draws.size(), MANY + 2u);
    EXPECT_EQ(draws[0].text, "first");
    EXPECT_EQ(draws[0].args[1], 2.0);
    // Index MANY holds the last DrawGraph, i = MANY - 1, because "first" sits at index 0.
    EXPECT_EQ(draws[MANY].op, KitOp::DRAW_GRAPH);
    EXPECT_EQ(draws[MANY].args[0], MANY - 1);
    EXPECT_EQ(draws[MANY].args[1], 1 - MANY);
    EXPECT_EQ(draws[MANY].args[2], 1.0);
    EXPECT_EQ(draws[MANY].handle, 7);
    EXPECT_EQ(draws[MANY].blendMode, DX_BLENDMODE_ADD);
    EXPECT_EQ(draws[MANY].blendStrength, 99);
    EXPECT_EQ(draws[MANY + 1].blendMode, DX_BLENDMODE_NOBLEND);
    EXPECT_EQ(draws[MANY + 1].text, "last");
    EXPECT_EQ(draws[MANY + 1].args[0], 3.0);
    // Clearing the screen empties the log, so the box that follows is its only entry. HostClearLog
    // empties it as well.
    ClearDrawScreen();
    DrawBox(0, 0, 1, 1, 0, 1);
    EXPECT_EQ(HostLog().draws.size(), 1u);
    HostClearLog();
    EXPECT_TRUE(HostLog().draws.empty());
}

}  // namespace
