// The drawn look of rotated, scaled, mirrored, blended and stretched
// pictures, held against reference screens kept in blit_references/. The
// scenes draw what the game draws: effect rings scaled up and added, sprites
// turned and mirrored, beams as tilted quads, bars, and draws cut by the
// screen's edges, over a coloured background so that every blend shows.
//
// Where a pixel's centre falls on a picture's edge or on the line between
// two texels, rounding may take the texel beside: each pixel is held against
// the closest of the reference's pixels around it, and must match it within
// a step or two of colour, but for a few pixels per mille.
//
// SqueezedLastTexel: the renderer the references come from stretched a
// quad's picture over one texel less than its size (a two-texel picture
// showed one texel), and the kit shows every texel. The pictures drawn on
// quads repeat their last column and row, so that both look alike, and on
// quads the closest pixel is looked for a texel's width away.
// ZERUKA_BLIT_REFERENCES=folder writes the screens there instead of
// comparing, to make the references again when a look changes on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/kit_test_util.h"

using kittest::Argb;

namespace {

constexpr int W = 640, H = 480;

int Byte(double v) { return static_cast<int>(std::lround(std::fmin(255.0, std::fmax(0.0, v)))); }

// A w × h picture with the texel texel(x, y) at each place.
template <typename Texel>
std::vector<uint32_t> Paint(int w, int h, Texel texel) {
    std::vector<uint32_t> p(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p[static_cast<size_t>(y * w + x)] = texel(x, y);
    return p;
}

// The same with its last column and row repeating the ones before (see
// SqueezedLastTexel).
template <typename Texel>
std::vector<uint32_t> PaintWithRepeatedEdge(int w, int h, Texel texel) {
    return Paint(w, h, [&](int x, int y) { return texel(std::min(x, w - 2), std::min(y, h - 2)); });
}

// Dark blue to orange across, with a darker band every 64 rows.
std::vector<uint32_t> Background() {
    return Paint(W, H, [](int x, int y) {
        const double band = (y / 64) % 2 ? 0.6 : 1.0;
        return Argb(255, Byte(200.0 * x / W * band), Byte(40 + 60.0 * y / H), Byte(160 * band));
    });
}

// A soft ring of light, as the bursts and rings of the effects are drawn.
std::vector<uint32_t> Ring(int side) {
    const double c = (side - 1) / 2.0;
    return Paint(side, side, [c](int x, int y) {
        const double r = std::hypot(x - c, y - c) / c;
        const double a = std::fmax(0.0, 1.0 - std::fabs(r - 0.7) * 4.0);
        return Argb(Byte(255 * a), Byte(120 + 135 * r), Byte(220 * (1 - r)), Byte(255 * a));
    });
}

// A sprite with hard cut-outs and a distinct colour in each corner, so that
// a turn or a mirror shows.
std::vector<uint32_t> Sprite(int w, int h) {
    return PaintWithRepeatedEdge(w, h, [w, h](int x, int y) {
        const bool hole = (x / 6 + y / 6) % 5 == 0;
        const int a = hole ? 0 : (x + y) % 11 == 0 ? 128 : 255;
        return Argb(a, x < w / 2 ? 240 : 30, y < h / 2 ? 220 : 40, (x * 255) / w);
    });
}

// A beam's body: bright in the middle of its width, fading to the sides and
// along its length.
std::vector<uint32_t> BeamBody(int w, int h) {
    return PaintWithRepeatedEdge(w, h, [w, h](int x, int y) {
        const double across = 1.0 - std::fabs((x + 0.5) / w * 2.0 - 1.0);
        const double along = 1.0 - 0.5 * y / h;
        return Argb(Byte(255 * across), Byte(255 * across * along), Byte(180 * across), 255);
    });
}

// The pictures the scenes draw.
struct Pictures {
    int ring, sprite, beam;
};

void EffectRingsScaledUpAndAddedWithBilinearFiltering(const Pictures& p) {
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    const struct { float x, y; double scale, angle; int strength; } rings[] = {
        {160, 140, 3.5, 0.0, 255}, {420, 200, 4.2, 0.7, 128}, {300, 360, 5.0, 2.9, 40},
        {600, 60, 4.6, -1.2, 200}, {330.5f, 150.25f, 1.3, 0.35, 255},
    };
    for (const auto& r : rings) {
        SetDrawBlendMode(DX_BLENDMODE_ADD, r.strength);
        DrawRotaGraphF(r.x, r.y, r.scale, r.angle, p.ring, 1, 0);
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawMode(DX_DRAWMODE_NEAREST);
}

void SpritesTurnedScaledAndMirroredWithNearestFiltering(const Pictures& p) {
    const struct { int x, y; double scale, angle; int turn; } sprites[] = {
        {80, 60, 1.0, 0.0, 0},     {200, 60, 1.0, 0.0, 1},    {320, 70, 1.0, 0.3, 0},
        {440, 70, 1.0, 1.5707963267948966, 0}, {560, 70, 1.0, 3.14159265, 1}, {80, 200, 1.5, -0.8, 0},
        {240, 200, 2.0, 1.2, 1},   {400, 200, 0.5, 0.6, 0},   {520, 220, 2.5, 2.2, 0},
    };
    for (const auto& s : sprites) DrawRotaGraph(s.x, s.y, s.scale, s.angle, p.sprite, 1, s.turn);
    DrawRotaGraphF(100.5f, 380.5f, 1.0, 0.0, p.sprite, 0, 0);   // drawn opaque
    DrawGraphF(180.4f, 360.6f, p.sprite, 1);
    DrawRectGraph(260, 360, 8, 4, 30, 24, p.sprite, 1, 1);
}

void SpritesBlendedAndDimmed(const Pictures& p) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
    DrawRotaGraph(120, 120, 1.8, 0.45, p.sprite, 1, 0);
    DrawGraph(250, 80, p.sprite, 1);
    SetDrawBlendMode(DX_BLENDMODE_ADD, 170);
    DrawRotaGraph(420, 120, 1.4, -0.3, p.sprite, 1, 1);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawBright(255, 128, 64);
    DrawGraph(80, 300, p.sprite, 1);
    DrawRotaGraph(260, 320, 2.0, 0.9, p.sprite, 1, 0);
    SetDrawBright(40, 40, 40);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 230);
    DrawRotaGraph(460, 330, 3.0, 0.2, p.sprite, 1, 0);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawMode(DX_DRAWMODE_NEAREST);
    SetDrawBright(255, 255, 255);
}

// Beams as the bosses draw them: the origin upright, the body a rotated
// rectangle starting there, added. (Unfiltered: the quads of the renderer
// these references come from ignored the draw mode.)
void BeamsAddedAsTiltedQuads(const Pictures& p) {
    const struct { double x, y, angle, halfWidth, length; int alpha; } beams[] = {
        {320, 240, 0.3, 12, 400, 255}, {320, 240, 2.1, 20, 380, 200}, {100, 50, 1.2, 8, 500, 150},
        {600, 400, -2.4, 30, 300, 255}, {50, 450, -0.9, 16, 700, 90},
    };
    for (const auto& b : beams) {
        const double ux = std::cos(b.angle), uy = std::sin(b.angle);
        const double nx = -uy * b.halfWidth, ny = ux * b.halfWidth;
        const double p0x = b.x + nx, p0y = b.y + ny, p1x = b.x - nx, p1y = b.y - ny;
        SetDrawBlendMode(DX_BLENDMODE_ADD, b.alpha);
        DrawRotaGraphF(static_cast<float>(b.x), static_cast<float>(b.y), 1.0, 0, p.ring, 1, 0);
        DrawModiGraphF(static_cast<float>(p0x), static_cast<float>(p0y), static_cast<float>(p1x),
                       static_cast<float>(p1y), static_cast<float>(p1x + b.length * ux),
                       static_cast<float>(p1y + b.length * uy),
                       static_cast<float>(p0x + b.length * ux),
                       static_cast<float>(p0y + b.length * uy), p.beam, 1);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
}

// Upright quads as the bars draw them, a mirrored one and a tilted opaque one.
void QuadsStretchedMirroredAndOpaque(const Pictures& p) {
    DrawModiGraphF(20.5f, 20.25f, 220.75f, 20.25f, 220.75f, 36.5f, 20.5f, 36.5f, p.beam, 1);
    DrawModiGraphF(400, 40, 260, 40, 260, 140, 400, 140, p.sprite, 1);
    DrawModiGraphF(440.2f, 60.7f, 600.4f, 90.1f, 570.9f, 200.3f, 430.6f, 170.8f, p.sprite, 0);
    SetDrawBright(128, 255, 128);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 160);
    DrawModiGraphF(60, 260, 300, 220, 320, 420, 40, 440, p.ring, 1);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawBright(255, 255, 255);
}

void DrawsCutByTheScreensEdges(const Pictures& p) {
    SetDrawBlendMode(DX_BLENDMODE_ADD, 255);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawRotaGraphF(-40, 240, 4.0, 0.5, p.ring, 1, 0);
    DrawRotaGraphF(660, 100, 3.0, 1.1, p.ring, 1, 0);
    DrawRotaGraphF(320, -30, 2.0, 0.0, p.ring, 1, 0);
    SetDrawMode(DX_DRAWMODE_NEAREST);
    DrawModiGraphF(610, 300, 650, 310, 620, 500, 580, 490, p.beam, 1);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    DrawRotaGraph(320, 490, 2.0, 0.4, p.sprite, 1, 1);
    DrawGraph(-20, 300, p.sprite, 1);
    DrawRectGraph(620, 400, 0, 0, 48, 32, p.sprite, 1, 0);
}

// A scene drawn over the background, and its reference screen.
struct Scene {
    const char* name;
    void (*draw)(const Pictures&);
    const char* reference;
    int reach;                 // how far away a reference pixel may match
};

void PrintTo(const Scene& scene, std::ostream* os) { *os << scene.name; }

class KitBlitLook : public kittest::OffscreenKit, public ::testing::WithParamInterface<Scene> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OffscreenKit::SetUp());
        background = MakeImage("background.png", W, H, Background());
        pictures = {MakeImage("ring.png", 64, 64, Ring(64)),
                    MakeImage("sprite.png", 48, 32, Sprite(48, 32)),
                    MakeImage("beam.png", 16, 64, BeamBody(16, 64))};
        ASSERT_GT(background, 0);
        ASSERT_GT(pictures.ring, 0);
        ASSERT_GT(pictures.sprite, 0);
        ASSERT_GT(pictures.beam, 0);
    }

    void TearDown() override {
        HostChooseRowLoops(true);
        OffscreenKit::TearDown();
    }

    // The scene over the background, as flipped.
    std::vector<uint32_t> DrawScene() {
        ClearDrawScreen();
        DrawGraph(0, 0, background, 0);
        GetParam().draw(pictures);
        return FlippedScreen();
    }

    static std::vector<uint32_t> FlippedScreen() {
        ScreenFlip();
        std::vector<uint32_t> p(static_cast<size_t>(W * H));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) p[static_cast<size_t>(y * W + x)] = HostScreenPixel(x, y);
        return p;
    }

    // The reference screen, drawn as it stands onto the cleared screen.
    static std::vector<uint32_t> Reference(const std::string& name) {
        const std::string path = std::string(ZERUKA_SOURCE_DIR) + "/tests/blit_references/" +
                                  name + ".png";
        const int image = LoadGraph(path.c_str());
        if (image <= 0) return {};
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        SetDrawBright(255, 255, 255);
        SetDrawMode(DX_DRAWMODE_NEAREST);
        ClearDrawScreen();
        DrawGraph(0, 0, image, 0);
        return FlippedScreen();
    }

    // Compares the screen drawn with the reference of this name, each pixel
    // with the reference's up to reach pixels away.
    void ExpectLooksAsBefore(const std::vector<uint32_t>& drawn, const std::string& name,
                             int reach) {
        if (const char* folder = std::getenv("ZERUKA_BLIT_REFERENCES")) {
            ASSERT_TRUE(HostWriteTestImage((std::string(folder) + "/" + name + ".png").c_str(), W,
                                           H, drawn.data()));
            return;
        }
        const std::vector<uint32_t> want = Reference(name);
        ASSERT_EQ(want.size(), drawn.size()) << "no reference screen " << name;
        int off = 0;
        long long total = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const int d =
                    ClosestAround(want, x, y, reach, drawn[static_cast<size_t>(y * W + x)]);
                total += d;
                off += d > NEAR;
            }
        }
        EXPECT_LE(off, W * H * OFF_PER_MILLE / 1000) << name << ": pixels off by more than " << NEAR;
        EXPECT_LE(static_cast<double>(total) / (W * H), MEAN_LIMIT) << name << ": mean difference";
    }

    // The smallest difference (in the channel that differs most) between a
    // pixel and the reference's pixels at and beside its place.
    static int ClosestAround(const std::vector<uint32_t>& want, int x, int y, int reach,
                             uint32_t pixel) {
        int closest = 255;
        for (int wy = std::max(0, y - reach); wy <= std::min(H - 1, y + reach); ++wy) {
            for (int wx = std::max(0, x - reach); wx <= std::min(W - 1, x + reach); ++wx) {
                const uint32_t w = want[static_cast<size_t>(wy * W + wx)];
                int worst = 0;
                for (unsigned shift : {0u, 8u, 16u}) {
                    worst = std::max(worst, std::abs(static_cast<int>((pixel >> shift) & 0xFFu) -
                                                     static_cast<int>((w >> shift) & 0xFFu)));
                }
                closest = std::min(closest, worst);
            }
        }
        return closest;
    }

    static constexpr int NEAR = 4;
    static constexpr int OFF_PER_MILLE = 2;
    static constexpr double MEAN_LIMIT = 0.25;

    int background = 0;
    Pictures pictures = {};
};

