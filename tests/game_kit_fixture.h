// Where the game's tests start: a record-only offscreen kit, so draws and
// sound calls are logged but nothing is rasterised or heard, and every game
// table reset, so no test sees what the one before it left behind.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "shell/game_reset.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "shell/sound_effects.h"

// The kit started and the tables reset before each test, the kit ended after
// it. A fixture built on it calls
// ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp()) first, so a kit that did not
// start stops the rest of its set-up too.
class GameKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostOptions options;
        options.recordOnly = true;
        HostConfigure(options);
        ASSERT_EQ(DxLib_Init(), 0);
        ResetGameTables();
    }
    void TearDown() override { DxLib_End(); }

    // This frame's draws of one kind, in their order.
    static std::vector<KitCall> DrawsOf(KitOp op) {
        std::vector<KitCall> found;
        for (const KitCall& c : HostLog().draws) {
            if (c.op == op) found.push_back(c);
        }
        return found;
    }
};

// One frame of the main loop's work with the keys held, up to the current
// scene's step: the hold counters, the cleared sound requests and a fresh
// draw log.
inline void RunFrameWithKeys(std::initializer_list<int> keys) {
    HostReleaseAllKeys();
    for (int key : keys) HostSetKey(key, true);
    UpdateKeyHoldCounters();
    UpdatePadHoldCounters();
    for (int& request : SoundRequests) request = 0;
    HostClearLog();
    RunSceneStep(SceneState);
}

// Runs the whole program from a clean slate in a record-only offscreen host
// (the start-up question, the kit, the main loop), with the hooks seeing every
// frame and flip. Returns RunGame's exit code.
inline int RunRecordedGame(HostFrameHook onFrame, HostFlipHook onFlip, void* user,
                           HostOptions options = {}) {
    options.recordOnly = true;
    HostConfigure(options);
    ResetGameTables();
    HostSetHooks(onFrame, onFlip, user);
    return RunGame();
}

// The working folder moved to the run folder, where the game's data lies,
// for as long as this lives, so the game's relative paths find it wherever
// the tests were started.
class InRunFolder {
public:
    InRunFolder() : home_(std::filesystem::current_path()) {
        std::filesystem::current_path(ZERUKA_RUN_DIR);
    }
    ~InRunFolder() { std::filesystem::current_path(home_); }
    InRunFolder(const InRunFolder&) = delete;
    InRunFolder& operator=(const InRunFolder&) = delete;

private:
    std::filesystem::path home_;
};
