#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/area_state.h"
#include "play/enemies.h"
#include "play/player.h"
#include "play/stage_play.h"
#include "shell/game_reset.h"
#include "shell/scene.h"

namespace {


enum Keys { NONE, RIGHT, JUMP, RIGHT_JUMP };

struct ScriptLine {
    int frame;    // counted from the stage start
    Keys keys;    // held from this frame until the next line
};

// Walks the second stage on its default data, with each area's enemies
// taken out as its play begins: this run is about the terrain, and the
// fights are the enemies' own play-through's. Each area opens with a
// double tap of right, which starts a dash; each step too high for one jump
// is climbed with a jump held to its top and a second jump in the air.
constexpr ScriptLine STAGE_2_WALK[] = {
    // area 0
    {0, RIGHT}, {2, NONE}, {3, RIGHT}, {4, NONE}, {5, RIGHT}, {35, RIGHT_JUMP}, {56, RIGHT},
    {57, RIGHT_JUMP}, {78, RIGHT}, {233, RIGHT_JUMP}, {254, RIGHT}, {255, RIGHT_JUMP},
    {276, RIGHT}, {301, RIGHT_JUMP}, {322, RIGHT}, {323, RIGHT_JUMP}, {344, RIGHT},
    {393, RIGHT_JUMP}, {414, RIGHT}, {415, RIGHT_JUMP}, {436, RIGHT},
    // area 1
    {677, NONE}, {678, RIGHT}, {679, NONE}, {680, RIGHT}, {998, RIGHT_JUMP}, {1019, RIGHT},
    {1020, RIGHT_JUMP}, {1041, RIGHT},
    // area 2
    {1308, NONE}, {1309, RIGHT}, {1310, NONE}, {1311, RIGHT}, {1366, RIGHT_JUMP}, {1387, RIGHT},
    {1388, RIGHT_JUMP}, {1409, RIGHT}, {1485, RIGHT_JUMP}, {1506, RIGHT}, {1507, RIGHT_JUMP},
    {1528, RIGHT}, {1577, RIGHT_JUMP}, {1598, RIGHT}, {1599, RIGHT_JUMP}, {1620, RIGHT},
    // area 3
    {1967, NONE}, {1968, RIGHT}, {1969, NONE}, {1970, RIGHT}, {1992, RIGHT_JUMP}, {2013, RIGHT},
    {2014, RIGHT_JUMP}, {2035, RIGHT}, {2084, RIGHT_JUMP}, {2105, RIGHT}, {2106, RIGHT_JUMP},
    {2127, RIGHT},
    // area 4
    {2634, NONE}, {2635, RIGHT}, {2636, NONE}, {2637, RIGHT}, {3021, RIGHT_JUMP}, {3042, RIGHT},
    {3043, RIGHT_JUMP}, {3064, RIGHT},
};

// The first two frames load everything and start a new game; the stage
// starts on the third.
constexpr int STAGE_START_FRAME = 2;
constexpr int FRAME_LIMIT = 4000;

struct PlayThrough {
    std::vector<int> areasPlayed;    // each area in the order its play began
    int playFrames = 0;
    int framesWithStatus = 0;        // frames of play that drew the status display
    int dashFrames = 0;
    int doubleJumps = 0;
    int lowestState = PLAYER_NORMAL;
    int handedOverAt = -1;           // frame whose step set the pre-boss load
    bool playing = false;            // this frame began as a frame of play
    std::size_t line = 0;

    static bool OnFrame(int frame, void* user) {
        PlayThrough& run = *static_cast<PlayThrough*>(user);
        if (frame >= FRAME_LIMIT || run.handedOverAt >= 0) return false;
        if (frame == STAGE_START_FRAME) {
            StageIndex = 1;
            SceneState = SCENE_STAGE_START;
        }
        run.playing = SceneState == SCENE_STAGE_PLAY && Area.playPhase == PLAY_RUN;
        if (run.playing && (run.areasPlayed.empty() || run.areasPlayed.back() != Area.areaIndex)) {
            ClearEnemies();
        }
        const int t = frame - STAGE_START_FRAME;
        while (run.line < std::size(STAGE_2_WALK) && STAGE_2_WALK[run.line].frame == t) {
            const Keys keys = STAGE_2_WALK[run.line++].keys;
            HostReleaseAllKeys();
            HostSetKey(SCAN_RIGHT, keys == RIGHT || keys == RIGHT_JUMP);
            HostSetKey(SCAN_X, keys == JUMP || keys == RIGHT_JUMP);
        }
        return true;
    }

    static void OnFlip(int frame, void* user) {
        PlayThrough& run = *static_cast<PlayThrough*>(user);
        if (SceneState == SCENE_PRE_BOSS_LOAD) {
            run.handedOverAt = frame;
            return;
        }
        if (!run.playing) return;
        if (run.areasPlayed.empty() || run.areasPlayed.back() != Area.areaIndex) {
            run.areasPlayed.push_back(Area.areaIndex);
        }
        run.playFrames++;
        const std::vector<KitCall>& draws = HostLog().draws;
        if (std::any_of(draws.begin(), draws.end(),
                        [](const KitCall& d) { return d.handle == StatusPortraitImage; })) {
            run.framesWithStatus++;
        }
        if (Player.pose == POSE_DASH) run.dashFrames++;
        if (Player.jumpCount == 2 && Player.vy == -10) run.doubleJumps++;
        run.lowestState = std::min(run.lowestState, Player.state);
    }
};

TEST(PlayThroughStage, WalksAndJumpsFromAreaZeroThroughAllFiveAreasIntoTheArena) {
    HostOptions options;
    options.recordOnly = true;
    HostConfigure(options);
    ResetGameTables();
    PlayThrough run;
    HostSetHooks(PlayThrough::OnFrame, PlayThrough::OnFlip, &run);
    ASSERT_EQ(RunGame(), 0);

    EXPECT_EQ(run.areasPlayed, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_GT(run.handedOverAt, 0) << "never reached the arena";
    EXPECT_EQ(Area.areaIndex, 5);
    EXPECT_EQ(Area.playPhase, PLAY_TO_BOSS);
    EXPECT_EQ(run.framesWithStatus, run.playFrames);
    EXPECT_GT(run.dashFrames, 0);
    EXPECT_GE(run.doubleJumps, 5);
    EXPECT_EQ(run.lowestState, PLAYER_NORMAL);
    EXPECT_EQ(Player.hp, 120);
    EXPECT_EQ(Player.lives, 3);
}

}  // namespace
