// Frame costs of the second and third stages' boss fights at their busiest:
// the fight is played from its set-up through one whole cycle of the boss
// with the heroine standing where the arena put her, and the frame with the
// most bullets, beams and effects in play is measured again and again from
// the same state. Run by hand from the run folder (the default data must be
// in dat/): ./zeruka_bench --benchmark_filter=BossFight
#include <benchmark/benchmark.h>

#include "bench/stage_start.h"

#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/boss_fight.h"
#include "boss/spinning_projectile.h"
#include "platform/kit.h"
#include "play/area_state.h"
#include "play/camera.h"
#include "play/effects.h"
#include "play/explosions.h"
#include "play/knife_volleys.h"
#include "play/pick_ups.h"
#include "play/player.h"
#include "play/screen_shake.h"
#include "shell/scene.h"

namespace {

constexpr int ARENA = 5;

// Everything a fight frame moves, to put the busiest frame back before
// each run of it.
struct FightState {
    BossBody boss;
    BossShooter attack;
    Beam beams[BEAM_COUNT];
    SpinningProjectileState projectile;
    PlayerCharacter player;
    Effect effects[EFFECT_COUNT];
    ExplosionSequence explosions[EXPLOSION_COUNT];
    ScreenShakeState shake;
    KnifeVolley volleys[KNIFE_VOLLEY_COUNT];
    PickUp pickUps[PICKUP_COUNT];
    int fightFrame;
    double cameraX, cameraY;

    void Save() {
        boss = Boss;
        attack = BossAttack;
        for (int i = 0; i < BEAM_COUNT; ++i) beams[i] = Beams[i];
        projectile = SpinningProjectile;
        player = Player;
        for (int i = 0; i < EFFECT_COUNT; ++i) effects[i] = Effects[i];
        for (int i = 0; i < EXPLOSION_COUNT; ++i) explosions[i] = Explosions[i];
        shake = ScreenShake;
        for (int i = 0; i < KNIFE_VOLLEY_COUNT; ++i) volleys[i] = KnifeVolleys[i];
        for (int i = 0; i < PICKUP_COUNT; ++i) pickUps[i] = PickUps[i];
        fightFrame = BossFightFrame;
        cameraX = CameraX;
        cameraY = CameraY;
    }

    void Restore() const {
        Boss = boss;
        BossAttack = attack;
        for (int i = 0; i < BEAM_COUNT; ++i) Beams[i] = beams[i];
        SpinningProjectile = projectile;
        Player = player;
        for (int i = 0; i < EFFECT_COUNT; ++i) Effects[i] = effects[i];
        for (int i = 0; i < EXPLOSION_COUNT; ++i) Explosions[i] = explosions[i];
        ScreenShake = shake;
        for (int i = 0; i < KNIFE_VOLLEY_COUNT; ++i) KnifeVolleys[i] = volleys[i];
        for (int i = 0; i < PICKUP_COUNT; ++i) PickUps[i] = pickUps[i];
        BossFightFrame = fightFrame;
        CameraX = cameraX;
        CameraY = cameraY;
    }
};

FightState Busiest;

// The fight's first frame still to run, the way the game reaches it.
void StartFight(int stageIndex, bool recordOnly) {
    StartStage(stageIndex, recordOnly);
    Area.areaIndex = ARENA;
    RunSceneStep(SCENE_STAGE_PLAY);      // enters the arena
    RunSceneStep(SCENE_STAGE_PLAY);      // hands over to the talk
    RunSceneStep(SCENE_BOSS_SETUP);
}

// What is in play, a beam counted by how many bullet-sized pictures its
// body covers: a burst beam fills a band of the screen.
double Business() {
    constexpr double BULLET_AREA = 32 * 32;
    double beams = 0;
    for (const Beam& b : Beams) {
        if (b.active == 1) beams += 2 * b.halfWidth * b.length / BULLET_AREA;
    }
    return CountLiveBossBullets() + CountLiveEffects() + beams;
}

// Plays one cycle and leaves Busiest holding the state before its busiest
// frame: a second run from the start stops there.
void ReachBusiestFrame(int stageIndex, bool recordOnly, int cycle) {
    StartFight(stageIndex, recordOnly);
    int busiestAt = 0;
    double most = -1;
    for (int f = 0; f < cycle; ++f) {
        ClearDrawScreen();
        RunSceneStep(SCENE_BOSS_FIGHT);
        if (Business() > most) {
            most = Business();
            busiestAt = f;
        }
    }
    DxLib_End();
    StartFight(stageIndex, recordOnly);
    for (int f = 0; f < busiestAt; ++f) {
        ClearDrawScreen();
        RunSceneStep(SCENE_BOSS_FIGHT);
    }
    Busiest.Save();
}

// state.range(0): the stage index; state.range(1): 1 record-only, 0
// rasterised.
void BM_BossFightBusiestFrame(benchmark::State& state) {
    const int stageIndex = static_cast<int>(state.range(0));
    const int cycle = stageIndex == 1 ? 750 : 900;
    ReachBusiestFrame(stageIndex, state.range(1) == 1, cycle);
    for (auto _ : state) {
        state.PauseTiming();
        Busiest.Restore();
        state.ResumeTiming();
        ClearDrawScreen();
        RunSceneStep(SCENE_BOSS_FIGHT);
    }
    Busiest.Restore();
    state.counters["clock"] = Boss.frame;
    state.counters["bullets"] = CountLiveBossBullets();
    state.counters["beams"] = CountLiveBeams();
    state.counters["effects"] = CountLiveEffects();
    DxLib_End();
}
BENCHMARK(BM_BossFightBusiestFrame)
    ->ArgsProduct({{1, 2}, {1, 0}})
    ->ArgNames({"stageIndex", "recordOnly"});

}  // namespace