TEST_P(KitBlitLook, LooksAsBefore) {
    const std::vector<uint32_t> drawn = DrawScene();
    ExpectLooksAsBefore(drawn, GetParam().reference, GetParam().reach);
}

// The row loops built with AVX2 and those built for any x86-64 draw every
// pixel alike.
TEST_P(KitBlitLook, PlainAndAvx2RowLoopsDrawAlike) {
    if (!HostChooseRowLoops(true)) GTEST_SKIP() << "this processor has no AVX2";
    const std::vector<uint32_t> avx2 = DrawScene();
    ASSERT_FALSE(HostChooseRowLoops(false));
    const std::vector<uint32_t> plain = DrawScene();
    int differ = 0;
    for (size_t i = 0; i < plain.size(); ++i) differ += plain[i] != avx2[i];
    EXPECT_EQ(differ, 0);
}

#define SCENE(draw, reference, reach) Scene{#draw, draw, reference, reach}

INSTANTIATE_TEST_SUITE_P(
    Scenes, KitBlitLook,
    ::testing::Values(
        SCENE(EffectRingsScaledUpAndAddedWithBilinearFiltering, "effect_rings_added_bilinear", 1),
        SCENE(SpritesTurnedScaledAndMirroredWithNearestFiltering, "sprites_turned_nearest", 1),
        SCENE(SpritesBlendedAndDimmed, "sprites_blended_dimmed", 1),
        SCENE(BeamsAddedAsTiltedQuads, "beams_added_tilted_quads", 4),
        SCENE(QuadsStretchedMirroredAndOpaque, "quads_stretched_mirrored", 5),
        SCENE(DrawsCutByTheScreensEdges, "draws_cut_by_edges", 3)),
    [](const ::testing::TestParamInfo<Scene>& row) { return std::string(row.param.name); });

