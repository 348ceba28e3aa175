#include "play/player_movement.h"

#include <cmath>

#include "play/camera.h"
#include "play/dash_slash.h"
#include "play/effect_spawners.h"
#include "play/player.h"
#include "play/player_damage.h"
#include "play/player_hurt.h"
#include "play/terrain.h"
#include "shell/input.h"
#include "shell/sound_effects.h"

namespace {

constexpr double WALK_SPEED = 3;
constexpr double DASH_SPEED = 9;
constexpr int DASH_HOLD_LIMIT = 40;       // the dash runs while the timer is at most this
constexpr double FRICTION = 0.5;
constexpr double GRAVITY = 0.5;
constexpr double FALL_CAP = 12;
constexpr double JUMP_SPEED = -10;
constexpr double AIR_JUMP_LIMIT = 8;      // |vy| must be below this
constexpr int MAX_JUMPS = 2;
constexpr double LANDING_SINK = 3;        // the box bottom sits this far under the floor
constexpr double CEILING_REACH = 10;      // the box top reaches this far over the ceiling

// A dash that is no longer held slows down, and once it stops it ends.
void SlowRightDash() {
    Player.vx -= FRICTION;
    if (Player.vx <= 0) {
        Player.vx = 0;
        Player.dashRight = 0;
        Player.pose = POSE_STAND;
    }
}

void SlowLeftDash() {
    Player.vx += FRICTION;
    if (Player.vx >= 0) {
        Player.vx = 0;
        Player.dashLeft = 0;
        Player.pose = POSE_STAND;
    }
}

void StartJump() {
    Player.pose = POSE_AIR;
    SpawnJumpEffect();
    SoundRequests[SE_JUMP] = 1;
}

// A floor, wall or ceiling line's height under x.
double LineHeightAt(const MapSegment& segment, double x) {
    return segment.y1 + std::tan(segment.angle) * (x - segment.x1);
}

// Everything after the control, for the states that move: the camera, the
// jump, the terrain, the move itself and the box, then the check for death.
void MovePlayer() {
    UpdateCamera();
    UpdateDashSlashPose();
    UpdatePlayerJump();
    CheckPlayerCollisions();
    ResolvePlayerTerrain();
    Player.x += Player.vx;
    Player.y += Player.vy;
    UpdatePlayerBox();
    if (Player.hp < 0) {
        Player.state = PLAYER_DYING;
        Player.stateTimer = 0;
    }
}

}  // namespace

// The camera follows the position from before this frame's move, and the
// terrain is asked with the sensors the previous update left: on the first
// frame of an area both are still where the reset or the last area put them.
void UpdatePlayer() {
    switch (Player.state) {
    case PLAYER_NORMAL:
    case PLAYER_RECOVERING:
        UpdatePlayerWalk();
        MovePlayer();
        break;
    case PLAYER_HURT:
        RunPlayerHurtReaction();
        MovePlayer();
        break;
    default:
        break;
    }
    RunPlayerDeath();
    Player.stateTimer += 1;
}

void UpdatePlayerWalk() {
    const bool right = RoleHeld(ROLE_RIGHT);
    const bool left = RoleHeld(ROLE_LEFT);

    // The other direction turns a right dash round at full speed, still
    // facing right; it only brakes a left dash.
    if (Player.dashRight == 1) {
        if (right && Player.dashTimerRight <= DASH_HOLD_LIMIT) {
            Player.vx = DASH_SPEED;
            Player.pose = POSE_DASH;
        } else {
            SlowRightDash();
        }
        if (left) {
            Player.vx = -DASH_SPEED;
            Player.dashRight = 0;
            Player.dashLeft = 1;
        }
    } else if (Player.dashLeft == 1) {
        if (left && Player.dashTimerLeft <= DASH_HOLD_LIMIT) {
            Player.vx = -DASH_SPEED;
            Player.pose = POSE_DASH;
        } else {
            SlowLeftDash();
        }
        if (right) {
            Player.vx = 0;
            Player.dashLeft = 0;
        }
    }

    if (Player.dashRight != 1 && Player.dashLeft != 1) {
        if (right) {
            Player.vx = WALK_SPEED;
            Player.facingLeft = 0;
            Player.pose = POSE_WALK;
            if (Player.tapRight == 0) {
                if (Player.dashTimerRight < DOUBLE_TAP_WINDOW && Player.jumpCount == 0) {
                    Player.vx = DASH_SPEED;
                    Player.dashRight = 1;
                    Player.pose = POSE_DASH;
                    SoundRequests[SE_DASH] = 1;
                }
                Player.dashTimerRight = 0;
            }
        } else if (left) {
            Player.vx = -WALK_SPEED;
            Player.facingLeft = 1;
            Player.pose = POSE_WALK;
            if (Player.tapLeft == 0) {
                if (Player.dashTimerLeft < DOUBLE_TAP_WINDOW && Player.jumpCount == 0) {
                    Player.vx = -DASH_SPEED;
                    Player.dashLeft = 1;
                    Player.pose = POSE_DASH;
                    SoundRequests[SE_DASH] = 1;
                }
                Player.dashTimerLeft = 0;
            }
        }
    }

    // Friction acts whenever she moves at all, so a straight fall also
    // settles the pose.
    if (Player.vx * Player.vx + Player.vy * Player.vy > 0) {
        if (Player.facingLeft == 0 && !right) {
            Player.vx -= FRICTION;
            if (Player.vx <= 0) {
                Player.vx = 0;
                Player.pose = POSE_STAND;
            }
        } else if (Player.facingLeft == 1 && !left) {
            Player.vx += FRICTION;
            if (Player.vx >= 0) {
                Player.vx = 0;
                Player.pose = POSE_STAND;
            }
        }
    }

    PushDashSlash();

    Player.dashTimerRight += 1;
    Player.dashTimerLeft += 1;
    Player.tapRight = RoleHold(ROLE_RIGHT);
    Player.tapLeft = RoleHold(ROLE_LEFT);
}

