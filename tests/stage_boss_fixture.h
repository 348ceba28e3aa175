// A stage boss by itself, outside the fight's scene: set up, with the
// heroine and the camera placed by hand, so its behaviour and attacks can be
// stepped one call at a time and read exactly.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "play/camera.h"
#include "play/effects.h"
#include "play/player.h"
#include "shell/sound_effects.h"
#include "tests/game_kit_fixture.h"

class StageBossTest : public GameKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameKitTest::SetUp());
        InitPlayer();
        Player.x = 9800;
        Player.y = 355;
        // The boss mid-screen, so no bullet near it is culled.
        CameraX = 9820;
        CameraY = 110;
    }

    // n attack frames as the fight runs them, the sounds of each frame
    // cleared first as the main loop does.
    static void AttackFrames(int n) {
        for (int i = 0; i < n; ++i) {
            for (int& request : SoundRequests) request = 0;
            RunBossAttackStep();
        }
    }

    // The live bullets in slot order.
    static std::vector<const BossBullet*> LiveBullets() {
        std::vector<const BossBullet*> live;
        for (const BossBullet& b : BossAttack.bullets) {
            if (b.active == 1) live.push_back(&b);
        }
        return live;
    }

    static int CountEffects(int kind) {
        int count = 0;
        for (const Effect& e : Effects) count += e.active > 0 && e.kind == kind ? 1 : 0;
        return count;
    }

    static void FillBulletPool() {
        for (BossBullet& b : BossAttack.bullets) {
            b.active = 1;
            b.lifetime = 10000;
        }
    }
};