// ---- the edges of the drawing, on a black screen -------------------------

class KitBlit : public kittest::OffscreenKit {};

// A black and a white texel stretched over a quad: nearest filtering steps
// from one to the other, bilinear ramps, as the draw mode says.
TEST_F(KitBlit, QuadsFilterAsTheDrawModeSays) {
    const int img = MakeImage("two.png", 2, 1, {Argb(255, 0, 0, 0), Argb(255, 255, 255, 255)});
    ASSERT_GT(img, 0);
    DrawModiGraphF(92, 96, 108, 96, 108, 104, 92, 104, img, 1);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawModiGraphF(92, 196, 108, 196, 108, 204, 92, 204, img, 1);
    SetDrawMode(DX_DRAWMODE_NEAREST);
    ScreenFlip();
    int between = 0, previous = -1;
    for (int x = 92; x < 108; ++x) {
        EXPECT_EQ(kittest::R(HostScreenPixel(x, 100)), x < 100 ? 0 : 255) << "nearest x=" << x;
        const int v = kittest::R(HostScreenPixel(x, 200));
        between += v > 20 && v < 235;
        EXPECT_GE(v, previous) << "bilinear ramps up, x=" << x;
        previous = v;
    }
    EXPECT_GE(between, 4);
}

// Frames cut from one sheet, drawn scaled up with bilinear filtering,
// turned or stretched onto a quad, never show their neighbours' texels.
TEST_F(KitBlit, BilinearFramesOfASheetShowNoNeighbour) {
    std::vector<uint32_t> sheet(8 * 4, Argb(255, 250, 0, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) sheet[static_cast<size_t>(y * 8 + x)] = Argb(255, 0, 250, 0);
    const std::string path = temp.File("sheet.png");
    ASSERT_TRUE(HostWriteTestImage(path.c_str(), 8, 4, sheet.data()));
    int frames[2] = {};
    ASSERT_EQ(LoadDivGraph(path.c_str(), 2, 2, 1, 4, 4, frames), 0);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawRotaGraph(100, 100, 16.0, 0.0, frames[0], 1);
    DrawRotaGraph(300, 100, 16.0, 0.4, frames[0], 1);
    DrawModiGraphF(400, 20, 560, 40, 540, 200, 420, 180, frames[0], 1);
    SetDrawMode(DX_DRAWMODE_NEAREST);
    ScreenFlip();
    int red = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < W; ++x) {
            const uint32_t p = HostScreenPixel(x, y);
            ASSERT_EQ(kittest::G(p), 0) << "at " << x << ", " << y;
            red += kittest::R(p) == 250;
        }
    }
    EXPECT_GT(red, 3 * 60 * 60);
}

