// The boss fight's scenes on the default data: every stage's boss is set up,
// fights and, beaten, leads the story on.
#include <gtest/gtest.h>

#include <string>

#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "play/effects.h"
#include "play/player.h"
#include "play/stage_images.h"
#include "tests/boss_fight_fixture.h"

namespace {

class EveryStageBossTest : public BossFightTest, public ::testing::WithParamInterface<int> {};

// A boss beaten on any frame plays its defeat out for 301 frames, then the
// post-boss talk follows, or on the last stage the final talk.
TEST_P(EveryStageBossTest, StandsDrawsItsBarAndLeadsOnWhenBeaten) {
    const int stage = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartFight(stage));
    EXPECT_EQ(Boss.kind, stage);
    for (int i = 0; i < 20; ++i) Frame({});
    EXPECT_EQ(DrawsWith(HpGaugeFrameImage).size(), 1u);
    Boss.hp = -1;
    Frame({});
    ASSERT_EQ(Boss.state, BOSS_DEFEATED);
    for (int i = 0; i < 300; ++i) Frame({});
    EXPECT_EQ(SceneState, SCENE_BOSS_FIGHT);
    Frame({});
    EXPECT_EQ(SceneState, stage == 5 ? SCENE_FINAL_TALK_LOAD : SCENE_POST_BOSS_LOAD);
}

INSTANTIATE_TEST_SUITE_P(Stages, EveryStageBossTest, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& stage) {
                             return "Stage" + std::to_string(stage.param + 1);
                         });

int LiveRain() {
    int drops = 0;
    for (const Effect& e : Effects) drops += e.active == 1 && e.kind == EFFECT_RAIN ? 1 : 0;
    return drops;
}

// The fight keeps its own count for the rain: the scene's counter stands
// still through the fight, wherever stage play left it.
TEST_F(BossFightTest, ItRainsEveryTenthFrameOfTheSecondStagesFight) {
    ASSERT_NO_FATAL_FAILURE(StartFight(1));
    ClearEffects();
    SceneFrameCounter = 40;
    int rainFrames = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const int before = LiveRain();
        Frame({});
        if (LiveRain() > before) {
            ++rainFrames;
            EXPECT_EQ(frame % 10, 0) << "frame " << frame;
            EXPECT_EQ(LiveRain() - before, 20);
        }
    }
    EXPECT_EQ(rainFrames, 6);
    EXPECT_EQ(SceneFrameCounter, 40);
}

TEST_F(BossFightTest, NoRainInOtherStagesFights) {
    ASSERT_NO_FATAL_FAILURE(StartFight(0));
    for (int frame = 0; frame < 30; ++frame) Frame({});
    EXPECT_EQ(LiveRain(), 0);
}

// The heroine's attacks reach the boss within the frame: a knife thrown at
// it from close by lands before the field is drawn.
TEST_F(BossFightTest, KnivesThrownInTheFightHitTheBoss) {
    ASSERT_NO_FATAL_FAILURE(StartFight(0));
    for (int frame = 0; frame < 40; ++frame) Frame({});
    Player.x = Boss.x - 120;
    Player.facingLeft = 0;
    Frame({SCAN_Z});
    for (int frame = 0; frame < 20 && Boss.hp == 300; ++frame) Frame({});
    EXPECT_LT(Boss.hp, 300);
    EXPECT_GT(Player.score, 0);
}

}  // namespace
