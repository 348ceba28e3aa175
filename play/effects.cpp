#include "play/effects.h"

#include <bit>
#include <cmath>

#include "platform/kit.h"
#include "play/camera.h"
#include "play/explosions.h"
#include "play/geometry.h"
#include "play/melee_attack.h"
#include "play/partner.h"
#include "play/player.h"
#include "play/screen_shake.h"
#include "shell/input.h"

Effect Effects[EFFECT_COUNT];

namespace {

// Flashes and jump dust grow by a single-precision step; its rounding adds up
// over their frames, so it stays a float.
constexpr double FLASH_GROWTH = static_cast<double>(0.15f);

void End(Effect& e) { e.active = 0; }

void Flash(Effect& e) {
    e.scale += FLASH_GROWTH;
    if (e.age > 7) e.blendParam -= 12;
    if (e.age > 15) End(e);
}

void Spark(Effect& e) {
    e.blendParam += 1;
    if (e.age > 10) End(e);
}

void Reserved2(Effect& e) {
    if (e.age < 10) {
        e.scale += 0.1;
    } else if (e.age < 20) {
        e.scale -= 0.1;
        e.blendParam -= 25;
    }
    if (e.age > 20) End(e);
}

void JumpDust(Effect& e) {
    e.scale += FLASH_GROWTH;
    if (e.age > 5) End(e);
}

void JumpPuff(Effect& e) {
    if (e.age < 5) e.width += 10;
    if (e.age > 5) End(e);
}

void EnemyBurst(Effect& e) {
    if (e.age < 10) e.scale += 0.1;
    if (e.age > 10) e.blendParam -= 2;
    if (e.age > 15) End(e);
}

void EnemySmoke(Effect& e) {
    if (e.age < 10) e.scale += 0.3;
    if (e.age > 15) End(e);
}

void SpearTrail(Effect& e) {
    e.scale += 0.08;
    if (e.age > 15) End(e);
}

void Ring(Effect& e) {
    e.scale += 0.3;
    if (e.age > 15) End(e);
}

void Rain(Effect& e) {
    if (e.age > 120) End(e);
}

void BossExplosion(Effect& e) {
    e.scale += 0.07;
    if (e.age > 20) e.blendParam -= 20;
    if (e.age > 30) End(e);
}

// The blink sits on the heroine even on the update that ends it.
void PlayerHurt(Effect& e) {
    e.blendParam = e.age % 2 == 0 ? 170 : 0;
    if (e.age > 30) End(e);
    e.x = Player.x;
    e.y = Player.y;
}

// Pinned beside the partner across, but its height keeps its own motion.
void PartnerDashGlow(Effect& e) {
    e.x = e.turn != 0 ? Partner.x + 30 : Partner.x - 30;
    e.blendParam = 150 + GetRand(100);
    if (PartnerDash.active == 0) End(e);
}

void GuardSpark(Effect& e) {
    if (e.age > 20) End(e);
}

// A particle rides along with the heroine while it converges on her, and
// goes the moment the button is let go or it reaches her.
void Charge(Effect& e) {
    e.x += Player.vx;
    e.y += Player.vy;
    if (e.age > 60) e.blendParam -= 8;
    const double dx = Player.x - e.x;
    const double dy = Player.y - e.y;
    if (RoleHold(ROLE_SHOT) == 0 || dx * dx + dy * dy < 900) e = Effect{};
}

void ShotFlash(Effect& e) {
    e.blendParam = 100 + GetRand(100);
    e.scale += 0.01;
    if (e.age > 30) End(e);
}

void BeamFlash(Effect& e) {
    e.blendParam = 100 + GetRand(100);
    if (e.age > 320) End(e);
}

// A pulse of 120 updates from 127 to 381; the kit clamps the top at 255.
void DeathLight(Effect& e) {
    e.blendParam = static_cast<int>((std::sin((e.age % 120) * PI / 60) + 1) * 127 + 127);
    if (e.age > 200) End(e);
}

using EffectRule = void (*)(Effect&);

// Kind 17 has no rule.
constexpr EffectRule EFFECT_RULES[EFFECT_KIND_COUNT] = {
    Flash, Spark, Reserved2, JumpDust, JumpPuff, EnemyBurst, EnemySmoke, SpearTrail, Ring,
    Rain, Flash, Spark, BossExplosion, PlayerHurt, PartnerDashGlow, GuardSpark, Charge,
    nullptr, ShotFlash, BeamFlash, DeathLight,
};

// Such an effect keeps moving but never ages or ends until the pool is
// cleared; one line in the log is enough to tell of it.
void ReportEffectError(Effect& e) {
    if (e.errorReported) return;
    printfDx("effect error");
    e.errorReported = 1;
}

// The cosine and sine of a direction. Most live effects share one (every
// rain drop falls at PI / 2), so the last answer is kept; the angle is
// compared bit for bit, so -0 and NaN get their own answers as ever.
struct Direction {
    uint64_t angleBits;
    double cos, sin;
};

Direction DirectionOf(double angle) {
    static Direction last = {std::bit_cast<uint64_t>(0.0), 1.0, 0.0};
    const uint64_t bits = std::bit_cast<uint64_t>(angle);
    if (bits != last.angleBits) last = {bits, std::cos(angle), std::sin(angle)};
    return last;
}

void UpdateEffect(Effect& e) {
    const Direction d = DirectionOf(e.angle);
    e.x += d.cos * e.speed;
    e.y += d.sin * e.speed;
    const EffectRule rule =
        e.kind >= 0 && e.kind < EFFECT_KIND_COUNT ? EFFECT_RULES[e.kind] : nullptr;
    if (!rule) {
        ReportEffectError(e);
        return;
    }
    e.age += 1;
    rule(e);
}

float WorldX(double x) { return static_cast<float>(x - CameraX + ScreenShake.offsetX); }
float WorldY(double y) { return static_cast<float>(y - CameraY + ScreenShake.offsetY); }

void DrawWorld(const Effect& e) {
    DrawRotaGraphF(WorldX(e.x), WorldY(e.y), e.scale, e.angle, e.image, 1, e.turn);
}

void DrawScreenRect(const Effect& e) {
    DrawRectGraph(static_cast<int>(e.x), static_cast<int>(e.y), static_cast<int>(e.srcX),
                  static_cast<int>(e.srcY), static_cast<int>(e.width),
                  static_cast<int>(e.height), e.image, 1, 0);
}

void DrawScreenCentred(const Effect& e) {
    DrawRotaGraphF(static_cast<float>(e.x + e.width * 0.5),
                   static_cast<float>(e.y + e.height * 0.5), e.scale, e.angle, e.image, 1, 0);
}

void DrawScreen(const Effect& e) {
    DrawRotaGraphF(static_cast<float>(e.x), static_cast<float>(e.y), e.scale, e.angle, e.image,
                   1, e.turn);
}

void DrawQuad(const Effect& e) {
    DrawRotatedRect(WorldX(e.x), WorldY(e.y), static_cast<int>(e.width),
                    static_cast<int>(e.height), e.image, e.angle);
}

using EffectDrawer = void (*)(const Effect&);

constexpr EffectDrawer EFFECT_DRAWERS[EFFECT_DRAW_TYPE_COUNT] = {
    DrawWorld, DrawScreenRect, DrawScreenCentred, DrawScreen, DrawQuad,
};

// Filtering and blending are set and put back around every single effect,
// so what follows always finds nearest filtering and no blend.
void DrawEffect(const Effect& e) {
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    const bool blended = e.blendMode == BLEND_ADD || e.blendMode == BLEND_ALPHA;
    if (e.blendMode == BLEND_ADD) SetDrawBlendMode(DX_BLENDMODE_ADD, e.blendParam);
    if (e.blendMode == BLEND_ALPHA) SetDrawBlendMode(DX_BLENDMODE_ALPHA, e.blendParam);
    const bool known = e.drawType >= 0 && e.drawType < EFFECT_DRAW_TYPE_COUNT;
    EFFECT_DRAWERS[known ? e.drawType : EFFECT_DRAW_WORLD](e);
    if (blended) SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawMode(DX_DRAWMODE_NEAREST);
}

}  // namespace

