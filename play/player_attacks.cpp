#include "play/player_attacks.h"

#include <cmath>

#include "play/dash_slash.h"
#include "play/knife_volleys.h"
#include "play/player.h"
#include "shell/input.h"

namespace {

constexpr double WALK_LIMIT = 3;       // at most this, she throws as she walks
constexpr double DASH_SPEED = 9;       // at least this, she is dashing
// After the press that starts the ground volley the combo timer stands a few
// frames ahead, so its combo slash comes sooner.
constexpr int GROUND_VOLLEY_TIMER = 5;

// A press counts into the running combo; only its first press throws a
// volley, except that a press at dash speed on the ground always slashes.
void PressShot() {
    Player.shotPresses += 1;
    Player.shotComboTimer = 0;
    const int p = Player.shotPresses;
    const double speed = std::fabs(Player.vx);
    if (Player.jumpCount == 0) {
        if (speed <= WALK_LIMIT && p == 1) {
            StartKnifeVolley(VOLLEY_GROUND, GROUND_VOLLEY_DURATION);
            Player.shotComboTimer = GROUND_VOLLEY_TIMER;
        } else if (speed >= DASH_SPEED) {
            StartDashSlash();
            Player.pose = POSE_DASH_SLASH;
        }
    } else if (p == 1) {
        StartKnifeVolley(VOLLEY_AIR, AIR_VOLLEY_DURATION);
    }
}

// Standing still with two presses, the combo volley follows as soon as the
// ground volley is past its duration, even long after it has ended.
void SetAttackPose() {
    const int p = Player.shotPresses;
    const bool jumping = Player.jumpCount != 0;
    const double speed = std::fabs(Player.vx);
    if (Player.vx == 0) {
        if (p == 1) Player.pose = jumping ? POSE_AIR_THROW : POSE_THROW;
        const KnifeVolley& ground = KnifeVolleys[VOLLEY_GROUND];
        if (p >= 2 && ground.frame > ground.duration) {
            StartKnifeVolley(VOLLEY_COMBO, COMBO_VOLLEY_DURATION);
            Player.pose = POSE_COMBO_THROW;
        }
    } else if (speed <= WALK_LIMIT && p > 0) {
        Player.pose = jumping ? POSE_AIR_THROW : POSE_WALK_THROW;
    } else if (speed >= DASH_SPEED && p > 0) {
        Player.pose = jumping ? POSE_AIR_THROW : POSE_DASH_THROW;
    }
}

}  // namespace

void HandleShotButton() {
    if (RolePressed(ROLE_SHOT)) PressShot();
    SetAttackPose();
    Player.shotComboTimer += 1;
}

// The combo lasts while a knife flies or the slash runs.
void UpdatePlayerAttacks() {
    if (Player.state <= PLAYER_NONE) return;
    HandleShotButton();
    UpdateKnifeVolleys();
    UpdateDashSlash();
    SpawnComboSlashes();
    if (!AnyKnifeInFlight() && !DashSlashRunning()) {
        Player.shotPresses = 0;
        Player.combo = 0;
    }
}
