// A player of the whole game, from the logo on, by keys alone: confirm
// tapped through the logo, the title, the talks and the pictures; the
// partner picked by reading the select's cursor off the screen; the stages'
// areas by the stage runner; each boss by the rules for it; the last battle
// by its own. Pause, when it comes, is left with the pause key.
//
// Asked to lose a game, she walks straight into every pit she meets (the
// first are in the fourth stage), life after life, until the game is over;
// the next game she plays to win. Asked to charge, she launches the
// partner's attack now and then in the last battle. Asked for noise, random keys are mixed
// into play and the talks, as a restless player would press them.
#pragma once

#include <cstdint>
#include <random>

#include "boss/boss.h"
#include "platform/host.h"
#include "platform/kit.h"
#include "shell/scene.h"
#include "tests/boss_fight_rules.h"
#include "tests/early_boss_rules.h"
#include "tests/fight_keys.h"
#include "tests/last_battle_rules.h"
#include "tests/late_boss_rules.h"
#include "tests/partner_cursor_seen.h"
#include "tests/stage_runner.h"

// Random keys held for a while now and then.
struct NoiseKeys {
    static constexpr int START_ONE_IN = 90;    // frames, on average, between presses
    static constexpr int LONGEST_HOLD = 20;
    static constexpr int KEYS[] = {SCAN_LEFT,  SCAN_RIGHT, SCAN_UP,     SCAN_DOWN,    SCAN_X,
                                   SCAN_Z,     SCAN_LSHIFT, SCAN_ESCAPE, SCAN_LCONTROL};

    std::mt19937 random;
    int key = 0;
    int framesLeft = 0;
    int presses = 0;

    explicit NoiseKeys(uint32_t seed) : random(seed) {}

    // Called once a frame where noise may be pressed, after the player's
    // own keys are held.
    void Press() {
        if (framesLeft == 0 && random() % START_ONE_IN == 0) {
            key = KEYS[random() % (sizeof KEYS / sizeof KEYS[0])];
            framesLeft = 1 + static_cast<int>(random() % LONGEST_HOLD);
            presses++;
        }
        if (framesLeft == 0) return;
        HostSetKey(key, true);
        framesLeft--;
    }
};

// The partner's attack charged in the last battle: the shot held for more
// than 100 frames and let go, then the rules' own throws for a while, and
// again.
struct PartnerCharge {
    static constexpr int HELD = 102;
    static constexpr int THROWING = 200;
    int frame = 0;

    // Called after the rules have held their keys.
    void Press() {
        const int phase = frame++ % (HELD + THROWING);
        if (phase <= HELD) HostSetKey(SCAN_Z, phase < HELD);
    }
};

struct WholeGamePlayer {
    int partner = 0;              // the partner she picks
    bool losing = false;          // this game is to be lost
    bool noisy = false;
    bool charging = false;        // the partner's attack charged in the last battle
    PartnerCharge charge;
    NoiseKeys noise{1};

    int frame = 0;
    int stepScene = -1;           // the scene whose step runs this frame
    int cursorRow = -1;           // the partner select's, as last drawn
    StageRunner stage;
    BossFightRules firstBoss;
    EarlyBossRules earlyBoss;
    LateBossRules lateBoss;
    LastBattleRules lastBattle;

    static bool Paused(int scene) {
        return scene == SCENE_PAUSE_STORY || scene == SCENE_PAUSE_STAGE ||
               scene == SCENE_PAUSE_BOSS;
    }

    // Where a restless player's keys do something but cannot leave the
    // game: not the menus. Nor the last battle: its rules hold her in the one
    // safe spot before the three opponents, a random step out of it costs a
    // life, and every life lost there is the sixth boss fought again: with
    // noise there, an hour of play never reached the ending.
    static bool Noisy(int scene) {
        switch (scene) {
            case SCENE_STAGE_PLAY: case SCENE_BOSS_FIGHT:
            case SCENE_INTRO_TALK: case SCENE_PRE_BOSS_TALK: case SCENE_POST_BOSS_TALK:
            case SCENE_PROLOGUE_TALK: case SCENE_FINAL_TALK: case SCENE_EPILOGUE_TALK:
                return true;
            default:
                return false;
        }
    }

    static void Tap(int key, int frame) {
        HostReleaseAllKeys();
        HostSetKey(key, frame % 2 == 0);
    }

    void PlayStage() {
        const FightKeys k = losing ? stage.IntoThePit(frame) : stage.Step(frame);
        k.Hold();
        stage.Held(k);
    }

    void FightBoss() {
        if (StageIndex == 0) {
            firstBoss.Play();
        } else if (StageIndex <= 2) {
            earlyBoss.Play(frame);
        } else {
            lateBoss.stage = StageIndex;
            lateBoss.Play();
        }
    }

    // Down until the cursor stands on the wanted name, then confirm.
    void PickPartner() const {
        HostReleaseAllKeys();
        if (cursorRow < 0 || frame % 2 != 0) return;
        HostSetKey(cursorRow == partner ? SCAN_Z : SCAN_DOWN, true);
    }

    // Every fight and every life starts with fresh eyes.
    void Forget() {
        stage = StageRunner{};
        firstBoss = BossFightRules{};
        earlyBoss = EarlyBossRules{};
        lateBoss = LateBossRules{};
        lastBattle = LastBattleRules{};
    }

    void Decide() {
        switch (SceneState) {
            case SCENE_STAGE_PLAY: PlayStage(); break;
            case SCENE_BOSS_FIGHT: FightBoss(); break;
            case SCENE_LAST_BATTLE:
                lastBattle.Play();
                if (charging) charge.Press();
                break;
            case SCENE_PARTNER_SELECT: PickPartner(); break;
            case SCENE_RETRY: case SCENE_BOSS_SETUP: case SCENE_LAST_BATTLE_SETUP:
                Forget();
                HostReleaseAllKeys();
                break;
            case SCENE_GAME_OVER:
                losing = false;
                Tap(SCAN_Z, frame);
                break;
            default:
                Tap(Paused(SceneState) ? SCAN_ESCAPE : SCAN_Z, frame);
                break;
        }
    }

    // The frame hook's work: this frame's keys.
    void OnFrame(int now) {
        frame = now;
        stepScene = SceneState;
        Decide();
        if (noisy && Noisy(SceneState)) noise.Press();
    }

    // The flip hook's work: what the frame showed.
    void OnFlip() {
        if (stepScene == SCENE_PARTNER_SELECT) {
            const int row = PartnerCursorRowSeen();
            if (row >= 0) cursorRow = row;
        }
        // Only the second and third bosses' rules follow the bullets.
        if (stepScene == SCENE_BOSS_FIGHT && (StageIndex == 1 || StageIndex == 2)) {
            earlyBoss.Remember();
        }
    }
};
