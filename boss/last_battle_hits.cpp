// How the heroine's and the partner's attacks reach the last battle's
// opponents. Unlike the stage boss, they leave the partner's shots and the
// dash-slash in place, so those strike again on every frame they overlap a
// body; and the bomb does not reach them at all.
#include "boss/boss.h"
#include "boss/last_battle.h"
#include "play/melee_attack.h"
#include "play/partner.h"
#include "play/player.h"
#include "play/special_attack.h"
#include "shell/sound_effects.h"

namespace {

constexpr int LINGERING_SCORE = 1;   // a partner shot, slash or dash

// The body stays in its hit state until it falls: it neither blinks nor
// is spared.
void Land(int slot, int damage, int sound) {
    LandBossHit(LastBosses[slot], damage, sound);
}

void CheckLingering(int slot, bool lands, int damage, int sound) {
    if (!lands) return;
    Land(slot, damage, sound);
    Player.score += LINGERING_SCORE;
}

void CheckBody(int slot) {
    const HitBox& body = LastBosses[slot].box;
    // A knife that strikes one body is gone before the next body is tried.
    LandKnivesOn(LastBosses[slot]);
    for (const Projectile& shot : PartnerAttack.shots) {
        CheckLingering(slot, shot.active > 0 && BoxesOverlap(body, shot.box), shot.damage,
                       SE_DAMAGE2);
    }
    CheckLingering(slot, DashSlash.active > 0 && BoxesOverlap(body, DashSlash.box),
                   DashSlash.damage, SE_HIT2);
    CheckLingering(slot, PartnerDash.active > 0 && BoxesOverlap(body, Partner.box),
                   PartnerDash.damage, SE_DAMAGE2);
}

}  // namespace

void CheckLastBossHits() {
    for (int slot = 0; slot < LAST_BOSS_COUNT; ++slot) {
        const int s = LastBosses[slot].state;
        if (s == BOSS_ACTIVE || s == BOSS_HIT) CheckBody(slot);
    }
}
