// How a player fights the fourth, fifth and sixth stages' bosses, going by
// what the screen shows: where the boss stands, the bullets and where they
// are heading, the beams and their harmful middles, and where she is
// herself. She keeps at a throwing distance on her side of the boss, throws
// whenever she faces it, jumps to reach a hovering boss or to let a bullet
// pass below her, steps aside from a bullet falling onto her, and keeps off
// the floor under any beam or where a turning beam is about to sweep,
// dashing when the way is long. While the boss rushes unseen she goes by
// where she saw it last.
#pragma once

#include <algorithm>
#include <cmath>

#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "play/player.h"
#include "tests/fight_keys.h"

namespace late_boss {

constexpr double ARENA_LEFT = 9600;
constexpr double ARENA_RIGHT = 10240;
constexpr double WALL_MARGIN = 40;
constexpr int THROW_EVERY = 4;
constexpr double CLOSE_ENOUGH = 6;
// A beam's middle half hurts, as wide as half the beam: she keeps this far
// from it, her own reach included.
constexpr double BEAM_MARGIN = 50;
// A beam still charging or growing looks this big once it bursts.
constexpr double BURST_HALF_WIDTH = 30;
constexpr double GROWN_LENGTH = 300;
// How far ahead she judges a turning beam's sweep.
constexpr double SWEEP_AHEAD = 12;
// Further than this she dashes.
constexpr double DASH_FROM = 90;
constexpr double FLOOR_STEP = 10;
// How far ahead she judges a bullet's path.
constexpr int LOOK_AHEAD = 14;
constexpr double BULLET_REACH = 16;
// The pose that no picture draws.
constexpr int UNSEEN_POSE = 9;

struct Stance {
    double distance;        // from the boss, on her side of it
    bool jumpAtHovering;    // jump to reach a boss above her
};

// By stage index 3 to 5.
constexpr Stance STANCES[] = {{110, true}, {190, false}, {170, false}};

inline double DistanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double ux = bx - ax;
    const double uy = by - ay;
    const double l2 = ux * ux + uy * uy;
    double t = l2 > 0 ? ((px - ax) * ux + (py - ay) * uy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * ux), py - (ay + t * uy));
}

// Where a beam's origin and angle were on the frame before: she sees a
// turning beam sweep.
struct BeamSeen {
    double x, y, angle;
};

// Whether a beam's harmful middle, as it will be once burst and grown,
// reaches her at (x, y), with the beam's origin and angle as given.
inline bool BeamThreatens(const Beam& b, double ox, double oy, double angle, double x, double y) {
    const double ux = std::cos(angle);
    const double uy = std::sin(angle);
    const double length = std::max(b.length, GROWN_LENGTH);
    const double from = length / 4;
    const double to = length * 3 / 4;
    const double halfWidth = std::max(std::fabs(b.halfWidth), BURST_HALF_WIDTH) / 2;
    const double d =
        DistanceToSegment(x, y, ox + from * ux, oy + from * uy, ox + to * ux, oy + to * uy);
    return d < BEAM_MARGIN + halfWidth;
}

// Now, and a little later if it goes on sweeping as it did since the last
// frame.
inline bool BeamsThreaten(const BeamSeen lastSeen[BEAM_COUNT], double x, double y) {
    for (int i = 0; i < BEAM_COUNT; ++i) {
        const Beam& b = Beams[i];
        if (b.active <= 0) continue;
        if (BeamThreatens(b, b.x, b.y, b.angle, x, y)) return true;
        const BeamSeen& was = lastSeen[i];
        const double turn = std::remainder(b.angle - was.angle, 2 * PI);
        if (std::fabs(turn) < 1e-9) continue;
        const double ox = b.x + SWEEP_AHEAD * (b.x - was.x);
        const double oy = b.y + SWEEP_AHEAD * (b.y - was.y);
        if (BeamThreatens(b, ox, oy, b.angle + SWEEP_AHEAD * turn, x, y)) return true;
    }
    return false;
}

// Where a bullet will be after n more moves, as its motion shows it.
inline void BulletAhead(const BossBullet& b, int n, double* x, double* y) {
    *x = b.x + n * (std::cos(b.direction) * b.speed + b.vx);
    *y = b.y + n * (std::sin(b.direction) * b.speed + b.vy);
}

inline bool BulletWillStrike(const BossBullet& b, double x, double y) {
    if (b.active != 1) return false;
    const double halfW = Player.box.width / 2 + BULLET_REACH;
    const double halfH = Player.box.height / 2 + BULLET_REACH;
    for (int n = 0; n <= LOOK_AHEAD; ++n) {
        double bx = 0;
        double by = 0;
        BulletAhead(b, n, &bx, &by);
        if (std::fabs(bx - x) < halfW && std::fabs(by - y) < halfH) return true;
    }
    return false;
}

