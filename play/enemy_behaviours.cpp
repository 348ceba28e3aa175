// The enemies' update: behaviour clock, behaviour or hurt reaction, then
// terrain, gravity and the move; and the pass that drags boxes and probes
// along by the velocity.
#include <cmath>

#include "play/enemies.h"
#include "play/player.h"
#include "play/terrain.h"

namespace {

using EnemyOperation = void (*)(int slot);

constexpr double GRAVITY = 0.5;
constexpr double FALL_CAP = 12;
constexpr double WALK_SPEED = 2;
constexpr double FOOT_RADIUS = 15;

// The walk and hover animations step every ten frames through four images.
int FourStepImage(int frame) { return (frame % 40) / 10; }

// Away from the heroine; when she stands right on top, to the right.
double AwayFromPlayer(const Enemy& e, double speed) {
    return Player.x > e.x ? -speed : speed;
}

// Guards for 240 frames of a 600-frame cycle, then walks right and back.
void EnemyGuardAndWalk(int slot) {
    Enemy& e = Enemies[slot];
    const int c = e.frame % 600;
    e.drawAngle = 0;
    if (c < 240) {
        e.vx = e.vy = 0;
        e.facing = 1;
        e.hitMode = HITMODE_GUARD;
        e.animFrame = 4;
    } else if (c < 420) {
        e.facing = 1;
        e.vx = WALK_SPEED;
        e.vy = 0;
        e.hitMode = HITMODE_VULNERABLE;
        e.animFrame = FourStepImage(e.frame);
    } else {
        e.facing = 0;
        e.vx = -WALK_SPEED;
        e.hitMode = HITMODE_VULNERABLE;
        e.animFrame = FourStepImage(e.frame);
    }
}

// Sways sideways; knocked below its spawn height it climbs back up, which
// the jump request keeps doing while it stands on a floor.
void EnemyHover(int slot) {
    Enemy& e = Enemies[slot];
    e.vx = 3 * std::sin((e.frame % 300) * (PI / 150));
    if (e.y > e.spawnY) {
        e.vy = -1.5;
        e.jumpVy = -1.5;
    } else {
        e.vy = 0;
    }
    e.jumpRequest = 1;
    e.floating = 1;
    e.hitMode = HITMODE_VULNERABLE;
    e.drawAngle = 0;
    e.animFrame = FourStepImage(e.frame);
}

void EnemyHoverDrift(int slot) {
    Enemy& e = Enemies[slot];
    const int c = e.frame % 300;
    e.vx = c >= 0 && c < 150 ? -3 : 3;
    e.vy = 2 * std::sin((e.frame % 30) * (PI / 15));
    e.floating = 1;
    e.hitMode = HITMODE_VULNERABLE;
    e.drawAngle = 0;
    e.animFrame = FourStepImage(e.frame) + 1;
}

// Lets shots pass while it stands, turns to the heroine, then walks on the
// way it turned. The walk's images count from 360, so the first cycle's
// walk starts on the turn's last images.
void EnemyTurnAndWalk(int slot) {
    Enemy& e = Enemies[slot];
    const int c = e.frame % 600;
    e.drawAngle = 0;
    if (c < 0) return;
    if (c < 300) {
        e.vx = e.vy = 0;
        e.hitMode = HITMODE_PASS;
        e.animFrame = 0;
    } else if (c < 340) {
        e.facing = Player.x > e.x ? 1 : 0;
        e.hitMode = HITMODE_VULNERABLE;
        e.animFrame = 4 - ((e.frame - 300) % 40) / 10;
    } else {
        e.vx = e.facing == 1 ? WALK_SPEED : -WALK_SPEED;
        e.animFrame = ((e.frame - 360) % 40) / 10 + 5;
    }
}

// Near the heroine it waits, rushes and then keeps walking at her; farther
// off it patrols.
void EnemyChase(int slot) {
    Enemy& e = Enemies[slot];
    e.hitMode = HITMODE_VULNERABLE;
    e.drawAngle = 0;
    const double dx = Player.x - e.x;
    const double dy = Player.y - e.y;
    const int c = e.frame % 360;
    e.animFrame = FourStepImage(e.frame);
    if (dx * dx + dy * dy < 40000) {
        if (c >= 0 && c < 100) {
            e.vx = 0;
            e.animFrame = 0;
        } else if (c >= 100 && c < 200) {
            EnemyMoveTowardPlayer(slot, 9);
        } else if (c >= 200) {
            EnemyMoveTowardPlayer(slot, 3);
        }
    } else if (c >= 0 && c < 180) {
        e.vx = WALK_SPEED;
        e.facing = 1;
    } else if (c >= 180) {
        e.vx = -WALK_SPEED;
        e.facing = 0;
    }
}

// A hop away from the heroine: pushed off at `push` px a frame, standing
// still from `stillFrom`, and in `nextState` once `doneAt` frames have passed.
void HopAway(Enemy& e, double push, int stillFrom, int doneAt, int nextState) {
    e.floating = 0;
    const int t = e.stateTimer;
    if (t == 1) {
        e.jumpRequest = 1;
        e.jumpVy = -3;
        e.vx = AwayFromPlayer(e, push);
    } else if (t >= stillFrom && t < doneAt) {
        e.vx = 0;
    } else if (t >= doneAt) {
        e.state = nextState;
        e.stateTimer = 0;
    }
}

// A hop away from the heroine and back to normal.
void KnockEnemyBack(int slot) {
    HopAway(Enemies[slot], 5, 5, 10, ENEMY_NORMAL);
}

// The partner's shots throw farther and leave the enemy untouchable a while.
void KnockEnemyFarBack(int slot) {
    HopAway(Enemies[slot], 9, 20, 30, ENEMY_RECOVERING);
}

// The dash-slash sends it spinning high into the air.
void LaunchEnemy(int slot) {
    Enemy& e = Enemies[slot];
    e.floating = 0;
    const int t = e.stateTimer;
    if (t == 1) {
        e.jumpRequest = 1;
        e.jumpVy = -17;
        e.vy = -17;
        e.vx = AwayFromPlayer(e, 0.5);
    }
    if (t >= 0 && t <= 89) {
        e.drawAngle += PI / 10;
    } else if (t == 90) {
        e.vx = 0;
        e.drawAngle = 0;
    } else if (t > 120) {
        e.state = ENEMY_RECOVERING;
        e.stateTimer = 0;
    }
}

const EnemyOperation EnemyBehaviours[ENEMY_BEHAVIOUR_COUNT] = {
    EnemyGuardAndWalk, EnemyHover, EnemyHoverDrift, EnemyTurnAndWalk, EnemyChase,
};

const EnemyOperation EnemyHurtReactions[ENEMY_HURT_REACTION_COUNT] = {
    KnockEnemyBack, KnockEnemyBack, LaunchEnemy, KnockEnemyBack,
    KnockEnemyBack, KnockEnemyBack, KnockEnemyBack, KnockEnemyFarBack,
};

// A behaviour id with no behaviour leaves the enemy to the terrain and its
// velocity alone.
void RunBehaviour(int slot) {
    const int id = Enemies[slot].behaviour;
    if (id >= 0 && id < ENEMY_BEHAVIOUR_COUNT) EnemyBehaviours[id](slot);
}

// A knife that only touches a guarding enemy writes the heroine's shot
// count, which has no bound, as the reaction; a later bomb hit then runs
// it. Such an index gets the plain knock-back.
void RunHurtReaction(int slot) {
    const int index = Enemies[slot].hurtReaction;
    if (index >= 0 && index < ENEMY_HURT_REACTION_COUNT) {
        EnemyHurtReactions[index](slot);
    } else {
        KnockEnemyBack(slot);
    }
}

// The landing puts the box's bottom on the floor's line, and the velocity
// follows the floor whether landing or walking along it.
void ResolveEnemyTerrain(Enemy& e) {
    const Sensor feet[2] = {e.footLeft, e.footRight};
    const MapSegment* floor = nullptr;
    const MapSegment* wall = nullptr;
    const MapSegment* ceiling = nullptr;
    QueryTerrain(feet, &floor, &wall, &ceiling, e.head, e.body, {Player.x, Player.y});
    if (floor) {
        if (e.vy > 0) {
            e.vy = 0;
            e.jumpRequest = 0;
            e.y = floor->y1 + std::tan(floor->angle) * (e.x - floor->x1) - e.box.height / 2;
        }
        const double vx = e.vx;
        e.vx = std::cos(floor->angle) * vx;
        e.vy = std::sin(floor->angle) * vx;
    }
    if (wall) {
        const double s = (e.x - wall->x1) * (wall->y2 - wall->y1) -
                         (e.y - wall->y1) * (wall->x2 - wall->x1);
        if ((s >= 0 && e.vx < 0) || (s < 0 && e.vx > 0)) e.vx = 0;
    }
    if (floor) {
        if (e.jumpRequest > 0) e.vy = e.jumpVy;
    } else if (e.floating == 0) {
        e.vy += GRAVITY;
        if (e.vy > FALL_CAP) e.vy = FALL_CAP;
    }
}

void Shift(Sensor& s, double dx, double dy) {
    s.x += dx;
    s.y += dy;
}

}  // namespace

