// A record-only offscreen kit with every game table reset, and the heroine
// standing still on the ground, for the tests of her attacks and the
// effects. Helpers press the shot role and read the draw log.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/camera.h"
#include "play/player.h"
#include "shell/game_reset.h"
#include "shell/input.h"

class PlayKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostOptions options;
        options.recordOnly = true;
        HostConfigure(options);
        ASSERT_EQ(DxLib_Init(), 0);
        ResetGameTables();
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
    void TearDown() override { DxLib_End(); }

    // The shot role's hold counter: 1 on the frame of a press.
    static void HoldShot(int frames) { PadHoldCounters[ButtonRoles[ROLE_SHOT]] = frames; }

    static std::vector<KitCall> DrawsOf(KitOp op) {
        std::vector<KitCall> found;
        for (const KitCall& c : HostLog().draws) {
            if (c.op == op) found.push_back(c);
        }
        return found;
    }
};
