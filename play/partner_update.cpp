// The partner's frame: she follows the heroine, counts the charge on the
// shot button, runs her attack and walks back after a dash.
#include <cmath>

#include "play/effect_spawners.h"
#include "play/melee_attack.h"
#include "play/partner.h"
#include "play/partner_attacks.h"
#include "play/player.h"
#include "play/special_attack.h"
#include "shell/input.h"

namespace {

constexpr double RUN_SPEED = 9;         // the heroine at this speed or more runs
constexpr int CHARGE_SHOWS_AFTER = 20;
constexpr int CHARGE_LAUNCHES_AFTER = 100;
constexpr int DASH_RETURN_AFTER = 60;
constexpr double RETURN_PART = 20;      // she closes 1/20 of the gap a frame
constexpr double BACK_WITHIN = 100;

int PoseBySpeed() {
    const double speed = std::fabs(Player.vx);
    if (speed == 0) return PARTNER_IDLE;
    return speed < RUN_SPEED ? PARTNER_WALK : PARTNER_RUN;
}

// The side comes from her facing as it stood since the last frame, so she
// changes sides one frame after the heroine turns.
void FollowPlayer() {
    Partner.x = Partner.facing != 0 ? Player.x + PARTNER_BEHIND : Player.x - PARTNER_BEHIND;
    Partner.facing = Player.facingLeft;
    Partner.y = Player.y - PARTNER_ABOVE;
    SetPartnerBox();
    Partner.pose = PoseBySpeed();
    if (PartnerAttack.active > 0) Partner.pose = PARTNER_ATTACK;
}

// While dashing her body is the dash's hit area.
void MoveDash() {
    Partner.x += Partner.vx;
    Partner.y += Partner.vy;
    SetPartnerBox();
    PartnerDash.box = Partner.box;
}

void LaunchAttack() {
    PartnerAttack.frame = 0;
    PartnerAttack.x = Partner.x;
    PartnerAttack.y = Partner.y;
    PartnerAttack.active = 1;
    PartnerAttack.param = Partner.partnerId;
    PartnerAttack.facing = Player.facingLeft;
}

}  // namespace

void UpdatePartner() {
    if (Partner.present <= 0) return;
    UpdatePartnerFollow();
    UpdatePartnerCharge();
    if (Partner.partnerId >= 0 && Partner.partnerId < PARTNER_COUNT) {
        PartnerAttacks[Partner.partnerId]();
    }
    UpdatePartnerShots();
    ReturnPartnerAfterDash();
}

void UpdatePartnerFollow() {
    if (PartnerDash.active == 0) {
        FollowPlayer();
    } else {
        MoveDash();
    }
    Partner.frame += 1;
}

// The shot button is read twice, as the knife handler reads it too: held
// frames raise the charge, a frame without it launches or wastes it. The
// attack's clock runs whether an attack runs or not.
void UpdatePartnerCharge() {
    if (RoleHold(ROLE_SHOT) > 0) {
        Player.chargeCounter += 1;
        if (Player.chargeCounter > CHARGE_SHOWS_AFTER) SpawnChargeEffect();
    }
    if (RoleHold(ROLE_SHOT) == 0) {
        if (Player.chargeCounter > CHARGE_LAUNCHES_AFTER && PartnerAttack.active == 0) {
            LaunchAttack();
        }
        Player.chargeCounter = 0;
    }
    PartnerAttack.frame += 1;
}

// After the dash has run its course she walks back at the height where it
// started, and the dash ends once she is near.
void ReturnPartnerAfterDash() {
    if (PartnerDash.active <= 0) return;
    if (PartnerDash.frame > DASH_RETURN_AFTER) {
        Partner.pose = PARTNER_WALK;
        Partner.vx = (Player.x - Partner.x) / RETURN_PART;
        if (std::fabs(Partner.x - Player.x) <= BACK_WITHIN) {
            PartnerDash.active = 0;
            PartnerAttack.active = 0;
        }
    }
    PartnerDash.frame += 1;
}

int FindFreePartnerShot() {
    return FindFreeShot(PartnerAttack);
}
