// The game's end played through from the last battle's set-up, as the
// sixth boss's defeat and the final talk leave it, by a player who decides
// from what is on screen: the three opponents fall to her knives, and the
// epilogue and the ending picture follow before a new game begins.
#include <gtest/gtest.h>

#include <string>

#include "boss/boss.h"
#include "boss/last_battle.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "play/player.h"
#include "scenes/picture_fade.h"
#include "shell/scene.h"
#include "shell/start_point.h"
#include "shell/trace.h"
#include "tests/game_kit_fixture.h"
#include "tests/last_battle_rules.h"

namespace {

constexpr int FRAME_BUDGET = 20000;

struct EndRun {
    LastBattleRules rules;
    int lastBattleAt = -1;
    int epilogueAt = -1;
    int endingDrawnAt = -1;
    int newGameAt = -1;
    int firstDefeats[LAST_BOSS_COUNT] = {-1, -1, -1};
    int lastBattleBullets = 0;    // frames with the opponents' bullets in play
    int lastBattleBeams = 0;      // frames with a beam in play
    int lives = 0;                // when the battle ended
    char trace[1024] = {};

    static bool OnFrame(int frame, void* user) {
        EndRun& run = *static_cast<EndRun*>(user);
        FormatTraceLine(run.trace, sizeof run.trace, frame, SceneState);
        if (frame >= FRAME_BUDGET || run.newGameAt >= 0) return false;
        ApplyStartPoint();
        if (SceneState == SCENE_LAST_BATTLE) {
            run.rules.Play();
        } else {
            HostReleaseAllKeys();
            HostSetKey(SCAN_Z, frame % 2 == 0);    // the title, the talks, the pictures
        }
        return true;
    }

    static void Mark(int& at, int frame) {
        if (at < 0) at = frame;
    }

    static void OnFlip(int frame, void* user) {
        EndRun& run = *static_cast<EndRun*>(user);
        if (SceneState == SCENE_LAST_BATTLE) Mark(run.lastBattleAt, frame);
        if (SceneState == SCENE_EPILOGUE_LOAD && run.epilogueAt < 0) {
            run.epilogueAt = frame;
            run.lives = Player.lives;
        }
        if (SceneState == SCENE_NEW_GAME && run.endingDrawnAt >= 0) Mark(run.newGameAt, frame);
        for (const KitCall& c : HostLog().draws) {
            if (c.handle == EndingImage && EndingImage != 0) Mark(run.endingDrawnAt, frame);
        }
        if (run.lastBattleAt < 0) return;
        // The last defeat may end the battle in its own frame.
        for (int i = 0; i < LAST_BOSS_COUNT; ++i) {
            if (LastBosses[i].state == BOSS_DEFEATED) Mark(run.firstDefeats[i], frame);
        }
        if (run.epilogueAt >= 0) return;
        if (CountLiveLastBossBullets() > 0) run.lastBattleBullets++;
        if (CountLiveBeams() > 0) run.lastBattleBeams++;
    }
};

class PlayThroughLastBattle : public ::testing::TestWithParam<uint32_t> {};

TEST_P(PlayThroughLastBattle, FromTheLastBattlesSetUpToTheEnding) {
    const InRunFolder inRunFolder;
    EndRun run;
    HostOptions options;
    options.seed = GetParam();
    options.recordOnly = true;
    HostConfigure(options);
    ResetGameTables();
    SetLastBattleStart();
    HostSetHooks(EndRun::OnFrame, EndRun::OnFlip, &run);
    EXPECT_EQ(RunGame(), 0);
    HostSetHooks(nullptr, nullptr, nullptr);

    ASSERT_GT(run.lastBattleAt, 0) << run.trace;
    ASSERT_GT(run.epilogueAt, run.lastBattleAt) << run.trace;
    for (int i = 0; i < LAST_BOSS_COUNT; ++i) {
        EXPECT_GT(run.firstDefeats[i], run.lastBattleAt) << "opponent " << i;
    }
    EXPECT_GT(run.lastBattleBullets, 0) << "the opponents fired";
    EXPECT_GT(run.lastBattleBeams, 0) << "beams stood";
    ASSERT_GT(run.endingDrawnAt, run.epilogueAt) << run.trace;
    EXPECT_GT(run.newGameAt, run.endingDrawnAt);
    EXPECT_EQ(StageIndex, 0);
    EXPECT_EQ(run.lives, 3) << "no life lost";
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayThroughLastBattle, ::testing::Values(1u, 2u, 3u),
                         [](const ::testing::TestParamInfo<uint32_t>& seed) {
                             return "Seed" + std::to_string(seed.param);
                         });

}  // namespace
