// Frame costs of the heroine's attacks and the effect pool at their worst:
// every one of the 256 effect slots live and six knife volleys in flight.
// Run by hand from the run folder (the default data must be in dat/):
// ./zeruka_bench --benchmark_filter=Effect
#include <benchmark/benchmark.h>

#include "bench/stage_start.h"
#include "platform/kit.h"
#include "play/camera.h"
#include "play/effect_images.h"
#include "play/effects.h"
#include "play/knife_volleys.h"
#include "play/play_field.h"
#include "play/player.h"
#include "play/player_attacks.h"

namespace {

// A heroine mid-screen in the second stage, with the loaded pictures.
void StartInStageTwo(bool recordOnly) {
    StartStageTwo(recordOnly);
    Player.x = 1000;
    Player.y = 355;
    CameraX = 680;
    CameraY = 120;
}

// Every slot live, the kinds spread over all layers and draw types, none
// of them about to end; rain for the most part, as on the rain stage.
void FillEffectPool() {
    for (int i = 0; i < EFFECT_COUNT; ++i) {
        Effect& e = Effects[i];
        e = Effect{};
        e.active = 1;
        e.kind = i % 4 == 0 ? i / 4 % EFFECT_KIND_COUNT : EFFECT_RAIN;
        if (e.kind == EFFECT_RESERVED_17 || e.kind == EFFECT_CHARGE ||
            e.kind == EFFECT_PARTNER_DASH) {
            e.kind = EFFECT_RING;
        }
        e.image = EffectImages[e.kind == EFFECT_RAIN ? EFFECT_IMAGE_RAIN : EFFECT_IMAGE_RING];
        e.blendMode = e.kind == EFFECT_RAIN ? BLEND_NONE : BLEND_ADD;
        e.blendParam = 200;
        e.drawType = e.kind == EFFECT_JUMP_PUFF ? EFFECT_DRAW_QUAD : EFFECT_DRAW_WORLD;
        e.scale = 0.5;
        e.x = 700 + (i * 37) % 640;
        e.y = 150 + (i * 53) % 480;
        e.width = 20;
        e.height = 30;
    }
}

// Six volleys with three knives each, well inside the screen area.
void FillVolleys() {
    for (int v = 0; v < KNIFE_VOLLEY_COUNT; ++v) {
        KnifeVolley& volley = KnifeVolleys[v];
        volley = KnifeVolley{};
        volley.active = 1;
        volley.frame = 11;
        volley.duration = 1000;
        for (int k = 0; k < 3; ++k) {
            Projectile& knife = volley.knives[k];
            knife.active = 1;
            knife.x = 900 + 40 * k;
            knife.y = 300 + 20 * v;
            knife.direction = 0.1 * k;
            knife.speed = 0.1;
        }
    }
}

// The attack step, the effect tick and the whole field's drawing, from a
// full pool and six volleys refilled before every frame.
// state.range(0): 1 record-only, 0 rasterised.
void BM_EffectPoolFullFrame(benchmark::State& state) {
    StartInStageTwo(state.range(0) == 1);
    for (auto _ : state) {
        state.PauseTiming();
        FillEffectPool();
        FillVolleys();
        state.ResumeTiming();
        ClearDrawScreen();
        UpdatePlayerAttacks();
        TickEffects();
        DrawPlayField();
    }
    state.counters["effects"] = CountLiveEffects();
    state.counters["knives"] = CountLiveKnives();
    DxLib_End();
}
BENCHMARK(BM_EffectPoolFullFrame)->Arg(1)->Arg(0)->ArgName("recordOnly");

// The effects' share alone: update and draw of the full pool.
void BM_EffectPoolUpdateAndDraw(benchmark::State& state) {
    StartInStageTwo(state.range(0) == 1);
    for (auto _ : state) {
        state.PauseTiming();
        FillEffectPool();
        state.ResumeTiming();
        ClearDrawScreen();
        UpdateEffects();
        for (int kind = 0; kind < EFFECT_KIND_COUNT; ++kind) DrawEffectsOfKind(kind);
    }
    DxLib_End();
}
BENCHMARK(BM_EffectPoolUpdateAndDraw)->Arg(1)->Arg(0)->ArgName("recordOnly");

// A spawn into a full pool: the scan of all 256 slots that finds none.
void BM_SpawnIntoFullPool(benchmark::State& state) {
    StartInStageTwo(true);
    FillEffectPool();
    for (auto _ : state) benchmark::DoNotOptimize(PlaceEffect(EFFECT_RING, 0, 0, 0, 1, 0));
    DxLib_End();
}
BENCHMARK(BM_SpawnIntoFullPool);

}  // namespace
