// Every stage played into its arena by a rule-driven player: each stage is
// started from the title, and from then on the player decides its keys each
// frame from what a player sees (where the heroine is, the terrain around
// her, the enemies near her) and drives the game through those keys alone.
// It walks right, jumps walls and pits, double-jumps what one jump does not
// clear, and fights every enemy with knives, so an area that a player could
// not get through fails with the stage, the area and where she got stuck.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/area_state.h"
#include "play/enemies.h"
#include "play/map_segments.h"
#include "play/player.h"
#include "play/stage_play.h"
#include "play/terrain.h"
#include "shell/game_reset.h"
#include "shell/scene.h"
#include "shell/start_point.h"
#include "tests/enemy_test_util.h"

namespace {

constexpr int AREA_FRAME_LIMIT = 6000;     // an area not left by then is a dead end
constexpr double THROW_RANGE = 300;
constexpr double KEEP_OFF = 140;           // close enough to throw, far enough to be safe
constexpr double KNIFE_LINE = 40;          // how far off her height a knife still hits
constexpr int THROW_EVERY = 8;
constexpr int BLOCKED_FRAMES = 3;
constexpr double LOOK_AHEAD = 45;          // where her next steps land
constexpr double SAFE_DROP = 330;          // a floor further down than this is a pit
constexpr double STEP_UP = 200;            // a floor higher than this is out of reach

// The highest floor under x from y down to y + depth, or NAN.
double FloorUnder(double x, double y, double depth) {
    double best = NAN;
    for (int i = 0; i < MapSegmentCount; i++) {
        const MapSegment& s = MapSegments[i];
        if (!IsFloorSegment(s) || x < s.x1 || x > s.x2) continue;
        const double h = s.y1 + (s.y2 - s.y1) * (x - s.x1) / (s.x2 - s.x1);
        if (h >= y && h <= y + depth && !(h >= best)) best = h;
    }
    return best;
}

struct Keys {
    bool right, left, jump, shot;
};

struct Runner {
    int stage = 1;
    int frame = 0;
    int area = -1;              // the area being played
    int areaStart = 0;          // its first frame of play
    int areasPlayed = 0;
    bool arrived = false;       // the arena handed over to the pre-boss talk
    std::string stuck;          // where she could not go on
    bool jumpWasDown = false;
    int pressedDirection = 0;   // the direction held last frame
    double lastX = 0;           // her x when it was decided
    int stillFrames = 0;        // frames the same direction held without moving
    int dropDirection = 1;      // the way off a ledge over an enemy below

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
    Keys Move(int direction, bool crossing) const {
        Keys k{direction > 0, direction < 0, false, false};
        if (Standing()) {
            const bool pit = PitAhead(direction);
            if (pit && !crossing) k.left = k.right = false;
            k.jump = crossing && (pit || Blocked(direction));
        } else if (Player.jumpCount > 0 || VoidBelow()) {
            k.jump = KeepJumping();
        }
        return k;
    }

    // An enemy below or far off is walked to; one on her level is kept at
    // a throwing distance and faced; one above is jumped at.
    Keys Fight(const Enemy& e) {
        const double dx = e.x - Player.x, dy = e.y - Player.y;
        const int toward = dx >= 0 ? 1 : -1;
        const bool facing = (toward > 0) == (Player.facingLeft == 0);
        const bool close = std::fabs(dx) < KEEP_OFF;
        if (!close && (std::fabs(dx) > THROW_RANGE || !facing || dy > KNIFE_LINE)) {
            dropDirection = toward;
            return Move(toward, true);
        }
        Keys k = Move(0, false);
        if (!facing) k = Move(toward, false);
        if (std::fabs(dx) < KEEP_OFF / 2 && Standing()) k = Move(-toward, false);
        if (dy > KNIFE_LINE && Standing()) k = Move(dropDirection, true);
        if (dy < -KNIFE_LINE && Standing()) k.jump = !jumpWasDown;
        const bool inLine = std::fabs(dy) < KNIFE_LINE || (!Player.onGround && dy > 0);
        k.shot = facing && inLine && e.hitMode == HITMODE_VULNERABLE && frame % THROW_EVERY == 0;
        return k;
    }

    Keys Decide() {
        const Enemy* e = Area.cleared == 1 ? nullptr : NearestEnemy();
        return e ? Fight(*e) : Move(1, true);
    }

    void NoteArea() {
        if (Area.areaIndex == area) return;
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

    // The title is passed by tapping confirm; play is decided frame by frame.
    Keys Step() {
        if (SceneState != SCENE_STAGE_PLAY) return Keys{false, false, false, frame % 2 == 0};
        if (Area.playPhase != PLAY_RUN) return Keys{};
        NoteArea();
        if (frame - areaStart > AREA_FRAME_LIMIT) {
            stuck = "stage " + std::to_string(stage) + " area " + std::to_string(area) +
                    " stuck at x " + std::to_string(static_cast<int>(Player.x)) + " y " +
                    std::to_string(static_cast<int>(Player.y)) + ", " +
                    std::to_string(CountLiveEnemies()) + " enemies left:" + EnemiesLeft();
            return Keys{};
        }
        return Decide();
    }

    static bool OnFrame(int frame, void* user) {
        Runner& run = *static_cast<Runner*>(user);
        run.frame = frame;
        ApplyStartPoint();
        if (SceneState == SCENE_PRE_BOSS_LOAD) run.arrived = true;
        if (run.arrived || !run.stuck.empty() || SceneState == SCENE_GAME_OVER) return false;
        const Keys k = run.Step();
        HostReleaseAllKeys();
        HostSetKey(SCAN_RIGHT, k.right);
        HostSetKey(SCAN_LEFT, k.left);
        HostSetKey(SCAN_X, k.jump);
        HostSetKey(SCAN_Z, k.shot);
        run.jumpWasDown = k.jump;
        const int direction = k.right ? 1 : k.left ? -1 : 0;
        const bool still = direction == run.pressedDirection && std::fabs(Player.x - run.lastX) < 0.5;
        run.stillFrames = still ? run.stillFrames + 1 : 0;
        run.pressedDirection = direction;
        run.lastX = Player.x;
        return true;
    }
};

class PlayThroughAllStages : public testing::TestWithParam<int> {};

TEST_P(PlayThroughAllStages, RuleDrivenPlayerReachesTheArena) {
    Runner run;
    run.stage = GetParam();
    HostOptions options;
    options.recordOnly = true;
    HostConfigure(options);
    ResetGameTables();
    // The first stage is its arena alone; the others start at area 0.
    ASSERT_TRUE(SetStartPoint(run.stage, run.stage == 1 ? START_AREA_OF_STAGE : 0));
    HostSetHooks(Runner::OnFrame, nullptr, &run);
    ASSERT_EQ(RunGame(), 0);

    EXPECT_TRUE(run.stuck.empty()) << run.stuck;
    EXPECT_TRUE(run.arrived) << "stage " << run.stage << ": never reached the arena, last in area "
                             << run.area << " at x " << Player.x << " after " << run.frame
                             << " frames, lives " << Player.lives;
    EXPECT_EQ(StageIndex, run.stage - 1);
    EXPECT_EQ(Area.areaIndex, 5);
    EXPECT_EQ(run.areasPlayed, run.stage == 1 ? 0 : 5);
}

INSTANTIATE_TEST_SUITE_P(Stages, PlayThroughAllStages, testing::Range(1, 7),
                         [](const testing::TestParamInfo<int>& row) {
                             return "Stage" + std::to_string(row.param);
                         });

}  // namespace
