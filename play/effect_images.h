// The pictures of the field's visual effects and signs, loaded once with the
// images that belong to no stage.
#pragma once

constexpr int EFFECT_IMAGE_COUNT = 21;
// The entries the effects draw, by what they show.
constexpr int EFFECT_IMAGE_BOSS_BURST = 0;
constexpr int EFFECT_IMAGE_HURT_FLASH = 1;
constexpr int EFFECT_IMAGE_SLASH_STREAK = 2;
constexpr int EFFECT_IMAGE_BURST = 5;
constexpr int EFFECT_IMAGE_HIT_FLASH = 6;
constexpr int EFFECT_IMAGE_SPARK = 7;
constexpr int EFFECT_IMAGE_DUST = 8;
constexpr int EFFECT_IMAGE_PUFF = 9;
constexpr int EFFECT_IMAGE_SPEAR_TRAIL = 10;
constexpr int EFFECT_IMAGE_BOMB_STREAK = 11;
constexpr int EFFECT_IMAGE_BOMB_RING = 12;
constexpr int EFFECT_IMAGE_RING = 13;
constexpr int EFFECT_IMAGE_RAIN = 14;
constexpr int EFFECT_IMAGE_GO_SIGN = 15;
constexpr int EFFECT_IMAGE_PARTNER_GLOW = 17;
constexpr int EFFECT_IMAGE_CHARGE = 18;
constexpr int EFFECT_IMAGE_BOSS5_SHOT_FLASH = 19;
constexpr int EFFECT_IMAGE_DEATH_LIGHT = 20;

extern int EffectImages[EFFECT_IMAGE_COUNT];

// Entry 4 has no picture and stays 0.
void LoadEffectImages();
void ResetEffectImages();
