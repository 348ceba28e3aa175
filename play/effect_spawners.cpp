/*
 * Turns events of play into batches of pooled effects. Each public spawner picks the image, place,
 * scale and strength, then calls Place. Place wraps PlaceEffect and hands back a pointer into
 * Effects, or null, after which the spawner sets speed, angle, turn or size on the slot. Image
 * indices pass through Image, and directions come from the heroine's facing or from random spreads
 * per sixth of the circle. Most spawners read Player or Partner for their position; the rest take
 * a point from the caller.
 */
#include "play/effect_spawners.h"

#include <cmath>

#include "platform/kit.h"
#include "play/effect_images.h"
#include "play/effects.h"
#include "play/partner.h"
#include "play/player.h"
#include "play/stage_images.h"
#include "shell/sound_effects.h"

namespace {

constexpr int HIT_SPARKS = 6;
constexpr double SPARK_REACH = 50;     // sparks start on a circle this wide
constexpr int RAIN_EVERY = 10;
constexpr int RAIN_DROPS = 20;
constexpr int DEATH_LIGHTS = 12;
constexpr int CHARGE_EVERY = 4;
constexpr int CHARGE_FULL = 100;
constexpr int CHARGE_SOUND_EVERY = 30;

// An index outside 0 to 20 yields image 0 instead of reading past the end of EffectImages.
int Image(int index) {
    return index >= 0 && index < EFFECT_IMAGE_COUNT ? EffectImages[index] : 0;
}

// +1 facing left, -1 facing right: turns the dash-slash streaks.
double FacingSign() { return Player.facingLeft != 0 ? 1.0 : -1.0; }

// In front of the heroine by the given distance.
double AheadOfPlayer(double distance) {
    return Player.facingLeft == 1 ? Player.x - distance : Player.x + distance;
}

// Null means the pool was full, and every caller checks it before writing further fields. The
// pointer stays valid only until that slot is freed and reused.
Effect* Place(int kind, int image, double x, double y, double scale, int blendParam) {
    const int slot = PlaceEffect(kind, Image(image), x, y, scale, blendParam);
    return slot < 0 ? nullptr : &Effects[slot];
}

// Six directions, one per sixth of the circle, each spread over a third of
// the circle around its own.
double SixthDirection(int j) {
    // The six bases are PI/3 apart. For example, j = 0 gives PI/2 (straight down, as rain falls)
    // plus the spread, and j = 3 gives 3PI/2 plus the spread.
    return PI / 2 + j * PI / 3 + RandomSpread(PI / 3);
}

// Each spark is placed at the origin and then moved onto the circle. Its direction is drawn only
// once its slot is secured, and it flies outward at 25 px per update.
void SpawnHitBurst(Point c, int flashKind, int sparkKind) {
    Place(flashKind, EFFECT_IMAGE_HIT_FLASH, c.x, c.y, 0.2, 100);
    for (int j = 0; j < HIT_SPARKS; ++j) {
        Effect* e = Place(sparkKind, EFFECT_IMAGE_SPARK, 0, 0, 0.5, 200);
        if (!e) continue;
        const double a = SixthDirection(j);
        e->x = c.x + SPARK_REACH * std::cos(a);
        e->y = c.y + SPARK_REACH * std::sin(a);
        e->speed = 25;
        e->angle = a;
    }
}

// Turn copies her facing, so the streak mirrors with her; the angle then rotates it.
void SpawnComboSlash(double angle) {
    Effect* e = Place(EFFECT_SLASH, EFFECT_IMAGE_SLASH_STREAK, AheadOfPlayer(20), Player.y, 1.0,
                      255);
    if (!e) return;
    e->turn = Player.facingLeft;
    e->angle = angle;
}

// One fan of jump puffs: count puffs from (dx, dy) below the heroine's
// centre, step apart, shooting off along angle.
struct PuffFan {
    double dx, dy;
    int count;
    double step;
    double angle;
    // The quad's starting size. JumpPuff widens it by 10 on each of its first four updates.
    double width, height;
};

// The middle fan puts three puffs at x offsets of -20, 0 and 20, 85 px below her centre, rising
// straight up. The outer fans put two puffs each, at -25 and -15, and at 15 and 25, slanting
// up-left and up-right: seven puffs in all.
const PuffFan JUMP_PUFF_FANS[] = {
    {-25, 80, 2, 10, -2 * PI / 3, 5, 30},
    {-20, 85, 3, 20, -PI / 2, 20, 45},
    {15, 80, 2, 10, -PI / 3, 5, 30},
};

void SpawnPuffFan(const PuffFan& fan) {
    for (int i = 0; i < fan.count; ++i) {
        Effect* e = Place(EFFECT_JUMP_PUFF, EFFECT_IMAGE_PUFF, Player.x + fan.dx + i * fan.step,
                          Player.y + fan.dy, 0.5, 100);
        // A skipped puff leaves a gap, because i still advances and the other puffs keep their
        // offsets.
        if (!e) continue;
        e->drawType = EFFECT_DRAW_QUAD;
        e->speed = 10;
        e->angle = fan.angle;
        e->width = fan.width;
        e->height = fan.height;
    }
}

// Below full charge the particles come from nearer and smaller; at exactly
// full charge none comes.
void PlaceChargeParticle() {
    const int c = Player.chargeCounter;
    if (c == CHARGE_FULL) return;
    // Past full charge a particle starts up to 100 px off, takes a scale of 1 to 2 and moves at
    // 4.4 px. Below full it starts up to 50 px off, takes a scale of 1 to 1.5 and moves at 2.4 px.
    const bool full = c > CHARGE_FULL;
    Effect* e = Place(EFFECT_CHARGE, EFFECT_IMAGE_CHARGE, 0, 0, 0, 200);
    if (!e) return;
    const double reach = full ? 100 : 50;
    e->x = Player.x + RandomSpread(reach);
    e->y = Player.y + RandomSpread(reach);
    e->scale = 1 + GetRand(full ? 10 : 5) / 10.0;
    e->speed = full ? 4.4 : 2.4;
    // The angle points from the particle to the heroine, so its motion closes in on her. Charge
    // removes it once it comes within 30 px.
    e->angle = std::atan2(Player.y - e->y, Player.x - e->x);
}

}  // namespace

