// The first boss fought through from the title by a player who decides
// from what is on screen (tests/boss_fight_rules.h): the boss must fall to
// her knives, explode, and the post-boss talk must follow; the trace must
// hear the boss's death cries on their frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boss/boss.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "play/explosions.h"
#include "play/player.h"
#include "play/stage_images.h"
#include "shell/scene.h"
#include "shell/sound_effects.h"
#include "shell/trace.h"
#include "tests/boss_fight_rules.h"
#include "tests/game_kit_fixture.h"

namespace {

constexpr int FRAME_BUDGET = 8000;

struct BossRun {
    BossFightRules rules;
    int fightFrames = 0;
    int barFrames = 0;
    int tosses = 0;               // frames with the toss's bullets in the air
    int dashes = 0;               // frames the boss ran
    int defeatedAt = -1;
    int explodedAt = -1;
    int postBossAt = -1;
    int lowestHp = PLAYER_MAX_HP;
    std::vector<int> cries;       // frames whose trace line asks for the boss's death cry
    bool fightTrackPlayed = false;
    char trace[1024] = {};

    // The line written before a frame runs tells what the one before asked
    // for, as the replay tool's trace does.
    void ReadSounds(int frame) {
        const std::string line = trace;
        const std::string cry = std::to_string(SE_BOSS_DEATH);
        const size_t at = line.find(" se=") + 4;
        const std::string sounds = "," + line.substr(at, line.find(' ', at) - at) + ",";
        if (sounds.find("," + cry + ",") != std::string::npos) cries.push_back(frame - 1);
        if (line.find(" bgm=boss_0 ") != std::string::npos) fightTrackPlayed = true;
    }

    static bool OnFrame(int frame, void* user) {
        BossRun& run = *static_cast<BossRun*>(user);
        FormatTraceLine(run.trace, sizeof run.trace, frame, SceneState);
        run.ReadSounds(frame);
        if (frame >= FRAME_BUDGET || run.postBossAt >= 0) return false;
        if (SceneState == SCENE_BOSS_FIGHT) {
            run.rules.Play();
        } else {
            HostSetKey(SCAN_Z, frame % 2 == 0);    // the title and the talk
        }
        return true;
    }

    static void OnFlip(int frame, void* user) {
        BossRun& run = *static_cast<BossRun*>(user);
        if (SceneState == SCENE_POST_BOSS_LOAD && run.postBossAt < 0) run.postBossAt = frame;
        if (Boss.state == BOSS_NONE) return;
        run.fightFrames++;
        for (const KitCall& c : HostLog().draws) {
            if (c.handle == HpGaugeFrameImage) run.barFrames++;
        }
        if (CountLiveBossBullets() > 0) run.tosses++;
        if (Boss.pose == BOSS_POSE_RUN && Boss.state != BOSS_DEFEATED) run.dashes++;
        if (Boss.state == BOSS_DEFEATED && run.defeatedAt < 0) run.defeatedAt = frame;
        if (Explosions[0].active == 1 && run.explodedAt < 0) run.explodedAt = frame;
        if (Player.hp < run.lowestHp) run.lowestHp = Player.hp;
    }
};

// Each seed gives the boss other dash clocks.
class PlayThroughBoss : public ::testing::TestWithParam<uint32_t> {};

TEST_P(PlayThroughBoss, TheFirstBossFallsToKnivesAndThePostBossTalkFollows) {
    const InRunFolder inRunFolder;
    BossRun run;
    HostOptions options;
    options.seed = GetParam();
    EXPECT_EQ(RunRecordedGame(BossRun::OnFrame, BossRun::OnFlip, &run, options), 0);
    HostSetHooks(nullptr, nullptr, nullptr);

    ASSERT_GT(run.defeatedAt, 0) << run.trace;
    EXPECT_EQ(run.explodedAt, run.defeatedAt + 1);
    EXPECT_EQ(run.postBossAt, run.defeatedAt + 301);
    EXPECT_GT(run.barFrames, 0);
    EXPECT_GT(run.tosses, 0) << "the boss threw";
    EXPECT_GT(run.dashes, 0) << "the boss dashed";
    EXPECT_EQ(Player.lives, 3) << "no life lost";
    EXPECT_GE(run.lowestHp, 0);
    EXPECT_GE(Player.score, 120) << "at least 2 a knife, 60 knives";
    // The trace hears the defeat: a cry in the frame of the defeat and every
    // 10 frames after it, seven in all, over the first boss's own track.
    std::vector<int> everyTenth;
    for (int f = 0; f <= 60; f += 10) everyTenth.push_back(run.defeatedAt + f);
    EXPECT_EQ(run.cries, everyTenth);
    EXPECT_TRUE(run.fightTrackPlayed);
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayThroughBoss, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u),
                         [](const ::testing::TestParamInfo<uint32_t>& seed) {
                             return "Seed" + std::to_string(seed.param);
                         });

}  // namespace
