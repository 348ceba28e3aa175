/*
 * Runs boss explosion sequences. StartBossExplosion claims the first inactive record at the boss's
 * centre, and UpdateExplosions advances each active record by one frame. On each even frame below
 * 60 a burst flies off that spot at a random angle and speed. At frame 65 two flashes and a dust
 * cloud appear, and the record frees itself once its frame passes 110.
 */
#include "play/explosions.h"

#include "play/effect_images.h"
#include "play/effects.h"

ExplosionSequence Explosions[EXPLOSION_COUNT];

namespace {

constexpr int BURSTS_UNTIL = 60;       // a burst on every even frame below this
constexpr int CLOSING_FRAME = 65;
constexpr int LAST_FRAME = 110;        // the update after it frees the record

// The angle is drawn before the speed, and neither without a free slot.
void PlaceBurst(const ExplosionSequence& s) {
    const int slot = PlaceEffect(EFFECT_BOSS_EXPLOSION, EffectImages[EFFECT_IMAGE_BOSS_BURST],
                                 s.x, s.y, 0.5, 200);
    if (slot < 0) return;
    Effects[slot].angle = RandomSpread(2 * PI);
    Effects[slot].speed = 6 + RandomSpread(2);
}

void PlaceClosingFlashes(const ExplosionSequence& s) {
    for (int i = 0; i < 2; ++i) {
        const int slot =
            PlaceEffect(EFFECT_FLASH, EffectImages[EFFECT_IMAGE_BURST], s.x, s.y, 0.5, 200);
        if (slot >= 0) Effects[slot].angle = RandomSpread(2 * PI);
    }
    PlaceEffect(EFFECT_FLASH, EffectImages[EFFECT_IMAGE_DUST], s.x, s.y, 1.0, 200);
}

void UpdateExplosion(ExplosionSequence& s) {
    // Frames 0, 2, …, 58 each place one, so a sequence places thirty bursts.
    if (s.frame % 2 == 0 && s.frame < BURSTS_UNTIL) PlaceBurst(s);
    if (s.frame == CLOSING_FRAME) PlaceClosingFlashes(s);
    // Frame 111 is the first to clear it, on the 112th update; the frame still counts up once
    // more.
    if (s.frame > LAST_FRAME) s.active = 0;
    s.frame += 1;
}

}  // namespace

void StartBossExplosion(Point bossCentre) {
    for (ExplosionSequence& s : Explosions) {
        if (s.active != 0) continue;
        // Wipes the whole record first, so nothing from the last sequence carries over.
        s = ExplosionSequence{};
        s.x = bossCentre.x;
        s.y = bossCentre.y;
        s.active = 1;
        s.frame = 0;
        // Only the first free record is taken per call.
        return;
    }
}

void UpdateExplosions() {
    for (ExplosionSequence& s : Explosions) {
        if (s.active > 0) UpdateExplosion(s);
    }
}

void ResetExplosions() {
    for (ExplosionSequence& s : Explosions) s = ExplosionSequence{};
}