void SpawnEnemyHitEffect(Point enemyCentre) {
    SpawnHitBurst(enemyCentre, EFFECT_FLASH, EFFECT_SLASH);
}

void SpawnBossHitEffect(Point bossCentre) {
    SpawnHitBurst(bossCentre, EFFECT_BOSS_FLASH, EFFECT_BOSS_SPARK);
}

void SpawnGuardSparks(Point enemyCentre) {
    for (int j = 0; j < HIT_SPARKS; ++j) {
        // All six sparks start at one point and fly at 10 px per update, unlike the circle and 25
        // px of a hit burst.
        Effect* e = Place(EFFECT_GUARD_SPARK, EFFECT_IMAGE_SPARK, enemyCentre.x + 50,
                          enemyCentre.y + 50, 0.3, 200);
        if (!e) continue;
        e->angle = SixthDirection(j);
        e->speed = 10;
    }
}

void SpawnDashSlashHitEffect() {
    const double s = FacingSign();
    const double x = AheadOfPlayer(30);
    for (int m = 0; m < 2; ++m) {
        Effect* e = Place(EFFECT_SLASH, EFFECT_IMAGE_SLASH_STREAK, x, Player.y, 5.0, 255);
        if (!e) continue;
        e->turn = Player.facingLeft;
        // At m = 0 the streak lies level. At m = 1 it is turned a quarter: +PI/2 when facing left,
        // -PI/2 when facing right.
        e->angle = s * m * PI / 2;
    }
    Effect* ring = Place(EFFECT_RING, EFFECT_IMAGE_RING, Player.x, Player.y, 0.5, 100);
    if (!ring) return;
    ring->turn = Player.facingLeft;
    ring->angle = s * PI;
}

void SpawnFirstComboSlash() { SpawnComboSlash(0); }

// The same streak turned over.
void SpawnSecondComboSlash() { SpawnComboSlash(PI); }

void SpawnJumpEffect() {
    Place(EFFECT_JUMP_DUST, EFFECT_IMAGE_DUST, Player.x, Player.y + 40, 0.2, 200);
    for (const PuffFan& fan : JUMP_PUFF_FANS) SpawnPuffFan(fan);
}

void SpawnEnemyDeathEffect(Point enemyCentre) {
    for (int i = 0; i < 2; ++i) {
        Effect* e = Place(EFFECT_ENEMY_BURST, EFFECT_IMAGE_BURST, enemyCentre.x, enemyCentre.y,
                          0.1, 100);
        if (e) e->angle = RandomSpread(2 * PI);
    }
    Place(EFFECT_ENEMY_SMOKE, EFFECT_IMAGE_DUST, enemyCentre.x, enemyCentre.y, 0.5, 100);
}