// The kit draws pictures itself and boxes and text through the renderer,
// into one back buffer: each draw lands over the ones before it.
TEST_F(KitBlit, PicturesBoxesAndTextKeepTheirOrder) {
    const int white = SolidImage("white.png", 40, 40, Argb(255, 255, 255, 255));
    ASSERT_GT(white, 0);
    DrawBox(10, 10, 50, 50, GetColor(0, 0, 255), 1);
    DrawGraph(20, 20, white, 0);
    DrawBox(30, 30, 70, 70, GetColor(255, 0, 0), 1);
    DrawRotaGraph(75, 75, 0.5, 0.0, white, 0);
    ScreenFlip();
    EXPECT_EQ(HostScreenPixel(15, 15), Argb(255, 0, 0, 255));
    EXPECT_EQ(HostScreenPixel(25, 25), Argb(255, 255, 255, 255));
    EXPECT_EQ(HostScreenPixel(40, 40), Argb(255, 255, 0, 0));
    EXPECT_EQ(HostScreenPixel(66, 66), Argb(255, 255, 255, 255));
    EXPECT_EQ(HostScreenPixel(52, 52), Argb(255, 255, 0, 0));
}

// Numbers that are not finite draw nothing; a picture scaled far beyond the
// screen fills it with its middle.
TEST_F(KitBlit, NumbersBeyondReachDrawNothingOrTheMiddle) {
    const int img = SolidImage("grey.png", 8, 8, Argb(255, 90, 90, 90));
    ASSERT_GT(img, 0);
    const float nan = std::nanf("");
    const float inf = HUGE_VALF;
    DrawRotaGraphF(nan, 100, 1.0, 0.0, img, 1);
    DrawRotaGraphF(100, 100, 1.0, std::nan(""), img, 1);
    DrawRotaGraphF(100, 100, static_cast<double>(inf), 0.3, img, 1);
    DrawModiGraphF(0, 0, nan, 0, 40, 40, 0, 40, img, 1);
    DrawModiGraphF(-inf, -inf, inf, -inf, inf, inf, -inf, inf, img, 1);
    ScreenFlip();
    for (int y = 0; y < H; y += 7)
        for (int x = 0; x < W; x += 7) ASSERT_EQ(HostScreenPixel(x, y), Argb(255, 0, 0, 0));
    DrawRotaGraphF(100, 100, 1.0e12, 0.3, img, 1);
    DrawModiGraphF(-1.0e30f, -1.0e30f, 1.0e30f, -1.0e30f, 1.0e30f, 1.0e30f, -1.0e30f, 1.0e30f,
                   img, 1);
    ScreenFlip();
    EXPECT_EQ(HostScreenPixel(0, 0), Argb(255, 90, 90, 90));
    EXPECT_EQ(HostScreenPixel(639, 479), Argb(255, 90, 90, 90));
}

}  // namespace

