/*
 * Loads the effect pictures into EffectImages by position, so the spawners can look them up by
 * index. Each path in the fixed table is loaded in order into the entry of the same index.
 * ResetEffectImages zeroes every handle.
 */
#include "play/effect_images.h"

#include <cstring>

#include "platform/kit.h"

int EffectImages[EFFECT_IMAGE_COUNT];

namespace {

// The path at index i is loaded into EffectImages[i], so this order must match the EFFECT_IMAGE_
// constants. A null path leaves its entry untouched.
constexpr const char* EFFECT_IMAGE_PATHS[EFFECT_IMAGE_COUNT] = {
    "dat/img/eff/b_death_eff.png",
    "dat/img/eff/ch_dam_eff.png",
    "dat/img/eff/slash_eff3.png",
    "dat/img/eff/slash_eff4.png",
    nullptr,
    "dat/img/eff/baku_eff.png",
    "dat/img/eff/dam_eff.png",
    "dat/img/eff/slash_eff2.png",
    "dat/img/eff/jump_eff1.png",
    "dat/img/eff/jump_eff2.png",
    "dat/img/eff/harkel_eff.png",
    "dat/img/eff/velkcut_eff.png",
    "dat/img/eff/ring_eff.png",
    "dat/img/eff/velkbom_eff.png",
    "dat/img/eff/ame.png",
    "dat/img/eff/go.png",
    "dat/img/eff/kaze3.png",
    "dat/img/eff/zinl_eff.png",
    "dat/img/eff/tame_eff1.png",
    "dat/img/eff/dam3.png",
    "dat/img/eff/hikari_eff.png",
};

}  // namespace

void LoadEffectImages() {
    for (int i = 0; i < EFFECT_IMAGE_COUNT; ++i) {
        if (EFFECT_IMAGE_PATHS[i]) EffectImages[i] = LoadGraph(EFFECT_IMAGE_PATHS[i], 0);
    }
}

void ResetEffectImages() {
    std::memset(EffectImages, 0, sizeof EffectImages);
}
