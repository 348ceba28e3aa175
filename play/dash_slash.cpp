#include "play/dash_slash.h"

#include "play/effect_spawners.h"
#include "play/knife_volleys.h"
#include "play/melee_attack.h"
#include "play/player.h"
#include "shell/sound_effects.h"

namespace {

constexpr double BOX_BEHIND = 40;      // the box reaches this far behind her
constexpr double BOX_AHEAD = 180;
constexpr double BOX_HALF_HEIGHT = 100;
constexpr int PUSH_FRAMES = 14;
constexpr double PUSH_SPEED = 20;
constexpr int SLASH_DURATION = 20;
constexpr int SLASH_DAMAGE = 20;
constexpr int SLASH_HIT_PHASE = 2;
constexpr int SLASH_FLAG = 3;          // keeps the combo counter on screen
constexpr int COMBO_SLASH_TIMER = 10;

}  // namespace

// The width and height fields hold fixed numbers, not the box's size: the
// hit tests read only the four edges.
void StartDashSlash() {
    const double x = Player.x;
    const double y = Player.y;
    MeleeAttack& s = DashSlash;
    if (Player.facingLeft == 1) {
        s.box.left = x - BOX_AHEAD;
        s.box.right = x + BOX_BEHIND;
    } else {
        s.box.left = x - BOX_BEHIND;
        s.box.right = x + BOX_AHEAD;
    }
    s.box.top = y - BOX_HALF_HEIGHT;
    s.box.bottom = y + BOX_HALF_HEIGHT;
    s.box.width = 600;
    s.box.height = 40;
    s.originX = x;
    s.originY = y;
    s.active = 1;
    s.frame = 0;
    s.damage = SLASH_DAMAGE;
    s.facing = Player.facingLeft;
    s.duration = SLASH_DURATION;
    s.phase = SLASH_HIT_PHASE;
    Player.specialFlag = SLASH_FLAG;
    SoundRequests[SE_SLASH] = 1;
}

void PushDashSlash() {
    if (DashSlash.active != 1) return;
    DashSlash.frame += 1;
    if (DashSlash.frame <= PUSH_FRAMES) {
        Player.vx = Player.facingLeft == 1 ? -PUSH_SPEED : PUSH_SPEED;
    } else {
        Player.vx = 0;
        Player.pose = POSE_STAND;
        Player.dashRight = 0;
        Player.dashLeft = 0;
    }
}

// The box follows the heroine's velocity, never her position: a box that a
// guard has collapsed moves on from the world origin.
void UpdateDashSlash() {
    MeleeAttack& s = DashSlash;
    if (s.active != 1) return;
    s.box.left += Player.vx;
    s.box.right += Player.vx;
    s.box.top += Player.vy;
    s.box.bottom += Player.vy;
    if (s.frame == s.duration) {
        s.active = 0;
        s.frame = 0;
        Player.combo = 0;
        Player.specialFlag = 0;
        Player.pose = POSE_STAND;
    }
}

void UpdateDashSlashPose() {
    if (Player.state > PLAYER_NONE && DashSlash.active > 0) Player.pose = POSE_DASH_SLASH;
}

// The slashes stack: one on top of another for every knife still flying.
void SpawnComboSlashes() {
    for (const KnifeVolley& v : KnifeVolleys) {
        for (const Projectile& k : v.knives) {
            if (k.active <= 0 || Player.shotComboTimer != COMBO_SLASH_TIMER) continue;
            if (Player.shotPresses == 1) SpawnFirstComboSlash();
            if (Player.shotPresses == 2) SpawnSecondComboSlash();
        }
    }
}

int DashSlashRunning() {
    return DashSlash.active > 0 && DashSlash.frame < DashSlash.duration ? 1 : 0;
}

void ResetDashSlash() {
    DashSlash = MeleeAttack{};
}
