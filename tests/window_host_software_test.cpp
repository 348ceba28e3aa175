// A window that gets only SDL's software renderer draws as the offscreen host
// does: the kit's own blit for pictures, quads and beams, the software
// renderer over the back buffer for text and boxes. The same frame drawn in
// both hosts gives the same pixels, screen copies (the pause screen's
// backdrop) included. SDL_RENDER_DRIVER names the software renderer, so the
// window takes that path on a machine with a GPU too; the tests run on SDL's
// dummy video driver where there is no display.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/kit_test_util.h"

namespace {

constexpr int W = 640, H = 480;
constexpr double PI = kittest::TEST_PI;

using kittest::ScopedEnv;

// A frame as the game's busiest draw it, from the game's own pictures: the
// backdrop, a sprite turned and mirrored in alpha at a dimmed brightness,
// effect rings scaled up and added (one cut by the screen's edge), a beam
// as a tilted quad, a blended box and text.
void DrawBusyFrame() {
    const int backdrop = LoadGraph("dat/img/title/start_back.png");
    const int ring = LoadGraph("dat/img/eff/ring_eff.png");
    const int sprite = LoadGraph("dat/img/enemy/e04.png");
    const int glow = LoadGraph("dat/img/eff/hikari_eff.png");
    ASSERT_GT(backdrop, 0);
    ASSERT_GT(ring, 0);
    ASSERT_GT(sprite, 0);
    ASSERT_GT(glow, 0);
    DrawGraph(0, 0, backdrop, 0);
    SetDrawBright(200, 160, 255);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 180);
    DrawRotaGraph(180, 300, 1.7, PI / 7.0, sprite, 1, 1);
    SetDrawBright(255, 255, 255);
    SetDrawBlendMode(DX_BLENDMODE_ADD, 220);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawRotaGraphF(420.5f, 230.25f, 3.5, 0.4, ring, 1, 0);
    DrawRotaGraph(620, 20, 5.0, -1.1, ring, 1, 0);
    DrawModiGraphF(60.0f, 80.0f, 560.0f, 140.0f, 552.0f, 188.0f, 52.0f, 128.0f, glow, 1);
    SetDrawMode(DX_DRAWMODE_NEAREST);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
    DrawBox(20, 400, 300, 460, GetColor(20, 40, 200), 1);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    DrawFormatString(30, 420, GetColor(255, 255, 255), "ゼルカ %d", 12345);
}

// The pause screen's way: the frame copied off the screen, then drawn back
// darkened and shrunk over a cleared screen.
void DrawScreenCopyBack() {
    const int shot = MakeGraph(W, H);
    ASSERT_GT(shot, 0);
    ASSERT_EQ(GetDrawScreenGraph(0, 0, W, H, shot), 0);
    ClearDrawScreen();
    SetDrawBright(128, 128, 128);
    DrawRotaGraph(W / 2, H / 2, 0.75, 0.0, shot, 0, 0);
    SetDrawBright(255, 255, 255);
}

using Frame = void (*)();

// The screen after frame is drawn and flipped in a host of this kind, or
// nothing when that host does not start.
std::vector<uint32_t> Drawn(HostKind kind, Frame frame) {
    HostOptions options;
    options.kind = kind;
    HostConfigure(options);
    ChangeWindowMode(1);
    std::vector<uint32_t> pixels;
    if (DxLib_Init() != 0) return pixels;
    SetDrawScreen(DX_SCREEN_BACK);
    HostScreenPixel(0, 0);   // the window keeps copies of its flips from now on
    DrawBusyFrame();
    frame();
    ScreenFlip();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) pixels.push_back(HostScreenPixel(x, y));
    DxLib_End();
    return pixels;
}

struct SoftwareWindowCase {
    const char* name;
    Frame frame;
};

void PrintTo(const SoftwareWindowCase& c, std::ostream* out) { *out << c.name; }

class SoftwareWindow : public ::testing::TestWithParam<SoftwareWindowCase> {};

TEST_P(SoftwareWindow, DrawsTheOffscreenHostsPixels) {
    const std::vector<uint32_t> offscreen = Drawn(HostKind::OFFSCREEN, GetParam().frame);
    ASSERT_EQ(offscreen.size(), static_cast<size_t>(W * H));
    std::vector<uint32_t> window;
    {
        ScopedEnv video("SDL_VIDEODRIVER", "dummy");
        ScopedEnv renderer("SDL_RENDER_DRIVER", "software");
        window = Drawn(HostKind::WINDOW, GetParam().frame);
    }
    if (window.empty()) GTEST_SKIP() << "no window could be opened here";
    ASSERT_EQ(window.size(), offscreen.size());
    int differing = 0, firstX = -1, firstY = -1;
    for (size_t i = 0; i < window.size(); ++i) {
        if (window[i] == offscreen[i]) continue;
        if (differing++ == 0) {
            firstX = static_cast<int>(i) % W;
            firstY = static_cast<int>(i) / W;
        }
    }
    EXPECT_EQ(differing, 0) << "first at " << firstX << "," << firstY;
    EXPECT_NE(offscreen[static_cast<size_t>(H / 2 * W + W / 2)], 0xFF000000u) << "a blank screen";
}

const SoftwareWindowCase CASES[] = {
    {"BusyFrame", [] {}},
    {"ScreenCopiedAndDrawnBack", DrawScreenCopyBack},
};

INSTANTIATE_TEST_SUITE_P(Frames, SoftwareWindow, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<SoftwareWindowCase>& c) {
                             return std::string(c.param.name);
                         });

}  // namespace
