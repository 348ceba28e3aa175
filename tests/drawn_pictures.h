// Pictures as the kit draws them, read back from the offscreen screen: a
// rasterising kit in the run folder, grabs of the last flip, and a picture's
// light and coverage found by drawing it once on black and once on white.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "shell/game_reset.h"
#include "tests/game_kit_fixture.h"

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;

struct Rgb {
    float r = 0, g = 0, b = 0;   // 0 to 255
};

inline float MaxChannel(Rgb c) { return std::max({c.r, c.g, c.b}); }

// Relative luminance, 0 to 1, of an sRGB colour (channels rounded to whole
// levels, as the screen holds them).
inline float Luminance(Rgb c) {
    static const std::array<float, 256> linear = [] {
        std::array<float, 256> t{};
        for (size_t i = 0; i < t.size(); ++i) {
            const float v = static_cast<float>(i) / 255;
            t[i] = v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    auto level = [](float v) { return static_cast<size_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
    return 0.2126f * linear[level(c.r)] + 0.7152f * linear[level(c.g)] + 0.0722f * linear[level(c.b)];
}

// How far apart two luminances read: 1 for equal, 21 for black on white.
inline float ContrastRatio(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

// A w × h block of pixels, rows top to bottom.
struct Pixels {
    int w = 0, h = 0;
    std::vector<Rgb> px;
    Rgb at(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
};

// The w × h block of the screen at (x0, y0) after a flip of what was drawn.
inline Pixels GrabScreen(int x0 = 0, int y0 = 0, int w = SCREEN_W, int h = SCREEN_H) {
    ScreenFlip();
    Pixels p{w, h, {}};
    p.px.reserve(static_cast<size_t>(w * h));
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const uint32_t v = HostScreenPixel(x, y);
            p.px.push_back({static_cast<float>((v >> 16) & 0xFF), static_cast<float>((v >> 8) & 0xFF),
                            static_cast<float>(v & 0xFF)});
        }
    }
    return p;
}

inline void FillScreen(unsigned int colour) {
    ClearDrawScreen();
    DrawBox(0, 0, SCREEN_W, SCREEN_H, colour, 1);
}

// A picture drawn at its own size with its own transparency: `onBlack` is
// its light (colour times coverage), `onWhite` the same over white.
struct Drawn {
    Pixels onBlack, onWhite;
    int w() const { return onBlack.w; }
    int h() const { return onBlack.h; }
    // The share of what lies behind that the picture hides, 0 to 1.
    float Cover(int x, int y) const {
        const Rgb b = onBlack.at(x, y), w = onWhite.at(x, y);
        return 1 - ((w.r - b.r) + (w.g - b.g) + (w.b - b.b)) / (3 * 255);
    }
};

// What `draw` puts in the w × h block at the screen's corner, taken on
// black and on white.
template <typename Draw>
Drawn DrawnBy(int w, int h, Draw draw) {
    Drawn d;
    ClearDrawScreen();
    draw();
    d.onBlack = GrabScreen(0, 0, w, h);
    FillScreen(GetColor(255, 255, 255));
    draw();
    d.onWhite = GrabScreen(0, 0, w, h);
    return d;
}

inline Drawn DrawPicture(int image) {
    int w = 0, h = 0;
    GetGraphSize(image, &w, &h);
    return DrawnBy(w, h, [image] { DrawGraph(0, 0, image, 1); });
}

// The game's data in the run folder and a kit that paints every draw, with
// the game's tables reset.
class DrawnPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        runFolder_.emplace();
        HostOptions options;
        options.recordOnly = false;
        HostConfigure(options);
        ASSERT_EQ(DxLib_Init(), 0);
        ResetGameTables();
    }
    void TearDown() override {
        DxLib_End();
        runFolder_.reset();
    }

private:
    std::optional<InRunFolder> runFolder_;
};