struct LateBossRules : FightKeys {
    int stage = 3;          // index 3 to 5
    int fightFrames = 0;
    int dashStep = 0;       // 1 tapped, 2 let go, 3 holding
    double bossX = 0;       // where she last saw the boss
    double bossY = 0;
    BeamSeen lastSeen[BEAM_COUNT] = {};

    bool Threatened(double x, double y) const { return BeamsThreaten(lastSeen, x, y); }

    void RememberBeams() {
        for (int i = 0; i < BEAM_COUNT; ++i) lastSeen[i] = {Beams[i].x, Beams[i].y, Beams[i].angle};
    }

    // The stretch of floor around her that no beam threatens, and the
    // safe place in it nearest to where she would like to stand.
    double SafeTarget(double wanted) const {
        const double y = Player.y;
        const double lo = ARENA_LEFT + WALL_MARGIN;
        const double hi = ARENA_RIGHT - WALL_MARGIN;
        if (Threatened(Player.x, y)) {
            double best = Player.x;
            double bestDistance = 1e9;
            for (double x = lo; x <= hi; x += FLOOR_STEP) {
                if (Threatened(x, y)) continue;
                if (std::fabs(x - Player.x) < bestDistance) {
                    best = x;
                    bestDistance = std::fabs(x - Player.x);
                }
            }
            return best;
        }
        double from = Player.x;
        double to = Player.x;
        while (from - FLOOR_STEP >= lo && !Threatened(from - FLOOR_STEP, y)) from -= FLOOR_STEP;
        while (to + FLOOR_STEP <= hi && !Threatened(to + FLOOR_STEP, y)) to += FLOOR_STEP;
        return std::clamp(wanted, from, to);
    }

    // A bullet falling onto her: the side with more room.
    double DodgeFalling(double target) const {
        for (const BossBullet& b : BossAttack.bullets) {
            if (!BulletWillStrike(b, Player.x, Player.y)) continue;
            const double vx = std::cos(b.direction) * b.speed + b.vx;
            const double vy = std::sin(b.direction) * b.speed + b.vy;
            if (std::fabs(vy) <= std::fabs(vx) || b.y > Player.y) continue;
            const double side = b.x > Player.x ? -1 : 1;
            return Player.x + side * 60;
        }
        return target;
    }

    bool BulletComingLow() const {
        for (const BossBullet& b : BossAttack.bullets) {
            if (!BulletWillStrike(b, Player.x, Player.y)) continue;
            const double vx = std::cos(b.direction) * b.speed + b.vx;
            const double vy = std::sin(b.direction) * b.speed + b.vy;
            if (std::fabs(vx) > std::fabs(vy) && b.y > Player.box.top) return true;
        }
        return false;
    }

    void ChooseKeys() {
        const Stance& stance = STANCES[stage - 3];
        const double side = Player.x < bossX ? -1 : 1;
        double wanted = bossX + side * stance.distance;
        if (wanted < ARENA_LEFT + WALL_MARGIN || wanted > ARENA_RIGHT - WALL_MARGIN) {
            wanted = bossX - side * stance.distance;
        }
        const double target = DodgeFalling(SafeTarget(wanted));
        const bool facingBoss = (Player.facingLeft == 1) == (bossX < Player.x);
        const double away = target - Player.x;
        if (std::fabs(away) > DASH_FROM && (Player.onGround || dashStep == 3)) {
            // A double tap: press, let go, then hold.
            dashStep = dashStep < 3 ? dashStep + 1 : 3;
            right = away > 0 && dashStep != 2;
            left = away < 0 && dashStep != 2;
        } else if (away > CLOSE_ENOUGH) {
            dashStep = 0;
            right = true;
        } else if (away < -CLOSE_ENOUGH) {
            dashStep = 0;
            left = true;
        } else {
            dashStep = 0;
            if (!facingBoss) {
                right = bossX > Player.x;
                left = !right;
            }
        }
        shot = facingBoss && dashStep == 0 && fightFrames % THROW_EVERY == 0;
        const bool bossAbove = bossY < Player.y - 60;
        const bool wantsUp = (stance.jumpAtHovering && bossAbove) || BulletComingLow();
        jump = wantsUp && (Player.onGround || Player.vy > -1);
        ++fightFrames;
    }

    void Look() {
        if (Boss.pose != UNSEEN_POSE) {
            bossX = Boss.x;
            bossY = Boss.y;
        }
    }

    // Decides this frame's keys and holds them, all others released.
    void Play() {
        Look();
        Release();
        if (Boss.state != BOSS_DEFEATED) ChooseKeys();
        RememberBeams();
        Hold();
    }
};

}  // namespace late_boss

using late_boss::LateBossRules;
