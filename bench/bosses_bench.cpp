// Frame costs of the boss fights at their busiest: the fourth boss's two
// crosses of beams burst wide and flickering while the screen shakes, and
// the fifth boss's rings with all 120 bullets in play. Each measured frame
// is the whole fight frame (heroine, effects, boss, attack, beams and the
// field's drawing) from the same peak state.
// Run by hand from the run folder (the default data must be in dat/):
// ./zeruka_bench --benchmark_filter=Boss
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>

#include "bench/stage_start.h"
#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "platform/kit.h"
#include "play/area_state.h"
#include "play/effects.h"
#include "play/player.h"
#include "play/screen_shake.h"
#include "play/stage_loaders.h"
#include "shell/scene.h"

namespace {

constexpr int ARENA = 5;

// What one fight frame changes, kept so every measured frame starts from
// the same peak.
struct FightState {
    BossBody boss;
    BossShooter attack;
    Beam beams[BEAM_COUNT];
    Effect effects[EFFECT_COUNT];
    ScreenShakeState shake;
    PlayerCharacter player;
};

FightState Saved;

void SaveFight() {
    Saved.boss = Boss;
    Saved.attack = BossAttack;
    std::copy(std::begin(Beams), std::end(Beams), Saved.beams);
    std::copy(std::begin(Effects), std::end(Effects), Saved.effects);
    Saved.shake = ScreenShake;
    Saved.player = Player;
}

void RestoreFight() {
    Boss = Saved.boss;
    BossAttack = Saved.attack;
    std::copy(std::begin(Saved.beams), std::end(Saved.beams), Beams);
    std::copy(std::begin(Saved.effects), std::end(Saved.effects), Effects);
    ScreenShake = Saved.shake;
    Player = Saved.player;
}

// A new game at the stage's arena, the boss set up as the game does it.
void StartFight(int stage, bool recordOnly) {
    StartNewGame(recordOnly);
    LoadStage1();       // the hit-point bar's pictures
    StageIndex = stage;
    RunSceneStep(SCENE_STAGE_START);
    Area.areaIndex = ARENA;
    RunSceneStep(SCENE_STAGE_PLAY);     // enters the arena
    RunSceneStep(SCENE_STAGE_PLAY);     // hands over to the talk
    RunSceneStep(SCENE_BOSS_SETUP);
    SceneState = SCENE_BOSS_FIGHT;
}

// Puts the boss's clock at `clock` and fights on until the attack's frame
// reaches `attackFrame`.
void FightUntil(int clock, int attackFrame) {
    Boss.frame = clock;
    do {
        ClearDrawScreen();
        RunSceneStep(SCENE_BOSS_FIGHT);
    } while (BossAttack.frame < attackFrame);
}

// state.range(0): 1 record-only, 0 rasterised.
void RunPeakFrames(benchmark::State& state) {
    SaveFight();
    for (auto _ : state) {
        state.PauseTiming();
        RestoreFight();
        state.ResumeTiming();
        ClearDrawScreen();
        RunSceneStep(SCENE_BOSS_FIGHT);
    }
    state.counters["beams"] = CountLiveBeams();
    state.counters["bullets"] = CountLiveBossBullets();
    DxLib_End();
}

// Eight beams at full width, each flickering; the screen shaking.
void BM_BossCrossesPeakFrame(benchmark::State& state) {
    StartFight(3, state.range(0) == 1);
    FightUntil(800, 100);
    RunPeakFrames(state);
}
BENCHMARK(BM_BossCrossesPeakFrame)->Arg(1)->Arg(0)->ArgName("recordOnly");

// All ten volleys out: 120 bullets sweeping round.
void BM_BossRingsPeakFrame(benchmark::State& state) {
    StartFight(4, state.range(0) == 1);
    FightUntil(630, 100);
    RunPeakFrames(state);
}
BENCHMARK(BM_BossRingsPeakFrame)->Arg(1)->Arg(0)->ArgName("recordOnly");

}  // namespace
