// How the heroine's and the partner's attacks reach the stage boss. Every
// source is tried on its own, so several can land in one frame, and a hit
// in the blinking state counts like any other: there is no invulnerability.
#include "boss/boss.h"
#include "play/effect_spawners.h"
#include "play/knife_volleys.h"
#include "play/melee_attack.h"
#include "play/partner.h"
#include "play/player.h"
#include "play/special_attack.h"
#include "shell/sound_effects.h"

namespace {

constexpr int DASH_SLASH_SCORE = 5;
constexpr int PARTNER_SCORE = 10;
constexpr int BOMB_SCORE = 2;
// The bomb's streaks strike wherever the boss stands, once, on this frame.
constexpr int BOMB_STRIKE_FRAME = 290;
constexpr int BOMB_DAMAGE = 50;
// The blinking lasts the frame of the hit and the 30 after it.
constexpr int HIT_BLINK_FRAMES = 30;

bool OverlapsBoss(const HitBox& other) {
    return BoxesOverlap(Boss.box, other);
}

void Land(int damage, int sound) {
    LandBossHit(Boss, damage, sound);
}

// A zeroed box stays near the world's origin as its owner moves it, so the
// slash and each partner shot strike the boss at most once.
void CheckDashSlash() {
    if (DashSlash.active <= 0 || !OverlapsBoss(DashSlash.box)) return;
    DashSlash.box = HitBox{};
    Land(DashSlash.damage, SE_HIT2);
    Player.score += DASH_SLASH_SCORE;
    SpawnDashSlashHitEffect();
}

void CheckPartnerShots() {
    for (Projectile& shot : PartnerAttack.shots) {
        if (shot.active <= 0 || !OverlapsBoss(shot.box)) continue;
        shot.box = HitBox{};
        Land(shot.damage, SE_DAMAGE2);
        Player.score += PARTNER_SCORE;
    }
}

// The dashing partner strikes on every frame it overlaps.
void CheckPartnerDash() {
    if (PartnerDash.active <= 0 || !OverlapsBoss(Partner.box)) return;
    Land(PartnerDash.damage, SE_DAMAGE2);
    Player.score += PARTNER_SCORE;
}

void CheckBomb() {
    if (Bomb.active <= 0 || Bomb.frame != BOMB_STRIKE_FRAME) return;
    Land(BOMB_DAMAGE, SE_HIT2);
    Player.score += BOMB_SCORE;
}

}  // namespace

// What every hit does, on the stage boss and the last opponents alike; the
// score follows the raised combo.
void LandBossHit(BossBody& body, int damage, int sound) {
    body.state = BOSS_HIT;
    body.hitTimer = 0;
    SpawnBossHitEffect({body.x, body.y});
    Player.combo += 1;
    body.hp -= damage;
    SoundRequests[sound] = 1;
}

// A knife that strikes is gone, and scores more the longer the combo runs.
void LandKnivesOn(BossBody& body) {
    for (KnifeVolley& volley : KnifeVolleys) {
        for (Projectile& knife : volley.knives) {
            if (knife.active <= 0 || !BoxesOverlap(body.box, knife.box)) continue;
            knife.active = 0;
            knife.box = HitBox{};
            LandBossHit(body, knife.damage, SE_HIT1);
            Player.score += Player.combo + 1;
        }
    }
}

void CheckBossHits() {
    if (Boss.state != BOSS_ACTIVE && Boss.state != BOSS_HIT) return;
    LandKnivesOn(Boss);
    CheckDashSlash();
    CheckPartnerShots();
    CheckPartnerDash();
    CheckBomb();
    if (Boss.state == BOSS_HIT && Boss.hitTimer > HIT_BLINK_FRAMES) Boss.state = BOSS_ACTIVE;
}
