// Frame costs with the enemy table and the pick-up pool full, in the
// offscreen host. Run by hand from the run folder: ./zeruka_bench
#include <benchmark/benchmark.h>

#include "bench/stage_start.h"
#include "platform/kit.h"
#include "play/area_state.h"
#include "play/enemies.h"
#include "play/pick_ups.h"
#include "play/player.h"
#include "play/stage_play.h"
#include "shell/scene.h"

namespace {

void FillPickUps() {
    for (int i = 0; i < PICKUP_COUNT; ++i) {
        PickUp& p = PickUps[i];
        p = PickUp{};
        p.active = 1;
        p.kind = i % 2 == 0 ? PICKUP_SCORE : PICKUP_POWER;
        p.image = 1;
        p.alpha = 200;
        p.x = 200.0 + 9 * i;
        p.y = 150;
        p.speed = 0;
    }
}

// state.range(0): 1 record-only, 0 rasterised.
void BM_FullEnemyFrame(benchmark::State& state) {
    StartStageTwo(state.range(0) == 1);
    Player.x = 1700;   // clear of the crowd
    for (auto _ : state) {
        if (CountLiveEnemies() < ENEMY_COUNT || CountLivePickUps() < PICKUP_COUNT) {
            state.PauseTiming();
            FillEnemies();
            FillPickUps();
            Player.state = PLAYER_NORMAL;
            Player.hp = PLAYER_MAX_HP;
            state.ResumeTiming();
        }
        ClearDrawScreen();
        RunSceneStep(SCENE_STAGE_PLAY);
    }
    state.SetLabel(Area.playPhase == PLAY_RUN ? "playing" : "not playing");
    DxLib_End();
}
BENCHMARK(BM_FullEnemyFrame)->Arg(1)->Arg(0)->ArgName("recordOnly");

}  // namespace
