#include "play/partner_attacks.h"

#include "platform/kit.h"
#include "play/camera.h"
#include "play/effect_spawners.h"
#include "play/melee_attack.h"
#include "play/screen_shake.h"
#include "play/special_attack.h"
#include "shell/sound_effects.h"

const PartnerAttackFunction PartnerAttacks[PARTNER_COUNT] = {
    PartnerThrowSpear,
    PartnerDashStrike,
    PartnerFireBarrage,
};

namespace {

constexpr int SHOT_DAMAGE = 2;
// The enemy hit test hands a struck enemy this as its hurt reaction.
constexpr int SHOT_KIND = 7;
constexpr int SPEAR_SLOT = 0;
constexpr int SPEAR_AT = 10;
constexpr int TRAIL_EVERY = 10;
constexpr double SPEAR_SPEED = 15;
constexpr double SPEAR_WIDTH = 256;
constexpr double SPEAR_HEIGHT = 96;
constexpr int DASH_START_FRAME = 1;
constexpr int DASH_DURATION = 200;     // stored; the return ends the dash
constexpr int DASH_DAMAGE = 2;
constexpr double DASH_SPEED = 20;
constexpr int ORB_EVERY = 5;
constexpr int LAST_ORB_AT = 45;
constexpr double ORB_SPEED = 20;
constexpr double ORB_SIZE = 64;
// An attack whose shots are gone ends only after this many frames.
constexpr int ATTACK_LASTS_AT_LEAST = 20;
// A shot is taken out this far outside the screen.
constexpr ScreenReach SHOT_REACH = {-100, -100, 740, 580};

bool FacingLeft() { return PartnerAttack.facing != 0; }

// A partner shot flying straight ahead of where the attack faced, with a
// box of the given size around its centre. Speed and acceleration play no
// part; the fields not written keep what the slot last held.
void PlaceShot(Projectile& s, double x, double y, double speed, double width, double height,
               int image) {
    s.active = 1;
    s.age = 0;
    s.spare = 0;
    s.image = image;
    s.damage = SHOT_DAMAGE;
    s.blendOn = 0;
    s.kind = SHOT_KIND;
    s.blendParam = 255;
    s.facing = FacingLeft() ? 1 : 0;
    s.direction = 0;
    s.scale = 1.0;
    s.x = x;
    s.y = y;
    s.vx = FacingLeft() ? -speed : speed;
    s.vy = 0;
    s.box = CentredBox(x, y, width, height);
}

void MoveShot(Projectile& s) {
    s.age += 1;
    s.x += s.vx;
    s.y += s.vy;
    ShiftBox(s.box, s.vx, s.vy);
    if (BeyondScreen(s.x, s.y, SHOT_REACH)) s.active = 0;
}

bool AnyShotLive() {
    for (const Projectile& s : PartnerAttack.shots) {
        if (s.active > 0) return true;
    }
    return false;
}

}  // namespace

// The spear starts where the partner stood at the release; its trail
// follows it every tenth frame, also after a guard has stopped it.
void PartnerThrowSpear() {
    if (PartnerAttack.active != 1) return;
    const int f = PartnerAttack.frame;
    Projectile& spear = PartnerAttack.shots[SPEAR_SLOT];
    if (f == SPEAR_AT && spear.active == 0) {
        PlaceShot(spear, PartnerAttack.x, PartnerAttack.y, SPEAR_SPEED, SPEAR_WIDTH,
                  SPEAR_HEIGHT, PartnerShotImages[PARTNER_DORVANA]);
        SoundRequests[SE_DORVANA_SHOT] = 1;
    }
    if (f % TRAIL_EVERY == 0) SpawnSpearTrailEffect({spear.x, spear.y});
}

// A charge released while a dash still runs starts no new dash.
void PartnerDashStrike() {
    if (PartnerAttack.active != 1 || PartnerDash.active != 0) return;
    if (PartnerAttack.frame != DASH_START_FRAME) return;
    PartnerDash.originX = Partner.x;
    PartnerDash.originY = Partner.y;
    PartnerDash.active = 1;
    PartnerDash.frame = 0;
    PartnerDash.duration = DASH_DURATION;
    PartnerDash.facing = Partner.facing;
    PartnerDash.damage = DASH_DAMAGE;
    PartnerDash.box = Partner.box;
    Partner.vx = Partner.facing != 0 ? -DASH_SPEED : DASH_SPEED;
    Partner.pose = PARTNER_DASH;
    SpawnPartnerDashEffect();
    SoundRequests[SE_ZINNET_SHOT] = 1;
}

// Each orb starts where the partner is when it is fired.
void PartnerFireBarrage() {
    if (PartnerAttack.active != 1) return;
    const int f = PartnerAttack.frame;
    if (f <= 0 || f > LAST_ORB_AT || f % ORB_EVERY != 0) return;
    const int slot = FindFreePartnerShot();
    if (slot < 0) return;
    PlaceShot(PartnerAttack.shots[slot], Partner.x, Partner.y, ORB_SPEED, ORB_SIZE, ORB_SIZE,
              PartnerShotImages[PARTNER_TAMRELL]);
    SpawnBurstEffect({Partner.x, Partner.y});
    SoundRequests[SE_TAMRELL_SHOT] = 1;
}

void UpdatePartnerShots() {
    for (Projectile& s : PartnerAttack.shots) {
        if (s.active > 0) MoveShot(s);
    }
    if (!AnyShotLive() && PartnerAttack.frame > ATTACK_LASTS_AT_LEAST) PartnerAttack.active = 0;
}

// Drawn with the partner's own shot picture, mirrored by the attack's facing.
void DrawPartnerShots() {
    if (PartnerAttack.active <= 0) return;
    if (Partner.partnerId < 0 || Partner.partnerId >= PARTNER_COUNT) return;
    for (const Projectile& s : PartnerAttack.shots) {
        if (s.active <= 0) continue;
        SetDrawBlendMode(DX_BLENDMODE_ADD, s.blendParam);
        DrawRotaGraphF(static_cast<float>(s.x - CameraX + ScreenShake.offsetX),
                       static_cast<float>(s.y - CameraY + ScreenShake.offsetY), 1.0, s.direction,
                       PartnerShotImages[Partner.partnerId], 1, PartnerAttack.facing);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
}
