// The second stage's first area on the default data, fought through with
// knives: the heroine walks right and, whenever an enemy is near, stops and
// throws at it (turning to throw at one behind her), holding back while it
// guards; steps too high to walk up are jumped.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/area_state.h"
#include "play/effect_images.h"
#include "play/enemies.h"
#include "play/explosions.h"
#include "play/pick_ups.h"
#include "play/player.h"
#include "play/stage_play.h"
#include "shell/game_reset.h"
#include "shell/scene.h"
#include "tests/enemy_test_util.h"

namespace {

// The first two frames load everything and start a new game; the stage
// starts on the third.
constexpr int STAGE_START_FRAME = 2;
// The run ends at this frame or on the frame after the heroine is first seen in area 1, whichever
// comes first.
constexpr int FRAME_LIMIT = 4000;
// An enemy farther than this from her, horizontally, is ignored, and she walks on as if the area
// were empty.
constexpr double THROW_RANGE = 330;
// She keeps walking towards an enemy ahead until it is within this distance, unless it stands more
// than 60 above her.
constexpr double CLOSE_ENOUGH = 200;
// The shot key is pressed on one decision frame in eight. The counter only advances inside
// ChooseKeys, so frames outside the running phase do not shift the rhythm.
constexpr int THROW_EVERY = 8;

// Key flags are chosen in OnFrame and pressed before the step; the counters are filled in OnFlip,
// after the frame is drawn.
struct Fight {
    bool right = false, left = false, jump = false, shot = false;
    int frames = 0;
    int enemiesAtStart = -1;
    int deaths = 0;              // frames on which the enemy count fell
    int lastEnemyCount = 0;
    int maxPickUps = 0;
    int framesHurt = 0;
    int enemyJumps = 0;          // frames on which an enemy rose off a floor
    int enemyWalkFrames = 0;
    int clearedAt = -1;
    int goSignFrames = 0;
    int areaOneAt = -1;
    double xAtClear = 0;

    // Take an enemy 250 ahead. It is near (250 < 330), so she throws unless it guards, and she
    // walks since 250 > 200. At 150 ahead and level with her, she stands and throws. At 100 behind
    // her, she holds left to face it and throws, without walking.
    void ChooseKeys() {
        const Enemy* target = Area.cleared == 1 ? nullptr : NearestEnemy();
        const bool near = target && std::fabs(target->x - Player.x) < THROW_RANGE;
        const bool wantShot = (frames++ % THROW_EVERY) == 0;
        right = left = jump = shot = false;
        bool walk = !near;
        // The 20 margin lets an enemy overlapping her count as ahead, so she does not turn away
        // from it.
        if (near && target->x > Player.x - 20) {
            shot = wantShot && target->hitMode != HITMODE_GUARD;
            walk = target->x - Player.x > CLOSE_ENOUGH || target->y < Player.y - 60;
        } else if (near) {
            left = true;
            shot = wantShot;
        }
        if (walk) {
            right = true;
            // Jump is pressed when she is stalled on the ground, such as against a step, and kept
            // held while she is still rising.
            jump = (std::fabs(Player.vx) < 0.1 && Player.onGround) ||
                   (!Player.onGround && Player.vy < 0);
        }
    }

    static bool OnFrame(int frame, void* user) {
        Fight& run = *static_cast<Fight*>(user);
        if (frame >= FRAME_LIMIT || run.areaOneAt >= 0) return false;
        // Stage index 1 is the second stage, counted from 0.
        if (frame == STAGE_START_FRAME) {
            StageIndex = 1;
            SceneState = SCENE_STAGE_START;
        }
        // Every flag is cleared each frame, so outside the running phase nothing is pressed except
        // right while exiting.
        run.right = run.left = run.jump = run.shot = false;
        if (SceneState == SCENE_STAGE_PLAY && Area.playPhase == PLAY_RUN) run.ChooseKeys();
        if (Area.playPhase == PLAY_EXIT_RIGHT) run.right = true;
        HostReleaseAllKeys();
        HostSetKey(SCAN_RIGHT, run.right);
        HostSetKey(SCAN_LEFT, run.left);
        HostSetKey(SCAN_X, run.jump);
        HostSetKey(SCAN_Z, run.shot);
        return true;
    }

    // Samples are taken only while the area is being played.
    static void OnFlip(int frame, void* user) {
        Fight& run = *static_cast<Fight*>(user);
        if (SceneState != SCENE_STAGE_PLAY || Area.playPhase != PLAY_RUN) {
            return;
        }
        // Reaching area 1 stops all counting; OnFrame ends the run on the next frame.
        if (Area.areaIndex == 1) {
            run.areaOneAt = frame;
            return;
        }
        const int count = CountLiveEnemies();
        if (run.enemiesAtStart < 0) run.enemiesAtStart = count;
        // The fall is added in full, so two enemies gone in one frame add 2.
        if (count < run.lastEnemyCount) run.deaths += run.lastEnemyCount - count;
        run.lastEnemyCount = count;
        run.maxPickUps = std::max(run.maxPickUps, CountLivePickUps());
        if (Player.state == PLAYER_HURT) run.framesHurt++;
        for (const Enemy& e : Enemies) {
            if (e.state == ENEMY_FREE) continue;
            // A vertical speed of exactly -3 is taken as an enemy leaving the floor.
            if (e.vy == -3) run.enemyJumps++;
            if (e.state == ENEMY_NORMAL && e.behaviour == ENEMY_GUARD_WALK && e.vx != 0) {
                run.enemyWalkFrames++;
            }
        }
        if (Area.cleared == 1 && run.clearedAt < 0) {
            run.clearedAt = frame;
            run.xAtClear = Player.x;
        }
        for (const KitCall& c : HostLog().draws) {
            // The zero check keeps an unloaded sign image from matching draws whose handle is 0.
            if (c.handle == EffectImages[EFFECT_IMAGE_GO_SIGN] && c.handle != 0) run.goSignFrames++;
        }
    }
};

TEST(PlayThroughEnemies, KnivesClearTheSecondStagesFirstAreaAndItsWallsOpen) {
    HostOptions options;
    options.recordOnly = true;
    HostConfigure(options);
    ResetGameTables();
    Fight run;
    HostSetHooks(Fight::OnFrame, Fight::OnFlip, &run);
    ASSERT_EQ(RunGame(), 0);

    EXPECT_EQ(run.enemiesAtStart, 4);
    EXPECT_EQ(run.deaths, 4);
    EXPECT_GE(run.maxPickUps, 10) << "each death drops ten score pick-ups";
    EXPECT_GT(run.enemyWalkFrames, 0);
    EXPECT_GT(run.enemyJumps, 0) << "a knocked-back enemy hops";
    EXPECT_GT(run.framesHurt, 0) << "the enemies fight back";
    ASSERT_GT(run.clearedAt, 0) << "area 0 was never cleared";
    EXPECT_GT(run.goSignFrames, 0);
    EXPECT_GT(run.areaOneAt, run.clearedAt) << "never walked into area 1";
    EXPECT_GT(Player.score, 4 * 10);
    EXPECT_EQ(Player.lives, 3);
    EXPECT_GE(Player.hp, 0);
}

}  // namespace