void SpawnSpearTrailEffect(Point spear) {
    Place(EFFECT_SPEAR_TRAIL, EFFECT_IMAGE_SPEAR_TRAIL, spear.x, spear.y, 0.3, 255);
}

void SpawnBombBurstEffect() {
    Place(EFFECT_RING, EFFECT_IMAGE_BOMB_RING, Player.x, Player.y, 0.5, 255);
    Place(EFFECT_RING, EFFECT_IMAGE_RING, Player.x, Player.y, 0.3, 255);
}

// The drops fall from a band above the heroine; the random values of a drop
// come in the order speed, x, y.
void SpawnRain(int clock) {
    // For example, clock 30 spawns a batch, while 31 to 39 do not.
    if (clock % RAIN_EVERY != 0) return;
    for (int i = 0; i < RAIN_DROPS; ++i) {
        // Rain is the only batch switched to no blending, so the drops draw opaque. They fall at
        // about 10 px per update until age 120.
        Effect* e = Place(EFFECT_RAIN, EFFECT_IMAGE_RAIN, 0, 0, 1.0, 0);
        if (!e) continue;
        e->blendMode = BLEND_NONE;
        e->angle = PI / 2;
        e->speed = 10 + RandomSpread(2);
        e->x = Player.x + RandomSpread(600);
        e->y = Player.y - 300 + RandomSpread(50);
    }
}

void SpawnPlayerHurtEffect() {
    Place(EFFECT_PLAYER_HURT, EFFECT_IMAGE_HURT_FLASH, Player.x, Player.y, 1.0, 200);
}

// The glow starts ahead of the partner; from its first update its rule
// holds it behind.
void SpawnPartnerDashEffect() {
    // With a nonzero facing, the glow spawns 30 px left of the partner. PartnerDashGlow then pins
    // it 30 px right, and the other way round for facing 0.
    const double x = Partner.facing != 0 ? Partner.x - 30 : Partner.x + 30;
    Effect* glow = Place(EFFECT_PARTNER_DASH, EFFECT_IMAGE_PARTNER_GLOW, x, Partner.y, 1.0, 200);
    if (glow) glow->turn = Partner.facing;
    // The ring marks the heroine, not the partner.
    Effect* ring = Place(EFFECT_RING, EFFECT_IMAGE_RING, Player.x, Player.y, 0.5, 150);
    if (ring) ring->turn = Player.facingLeft;
}

void SpawnChargeEffect() {
    // Below, the sound is requested whenever the counter is a multiple of 30, 0 included.
    if (Player.state != PLAYER_NORMAL && Player.state != PLAYER_HURT) return;
    if (Player.stateTimer % CHARGE_EVERY == 0) PlaceChargeParticle();
    if (Player.chargeCounter % CHARGE_SOUND_EVERY == 0) SoundRequests[SE_CHARGE] = 1;
}

void SpawnShotFlash(int image, Point at) {
    Place(EFFECT_SHOT_FLASH, image, at.x, at.y, 0.1, 200);
}

void SpawnBurstEffect(Point at) {
    Effect* e = Place(EFFECT_RING, EFFECT_IMAGE_RING, at.x, at.y, 0.5, 150);
    if (e) e->turn = Player.facingLeft;
}

// Drawn with the stage's boss projectile picture, not an effect image.
void SpawnBeamFlash(Point beamOrigin) {
    // PlaceEffect is called directly because Place would treat the handle as an EffectImages
    // index.
    const int slot =
        PlaceEffect(EFFECT_BEAM_FLASH, BossProjectileImage, beamOrigin.x, beamOrigin.y, 1.0, 150);
    if (slot >= 0) Effects[slot].turn = Player.facingLeft;
}

void SpawnPlayerDeathRing() {
    for (int i = 0; i < DEATH_LIGHTS; ++i) {
        Effect* e =
            Place(EFFECT_DEATH_LIGHT, EFFECT_IMAGE_DEATH_LIGHT, Player.x, Player.y, 1.0, 255);
        if (!e) continue;
        // Twelve steps of PI/6 close the full circle, and each light moves outward at 5 px per
        // update.
        e->angle = i * PI / 6;
        e->speed = 5;
    }
}
