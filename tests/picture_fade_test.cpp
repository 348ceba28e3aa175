/*
 * Tests for the picture fade and the stage-clear scenes, each reading FadeTimer, Brightness and
 * SceneState after every frame: the fade's brightness curve across 500 frames, skipping with
 * confirm, the stage clear picture that cannot be skipped, and the 180-frame backdrop hold that
 * confirm can cut short.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/host.h"
#include "platform/kit.h"
#include "scenes/picture_fade.h"
#include "shell/input.h"
#include "shell/scene.h"
#include "tests/game_kit_fixture.h"

namespace {

constexpr int NEXT = SCENE_TITLE;

class PictureFadeTest : public GameKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        SetDefaultButtons();
        SceneState = SCENE_LOGO;
    }
    static void Confirm(bool down) { PadHoldCounters[ButtonRoles[ROLE_SHOT]] = down ? 1 : 0; }
};

TEST_F(PictureFadeTest, BrightnessAlongTheFade) {
    // Brightness rises 2 per frame to reach 255 at frame 128, holds through 277, falls from 278
    // and is -1 from 405 on; the scene changes only on frame 499, and the timer then goes back to
    // 0.
    const std::map<int, int> expected = {{0, 0},     {1, 2},     {127, 254}, {128, 255},
                                         {277, 255}, {278, 253}, {405, -1},  {499, -1}};
    for (int t = 0; t < 500; t++) {
        ASSERT_EQ(FadeTimer, t);
        RunPictureFade(NEXT);
        const auto found = expected.find(t);
        if (found != expected.end()) {
            EXPECT_EQ(Brightness, found->second) << "t = " << t;
        }
        if (t < 499) {
            ASSERT_EQ(SceneState, SCENE_LOGO) << "t = " << t;
        }
    }
    EXPECT_EQ(SceneState, NEXT);
    EXPECT_EQ(FadeTimer, 0);
}

TEST_F(PictureFadeTest, ConfirmSkipsOnTheFrameItComes) {
    // The skip is checked both on the first frame and in the middle of the fade.
    for (int pressAt : {0, 200}) {
        SceneState = SCENE_GAME_OVER;
        for (int t = 0; t < pressAt; t++) RunPictureFade(SCENE_NEW_GAME);
        Confirm(true);
        RunPictureFade(SCENE_NEW_GAME);
        Confirm(false);
        EXPECT_EQ(SceneState, SCENE_NEW_GAME) << pressAt;
        EXPECT_EQ(FadeTimer, 0) << pressAt;
    }
}

TEST_F(PictureFadeTest, StageClearPictureCannotBeSkippedAndShowsTheStagesPicture) {
    // Each stage gets its own picture, so the last draw can be matched to stage 4's picture.
    for (int& image : StageClearPictures) image = MakeGraph(640, 480);
    StageIndex = 4;
    SceneState = SCENE_STAGE_CLEAR_PICTURE;
    // Confirm is held throughout, yet the picture still runs its full 500 frames.
    Confirm(true);
    int frames = 0;
    while (SceneState == SCENE_STAGE_CLEAR_PICTURE && frames < 1000) {
        HostClearLog();
        ShowStageClearPicture();
        frames++;
    }
    EXPECT_EQ(frames, 500);
    EXPECT_EQ(SceneState, SCENE_STAGE_ADVANCE);
    ASSERT_FALSE(HostLog().draws.empty());
    EXPECT_EQ(HostLog().draws.back().handle, StageClearPictures[4]);
}

TEST_F(PictureFadeTest, BackdropHoldLasts180FramesAtFullBrightness) {
    SceneState = SCENE_STAGE_CLEAR_BACK;
    // Starting from 40 shows that the hold forces 255 on every frame; on leaving, brightness drops
    // to 0 for the picture that follows.
    Brightness = 40;
    int frames = 0;
    while (SceneState == SCENE_STAGE_CLEAR_BACK && frames < 1000) {
        HoldStageClearBack();
        frames++;
        if (SceneState == SCENE_STAGE_CLEAR_BACK) {
            ASSERT_EQ(Brightness, 255) << frames;
        }
    }
    EXPECT_EQ(frames, 180);
    EXPECT_EQ(SceneState, SCENE_STAGE_CLEAR_PICTURE);
    EXPECT_EQ(Brightness, 0);  // the picture after it starts black
    EXPECT_EQ(FadeTimer, 0);
}

TEST_F(PictureFadeTest, ConfirmEndsTheBackdropHoldAtOnce) {
    SceneState = SCENE_STAGE_CLEAR_BACK;
    Confirm(true);
    HoldStageClearBack();
    EXPECT_EQ(SceneState, SCENE_STAGE_CLEAR_PICTURE);
    EXPECT_EQ(FadeTimer, 0);
}

}  // namespace
