// Effect pictures have no edges: each fades to nothing before its border,
// so even the most copies the game adds up on one spot show a soft light
// rather than the square of the picture, and a round one stays round; and the beam origins stay small
// enough that the bosses amid them can still be seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/drawn_pictures.h"

namespace {

// The most copies of a picture the game lays on one spot at once, and the
// blend it lays them with (additive at `strength`, or 0: drawn over).
struct Stack {
    const char* path;
    int copies;
    int strength;
};

const Stack STACKS[] = {
    {"dat/img/eff/b_death_eff.png", 15, 200},     // a boss explosion's bursts
    {"dat/img/eff/ch_dam_eff.png", 2, 170},       // the hurt flash
    {"dat/img/eff/slash_eff3.png", 2, 255},       // a dash-slash hit's two streaks
    {"dat/img/eff/slash_eff4.png", 1, 255},
    {"dat/img/eff/baku_eff.png", 2, 200},         // an enemy's death, an explosion's close
    {"dat/img/eff/dam_eff.png", 36, 100},         // the bomb striking one enemy every frame
    {"dat/img/eff/slash_eff2.png", 6, 200},       // guard sparks, all from one point
    {"dat/img/eff/jump_eff1.png", 2, 200},
    {"dat/img/eff/jump_eff2.png", 3, 100},
    {"dat/img/eff/harkel_eff.png", 2, 255},
    {"dat/img/eff/velkcut_eff.png", 2, 255},
    {"dat/img/eff/ring_eff.png", 20, 255},        // the bomb's twenty rings on the heroine
    {"dat/img/eff/velkbom_eff.png", 20, 255},     // and its twenty bursts
    {"dat/img/eff/ame.png", 1, 0},
    {"dat/img/eff/go.png", 1, 0},
    {"dat/img/eff/kaze3.png", 1, 255},
    {"dat/img/eff/zinl_eff.png", 1, 250},
    {"dat/img/eff/tame_eff1.png", 5, 200},        // charge particles closing in
    {"dat/img/eff/dam3.png", 4, 200},
    {"dat/img/eff/hikari_eff.png", 12, 255},      // the death lights setting out
    {"dat/img/eff/item_eff.png", 1, 255},
    {"dat/img/eff/power_item.png", 1, 255},
    {"dat/img/eff/cursor.png", 1, 255},
    {"dat/img/eff/ulvane_shot.png", 2, 244},
    {"dat/img/stage3/loop3boss/ml0.png", 2, 250},
    {"dat/img/stage3/loop3boss/ml2.png", 2, 250},
    {"dat/img/stage3/loop3boss/ml3.png", 2, 250},
    {"dat/img/stage4/loop4boss/yb0.png", 2, 250},
    {"dat/img/stage4/loop4boss/ylm0.png", 4, 250},   // the crosses' origins overlap
    {"dat/img/stage4/loop4boss/ylm1.png", 4, 250},
    {"dat/img/stage4/loop4boss/yl0.png", 2, 250},
    {"dat/img/stage4/loop4boss/yl1.png", 2, 250},
    {"dat/img/stage6/loop6boss/yi0.png", 2, 200},
    {"dat/img/stage6/lastboss/klm0.png", 2, 250},
    {"dat/img/stage6/lastboss/klm1.png", 2, 250},
    {"dat/img/stage6/lastboss/kl0.png", 2, 250},
    {"dat/img/stage6/lastboss/kl1.png", 2, 250},
};

// Light this faint, in levels of 255, does not show as a line.
constexpr float UNSEEN = 8;

// The outer band that must hold no more than unseen light: thin on the
// smallest pictures, four pixels on the rest.
int Band(int w, int h) { return std::clamp(std::min(w, h) / 16, 1, 4); }

// The stack as the game draws it, on black: the copies added at their
// strength, or one copy drawn over.
Pixels DrawStack(int image, const Stack& s, int w, int h) {
    ClearDrawScreen();
    if (s.strength > 0) SetDrawBlendMode(DX_BLENDMODE_ADD, s.strength);
    for (int i = 0; i < s.copies; ++i) DrawGraph(0, 0, image, 1);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    return GrabScreen(0, 0, w, h);
}

using MediaEffectEdgesTest = DrawnPicturesTest;

TEST_F(MediaEffectEdgesTest, EveryEffectFadesToNothingBeforeItsBorder) {
    for (const Stack& s : STACKS) {
        SCOPED_TRACE(s.path);
        const int image = LoadGraph(s.path);
        ASSERT_GT(image, 0);
        const Drawn d = DrawPicture(image);
        const int w = d.w(), h = d.h();
        // The border itself hides and adds nothing.
        int seen = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (x != 0 && y != 0 && x != w - 1 && y != h - 1) continue;
                seen += d.Cover(x, y) > 0 || MaxChannel(d.onBlack.at(x, y)) > 0;
            }
        }
        EXPECT_EQ(seen, 0) << "border pixels not fully transparent";
        // And the band inside it stays unseen however many copies stack;
        // a stacked round picture stays unseen outside its circle too, or
        // the stack shows its square's corners.
        const Pixels stack = DrawStack(image, s, w, h);
        const int band = Band(w, h);
        const bool round = w == h && s.copies > 1;
        float brightest = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const float dx = static_cast<float>(2 * x + 1 - w), dy = static_cast<float>(2 * y + 1 - h);
                const bool corner = round && dx * dx + dy * dy > static_cast<float>(w * w);
                if (std::min({x, y, w - 1 - x, h - 1 - y}) >= band && !corner) continue;
                brightest = std::max(brightest, MaxChannel(stack.at(x, y)));
            }
        }
        EXPECT_LE(brightest, UNSEEN) << s.copies << " copies show the picture's edge";
    }
}

