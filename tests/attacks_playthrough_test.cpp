// The heroine's attacks and the effects in the running game: the second
// stage is started through the scene machine and played with scripted keys.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/effect_images.h"
#include "play/effects.h"
#include "play/enemies.h"
#include "play/knife_volleys.h"
#include "play/melee_attack.h"
#include "play/partner.h"
#include "play/player.h"
#include "play/special_attack.h"
#include "scenes/partner_select.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "shell/sound_effects.h"
#include "tests/game_kit_fixture.h"

namespace {

class AttacksPlayThrough : public GameKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        RunSceneStep(SCENE_LOAD_ALL);
        RunSceneStep(SCENE_NEW_GAME);
        StageIndex = 1;
        SceneState = SCENE_STAGE_START;
        Frame({});
        Frame({});     // the area entry
        ASSERT_EQ(SceneState, SCENE_STAGE_PLAY);
        // Let her land on the floor.
        for (int i = 0; i < 30; ++i) Frame({});
    }

    // One frame of the main loop's work with the keys held.
    static void Frame(std::initializer_list<int> keys) { RunFrameWithKeys(keys); }
    static int DrawsWith(int image) {
        int count = 0;
        for (const KitCall& c : HostLog().draws) count += c.handle == image ? 1 : 0;
        return count;
    }
    // Where in this frame's draws the first one with one of the images
    // came, or -1.
    static int FirstDrawOf(const int* images, int count) {
        const std::vector<KitCall>& draws = HostLog().draws;
        for (std::size_t i = 0; i < draws.size(); ++i) {
            for (int k = 0; k < count; ++k) {
                if (draws[i].handle == images[k]) return static_cast<int>(i);
            }
        }
        return -1;
    }
};

TEST_F(AttacksPlayThrough, ItRainsOnTheSecondStage) {
    EXPECT_GT(CountLiveEffects(), 0);
    EXPECT_GT(DrawsWith(EffectImages[EFFECT_IMAGE_RAIN]), 0);
    for (int i = 0; i < 300; ++i) Frame({});
    EXPECT_GE(CountLiveEffects(), 200);
}

TEST_F(AttacksPlayThrough, AShotPressThrowsAKnifeThatIsDrawn) {
    ASSERT_EQ(Player.onGround, 1);
    Frame({SCAN_Z});
    EXPECT_EQ(SoundRequests[SE_KNIFE], 1);
    EXPECT_EQ(CountLiveKnives(), 1);
    EXPECT_EQ(Player.pose, POSE_THROW);
    Frame({});
    EXPECT_EQ(DrawsWith(KnifeImage), 1);
}

TEST_F(AttacksPlayThrough, AJumpRaisesDustAndPuffs) {
    Frame({SCAN_X});
    int puffs = 0;
    for (const Effect& e : Effects) puffs += e.active == 1 && e.kind == EFFECT_JUMP_PUFF ? 1 : 0;
    EXPECT_EQ(puffs, 7);
}

TEST_F(AttacksPlayThrough, ShotWhileDashingSlashes) {
    Frame({SCAN_RIGHT});
    Frame({});
    Frame({SCAN_RIGHT});
    Frame({SCAN_RIGHT});
    ASSERT_EQ(Player.vx, 9);
    Frame({SCAN_RIGHT, SCAN_Z});
    EXPECT_EQ(DashSlash.active, 1);
    EXPECT_EQ(SoundRequests[SE_SLASH], 1);
    Frame({SCAN_RIGHT});
    EXPECT_EQ(Player.vx, 20);
    EXPECT_EQ(Player.specialFlag, 3);
    for (int i = 0; i < 20; ++i) Frame({});
    EXPECT_EQ(DashSlash.active, 0);
    EXPECT_EQ(Player.specialFlag, 0);
}

// The heroine hangs where she stood while the streaks strike every enemy of
// the area, wherever it is; they are drawn over the bodies, under the effects.
// Each strike puts off the death, so the enemies fall once the bomb is over.
TEST_F(AttacksPlayThrough, TheBombStormsTheWholeArea) {
    ASSERT_GT(CountLiveEnemies(), 0);
    const double x = Player.x;
    Frame({SCAN_LSHIFT});
    ASSERT_EQ(Player.state, PLAYER_BOMB);
    while (Bomb.frame <= 292) {
        Frame({SCAN_RIGHT});
        ASSERT_EQ(Player.x, x);
    }
    const int streak = FirstDrawOf(&EffectImages[EFFECT_IMAGE_BOMB_STREAK], 1);
    const int sprite = FirstDrawOf(PlayerStandImages, 2);
    ASSERT_GE(streak, 0);
    ASSERT_GE(sprite, 0);
    EXPECT_GT(streak, sprite);
    for (int i = 0; i < 30; ++i) Frame({});
    for (const Enemy& e : Enemies) {
        if (e.state == ENEMY_FREE) continue;
        EXPECT_LT(e.hp, 0);
    }
    while (Bomb.active) Frame({});
    EXPECT_GT(CountLiveEnemies(), 0);
    for (int i = 0; i < 5; ++i) Frame({});
    EXPECT_EQ(CountLiveEnemies(), 0);
    EXPECT_EQ(Player.bombs, 2);
}

TEST_F(AttacksPlayThrough, AChosenPartnerFollowsAndIsDrawnBeforeTheHeroine) {
    ChoosePartner(PARTNER_DORVANA);
    Frame({});
    EXPECT_EQ(Partner.x, Player.x - 100);
    const int partner = FirstDrawOf(PartnerImages[PARTNER_DORVANA], 4);
    const int sprite = FirstDrawOf(PlayerStandImages, 2);
    ASSERT_GE(partner, 0);
    EXPECT_LT(partner, sprite);
}

}  // namespace
