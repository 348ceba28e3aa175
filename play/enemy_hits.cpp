// What strikes the enemies, how they end, and how they are drawn.
#include <cstring>

#include "platform/kit.h"
#include "play/camera.h"
#include "play/effect_spawners.h"
#include "play/enemies.h"
#include "play/knife_volleys.h"
#include "play/melee_attack.h"
#include "play/partner.h"
#include "play/pick_ups.h"
#include "play/player.h"
#include "play/screen_shake.h"
#include "play/special_attack.h"
#include "play/stage_loaders.h"
#include "shell/scene.h"
#include "shell/sound_effects.h"

namespace {

// The bomb's streaks strike once they are out.
constexpr int BOMB_STRIKE_AFTER = 290;
constexpr int BOMB_DAMAGE = 4;
constexpr int DASH_SLASH_HIT_PHASE = 2;
constexpr int DASH_SLASH_HIT_EVERY = 5;
constexpr int RECOVERY_FRAMES = 30;
constexpr int DEATH_DELAY = 5;
// An enemy this far below the stage's bottom is gone.
constexpr double FALL_LIMIT = 100;

Point Centre(const Enemy& e) { return {e.x, e.y}; }

// Touching edges do not overlap.
bool Overlaps(const HitBox& enemy, const HitBox& attack) {
    return enemy.right > attack.left && enemy.bottom > attack.top && enemy.left < attack.right &&
           enemy.top < attack.bottom;
}

void Hurt(int slot, int damage) {
    Enemy& e = Enemies[slot];
    e.state = ENEMY_HURT;
    SpawnEnemyHitEffect(Centre(e));
    e.hp -= damage;
    Player.combo += 1;
    e.stateTimer = 0;
}

void TakeOutOfPlay(Projectile& shot) {
    shot.active = 0;
    shot.box = HitBox{};
}

// Every knife that touches writes the shot-press count as the reaction,
// whatever it does next; a wounding one then sets the knock-back.
void CheckKnives(int slot) {
    Enemy& e = Enemies[slot];
    for (KnifeVolley& volley : KnifeVolleys) {
        if (volley.active == 0) continue;
        for (Projectile& knife : volley.knives) {
            if (knife.active == 0 || !Overlaps(e.box, knife.box)) continue;
            e.hurtReaction = Player.shotPresses;
            if (e.hitMode == HITMODE_VULNERABLE) {
                e.hurtReaction = REACTION_KNOCK_BACK;
                Hurt(slot, knife.damage);
                Player.score += 1;
                TakeOutOfPlay(knife);
                SoundRequests[SE_HIT1] = 1;
            } else if (e.hitMode == HITMODE_GUARD) {
                TakeOutOfPlay(knife);
                SpawnGuardSparks(Centre(e));
                SoundRequests[SE_HIT7] = 1;
            }
        }
    }
}

// The slash wounds only on every fifth frame of its striking phase; a
// guard knocks its box away for the rest of the run.
void CheckDashSlash(int slot) {
    Enemy& e = Enemies[slot];
    if (DashSlash.active == 0 || !Overlaps(e.box, DashSlash.box)) return;
    if (e.hitMode == HITMODE_VULNERABLE) {
        const bool striking = DashSlash.phase == DASH_SLASH_HIT_PHASE &&
                              DashSlash.frame % DASH_SLASH_HIT_EVERY == 0;
        if (!striking) return;
        e.hurtReaction = REACTION_LAUNCH;
        Hurt(slot, DashSlash.damage);
        SpawnDashSlashHitEffect();
        Player.score += 1;
        SoundRequests[SE_HIT2] = 1;
    } else if (e.hitMode == HITMODE_GUARD) {
        DashSlash.box = HitBox{};
        SpawnGuardSparks(Centre(e));
        SoundRequests[SE_HIT7] = 1;
    }
}

// No guard and no distance help against the streaks, and the reaction is
// whatever the enemy last had written.
void CheckBomb(int slot) {
    if (Bomb.frame <= BOMB_STRIKE_AFTER) return;
    for (const Projectile& knife : Bomb.shots) {
        if (knife.active == 0) continue;
        Hurt(slot, BOMB_DAMAGE);
        Player.score += 2;
        SoundRequests[SE_HIT2] = 1;
    }
}

// Dorvana's spear passes through what it wounds and is stopped by a guard;
// Tamrell's orbs vanish on a wound and glance off a guard; Zinnet's dash is
// no shot.
void CheckPartnerShots(int slot) {
    Enemy& e = Enemies[slot];
    for (Projectile& shot : PartnerAttack.shots) {
        if (shot.active == 0 || !Overlaps(e.box, shot.box)) continue;
        e.hurtReaction = shot.kind;
        if (Partner.partnerId == PARTNER_DORVANA) {
            if (e.hitMode == HITMODE_VULNERABLE) {
                Hurt(slot, shot.damage);
                Player.score += 1;
                SoundRequests[SE_DAMAGE2] = 1;
            } else if (e.hitMode == HITMODE_GUARD) {
                TakeOutOfPlay(shot);
                SoundRequests[SE_HIT7] = 1;
            }
        } else if (Partner.partnerId == PARTNER_TAMRELL) {
            if (e.hitMode == HITMODE_VULNERABLE) {
                Hurt(slot, shot.damage);
                Player.score += 1;
                shot.active = 0;
                SoundRequests[SE_DAMAGE2] = 1;
            } else if (e.hitMode == HITMODE_GUARD) {
                SpawnGuardSparks(Centre(e));
                SoundRequests[SE_HIT7] = 1;
            }
        }
    }
}

void CheckPartnerDash(int slot) {
    Enemy& e = Enemies[slot];
    if (Partner.partnerId != PARTNER_ZINNET || PartnerDash.active == 0) return;
    if (!Overlaps(e.box, Partner.box)) return;
    e.hurtReaction = PartnerDash.phase;
    if (e.hitMode == HITMODE_VULNERABLE) {
        Hurt(slot, PartnerDash.damage);
        Player.score += 1;
        SoundRequests[SE_DAMAGE2] = 1;
    } else if (e.hitMode == HITMODE_GUARD) {
        PartnerDash.active = 0;
        SoundRequests[SE_HIT7] = 1;
    }
}

void EndEnemy(int slot) {
    Brightness = 255;
    SpawnEnemyDeathEffect(Centre(Enemies[slot]));
}

void FreeSlot(int slot) {
    std::memset(&Enemies[slot], 0, sizeof Enemies[slot]);
    SoundRequests[SE_ENEMY_DEATH] = 1;
}

}  // namespace

