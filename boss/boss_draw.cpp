// The stage boss on screen: its hit-point bar in the arena, then its body by
// pose. A blinking boss shows on odd frames only, bar and all.
#include <iterator>

#include "boss/boss.h"
#include "platform/kit.h"
#include "play/area_state.h"
#include "play/camera.h"
#include "play/screen_shake.h"
#include "play/stage_images.h"

namespace {

constexpr int ARENA_AREA = 5;
constexpr int BAR_X = 400;
constexpr int BAR_Y = 40;
constexpr double SLICES_LEFT = 403;
constexpr double SLICES_TOP = 42;
constexpr double SLICES_BOTTOM = 65;
constexpr double SLICES_SPAN = 181;

// One pose's pictures: the frame shown is (frame mod period) / hold.
struct PoseImages {
    const int* images;
    int period;
    int hold;
};

// Poses without pictures (4, 8 and beyond) draw nothing.
const PoseImages BossPoseImages[] = {
    {BossStandImages, 40, 20},      // stand
    {BossRunImages, 20, 5},         // run
    {BossCastImages, 12, 3},        // cast
    {BossAttackImages, 20, 5},      // attack
    {nullptr, 1, 1},
    {BossSpecialImages, 45, 5},     // special
    {BossSpecial2Images, 45, 5},    // second special
    {&BossJumpImage, 1, 1},         // jump: one picture
};

bool IsShown(int state) {
    return state == BOSS_ACTIVE || state == BOSS_HIT || state == BOSS_SHIELDED;
}

}  // namespace

void DrawBoss() {
    if ((Boss.state == BOSS_HIT || Boss.state == BOSS_SHIELDED) && Boss.frame % 2 == 0) return;
    if (!IsShown(Boss.state)) return;
    DrawBossHpBar();
    const int count = static_cast<int>(std::size(BossPoseImages));
    if (Boss.pose < 0 || Boss.pose >= count) return;
    const PoseImages& pose = BossPoseImages[Boss.pose];
    if (!pose.images || Boss.frame < 0) return;
    const int image = pose.images[(Boss.frame % pose.period) / pose.hold];
    const double x = Boss.x - CameraX + ScreenShake.offsetX;
    const double y = Boss.y - CameraY + ScreenShake.offsetY;
    DrawRotaGraphF(static_cast<float>(x), static_cast<float>(y), 1.0, Boss.drawAngle, image, 1,
                   Boss.facingRight);
}

// Each hit point left is one slice of the bar's picture.
void DrawBossHpBar() {
    if (Area.areaIndex != ARENA_AREA || Boss.state == BOSS_DEFEATED) return;
    DrawGraph(BAR_X, BAR_Y, HpGaugeBackImage, 1);
    const double s = SLICES_SPAN / Boss.maxHp;
    for (int i = 0; i < Boss.hp; ++i) {
        const auto left = static_cast<float>(SLICES_LEFT + i * s);
        const auto right = static_cast<float>(SLICES_LEFT + (i + 1) * s);
        const auto top = static_cast<float>(SLICES_TOP);
        const auto bottom = static_cast<float>(SLICES_BOTTOM);
        DrawModiGraphF(left, top, right, top, right, bottom, left, bottom, HpGaugeImage, 1);
    }
    DrawGraph(BAR_X, BAR_Y, HpGaugeFrameImage, 1);
}