// An upright bilinear draw mixes a row's two frame rows first and takes its
// pixels eight at a time where it can; a draw turned by a hair goes the
// general way. Away from the draw's border the two must agree within the
// rounding of the two orders of mixing, whether the draw is blown up,
// mirrored, placed between pixels, shrunk or only a few pixels wide.
struct LevelCase {
    const char* name;
    int side;             // of the ring picture
    float x, y;
    double scale;
    int turn;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class KitBlitLevel : public kittest::OffscreenKit,
                     public ::testing::WithParamInterface<LevelCase> {};

TEST_P(KitBlitLevel, UprightRowsMatchTheTurnedWay) {
    const LevelCase& c = GetParam();
    const int img = MakeImage("ring.png", c.side, c.side, Ring(c.side));
    ASSERT_GT(img, 0);
    auto draw = [&](double angle) {
        ClearDrawScreen();
        SetDrawMode(DX_DRAWMODE_BILINEAR);
        DrawRotaGraphF(c.x, c.y, c.scale, angle, img, 0, c.turn);
        SetDrawMode(DX_DRAWMODE_NEAREST);
        ScreenFlip();
        std::vector<uint32_t> p(static_cast<size_t>(W * H));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) p[static_cast<size_t>(y * W + x)] = HostScreenPixel(x, y);
        return p;
    };
    const std::vector<uint32_t> level = draw(0.0), turned = draw(1e-9);
    const double half = c.side * c.scale / 2;
    const int left = static_cast<int>(c.x - half) + 2, right = static_cast<int>(c.x + half) - 2;
    const int top = static_cast<int>(c.y - half) + 2, bottom = static_cast<int>(c.y + half) - 2;
    ASSERT_LT(left, right);
    int compared = 0;
    for (int y = std::max(0, top); y < std::min(H, bottom); ++y) {
        for (int x = std::max(0, left); x < std::min(W, right); ++x) {
            const uint32_t a = level[static_cast<size_t>(y * W + x)];
            const uint32_t b = turned[static_cast<size_t>(y * W + x)];
            for (unsigned shift : {0u, 8u, 16u}) {
                const int d = std::abs(static_cast<int>((a >> shift) & 0xFFu) -
                                       static_cast<int>((b >> shift) & 0xFFu));
                ASSERT_LE(d, 2) << "at " << x << ", " << y;
            }
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, KitBlitLevel,
    ::testing::Values(LevelCase{"BlownUpFiveTimes", 64, 320, 240, 5.0, 0},
                      LevelCase{"MirroredAndBlownUp", 64, 300, 200, 3.0, 1},
                      LevelCase{"BetweenPixels", 64, 330.5f, 150.25f, 1.3, 0},
                      LevelCase{"ShrunkToAThird", 96, 200, 200, 0.33, 0},
                      LevelCase{"SixPixelsWide", 4, 100, 100, 1.5, 1},
                      LevelCase{"CutByTheScreensEdge", 64, 620, 470, 4.0, 0}),
    [](const ::testing::TestParamInfo<LevelCase>& row) { return std::string(row.param.name); });
