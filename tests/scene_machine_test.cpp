/*
 * Drives the scene machine two ways. ProgramRun runs the whole recorded program and notes
 * SceneState at each frame hook, and it can force a quit or tap Z. The SceneStepTest cases instead
 * set globals such as SceneFrameCounter, StageIndex and SceneState, then call RunSceneStep once
 * per scene to check that scene's branch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "shell/scene.h"
#include "shell/sound_effects.h"
#include "tests/game_kit_fixture.h"

namespace {

// Runs the whole program offscreen, letting a hook see every frame start.
struct ProgramRun {
    std::vector<int> scenes;     // SceneState at the start of each frame
    int quitAt = -1;             // frame at which the test forces SCENE_QUIT
    int stopAfter = 1000;
    bool tapConfirm = false;     // Z down on even frames, up on odd ones

    // Returning false ends the run; the stopAfter check comes first, so frame stopAfter records
    // nothing and scenes ends up with exactly stopAfter entries.
    static bool OnFrame(int frame, void* user) {
        ProgramRun& run = *static_cast<ProgramRun*>(user);
        if (frame >= run.stopAfter) return false;
        // The quit is forced before the scene is recorded, so the entry for frame quitAt already
        // reads SCENE_QUIT.
        if (frame == run.quitAt) SceneState = SCENE_QUIT;
        if (run.tapConfirm) HostSetKey(SCAN_Z, frame % 2 == 0);
        run.scenes.push_back(SceneState);
        return true;
    }
};

int RunProgram(ProgramRun& run, HostOptions options = {}) {
    return RunRecordedGame(ProgramRun::OnFrame, nullptr, &run, options);
}

TEST(StartUp, FailedKitStartEndsWithMinusOneBeforeAnyFrame) {
    ProgramRun run;
    HostOptions options;
    options.failInit = true;
    EXPECT_EQ(RunProgram(run, options), -1);
    EXPECT_TRUE(run.scenes.empty());
}

TEST(StartUp, QuitSceneEndsWithZeroAfterOneMoreFrame) {
    ProgramRun run;
    run.quitAt = 5;
    EXPECT_EQ(RunProgram(run), 0);
    // With quitAt 5, frames 0 to 5 are recorded, six entries, and no seventh hook call comes.
    ASSERT_EQ(run.scenes.size(), 6u);
    EXPECT_EQ(run.scenes.back(), SCENE_QUIT);
}

TEST(StartUp, RoadRunsFromLoadAllThroughLogoAndTitleToTheStage) {
    ProgramRun run;
    run.stopAfter = 600;
    run.tapConfirm = true;
    EXPECT_EQ(RunProgram(run), 0);
    EXPECT_EQ(run.scenes.size(), 600u);
    // The scenes in the order they first appear.
    std::vector<int> firsts;
    // Keeps one entry per run of equal consecutive scenes; a scene returned to later appears
    // again.
    for (int scene : run.scenes) {
        if (firsts.empty() || firsts.back() != scene) firsts.push_back(scene);
    }
    const std::vector<int> road = {SCENE_LOAD_ALL, SCENE_NEW_GAME, SCENE_BOOT, SCENE_LOGO,
                                   SCENE_TITLE, SCENE_STAGE_START, SCENE_STAGE_PLAY};
    ASSERT_GE(firsts.size(), road.size());
    // Only the first seven entries are compared, seven being road's size.
    EXPECT_EQ(std::vector<int>(firsts.begin(), firsts.begin() + 7), road);
}

using SceneStepTest = GameKitTest;

TEST_F(SceneStepTest, StageClearJingleOnPictureFramesZeroAndTwoFiftyOnly) {
    // A request comes only at counters 0 and 250; 500 and 750 request nothing, so it is no repeat
    // every 250 frames.
    const struct { int counter; int requested; } cases[] = {
        {0, 1}, {1, 0}, {249, 0}, {250, 1}, {251, 0}, {499, 0}, {500, 0}, {750, 0},
    };
    for (const auto& c : cases) {
        SoundRequests[SE_STAGE_CLEAR] = 0;
        SceneFrameCounter = c.counter;
        RunSceneStep(SCENE_STAGE_CLEAR_PICTURE);
        EXPECT_EQ(SoundRequests[SE_STAGE_CLEAR], c.requested) << c.counter;
        // Each step advances the counter by exactly one.
        EXPECT_EQ(SceneFrameCounter, c.counter + 1);
    }
}

TEST_F(SceneStepTest, AfterBossBranchesByStage) {
    const struct { int stage; int next; } cases[] = {
        {0, SCENE_PARTNER_SELECT}, {1, SCENE_STAGE_CLEAR_BACK}, {4, SCENE_STAGE_CLEAR_BACK},
        {5, SCENE_FINAL_TALK_LOAD}, {-1, SCENE_FINAL_TALK_LOAD}, {9, SCENE_FINAL_TALK_LOAD},
    };
    for (const auto& c : cases) {
        StageIndex = c.stage;
        SceneState = SCENE_AFTER_BOSS;
        RunSceneStep(SCENE_AFTER_BOSS);
        EXPECT_EQ(SceneState, c.next) << c.stage;
    }
}

TEST_F(SceneStepTest, EveryRoadIntoNewGameLeavesStageZero) {
    for (int scene : {SCENE_ENDING, SCENE_GAME_OVER}) {
        StageIndex = 3;
        SceneState = scene;
        // Steps until the scene changes, at most 600 frames.
        for (int frame = 0; frame < 600 && SceneState == scene; frame++) RunSceneStep(scene);
        EXPECT_EQ(StageIndex, 0);
        EXPECT_EQ(SceneState, SCENE_NEW_GAME);
    }
}

TEST_F(SceneStepTest, SceneOutsideTheTableRunsNoStep) {
    // Neither 39 nor -1 is a scene with a step, so the state stays as set.
    SceneState = 39;
    RunSceneStep(39);
    RunSceneStep(-1);
    EXPECT_EQ(SceneState, 39);
}

}  // namespace
