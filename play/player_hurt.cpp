/*
 * Runs the hurt reaction that Player.hurtKind picks from a table of functions. Each reaction keys
 * off Player.stateTimer, which UpdatePlayer advances by one after every call.
 */
#include "play/player_hurt.h"

#include "play/player.h"

namespace {

void NoReaction() {}

// The push away from the way she faces, on the first update after the hit.
void ThrowBack() {
    // Facing left (1) gives vx +5, a push to the right; with vy -4 she also leaves the ground.
    Player.vx = Player.facingLeft == 1 ? 5 : -5;
    Player.vy = -4;
    Player.onGround = 0;
}

}  // namespace

const PlayerHurtReaction PlayerHurtReactions[HURT_KIND_COUNT] = {
    NoReaction,                 // HURT_NONE
    KnockPlayerBack,            // HURT_KNOCKBACK
    KnockPlayerBackFromBeam,    // HURT_BEAM
};

void KnockPlayerBack() {
    const int t = Player.stateTimer;
    if (t == 1) {
        ThrowBack();
    } else if (t >= 20 && t <= 24) {
        Player.vx = 0;
    } else if (t == 25) {
        // Zeroing the timer restarts the clock that EndRecovery counts for the stand pose and the
        // return to normal.
        Player.state = PLAYER_RECOVERING;
        Player.stateTimer = 0;
    }
}

void KnockPlayerBackFromBeam() {
    const int t = Player.stateTimer;
    if (t == 1) {
        ThrowBack();
    } else if (t == 10) {
        Player.vx = 0;
    } else if (t == 11) {
        Player.state = PLAYER_NORMAL;
        Player.stateTimer = 0;
    }
}

void RunPlayerHurtReaction() {
    if (Player.hurtKind >= 0 && Player.hurtKind < HURT_KIND_COUNT) {
        PlayerHurtReactions[Player.hurtKind]();
    }
}
