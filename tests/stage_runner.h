// How a player gets through a stage's areas, decided each frame from what a
// player sees: where the heroine is, the terrain around her, the enemies
// near her. She walks right, jumps walls and pits, double-jumps what one
// jump does not clear, and fights every enemy with knives. An area she
// cannot leave within its time is noted as where she got stuck.
#pragma once

#include <cmath>
#include <string>

#include "play/area_state.h"
#include "play/enemies.h"
#include "play/map_segments.h"
#include "play/player.h"
#include "play/stage_play.h"
#include "play/terrain.h"
#include "shell/scene.h"
#include "tests/enemy_test_util.h"
#include "tests/fight_keys.h"

struct StageRunner {
    static constexpr int AREA_FRAME_LIMIT = 6000;  // an area not left by then is a dead end
    static constexpr double THROW_RANGE = 300;
    static constexpr double KEEP_OFF = 140;        // close enough to throw, far enough to be safe
    static constexpr double KNIFE_LINE = 40;       // how far off her height a knife still hits
    static constexpr int THROW_EVERY = 8;
    static constexpr int BLOCKED_FRAMES = 3;
    static constexpr double LOOK_AHEAD = 45;       // where her next steps land
    static constexpr double SAFE_DROP = 330;       // a floor further down than this is a pit
    static constexpr double STEP_UP = 200;         // a floor higher than this is out of reach

    int frame = 0;
    int stage = -1;             // the stage and area being played
    int area = -1;
    int areaStart = 0;          // its first frame of play
    int areasPlayed = 0;
    std::string stuck;          // where she could not go on
    bool jumpWasDown = false;
    int pressedDirection = 0;   // the direction held last frame
    double lastX = 0;           // her x when it was decided
    int stillFrames = 0;        // frames the same direction held without moving
    int dropDirection = 1;      // the way off a ledge over an enemy below

    // The highest floor under x from y down to y + depth, or NAN.
    static double FloorUnder(double x, double y, double depth) {
        double best = NAN;
        for (int i = 0; i < MapSegmentCount; i++) {
            const MapSegment& s = MapSegments[i];
            if (!IsFloorSegment(s) || x < s.x1 || x > s.x2) continue;
            const double h = s.y1 + (s.y2 - s.y1) * (x - s.x1) / (s.x2 - s.x1);
            if (h >= y && h <= y + depth && !(h >= best)) best = h;
        }
        return best;
    }

    static double Feet() { return Player.y + 45; }
    static bool Standing() { return Player.onGround && Player.jumpCount == 0; }

    // No floor ahead from a step's height above her feet down to a safe drop.
    static bool PitAhead(int direction) {
        return std::isnan(FloorUnder(Player.x + direction * LOOK_AHEAD, Feet() - STEP_UP,
                                     STEP_UP + SAFE_DROP));
    }
    static bool VoidBelow() { return std::isnan(FloorUnder(Player.x, Feet() - 20, 2000)); }

    // Held for some frames and she did not move: a wall or a step in the way.
    bool Blocked(int direction) const {
        return pressedDirection == direction && stillFrames >= BLOCKED_FRAMES;
    }

    // A rise is held to its top, then a second jump follows.
    bool KeepJumping() const {
        if (Player.vy < -1) return true;
        return Player.jumpCount < 2 && !jumpWasDown;
    }

    // A step one way. When crossing, walls and pits are jumped; otherwise
    // she stops at a pit's edge rather than walk in.
    FightKeys Move(int direction, bool crossing) const {
        FightKeys k;
        k.right = direction > 0;
        k.left = direction < 0;
        if (Standing()) {
            const bool pit = PitAhead(direction);
            if (pit && !crossing) k.left = k.right = false;
            k.jump = crossing && (pit || Blocked(direction));
        } else if (Player.jumpCount > 0 || VoidBelow()) {
            k.jump = KeepJumping();
        }
        return k;
    }

    // As a player who means to lose plays: as ever, but a pit ahead is
    // walked into, and over one she never jumps.
    FightKeys IntoThePit(int now) {
        FightKeys k = Step(now);
        if (Standing() && PitAhead(1)) {
            k.right = true;
            k.left = false;
        }
        if (Standing() ? PitAhead(k.right ? 1 : -1) : VoidBelow()) k.jump = false;
        return k;
    }

    // An enemy below or far off is walked to; one on her level is kept at
    // a throwing distance and faced; one above is jumped at.
    FightKeys Fight(const Enemy& e) {
        const double dx = e.x - Player.x, dy = e.y - Player.y;
        const int toward = dx >= 0 ? 1 : -1;
        const bool facing = (toward > 0) == (Player.facingLeft == 0);
        const bool close = std::fabs(dx) < KEEP_OFF;
        if (!close && (std::fabs(dx) > THROW_RANGE || !facing || dy > KNIFE_LINE)) {
            dropDirection = toward;
            return Move(toward, true);
        }
        FightKeys k = Move(0, false);
        if (!facing) k = Move(toward, false);
        if (std::fabs(dx) < KEEP_OFF / 2 && Standing()) k = Move(-toward, false);
        if (dy > KNIFE_LINE && Standing()) k = Move(dropDirection, true);
        if (dy < -KNIFE_LINE && Standing()) k.jump = !jumpWasDown;
        const bool inLine = std::fabs(dy) < KNIFE_LINE || (!Player.onGround && dy > 0);
        k.shot = facing && inLine && e.hitMode == HITMODE_VULNERABLE && frame % THROW_EVERY == 0;
        return k;
    }

    FightKeys Decide() {
        const Enemy* e = Area.cleared == 1 ? nullptr : NearestEnemy();
        return e ? Fight(*e) : Move(1, true);
    }

    void NoteArea() {
        if (Area.areaIndex == area && StageIndex == stage) return;
        stage = StageIndex;
        area = Area.areaIndex;
        areaStart = frame;
        areasPlayed++;
    }

    static std::string EnemiesLeft() {
        std::string list;
        for (const Enemy& e : Enemies) {
            if (e.state == ENEMY_FREE) continue;
            list += " (" + std::to_string(static_cast<int>(e.x)) + ", " +
                    std::to_string(static_cast<int>(e.y)) + ")";
        }
        return list;
    }

    // This frame's keys in stage play; none while an area is entered or
    // left, or once she is stuck.
    FightKeys Step(int now) {
        frame = now;
        if (Area.playPhase != PLAY_RUN || !stuck.empty()) return FightKeys{};
        NoteArea();
        if (frame - areaStart > AREA_FRAME_LIMIT) {
            stuck = "stage " + std::to_string(StageIndex + 1) + " area " + std::to_string(area) +
                    " stuck at x " + std::to_string(static_cast<int>(Player.x)) + " y " +
                    std::to_string(static_cast<int>(Player.y)) + ", " +
                    std::to_string(CountLiveEnemies()) + " enemies left:" + EnemiesLeft();
            return FightKeys{};
        }
        return Decide();
    }

    // What she remembers of the keys she held: the jump, and whether the
    // way she pressed moved her.
    void Held(const FightKeys& k) {
        jumpWasDown = k.jump;
        const int direction = k.right ? 1 : k.left ? -1 : 0;
        const bool still = direction == pressedDirection && std::fabs(Player.x - lastX) < 0.5;
        stillFrames = still ? stillFrames + 1 : 0;
        pressedDirection = direction;
        lastX = Player.x;
    }
};
