#include "play/player_damage.h"

#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "play/effect_spawners.h"
#include "play/enemies.h"
#include "play/melee_attack.h"
#include "play/pick_ups.h"
#include "play/player.h"
#include "play/stage_loaders.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "shell/sound_effects.h"

namespace {

constexpr int CONTACT_DAMAGE = 1;
// The boss's body knocks her back and costs power, but no hit points.
constexpr int BOSS_CONTACT_DAMAGE = 0;
// However many beams touch her, they hit once.
constexpr int BEAM_DAMAGE = 5;
constexpr double COLLECT_DISTANCE_SQUARED = 1600;   // 40 px
constexpr int PICKUP_GAIN = 10;
constexpr double FALL_LIMIT = 100;                  // below the stage's bottom
constexpr int FALL_DAMAGE = 11;
constexpr int RECOVERY_STAND = 25;
constexpr int RECOVERY_END = 120;
constexpr int DEATH_LIFE_LOST = 240;

bool OverlapsPlayer(const HitBox& other) {
    return BoxesOverlap(other, Player.box);
}

// Hurt and recovering enemies do no harm.
void TouchEnemies() {
    for (const Enemy& e : Enemies) {
        if (e.state == ENEMY_NORMAL && OverlapsPlayer(e.box)) {
            HurtPlayer(CONTACT_DAMAGE, HURT_KNOCKBACK);
        }
    }
}

// Only a boss that neither blinks, shields nor lies beaten harms her.
void TouchBoss() {
    if (Boss.state == BOSS_ACTIVE && OverlapsPlayer(Boss.box)) {
        HurtPlayer(BOSS_CONTACT_DAMAGE, HURT_KNOCKBACK);
    }
}

// A bullet that strikes leaves play, whatever its shooter is doing.
void TouchBullets(BossShooter& shooter) {
    for (BossBullet& b : shooter.bullets) {
        if (b.active <= 0 || !OverlapsPlayer(b.box)) continue;
        HurtPlayer(b.damage, HURT_KNOCKBACK);
        b.active = 0;
    }
}

void TouchBeams() {
    if (CheckPlayerBeamHit() == 1) HurtPlayer(BEAM_DAMAGE, HURT_BEAM);
}

void CollectPickUps() {
    for (PickUp& p : PickUps) {
        if (p.active <= 0) continue;
        const double dx = p.x - Player.x;
        const double dy = p.y - Player.y;
        if (dx * dx + dy * dy >= COLLECT_DISTANCE_SQUARED) continue;
        if (p.kind == PICKUP_SCORE) {
            Player.score += PICKUP_GAIN;
            SoundRequests[SE_POINT] = 1;
        } else if (p.kind == PICKUP_POWER) {
            Player.power += PICKUP_GAIN;
            SoundRequests[SE_POWER_UP] = 1;
        }
        p.active = 0;
    }
}

// No hurt state and no sound: the loss repeats every update she stays down.
void SufferFall() {
    if (Player.y <= StageHeight + FALL_LIMIT) return;
    Player.hp -= FALL_DAMAGE;
    Player.vx = 0;
    Player.vy = 0;
}

void EndRecovery() {
    if (Player.stateTimer == RECOVERY_STAND) Player.pose = POSE_STAND;
    if (Player.stateTimer == RECOVERY_END) Player.state = PLAYER_NORMAL;
}

}  // namespace

// Every source that applies acts, so hits in one frame add up.
void CheckPlayerCollisions() {
    if (Player.state == PLAYER_NORMAL && DashSlash.active == 0) {
        TouchEnemies();
        TouchBoss();
        TouchBullets(BossAttack);
        for (BossShooter& shooter : LastBossShooters) TouchBullets(shooter);
        TouchBeams();
        CollectPickUps();
        SufferFall();
    }
    if (Player.state == PLAYER_RECOVERING) EndRecovery();
}

void HurtPlayer(int damage, int kind) {
    Player.pose = POSE_HURT;
    Player.state = PLAYER_HURT;
    Player.stateTimer = 0;
    Player.hp -= damage;
    Player.hurtKind = kind;
    SpawnPlayerHurtEffect();
    SoundRequests[SE_PLAYER_DAMAGE] = 1;
    if (Player.power > 0) {
        Player.power -= kind == HURT_KNOCKBACK ? 2 : 1;
        if (Player.power < 0) Player.power = 0;
    }
}

// The scene changes on the update after the life is lost, 242 updates
// after she began dying.
void RunPlayerDeath() {
    if (Player.state != PLAYER_DYING) return;
    const int t = Player.stateTimer;
    if (t == 0) {
        SpawnPlayerDeathRing();
        SoundRequests[SE_PLAYER_DEATH] = 1;
    } else if (t == DEATH_LIFE_LOST) {
        Player.lives -= 1;
    } else if (t > DEATH_LIFE_LOST) {
        if (Player.lives < 0) {
            SceneState = SCENE_GAME_OVER;
            MusicState = MUSIC_AWAIT_LOGO;
        } else {
            SceneState = SCENE_RETRY;
            MusicState = MUSIC_AWAIT_STAGE;
        }
    }
}
