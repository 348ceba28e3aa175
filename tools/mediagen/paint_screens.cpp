// The full-screen pictures and the lettered menu items.
#include <string>

#include "tools/mediagen/lettering.h"
#include "tools/mediagen/looks.h"
#include "tools/mediagen/painters.h"

namespace {

const char* const TITLE = "ゼルカ";

// The stage lands in the entry's b field, which PaintBackdrop reads as the place to paint; that
// picture already has the dark text window along its bottom, so every screen built on it keeps
// that band.
Canvas Backdrop(int stage)
{
    // The story backdrops already hold each stage's landscape at 640 × 480.
    return PaintBackdrop(MediaEntry{"", MEDIA_PNG, 640, 480, 1, PAINT_BACKDROP, 0, stage}, 0);
}

// Pulls every pixel of the canvas, alpha included, toward col by the same amount.
void Veil(Canvas& cv, Color col, float amount)
{
    for (Color& c : cv.px) c = Mix(c, col, amount);
}

// A crescent moon with the heroine's throwing knife laid across it.
void Emblem(Canvas& cv, Pt c, float r, Color sky)
{
    FillCircle(cv, c, r, Hex(0xe8d8a0));
    // A disc in the sky colour, shifted up and right, covers most of the first disc and leaves a
    // crescent, so sky must match the background behind the emblem.
    FillCircle(cv, c + Pt{r * 0.38f, -r * 0.22f}, r * 0.86f, sky);
    Glow(cv, c, r * 1.1f, Hex(0x6090ff), 0.45f);
    const float a = -0.75f;  // the blade points up and to the right
    // The guard lies behind the centre because its radius is negative, so the blade runs across
    // the moon. With r = 80 the tip is 84 px out along a, the guard 20 px back, and side gives a
    // 7.2 px half-width.
    Pt tip = c + Polar(r * 1.05f, a), guard = c + Polar(-r * 0.25f, a);
    Pt side = Polar(r * 0.09f, a + 1.5708f);
    FillPolygon(cv, {guard + side, tip, guard - side}, Hex(0xf0f4ff));
    FillCapsule(cv, guard + side * 1.6f, guard - side * 1.6f, r * 0.03f, r * 0.03f, Hex(0xa0c0ff));
    // The grip runs from the guard back to 0.7 r behind the centre.
    FillCapsule(cv, guard, c + Polar(-r * 0.7f, a), r * 0.05f, r * 0.04f, Hex(0x604830));
}

Lettering Big(const char* text, int size)
{
    // One style for the large headings, shared by the logo, title and ending.
    return {text, size, Hex(0xffffff), Hex(0xa8c8ff), Hex(0x0a0c24), 4};
}

Canvas Logo()
{
    Canvas cv(640, 480);
    FillVerticalGradient(cv, 0, 480, Hex(0x02040c), Hex(0x0a1430));
    Emblem(cv, {320, 190}, 80, Hex(0x061028));
    DrawLettering(cv, Big(TITLE, 72), 320, 330);
    DrawLettering(cv, {"Z E R U K A", 18, Hex(0xa0b8e0), Hex(0x6080b0), Hex(0, 0), 0}, 320, 385);
    return cv;
}

Canvas Title()
{
    Canvas cv = Backdrop(6);
    // The heroine on a ledge at the right, large, turned toward the title.
    Look hero = HeroineLook();
    hero.scale = 3.0f;
    Pose p;
    p.x = 170;
    p.y = 300;
    p.lean = 0.05f;
    p.nearArm = 0.3f;
    p.farArm = -0.3f;
    p.nearLeg = 0.15f;
    p.farLeg = -0.2f;
    p.flow = 0.9f;
    // The figure is drawn on its own canvas so RimLight and Outline touch only her. FlipX then
    // mirrors x = 170 to the right half.
    Canvas fig(640, 480);
    DrawFigure(fig, hero, p);
    RimLight(fig, 0.5f);
    Outline(fig, Hex(0x000000), 2.5f);
    // The ledge is filled before the blit, so the heroine stands over it.
    FillPolygon(cv, {{330, 400}, {640, 380}, {640, 480}, {300, 480}}, Hex(0x0a0612));
    Blit(cv, FlipX(fig), 0, 0);
    // The shade rises linearly over 40 px from nothing at y 300 to 0.55 at y 340, then stays there
    // to the bottom. At y 320 it is 0.275.
    for (int y = 300; y < 480; ++y)
        for (int x = 0; x < 640; ++x) Put(cv, x, y, Hex(0x04020a), 0.55f * Clamp01((static_cast<float>(y) - 300) / 40));
    Glow(cv, {200, 120}, 90, Hex(0x3050a0), 0.5f);
    DrawLettering(cv, Big(TITLE, 96), 200, 120);
    DrawLettering(cv, {"― 刃と光の物語 ―", 20, Hex(0xe0e8ff), Hex(0xa0b0d0), Hex(0x0a0c24), 2}, 200, 190);
    return cv;
}

Canvas Option()
{
    Canvas cv(640, 480);
    FillVerticalGradient(cv, 0, 480, Hex(0x0a1030), Hex(0x02040c));
    // The grid lines are 1 px wide and 32 px apart: 20 columns and 15 rows.
    for (int x = 0; x < 640; x += 32) FillRect(cv, static_cast<float>(x), 0, static_cast<float>(x) + 1, 480, Hex(0x4060a0, 0.12f));
    for (int y = 0; y < 480; y += 32) FillRect(cv, 0, static_cast<float>(y), 640, static_cast<float>(y) + 1, Hex(0x4060a0, 0.12f));
    Emblem(cv, {560, 400}, 60, Hex(0x040818));
    DrawLettering(cv, Big("オプション", 40), 320, 60);
    DrawLettering(cv, {"パッドのボタンを押して設定", 16, Hex(0xc0d0f0), Hex(0x8090c0), Hex(0x000000), 2}, 320, 110);
    return cv;
}

Canvas GameOver()
{
    Canvas cv = Backdrop(5);
    Veil(cv, Hex(0x200006), 0.75f);
    Glow(cv, {320, 220}, 160, Hex(0x800010), 0.4f);
    DrawLettering(cv, {"GAME OVER", 64, Hex(0xffe0e0), Hex(0xff4050), Hex(0x200006), 4}, 320, 200);
    DrawLettering(cv, {"ゲームオーバー", 28, Hex(0xffffff), Hex(0xffa0a0), Hex(0x200006), 3}, 320, 270);
    return cv;
}

Canvas Ending()
{
    Canvas cv = Backdrop(1);
    Veil(cv, Hex(0xfff0d0), 0.25f);
    Glow(cv, {320, 200}, 200, Hex(0xffe0a0), 0.35f);
    DrawLettering(cv, Big(TITLE, 64), 320, 150);
    DrawLettering(cv, {"― 完 ―", 40, Hex(0xffffff), Hex(0xffe0a0), Hex(0x2a1408), 3}, 320, 230);
    DrawLettering(cv, {"Thank you for playing", 20, Hex(0xffffff), Hex(0xe0d0b0), Hex(0x2a1408), 2}, 320, 300);
    return cv;
}

Canvas StageClear(int stage)
{
    Canvas cv = Backdrop(stage);
    Veil(cv, Hex(0x000000), 0.45f);
    // A sine band darkens from zero at y 150 to 0.5 at y 225 and back to zero at y 300, behind
    // both lines of text.
    for (int y = 150; y < 300; ++y)
        for (int x = 0; x < 640; ++x) Put(cv, x, y, Hex(0x000818), 0.5f * std::sin(3.14159f * (static_cast<float>(y) - 150) / 150));
    std::string number = "ステージ " + std::to_string(stage);
    DrawLettering(cv, {number.c_str(), 36, Hex(0xffffff), Hex(0xb0d0ff), Hex(0x000818), 3}, 320, 190);
    DrawLettering(cv, {"クリア！", 64, Hex(0xfff8c0), Hex(0xffb030), Hex(0x2a1000), 4}, 320, 250);
    return cv;
}

// Indexed by e.a, so the order must follow the item ids. Entries up to ITEM_END get the smaller
// size and the dim unlit style.
const char* const ITEM_TEXT[] = {"スタート", "オプション", "終了", "ショット", "ジャンプ", "ボム", "リセット", "もどる"};

Canvas Item(const MediaEntry& e)
{
    Canvas cv(e.width, e.height);
    float cx = static_cast<float>(e.width) / 2, cy = static_cast<float>(e.height) / 2;
    // The bar returns before any text lookup. Its glow falls off as a Gaussian across the height
    // and fades toward x 0 and 640, to 0.3 at the ends. AlphaFromBrightness then turns the added
    // light into coverage.
    if (e.a == ITEM_BAR) {
        for (int y = 0; y < e.height; ++y) {
            float dy = (static_cast<float>(y) + 0.5f - cy) / cy;
            for (int x = 0; x < e.width; ++x) {
                float dx = (static_cast<float>(x) - 320) / 320;
                Put(cv, x, y, Hex(0x4080ff), std::exp(-dy * dy * 3) * (1 - 0.7f * dx * dx), ADD);
            }
        }
        FillRect(cv, 0, 2, 640, 3, Hex(0xa0c8ff), ADD);
        FillRect(cv, 0, static_cast<float>(e.height) - 3, 640, static_cast<float>(e.height) - 2, Hex(0xa0c8ff), ADD);
        AlphaFromBrightness(cv);
        return cv;
    }
    // Only b == 1 gives the lit look; any other b draws the item unlit.
    bool lit = e.b == 1;
    bool title = e.a <= ITEM_END;
    int size = title ? 28 : 32;
    const char* text = ITEM_TEXT[e.a];
    if (lit) {
        Glow(cv, {cx, cy}, cy * 1.2f, Hex(0xffc040), 0.3f);
        DrawLettering(cv, {text, size, Hex(0xffffff), Hex(0xffd060), Hex(0x3a1800), 3}, cx, cy);
    } else if (title) {
        DrawLettering(cv, {text, size, Hex(0x9aa8c8), Hex(0x5a6888), Hex(0x0a0c18), 2}, cx, cy);
    } else {
        DrawLettering(cv, {text, size, Hex(0xffffff), Hex(0xa8c8ff), Hex(0x0a0c24), 3}, cx, cy);
    }
    return cv;
}

}  // namespace

Canvas PaintScreen(const MediaEntry& e, int)
{
    // Any e.a that is not one of the five named screens paints a stage-clear picture for stage
    // e.b.
    switch (e.a) {
    case SCREEN_LOGO: return Logo();
    case SCREEN_TITLE: return Title();
    case SCREEN_OPTION: return Option();
    case SCREEN_GAME_OVER: return GameOver();
    case SCREEN_ENDING: return Ending();
    default: return StageClear(e.b);
    }
}

Canvas PaintMenuItem(const MediaEntry& e, int) { return Item(e); }
