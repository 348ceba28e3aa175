// The game's test kit with the heroine standing still on the ground, for the
// tests of her attacks and the effects. Helpers press the shot role and read the draw log.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/host.h"
#include "play/camera.h"
#include "play/player.h"
#include "shell/input.h"
#include "tests/game_kit_fixture.h"

// The game's own pi, written out so that the expected angles do not lean on
// the code under test.
constexpr double TEST_PI = 3.14159263;

class PlayKitTest : public GameKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        SetDefaultButtons();
        InitPlayer();
        Player.x = 1000;
        Player.y = 400;
        Player.facingLeft = 0;
        Player.onGround = 1;
        // The heroine mid-screen: knives near her stay on screen.
        CameraX = 680;
        CameraY = 160;
    }

    // The shot role's hold counter: 1 on the frame of a press.
    static void HoldShot(int frames) { PadHoldCounters[ButtonRoles[ROLE_SHOT]] = frames; }
};
