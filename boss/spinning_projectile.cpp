#include "boss/spinning_projectile.h"

#include <cmath>

#include "boss/boss.h"
#include "platform/kit.h"
#include "play/camera.h"
#include "play/geometry.h"
#include "play/screen_shake.h"
#include "play/stage_images.h"

SpinningProjectileState SpinningProjectile;

namespace {

constexpr int LIFETIME = 500;
constexpr double HAND_OFFSET = 30;
constexpr double THROW_VY = -6;
// While winding up it sinks back a little and turns a full turn every ten
// frames.
constexpr int RELEASE_AGE = 90;
constexpr double WIND_UP_GRAVITY = 0.11;
constexpr double WIND_UP_SPIN = PI / 5;
constexpr double FLIGHT_SPEED = 5;

void Start() {
    SpinningProjectileState& p = SpinningProjectile;
    p.active = 1;
    p.age = 0;
    p.lifetime = LIFETIME;
    p.x = Boss.facingRight ? Boss.x + HAND_OFFSET : Boss.x - HAND_OFFSET;
    p.y = Boss.y;
    p.facing = Boss.facingRight;
    p.angle = 0;
    p.radius = 0;
    p.vx = 0;
    p.vy = THROW_VY;
}

void Release() {
    SpinningProjectileState& p = SpinningProjectile;
    p.angle = 0;
    p.facing = Boss.facingRight;
    p.vy = 0;
    p.vx = Boss.facingRight ? FLIGHT_SPEED : -FLIGHT_SPEED;
}

}  // namespace

// One in play blocks a new one; it is wound up and released only while the
// boss keeps calling, so an old one whose age falls into the wind-up is
// worked on as if just thrown.
void LaunchSpinningProjectile() {
    SpinningProjectileState& p = SpinningProjectile;
    if (p.active == 0) {
        Start();
    } else if (p.active > 0 && p.age >= 1 && p.age < RELEASE_AGE) {
        p.vy += WIND_UP_GRAVITY;
        p.angle += WIND_UP_SPIN;
    } else if (p.active > 0 && p.age == RELEASE_AGE) {
        Release();
    }
}

// Nothing stops it but its lifetime: no edge, no terrain.
void UpdateSpinningProjectile() {
    SpinningProjectileState& p = SpinningProjectile;
    if (p.active <= 0) return;
    p.x += p.vx + std::cos(p.angle) * p.radius;
    p.y += p.vy + std::sin(p.angle) * p.radius;
    p.age += 1;
    if (p.age > p.lifetime) p.active = 0;
}

void DrawSpinningProjectile() {
    const SpinningProjectileState& p = SpinningProjectile;
    if (p.active <= 0) return;
    const double x = p.x - CameraX + ScreenShake.offsetX;
    const double y = p.y - CameraY + ScreenShake.offsetY;
    DrawRotaGraphF(static_cast<float>(x), static_cast<float>(y), 1.0, p.angle,
                   BossProjectileImage, 1, p.facing);
}

void ResetSpinningProjectile() {
    SpinningProjectile = SpinningProjectileState{};
}
