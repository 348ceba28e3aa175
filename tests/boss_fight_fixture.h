// A boss fight on the default data, reached the way the game reaches it: a
// new game, the stage's start, its arena entered, then the boss set up. The
// tests step it frame by frame with the keys they hold.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "boss/boss.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "play/area_state.h"
#include "play/stage_loaders.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "shell/sound_effects.h"
#include "tests/game_kit_fixture.h"

class BossFightTest : public GameKitTest {
protected:
    static constexpr int ARENA = 5;

    // Leaves the game in the fight's first frame still to run: the heroine
    // where the arena's entry put her, the stage's boss freshly set up.
    static void StartFight(int stage) {
        RunSceneStep(SCENE_LOAD_ALL);
        RunSceneStep(SCENE_NEW_GAME);
        // Every game starts on the first stage, whose loader alone loads the
        // hit-point bar.
        LoadStage1();
        StageIndex = stage;
        Frame({}, SCENE_STAGE_START);
        Area.areaIndex = ARENA;
        Frame({});                       // enters the arena
        Frame({});                       // hands over to the pre-boss talk
        ASSERT_EQ(SceneState, SCENE_PRE_BOSS_LOAD);
        Frame({}, SCENE_BOSS_SETUP);
        ASSERT_EQ(SceneState, SCENE_BOSS_FIGHT);
        ASSERT_EQ(Boss.state, BOSS_ACTIVE);
    }

    // One frame of the main loop's work with the keys held: the scene given,
    // or the current one.
    static void Frame(std::initializer_list<int> keys, int scene = -1) {
        if (scene >= 0) SceneState = scene;
        RunFrameWithKeys(keys);
    }

    static std::vector<KitCall> DrawsWith(int image) {
        std::vector<KitCall> found;
        for (const KitCall& c : HostLog().draws) {
            if (c.handle == image && image != 0) found.push_back(c);
        }
        return found;
    }
};
