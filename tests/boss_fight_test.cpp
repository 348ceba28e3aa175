// The boss fight's scenes on the default data: every stage's boss is set up,
// fights and, beaten, leads the story on.
#include <gtest/gtest.h>

#include <string>

#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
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

}  // namespace
