// The bomb: its start on the bomb role, its 400-frame course, its drawing and
// the heroine it holds frozen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "play/bomb.h"
#include "play/effect_images.h"
#include "play/effects.h"
#include "play/player_draw.h"
#include "play/player_movement.h"
#include "play/screen_shake.h"
#include "play/special_attack.h"
#include "shell/sound_effects.h"
#include "tests/play_kit_fixture.h"

namespace {

// The streak and knife images get distinct handles, so the logged draws can be told apart.
class BombTest : public PlayKitTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PlayKitTest::SetUp());
        EffectImages[EFFECT_IMAGE_BOMB_STREAK] = 711;
        KnifeImage = 712;
    }

    // Sets the hold counter of whichever pad button the bomb role maps to: 1 reads as a fresh
    // press, more as held, and 0 as released, as the start table below shows.
    static void HoldBomb(int frames) { PadHoldCounters[ButtonRoles[ROLE_BOMB]] = frames; }

    // One frame of the bomb as stage play runs it: a press on the first.
    static void Frame(int bombHold = 0) {
        // Clearing the requests first means each recorded frame shows only the sounds asked for in
        // that frame.
        for (int& request : SoundRequests) request = 0;
        HoldBomb(bombHold);
        RunBomb();
    }

    // Counts the bomb's own shots, not the heroine's ordinary knives.
    static int LiveKnives() {
        int live = 0;
        for (const Projectile& k : Bomb.shots) live += k.active > 0 ? 1 : 0;
        return live;
    }
    static const Projectile& Knife(int i) { return Bomb.shots[i]; }
};

TEST_F(BombTest, APressSpendsABombAndFreezesTheHeroine) {
    Player.vx = 3;
    Player.facingLeft = 1;
    Frame(1);
    // From the fixture's three bombs one is spent; the bomb takes the heroine's facing and her
    // position (1000, 400) as its centre, and 400 as the length of its course.
    EXPECT_EQ(Player.bombs, 2);
    EXPECT_EQ(Player.vx, 0);
    EXPECT_EQ(Player.state, PLAYER_BOMB);
    EXPECT_EQ(Player.pose, POSE_BOMB);
    EXPECT_EQ(Bomb.active, 1);
    EXPECT_EQ(Bomb.param, 400);
    EXPECT_EQ(Bomb.facing, 1);
    EXPECT_EQ(Bomb.x, 1000);
    EXPECT_EQ(Bomb.y, 400);
    // The first update runs in the same frame as the press.
    EXPECT_EQ(Bomb.frame, 1);
    // The frame-0 update has already placed the first knife.
    EXPECT_EQ(LiveKnives(), 1);
}

struct StartCase {
    const char* name;
    int bombs;
    int hold;
    bool running;
    bool starts;
};

std::string StartCaseName(const testing::TestParamInfo<StartCase>& param) {
    return param.param.name;
}

class BombStartTest : public BombTest, public testing::WithParamInterface<StartCase> {};

