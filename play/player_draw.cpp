#include "play/player_draw.h"

#include "platform/kit.h"
#include "play/camera.h"
#include "play/knife_volleys.h"
#include "play/melee_attack.h"
#include "play/player.h"
#include "play/screen_shake.h"
#include "play/special_attack.h"

namespace {

// (clock mod period) / step: a looping animation.
int Cycle(int clock, int period, int step) { return (clock % period) / step; }

int StandFrame() { return Cycle(Player.stateTimer, 40, 20); }
int WalkFrame() { return Cycle(Player.stateTimer, 30, 5); }
int DashFrame() { return Cycle(Player.stateTimer, 20, 5); }
int SingleFrame() { return 0; }
// The throws and the slash step through their pictures once, then hold the
// last one.
int Once(int clock, int step, int frames) {
    return clock < step * frames ? clock / step : frames - 1;
}
int ThrowFrame() { return Once(KnifeVolleys[VOLLEY_GROUND].frame, 3, 4); }
int ComboThrowFrame() { return Once(KnifeVolleys[VOLLEY_COMBO].frame, 3, 4); }
int AirThrowFrame() { return Once(KnifeVolleys[VOLLEY_AIR].frame, 5, 4); }
int DashSlashFrame() { return Once(DashSlash.frame, 4, 4); }
int BombFrame() { return Cycle(Bomb.frame, 20, 5); }

// The picture set of a pose and the clock that picks its frame.
struct PoseImages {
    const int* images;
    int (*frameOf)();
};

const PoseImages POSE_IMAGES[POSE_COUNT] = {
    {PlayerStandImages, StandFrame},        // POSE_STAND
    {PlayerWalkImages, WalkFrame},          // POSE_WALK
    {PlayerDashImages, DashFrame},          // POSE_DASH
    {&PlayerAirImage, SingleFrame},         // POSE_AIR
    {},                                     // 4
    {PlayerThrowImages, ThrowFrame},        // POSE_THROW
    {PlayerComboThrowImages, ComboThrowFrame},  // POSE_COMBO_THROW
    {}, {}, {},                             // 7 to 9
    {PlayerDashSlashImages, DashSlashFrame},    // POSE_DASH_SLASH
    {PlayerAirThrowImages, AirThrowFrame},  // POSE_AIR_THROW
    {},                                     // 12
    {PlayerWalkThrowImages, WalkFrame},     // POSE_WALK_THROW
    {PlayerDashThrowImages, DashFrame},     // POSE_DASH_THROW
    {&PlayerHurtImage, SingleFrame},        // POSE_HURT
    {},                                     // 16
    {PlayerBombImages, BombFrame},          // POSE_BOMB
};

void DrawSprite() {
    if (Player.state == PLAYER_DYING || Player.state == PLAYER_NONE) return;
    // Recovering, she shows on odd clock values only.
    if (Player.state == PLAYER_RECOVERING && Player.stateTimer % 2 == 0) return;
    if (Player.pose < 0 || Player.pose >= POSE_COUNT) return;
    const PoseImages& pose = POSE_IMAGES[Player.pose];
    if (!pose.images) return;
    // The pictures face right; facing left mirrors them.
    DrawRotaGraphF(static_cast<float>(Player.x - CameraX + ScreenShake.offsetX),
                   static_cast<float>(Player.y - CameraY + ScreenShake.offsetY), 1.0, 0.0,
                   pose.images[pose.frameOf()], 1, Player.facingLeft);
}

}  // namespace

// The displays show in every state, also while she dies or bombs.
void DrawPlayer() {
    DrawStatusDisplay();
    DrawComboCounter();
    DrawSprite();
}