// The state is read once: an enemy one attack has hurt is still tested
// against the rest in the same frame.
void CheckEnemyHits() {
    for (int slot = 0; slot < ENEMY_COUNT; ++slot) {
        Enemy& e = Enemies[slot];
        if (e.state == ENEMY_RECOVERING) {
            if (e.stateTimer > RECOVERY_FRAMES) e.state = ENEMY_NORMAL;
            continue;
        }
        if (e.state != ENEMY_NORMAL && e.state != ENEMY_HURT) continue;
        CheckKnives(slot);
        CheckDashSlash(slot);
        CheckBomb(slot);
        CheckPartnerShots(slot);
        CheckPartnerDash(slot);
    }
}

// Every wound zeroes the timer, so an enemy below zero hit points dies on
// the fourth frame after the last hit it took. One that falls out of the
// stage leaves nothing behind.
void ClearDeadEnemies() {
    for (int slot = 0; slot < ENEMY_COUNT; ++slot) {
        const Enemy& e = Enemies[slot];
        if (e.state == ENEMY_FREE) continue;
        if (e.hp < 0 && e.stateTimer == DEATH_DELAY) {
            EndEnemy(slot);
            SpawnScorePickUps(slot);
            MaybeSpawnPowerPickUp(slot);
            FreeSlot(slot);
        }
        if (e.y > StageHeight + FALL_LIMIT) {
            EndEnemy(slot);
            FreeSlot(slot);
        }
    }
}

// Hurt and recovering enemies blink: shown on odd clock values only.
void DrawEnemies() {
    for (const Enemy& e : Enemies) {
        if (e.state != ENEMY_NORMAL && e.state != ENEMY_HURT && e.state != ENEMY_RECOVERING) {
            continue;
        }
        if (e.state != ENEMY_NORMAL && e.frame % 2 == 0) continue;
        const int image = EnemyImage(e.imageSet, e.animFrame);
        if (image == 0) continue;
        const double x = e.x - CameraX + ScreenShake.offsetX;
        const double y = e.y - CameraY + ScreenShake.offsetY;
        DrawRotaGraphF(static_cast<float>(x), static_cast<float>(y), 1.0, e.drawAngle, image, 1,
                       e.facing);
    }
}