TEST_P(BombStartTest, NeedsAFreshPressABombLeftAndNoBombRunning) {
    // In the running case a bomb was started and run for 50 more frames, so its frame is 51 when
    // the second press comes.
    const StartCase c = GetParam();
    Player.bombs = c.bombs;
    if (c.running) {
        Frame(1);
        for (int i = 0; i < 50; ++i) Frame();
    }
    const int bombsBefore = Player.bombs;
    const int frameBefore = Bomb.frame;
    HoldBomb(c.hold);
    // TryStartBomb only starts the bomb; it runs no update, so a start leaves the frame at 0.
    TryStartBomb();
    if (c.starts) {
        EXPECT_EQ(Bomb.active, 1);
        EXPECT_EQ(Bomb.frame, 0);
        EXPECT_EQ(Player.bombs, bombsBefore - 1);
    } else {
        EXPECT_EQ(Bomb.frame, frameBefore);
        EXPECT_EQ(Player.bombs, bombsBefore);
        EXPECT_EQ(Bomb.active, c.running ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BombStartTest,
    testing::Values(StartCase{"Pressed", 3, 1, false, true},
                    StartCase{"LastBomb", 1, 1, false, true},
                    StartCase{"NoBombLeft", 0, 1, false, false},
                    StartCase{"HeldNotPressed", 3, 2, false, false},
                    StartCase{"Released", 3, 0, false, false},
                    StartCase{"PressedWhileOneRuns", 3, 1, true, false}),
    StartCaseName);

TEST_F(BombTest, ABombRoleOutsideThePadSaysSoAndStartsNothing) {
    // Role value 16 is outside the pad's buttons.
    ButtonRoles[ROLE_BOMB] = 16;
    const std::size_t before = HostLog().printed.size();
    TryStartBomb();
    EXPECT_EQ(Bomb.active, 0);
    EXPECT_EQ(Player.bombs, 3);
    ASSERT_EQ(HostLog().printed.size(), before + 1);
    // Exactly one message is printed, and the bomb count stays at the fixture's three.
    EXPECT_EQ(HostLog().printed.back(), "CheckStatePadに渡した値が不正です");
}

// What one update of the course left behind, keyed by the frame f it ran.
struct Step {
    int f;
    int live;
    bool knifeSound, chargeSound, bombSound;
    int pose, state;
    Projectile first, last;
    int rings;
    ScreenShakeState shake;
};

class BombCourseTest : public BombTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BombTest::SetUp());
        // Effects are cleared first, so the ring count below holds only the bomb's own rings.
        ClearEffects();
        // The press frame is recorded as step 0 and each later update as step f, so steps[f] is
        // the state after the update that ran frame f; 402 steps in all.
        Frame(1);
        Record(0);
        for (int f = 1; f <= 401; ++f) {
            Frame();
            Record(f);
        }
    }

    void Record(int f) {
        // Value-initialising the step starts the ring count at zero before the loop adds to it.
        Step s{};
        s.f = f;
        s.live = LiveKnives();
        s.knifeSound = SoundRequests[SE_KNIFE] == 1;
        s.chargeSound = SoundRequests[SE_BEAM_CHARGE] == 1;
        s.bombSound = SoundRequests[SE_BOMB] == 1;
        s.pose = Player.pose;
        s.state = Player.state;
        s.first = Knife(0);
        s.last = Knife(19);
        for (const Effect& e : Effects) s.rings += e.active && e.kind == EFFECT_RING ? 1 : 0;
        s.shake = ScreenShake;
        steps.push_back(s);
    }

    // Distance of a shot from the bomb's centre, the heroine's position at the press.
    static double Distance(const Projectile& k) { return std::hypot(k.x - 1000, k.y - 400); }

    std::vector<Step> steps;
};

TEST_F(BombCourseTest, TwentyKnivesOneEveryFiveFramesUpTo95) {
    for (const Step& s : steps) {
        // Knives are placed on frames 0, 5, …, 95, twenty in all; the press frame counts as frame
        // 0 and asks for the sound too.
        const bool placing = s.f <= 95 && s.f % 5 == 0;
        EXPECT_EQ(s.knifeSound, placing) << "f " << s.f;
        if (s.f < 100) {
            // For example at f 97, 97 / 5 + 1 = 20 knives are live.
            EXPECT_EQ(s.live, s.f / 5 + 1) << "f " << s.f;
        }
    }
    const Projectile& k = steps[0].first;
    EXPECT_EQ(k.image, KnifeImage);
    // Knives have kind 4; at frame 190 the same slots turn into bars of kind 1.
    EXPECT_EQ(k.kind, 4);
    EXPECT_EQ(k.blendOn, 0);
    EXPECT_EQ(k.blendParam, 255);
    EXPECT_EQ(k.scale, 1.0);
    EXPECT_GE(k.direction, -2 * TEST_PI);
    EXPECT_LE(k.direction, 2 * TEST_PI);
    // Placed at speed 2, it slows by a fiftieth before its first move.
    EXPECT_DOUBLE_EQ(k.speed, 1.96);
    EXPECT_NEAR(Distance(k), 1.96, 1e-9);
}

TEST_F(BombCourseTest, KnivesHaltAt130WithAShakeAndTheHeroineStands) {
    EXPECT_EQ(steps[129].pose, POSE_BOMB);
    // The pose goes back to standing at 130 while the state stays the bomb's, so she stays held.
    EXPECT_EQ(steps[130].pose, POSE_STAND);
    EXPECT_EQ(steps[130].state, PLAYER_BOMB);
    // The update that halts them does not move them.
    EXPECT_EQ(steps[130].first.x, steps[129].first.x);
    EXPECT_EQ(steps[130].first.y, steps[129].first.y);
    EXPECT_EQ(steps[130].first.speed, 0);
    EXPECT_NEAR(Distance(steps[130].first), 90.9, 0.05);
    // The first knife, placed earliest, has run about 90.9 px; the last, placed at 95, about 49.7
    // px.
    EXPECT_NEAR(Distance(steps[130].last), 49.7, 0.05);
    // Halted knives stay put through the frames before they become bars.
    EXPECT_EQ(steps[250].first.x, steps[130].first.x);
    EXPECT_EQ(steps[129].shake.active, 0);
    EXPECT_EQ(steps[130].shake.active, 1);
    EXPECT_EQ(steps[130].shake.amplitude, 2);
    // The shake starts at 130 with amplitude 2 and lasts 160 frames.
    EXPECT_EQ(steps[130].shake.duration, 160);
}

