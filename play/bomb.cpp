#include "play/bomb.h"

#include <cmath>

#include "platform/kit.h"
#include "play/camera.h"
#include "play/effect_images.h"
#include "play/effect_spawners.h"
#include "play/geometry.h"
#include "play/player.h"
#include "play/screen_shake.h"
#include "play/special_attack.h"
#include "shell/input.h"
#include "shell/sound_effects.h"

namespace {

// One knife every five updates over the first hundred.
constexpr int KNIFE_EVERY = 5;
constexpr int KNIVES_UNTIL = 99;
constexpr double KNIFE_SPEED = 2.0;
constexpr double SLOWING = 50;          // a knife loses 1/50 of its speed per update
constexpr int HALT_AT = 130;
constexpr int SHAKE_AMPLITUDE = 2;
constexpr int SHAKE_DURATION = 160;
constexpr int BARS_AT = 190;
constexpr double BAR_LENGTH = 64;
constexpr double BAR_HALF_WIDTH = 20;
constexpr double STREAK_LENGTH = 700;
constexpr double STREAK_SCALE = 0.5;
constexpr int FADE_FROM = 300;
constexpr int FADE_UNTIL = 359;
constexpr int FADE_STEP = 5;
// Bomb knives are drawn turned like knives until they become bars, which
// are stretched over their box.
constexpr int KIND_KNIFE = 4;
constexpr int KIND_BAR = 1;

// Every other field of the slot keeps what it held: zero on a cleared bomb.
void PlaceKnife() {
    const int slot = FindFreeShot(Bomb);
    if (slot < 0) return;
    Projectile& k = Bomb.shots[slot];
    k.active = 1;
    k.age = 0;
    k.direction = RandomSpread(2 * PI);
    k.speed = KNIFE_SPEED;
    k.x = Player.x;
    k.y = Player.y;
    k.scale = 1.0;
    k.image = KnifeImage;
    k.blendParam = 255;
    k.blendOn = 0;
    k.kind = KIND_KNIFE;
    SoundRequests[SE_KNIFE] = 1;
}

// Applies change to every live knife; true when there was one.
template <typename Change>
bool ForEachLiveKnife(Change change) {
    bool any = false;
    for (Projectile& k : Bomb.shots) {
        if (k.active <= 0) continue;
        change(k);
        any = true;
    }
    return any;
}

void Halt() {
    Player.pose = POSE_STAND;
    if (ForEachLiveKnife([](Projectile& k) { k.speed = 0; })) {
        StartScreenShake(SHAKE_AMPLITUDE, SHAKE_DURATION);
    }
}

void TurnIntoBars() {
    const bool any = ForEachLiveKnife([](Projectile& k) {
        k.image = EffectImages[EFFECT_IMAGE_BOMB_STREAK];
        k.box.width = BAR_LENGTH;
        k.box.height = BAR_HALF_WIDTH;
        k.blendOn = 1;
        k.blendParam = 255;
        k.kind = KIND_BAR;
    });
    if (any) SoundRequests[SE_BEAM_CHARGE] = 1;
}

void StretchIntoStreaks() {
    const bool any = ForEachLiveKnife([](Projectile& k) {
        k.kind = KIND_BAR;
        k.box.width = STREAK_LENGTH;
        k.scale = STREAK_SCALE;
        SpawnBombBurstEffect();
    });
    if (any) SoundRequests[SE_BOMB] = 1;
}

// The speed drops before the move, so a knife moves on the update that
// places it, and not at all on the update that halts it.
void MoveKnife(Projectile& k) {
    k.age += 1;
    k.speed -= k.speed / SLOWING;
    k.x += std::cos(k.direction) * k.speed;
    k.y += std::sin(k.direction) * k.speed;
}

void RunTimeline(int f) {
    if (f >= 0 && f <= KNIVES_UNTIL && f % KNIFE_EVERY == 0) PlaceKnife();
    if (f == HALT_AT) Halt();
    if (f == BARS_AT) TurnIntoBars();
    if (f == BOMB_STREAKS_AT) StretchIntoStreaks();
    if (f >= FADE_FROM && f <= FADE_UNTIL) {
        ForEachLiveKnife([](Projectile& k) { k.blendParam -= FADE_STEP; });
    }
}

void DrawKnife(const Projectile& k) {
    if (k.blendOn == 1) SetDrawBlendMode(DX_BLENDMODE_ADD, k.blendParam);
    const double sx = k.x - CameraX + ScreenShake.offsetX;
    const double sy = k.y - CameraY + ScreenShake.offsetY;
    if (k.kind == KIND_BAR) {
        DrawRotatedRect(static_cast<float>(sx), static_cast<float>(sy),
                        static_cast<int>(k.box.width), static_cast<int>(k.box.height), k.image,
                        k.direction);
    } else {
        DrawRotaGraph(static_cast<int>(sx), static_cast<int>(sy), k.scale, k.direction, k.image,
                      1, k.facing);
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

}  // namespace

void TryStartBomb() {
    if (RoleHold(ROLE_BOMB) != 1 || Player.bombs <= 0 || Bomb.active != 0) return;
    Player.bombs -= 1;
    Player.vx = 0;
    Bomb.facing = Player.facingLeft;
    Bomb.x = Player.x;
    Bomb.y = Player.y;
    Bomb.active = 1;
    Bomb.frame = 0;
    Bomb.spare = 0;
    Bomb.param = BOMB_LENGTH;
    Player.state = PLAYER_BOMB;
    Player.pose = POSE_BOMB;
}

// The end releases the heroine whatever state she is in by then. The count
// still steps on the cleared record.
void UpdateBomb() {
    if (Bomb.active <= 0) return;
    const int f = Bomb.frame;
    RunTimeline(f);
    ForEachLiveKnife(MoveKnife);
    if (f > Bomb.param) {
        ClearBomb();
        Player.state = PLAYER_NORMAL;
        Player.pose = POSE_STAND;
    }
    Bomb.frame += 1;
}

void RunBomb() {
    if (Player.state <= PLAYER_NONE) return;
    TryStartBomb();
    UpdateBomb();
}

void DrawBomb() {
    if (Bomb.active <= 0) return;
    for (const Projectile& k : Bomb.shots) {
        if (k.active > 0) DrawKnife(k);
    }
}

void ClearBomb() {
    Bomb = SpecialAttack{};
}