// A boss firing beams stands amid their origin pictures, 60 px from its
// centre, added at full flicker; most of the body must still show through.
struct Ring {
    const char* origin;
    int count;      // spread evenly around the boss
    double phase;   // the first one's direction
};

struct Amid {
    const char* boss;   // a sheet of four frames
    Ring rings[2];
};

constexpr double MUZZLE = 60;

const Amid AMIDST[] = {
    // One sweeping beam of the two draws an origin; the other's is empty.
    {"dat/img/stage3/loop3boss/m2.png", {{"dat/img/stage3/loop3boss/ml0.png", 1, -M_PI / 4}, {}}},
    // Two crosses, one turned 60 degrees from the other.
    {"dat/img/stage4/loop4boss/y3.png",
     {{"dat/img/stage4/loop4boss/ylm0.png", 4, M_PI / 6}, {"dat/img/stage4/loop4boss/ylm1.png", 4, M_PI / 2}}},
};

// A boss pixel is veiled where the added light changes its luminance by
// more than this contrast.
constexpr float VEILED = 1.5f;
constexpr float MOST_VEILED_SHARE = 0.2f;

TEST_F(MediaEffectEdgesTest, BeamOriginsLeaveTheBossInSight) {
    constexpr int BOSS_FRAME = 96;
    const int cx = SCREEN_W / 2, cy = SCREEN_H / 2;
    for (const Amid& a : AMIDST) {
        SCOPED_TRACE(a.boss);
        int frames[4] = {};
        ASSERT_EQ(LoadDivGraph(a.boss, 4, 4, 1, BOSS_FRAME, BOSS_FRAME, frames), 0);
        ClearDrawScreen();
        DrawRotaGraph(cx, cy, 1.0, 0, frames[0], 1, 0);
        const Pixels bare = GrabScreen();
        SetDrawBlendMode(DX_BLENDMODE_ADD, 250);
        for (const Ring& r : a.rings) {
            if (!r.origin) continue;
            const int origin = LoadGraph(r.origin);
            ASSERT_GT(origin, 0);
            for (int k = 0; k < r.count; ++k) {
                const double turn = r.phase + 2 * M_PI * k / r.count;
                DrawRotaGraph(cx + static_cast<int>(MUZZLE * std::cos(turn)),
                              cy + static_cast<int>(MUZZLE * std::sin(turn)), 1.0, 0, origin, 1, 0);
            }
        }
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        const Pixels amid = GrabScreen();
        const Drawn body = DrawPicture(frames[0]);
        int solid = 0, veiled = 0;
        for (int y = 0; y < BOSS_FRAME; ++y) {
            for (int x = 0; x < BOSS_FRAME; ++x) {
                if (body.Cover(x, y) < 0.5f) continue;
                const int sx = cx - BOSS_FRAME / 2 + x, sy = cy - BOSS_FRAME / 2 + y;
                ++solid;
                veiled += ContrastRatio(Luminance(amid.at(sx, sy)), Luminance(bare.at(sx, sy))) > VEILED;
            }
        }
        ASSERT_GT(solid, 0);
        const float share = static_cast<float>(veiled) / static_cast<float>(solid);
        EXPECT_LE(share, MOST_VEILED_SHARE);
    }
}

}  // namespace