TEST_F(BombCourseTest, BarsAt190StreaksWithBurstsAt290) {
    for (const Step& s : steps) {
        EXPECT_EQ(s.chargeSound, s.f == 190) << "f " << s.f;
        EXPECT_EQ(s.bombSound, s.f == 290) << "f " << s.f;
    }
    EXPECT_EQ(steps[189].first.kind, 4);
    const Projectile& bar = steps[190].first;
    EXPECT_EQ(bar.kind, 1);
    EXPECT_EQ(bar.image, EffectImages[EFFECT_IMAGE_BOMB_STREAK]);
    // At 190 each knife becomes a 64 × 20 bar drawn blended.
    EXPECT_EQ(bar.box.width, 64);
    EXPECT_EQ(bar.box.height, 20);
    EXPECT_EQ(bar.blendOn, 1);
    const Projectile& streak = steps[290].first;
    // At 290 the bars stretch to 700 × 20 streaks at half scale.
    EXPECT_EQ(streak.box.width, 700);
    EXPECT_EQ(streak.box.height, 20);
    EXPECT_EQ(streak.scale, 0.5);
    // Two rings for each of the twenty streaks, nothing ticking them away.
    EXPECT_EQ(steps[290].rings - steps[289].rings, 40);
}

TEST_F(BombCourseTest, StreaksFadeFrom300To359) {
    EXPECT_EQ(steps[299].first.blendParam, 255);
    // Starting at 300 the alpha drops 5 a frame: 255 − 5 × (350 − 299) = 0, and 255 − 5 × 60 = −45
    // at 359.
    EXPECT_EQ(steps[300].first.blendParam, 250);
    EXPECT_EQ(steps[350].first.blendParam, 0);
    EXPECT_EQ(steps[359].first.blendParam, -45);
    // After 359 the alpha is held, and all twenty streaks stay live to the end.
    EXPECT_EQ(steps[400].first.blendParam, -45);
    EXPECT_EQ(steps[400].live, 20);
}

TEST_F(BombCourseTest, EndsOnTheUpdateWhereTheFramePasses400) {
    EXPECT_EQ(steps[400].state, PLAYER_BOMB);
    // The update at frame 401 is the one that ends the course: the heroine is back to normal and
    // every shot is cleared.
    EXPECT_EQ(steps[401].state, PLAYER_NORMAL);
    EXPECT_EQ(steps[401].pose, POSE_STAND);
    EXPECT_EQ(steps[401].live, 0);
    EXPECT_EQ(Bomb.active, 0);
    // The count steps on once more over the cleared record.
    EXPECT_EQ(Bomb.frame, 1);
    EXPECT_EQ(Bomb.param, 0);
    // A new press starts afresh.
    Frame(1);
    EXPECT_EQ(Bomb.active, 1);
    // Three bombs less the two presses leave one.
    EXPECT_EQ(Player.bombs, 1);
}

