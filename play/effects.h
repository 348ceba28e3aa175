// The pool of visual effects: every transient picture of the play field.
// Spawners fill free slots; once a frame each live effect moves and follows
// the rule of its kind; the field draws them last, kind by kind, so the kind
// is also the layer. No game logic reads the pool.
#pragma once

#include <cstdint>

enum EffectKind {
    EFFECT_FLASH = 0,
    EFFECT_SLASH = 1,
    EFFECT_RESERVED_2 = 2,
    EFFECT_JUMP_DUST = 3,
    EFFECT_JUMP_PUFF = 4,
    EFFECT_ENEMY_BURST = 5,
    EFFECT_ENEMY_SMOKE = 6,
    EFFECT_SPEAR_TRAIL = 7,
    EFFECT_RING = 8,
    EFFECT_RAIN = 9,
    EFFECT_BOSS_FLASH = 10,
    EFFECT_BOSS_SPARK = 11,
    EFFECT_BOSS_EXPLOSION = 12,
    EFFECT_PLAYER_HURT = 13,
    EFFECT_PARTNER_DASH = 14,
    EFFECT_GUARD_SPARK = 15,
    EFFECT_CHARGE = 16,
    EFFECT_RESERVED_17 = 17,
    EFFECT_SHOT_FLASH = 18,
    EFFECT_BEAM_FLASH = 19,
    EFFECT_DEATH_LIGHT = 20,
    EFFECT_KIND_COUNT = 21,
};

enum EffectDrawType {
    EFFECT_DRAW_WORLD = 0,          // rotated, scaled, centred on a world point
    EFFECT_DRAW_SCREEN_RECT = 1,    // a cut-out rectangle at a screen point
    EFFECT_DRAW_SCREEN_CENTRED = 2, // as WORLD, centred in a screen rectangle
    EFFECT_DRAW_SCREEN = 3,         // as WORLD, centred on a screen point
    EFFECT_DRAW_QUAD = 4,           // stretched over a rotated world rectangle
    EFFECT_DRAW_TYPE_COUNT = 5,
};

// The game's numbering, the other way round from the kit's.
enum BlendMode {
    BLEND_NONE = 0,
    BLEND_ADD = 1,
    BLEND_ALPHA = 2,
};

struct Effect {
    int active;         // only 1 is live; only 0 is free
    int age;            // updates since the spawn
    int kind;           // an EffectKind: the update rule and the draw layer
    int image;
    int blendMode;      // a BlendMode
    int blendParam;     // may run outside 0 to 255: the kit clamps it
    int drawType;       // an EffectDrawType
    int turn;           // mirror; for the partner dash also its side
    double speed;       // px per update along angle
    double scale;
    double angle;       // direction of motion and rotation at once
    double x, y;        // world px for draw types 0 and 4, screen px else
    double srcX, srcY;  // draw type 1: the cut-out's corner in the image
    double width, height;
    // An effect of a kind with no rule would otherwise print its error on
    // every update and fill the on-screen log; it says so once.
    int errorReported;
};

constexpr int EFFECT_COUNT = 256;

extern Effect Effects[EFFECT_COUNT];

// The lowest free slot, or -1 when every slot is live.
int FindFreeEffect();
// The spawn protocol: takes the lowest free slot, zero-fills it and makes it
// a live additive effect of the kind, image, place, scale and strength given.
// Returns the slot for the caller's further fields, or -1 when the pool is
// full (the caller then skips the effect, random numbers and all).
int PlaceEffect(int kind, int image, double x, double y, double scale, int blendParam);
void UpdateEffects();
void DrawEffectsOfKind(int kind);
// Bit k is set when a live effect has kind k: the field draws only those
// kinds, sparing a walk of the whole pool for each of the others.
uint32_t LiveEffectKinds();
// The effect tick of every fighting scene: shake, effects, explosions.
void TickEffects();
// Every area entry discards the effects in flight.
void ClearEffects();
// How many slots are live, for the trace.
int CountLiveEffects();