int FindFreeEffect() {
    for (int i = 0; i < EFFECT_COUNT; ++i) {
        if (Effects[i].active == 0) return i;
    }
    return -1;
}

int PlaceEffect(int kind, int image, double x, double y, double scale, int blendParam) {
    const int slot = FindFreeEffect();
    if (slot < 0) return -1;
    Effect& e = Effects[slot];
    e = Effect{};
    e.active = 1;
    e.kind = kind;
    e.image = image;
    e.blendMode = BLEND_ADD;
    e.blendParam = blendParam;
    e.scale = scale;
    e.x = x;
    e.y = y;
    return slot;
}

void UpdateEffects() {
    for (Effect& e : Effects) {
        if (e.active == 1) UpdateEffect(e);
    }
}

void DrawEffectsOfKind(int kind) {
    for (const Effect& e : Effects) {
        if (e.active == 1 && e.kind == kind) DrawEffect(e);
    }
}

static_assert(EFFECT_KIND_COUNT <= 32, "a kind is a bit of LiveEffectKinds");

uint32_t LiveEffectKinds() {
    uint32_t kinds = 0;
    for (const Effect& e : Effects) {
        if (e.active == 1 && e.kind >= 0 && e.kind < EFFECT_KIND_COUNT) kinds |= 1u << e.kind;
    }
    return kinds;
}

void TickEffects() {
    UpdateScreenShake();
    UpdateEffects();
    UpdateExplosions();
}

void ClearEffects() {
    for (Effect& e : Effects) e = Effect{};
}

int CountLiveEffects() {
    int live = 0;
    for (const Effect& e : Effects) live += e.active == 1 ? 1 : 0;
    return live;
}