TEST_F(BombTest, KnivesAreDrawnTurnedThenStretchedAdditivelyWithTheShake) {
    Frame(1);
    for (int f = 1; f <= 100; ++f) Frame();
    HostClearLog();
    DrawBomb();
    std::vector<KitCall> knives = DrawsOf(KitOp::DRAW_ROTA_GRAPH);
    ASSERT_EQ(knives.size(), 20u);
    EXPECT_EQ(knives[0].handle, KnifeImage);
    EXPECT_EQ(knives[0].blendMode, 0);
    // Knives are drawn at their truncated screen position, turned to their direction, with no
    // blend.
    EXPECT_EQ(knives[0].args[0], std::trunc(Knife(0).x - CameraX));
    EXPECT_EQ(knives[0].args[3], Knife(0).direction);

    while (Bomb.frame <= 290) Frame();
    ScreenShake.offsetX = 2;
    ScreenShake.offsetY = -1;
    HostClearLog();
    DrawBomb();
    EXPECT_TRUE(DrawsOf(KitOp::DRAW_ROTA_GRAPH).empty());
    std::vector<KitCall> streaks = DrawsOf(KitOp::DRAW_MODI_GRAPH_F);
    ASSERT_EQ(streaks.size(), 20u);
    EXPECT_EQ(streaks[0].handle, EffectImages[EFFECT_IMAGE_BOMB_STREAK]);
    EXPECT_EQ(streaks[0].blendMode, 2);
    EXPECT_EQ(streaks[0].blendStrength, 255);
    // The bar starts 20 px either side of the knife and runs 700 px along it.
    const Projectile& k = Knife(0);
    const double sx = k.x - CameraX + 2;
    const double sy = k.y - CameraY - 1;
    // The first two corners lie 20 px either side of the knife, so their midpoint is the knife's
    // screen position plus the shake.
    const double midX = (streaks[0].args[0] + streaks[0].args[2]) / 2;
    const double midY = (streaks[0].args[1] + streaks[0].args[3]) / 2;
    EXPECT_NEAR(midX, sx, 1e-3);
    EXPECT_NEAR(midY, sy, 1e-3);
    // The far end lies 700 px along the direction, so its x differs from the start by 700
    // cos(direction).
    EXPECT_NEAR(streaks[0].args[4] - streaks[0].args[2], 700 * std::cos(k.direction), 1e-2);
    // Each draw sets the blend back.
    DrawGraph(0, 0, KnifeImage, 1);
    EXPECT_EQ(HostLog().draws.back().blendMode, 0);
}

TEST_F(BombTest, HeroineShowsTheBombPicturesByTheBombsFrame) {
    for (int k = 0; k < 4; ++k) PlayerBombImages[k] = 720 + k;
    Frame(1);
    for (int frame = 1; frame < 45; ++frame) {
        HostClearLog();
        DrawPlayer();
        std::vector<KitCall> sprite = DrawsOf(KitOp::DRAW_ROTA_GRAPH_F);
        ASSERT_FALSE(sprite.empty());
        // The picture is 720 + (frame % 20) / 5, so each of the four shows for 5 frames, repeating
        // every 20: frame 27 gives 7 / 5 = 1, the second picture.
        EXPECT_EQ(sprite.back().handle, 720 + (Bomb.frame % 20) / 5) << "bomb frame " << Bomb.frame;
        Frame();
    }
}

// She hangs where she was, unharmed, and her jump goes on after the bomb.
TEST_F(BombTest, TheHeroineHangsFrozenAndKeepsHerJump) {
    Player.vy = -6;
    Player.onGround = 0;
    Frame(1);
    // UpdatePlayer runs each frame as in play, yet her position never changes while the bomb holds
    // her.
    for (int i = 0; i < 401; ++i) {
        UpdatePlayer();
        Frame();
        ASSERT_EQ(Player.x, 1000);
        ASSERT_EQ(Player.y, 400);
    }
    EXPECT_EQ(Player.state, PLAYER_NORMAL);
    // Her upward speed is kept through the bomb, so the jump resumes.
    EXPECT_EQ(Player.vy, -6);
}

// A bomb started while dying runs its course and hands the death back to
// the next update, which begins the sequence again.
TEST_F(BombTest, ABombWhileDyingPutsTheDeathOff) {
    Player.hp = -5;
    Player.state = PLAYER_DYING;
    Frame(1);
    ASSERT_EQ(Player.state, PLAYER_BOMB);
    // The course ends with her normal again, but her hp is still below zero.
    for (int i = 0; i < 401; ++i) Frame();
    EXPECT_EQ(Player.state, PLAYER_NORMAL);
    EXPECT_EQ(Player.hp, -5);
    // The next UpdatePlayer puts her back into the dying state.
    UpdatePlayer();
    EXPECT_EQ(Player.state, PLAYER_DYING);
}

TEST_F(BombTest, ANewGameBeginsWithoutTheLastGamesBomb) {
    Frame(1);
    for (int i = 0; i < 150; ++i) Frame();
    ASSERT_EQ(Bomb.active, 1);
    // InitPlayer clears the running bomb as well as the heroine: inactive, frame 0, no shots.
    InitPlayer();
    EXPECT_EQ(Bomb.active, 0);
    EXPECT_EQ(Bomb.frame, 0);
    EXPECT_EQ(LiveKnives(), 0);
    // Without a press, a frame of the bomb starts nothing and the bomb count is back to three.
    Frame();
    EXPECT_EQ(Player.state, PLAYER_NORMAL);
    EXPECT_EQ(Player.bombs, 3);
}

}  // namespace