void UpdatePlayerJump() {
    if (Player.onGround == 1 && Player.jumpCount == 0) {
        if (RolePressed(ROLE_JUMP)) {
            Player.jumpCount = 1;
            Player.onGround = 0;
            Player.vy += JUMP_SPEED;
            StartJump();
        }
        return;
    }
    Player.vy += GRAVITY;
    if (Player.vy >= FALL_CAP) {
        Player.vy = FALL_CAP;
    } else if (Player.vy < 0 && !RoleHeld(ROLE_JUMP)) {
        Player.vy = 0;   // letting go ends the rise at once
    }
    if (std::fabs(Player.vy) < AIR_JUMP_LIMIT && RolePressed(ROLE_JUMP) &&
        Player.jumpCount < MAX_JUMPS) {
        Player.vy = JUMP_SPEED;
        Player.jumpCount += 1;
        StartJump();
    }
}

void UpdatePlayerBox() {
    const double x = Player.x;
    const double y = Player.y;
    Player.box.left = x - Player.box.width / 2;
    Player.box.top = y - Player.box.height / 2;
    Player.box.right = x + Player.box.width / 2;
    Player.box.bottom = y + Player.box.height / 2;
    Player.footLeft = {x - 20, y + 40, 15};
    Player.footRight = {x + 20, y + 40, 15};
    Player.head = {x, y - 20, 10};
    Player.body = {x, y, 30};
}

// The velocity is turned onto the floor's slope on every frame a floor is
// found, not only on landing: walking along a slope bends the motion again
// each frame.
void ResolvePlayerTerrain() {
    const Sensor feet[2] = {Player.footLeft, Player.footRight};
    const MapSegment* floor = nullptr;
    const MapSegment* wall = nullptr;
    const MapSegment* ceiling = nullptr;
    if (!QueryTerrain(feet, &floor, &wall, &ceiling, Player.head, Player.body,
                      {Player.x, Player.y})) {
        Player.pose = POSE_AIR;
        Player.onGround = 0;
        return;
    }
    const double halfHeight = Player.box.height / 2;
    if (ceiling) {
        Player.vy = 0;
        Player.y = LineHeightAt(*ceiling, Player.x) + halfHeight - CEILING_REACH;
    }
    if (floor) {
        if (Player.vy > 0) {
            Player.jumpCount = 0;
            Player.onGround = 1;
            Player.y = LineHeightAt(*floor, Player.x) - halfHeight + LANDING_SINK;
            Player.vy = 0;
        }
        const double c = std::cos(floor->angle);
        const double s = std::sin(floor->angle);
        const double vx = Player.vx;
        const double vy = Player.vy;
        Player.vx = vx * c - vy * s;
        Player.vy = vx * s + vy * c;
    }
    if (wall) {
        const double side = (Player.x - wall->x1) * (wall->y2 - wall->y1) -
                            (wall->x2 - wall->x1) * (Player.y - wall->y1);
        if ((side < 0 && Player.vx > 0) || (side >= 0 && Player.vx < 0)) {
            Player.vx = 0;
            Player.pose = POSE_STAND;
        }
    }
    if (Player.jumpCount > 0) Player.pose = POSE_AIR;
}