void EnemyMoveTowardPlayer(int slot, double speed) {
    Enemy& e = Enemies[slot];
    e.facing = Player.x > e.x ? 1 : 0;
    e.vx = e.facing == 1 ? speed : -speed;
}

// The behaviour clock runs in every state, so a hurt enemy takes up its
// cycle where the clock has got to.
void UpdateEnemies() {
    for (int slot = 0; slot < ENEMY_COUNT; ++slot) {
        Enemy& e = Enemies[slot];
        if (e.state == ENEMY_FREE) continue;
        e.frame += 1;
        e.stateTimer += 1;
        if (e.state == ENEMY_NORMAL || e.state == ENEMY_RECOVERING) {
            RunBehaviour(slot);
        } else if (e.state == ENEMY_HURT) {
            RunHurtReaction(slot);
        }
        ResolveEnemyTerrain(e);
        e.x += e.vx;
        e.y += e.vy;
    }
}

void MoveEnemyBoxes() {
    for (Enemy& e : Enemies) {
        if (e.state == ENEMY_FREE) continue;
        e.box.left += e.vx;
        e.box.right += e.vx;
        e.box.top += e.vy;
        e.box.bottom += e.vy;
        Shift(e.footLeft, e.vx, e.vy);
        Shift(e.footRight, e.vx, e.vy);
        e.footLeft.radius = FOOT_RADIUS;
        e.footRight.radius = FOOT_RADIUS;
        Shift(e.body, e.vx, e.vy);
    }
}
