// The cost of a frame of stage play once the bomb's streaks are out: every
// one of the twenty streaks strikes each of the hundred enemies of a full
// area on every frame, and every strike asks for seven effects of a pool
// that is already full. Run by hand from the run folder:
// ./zeruka_bench --benchmark_filter=Bomb
#include <benchmark/benchmark.h>

#include "bench/stage_start.h"
#include "platform/kit.h"
#include "play/area_state.h"
#include "play/bomb.h"
#include "play/enemies.h"
#include "play/player.h"
#include "play/special_attack.h"
#include "play/stage_play.h"
#include "shell/input.h"
#include "shell/scene.h"

namespace {

// A fresh bomb brought to the frame its streaks come out, over a full area.
void ReleaseBombOverFullArea() {
    FillEnemies();
    ClearBomb();
    Player.state = PLAYER_NORMAL;
    Player.bombs = 3;
    PadHoldCounters[ButtonRoles[ROLE_BOMB]] = 1;
    TryStartBomb();
    PadHoldCounters[ButtonRoles[ROLE_BOMB]] = 0;
    while (Bomb.frame <= BOMB_STREAKS_AT) UpdateBomb();
}

// state.range(0): 1 record-only, 0 rasterised.
void BM_ReleasedBombFrame(benchmark::State& state) {
    StartStageTwo(state.range(0) == 1);
    Player.x = 1000;
    ReleaseBombOverFullArea();
    for (auto _ : state) {
        // The streaks fade out at 350; start over while they still show.
        if (Bomb.frame > 340 || CountLiveEnemies() < ENEMY_COUNT) {
            state.PauseTiming();
            ReleaseBombOverFullArea();
            state.ResumeTiming();
        }
        ClearDrawScreen();
        RunSceneStep(SCENE_STAGE_PLAY);
    }
    state.SetLabel(Area.playPhase == PLAY_RUN && Bomb.active ? "bomb out" : "no bomb");
    DxLib_End();
}
BENCHMARK(BM_ReleasedBombFrame)->Arg(1)->Arg(0)->ArgName("recordOnly");

}  // namespace
