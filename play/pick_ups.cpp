/*
 * Keeps a fixed table of pick-ups dropped at an enemy's centre: a burst of ten score pick-ups and,
 * one time in four, a power pick-up. Each update moves a pick-up by its angle and speed, then its
 * kind changes them. Score pick-ups stop and later chase the heroine, and power pick-ups bob. They
 * are drawn additively with their own alpha.
 */
#include "play/pick_ups.h"

#include <cmath>
#include <cstring>

#include "platform/kit.h"
#include "play/camera.h"
#include "play/enemies.h"
#include "play/player.h"
#include "play/screen_shake.h"

PickUp PickUps[PICKUP_COUNT];
int PickUpImages[2];

namespace {

constexpr int SCORE_BURST = 10;
constexpr int DRAWN_IMAGE = 1;
// A score pick-up flies out for 10 updates, rests until its 30th and then
// homes in on the heroine.
constexpr double BURST_SPEED = 30;
constexpr int REST_FROM = 10;
constexpr int HOME_FROM = 30;
constexpr double HOMING_SPEED = 20;
constexpr int BOB_PERIOD = 30;

PickUp& Take(int slot, int kind, const Enemy& from) {
    PickUp& p = PickUps[slot];
    // The whole record is cleared first, so clock, angle and speed start at zero; every pick-up
    // draws the second picture.
    p = PickUp{};
    p.active = 1;
    p.kind = kind;
    p.image = DRAWN_IMAGE;
    p.x = from.x;
    p.y = from.y;
    return p;
}

void MoveScorePickUp(PickUp& p) {
    p.frame += 1;
    if (p.frame >= HOME_FROM) {
        p.angle = std::atan2(Player.y - p.y, Player.x - p.x);
        p.speed = HOMING_SPEED;
    } else if (p.frame >= REST_FROM) {
        p.speed = 0;
    }
    // GetRand(150) gives 0 to 150, so the glow flickers between 100 and 250 each update.
    p.alpha = 100 + GetRand(150);
}

// Bobs down and back over 30 updates.
void MovePowerPickUp(PickUp& p) {
    p.frame += 1;
    // The first 14 updates of each period add positive sines and move it down, and the next 14
    // take it back up.
    p.y += std::sin((p.frame % BOB_PERIOD) * (PI / 15));
}

}  // namespace

void LoadPickUpImages() {
    PickUpImages[0] = LoadGraph("dat/img/eff/item_eff.png");
    PickUpImages[1] = LoadGraph("dat/img/eff/power_item.png");
}

int FindFreePickUp() {
    for (int i = 0; i < PICKUP_COUNT; ++i) {
        if (PickUps[i].active == 0) return i;
    }
    return -1;
}

// Each pick-up that finds no slot is dropped, and draws no random number.
void SpawnScorePickUps(int enemy) {
    if (enemy < 0 || enemy >= ENEMY_COUNT) return;
    for (int n = 0; n < SCORE_BURST; ++n) {
        const int slot = FindFreePickUp();
        if (slot < 0) continue;
        PickUp& p = Take(slot, PICKUP_SCORE, Enemies[enemy]);
        // GetRand(10000) spans 0 to 10000, mapped onto -2PI to 2PI: 7500 gives PI, straight left.
        p.angle = GetRand(10000) * (4 * PI) / 10000 - 2 * PI;
        p.alpha = 200;
        p.speed = BURST_SPEED;
    }
}

void MaybeSpawnPowerPickUp(int enemy) {
    if (enemy < 0 || enemy >= ENEMY_COUNT) return;
    // GetRand(3) gives 0 to 3, so only 3 passes: one chance in four.
    if (GetRand(3) <= 2) return;
    const int slot = FindFreePickUp();
    if (slot < 0) return;
    Take(slot, PICKUP_POWER, Enemies[enemy]).alpha = 255;
}

// The move uses the angle and speed of the previous update.
void UpdatePickUps() {
    for (PickUp& p : PickUps) {
        if (p.active <= 0) continue;
        p.x += std::cos(p.angle) * p.speed;
        p.y += std::sin(p.angle) * p.speed;
        if (p.kind == PICKUP_SCORE) {
            MoveScorePickUp(p);
        } else if (p.kind == PICKUP_POWER) {
            MovePowerPickUp(p);
        }
    }
}

void DrawPickUps() {
    for (const PickUp& p : PickUps) {
        if (p.active <= 0) continue;
        SetDrawBlendMode(DX_BLENDMODE_ADD, p.alpha);
        const float x = static_cast<float>(p.x - CameraX + ScreenShake.offsetX);
        const float y = static_cast<float>(p.y - CameraY + ScreenShake.offsetY);
        // An image index outside the two pictures draws handle 0.
        const int image = p.image >= 0 && p.image < 2 ? PickUpImages[p.image] : 0;
        DrawRotaGraphF(x, y, 1.0, 0.0, image, 1, 0);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
}

int CountLivePickUps() {
    int count = 0;
    for (const PickUp& p : PickUps) count += p.active > 0 ? 1 : 0;
    return count;
}

void ResetPickUps() {
    std::memset(PickUps, 0, sizeof PickUps);
    PickUpImages[0] = PickUpImages[1] = 0;
}
