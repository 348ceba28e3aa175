/*
 * Fills a free slot of the shared beam pool with a thin charging beam, then each frame
 * RunBeamBlast drives that beam by its age alone: the blast at BEAM_BLAST_AT widens it, makes it
 * harmful and shakes the screen, and after that it hums, flickers, narrows, turns harmless and
 * goes out. Callers fire once, then call RunBeamBlast on each of their beams every frame.
 */
#include "boss/charged_beams.h"

#include "platform/kit.h"
#include "play/geometry.h"
#include "play/screen_shake.h"
#include "shell/sound_effects.h"

namespace {

constexpr int CHARGING_ALPHA = 170;
constexpr double CHARGING_HALF_WIDTH = 2;
constexpr double LIVE_HIT_FACTOR = 0.5;
constexpr int SHAKE_AMPLITUDE = 5;
constexpr int SHAKE_DURATION = 240;
constexpr int HUM_EVERY = 10;
constexpr int FLICKER_SPREAD = 100;
// From 10 px at 260 down to nothing at 320; it still hurts until 280.
constexpr int NARROW_FROM = 260;
constexpr int HARMLESS_AT = 280;
constexpr int OUT_AT = 320;
constexpr double NARROW_WIDTH = 10;

int Flicker(int middle) {
    return static_cast<int>(RandomSpread(FLICKER_SPREAD) + middle);
}

}  // namespace

Beam* FireChargingBeam(Point origin, double angle, double length, Point centre,
                       double turnFrames, double angleStep) {
    const int slot = FindFreeBeam();
    if (slot < 0) return nullptr;
    Beam& b = Beams[slot];
    // Starting from Beam{} keeps the last occupant's age, variant and hitFactor out of the new
    // beam.
    b = Beam{};
    b.active = 1;
    b.alpha = CHARGING_ALPHA;
    b.angle = angle;
    b.halfWidth = CHARGING_HALF_WIDTH;
    b.length = length;
    b.x = origin.x;
    b.y = origin.y;
    b.mode = 1;
    b.turnFrames = turnFrames;
    b.baseAngle = angle;
    b.angleStep = angleStep;
    b.turnFromX = origin.x;
    b.turnFromY = origin.y;
    b.turnCentreX = centre.x;
    b.turnCentreY = centre.y;
    return &b;
}

void RunBeamBlast(Beam& b, double blastHalfWidth, int flickerMiddle) {
    const int age = b.age;
    if (age == BEAM_BLAST_AT) {
        StartScreenShake(SHAKE_AMPLITUDE, SHAKE_DURATION);
        b.halfWidth = blastHalfWidth;
        b.hitFactor = LIVE_HIT_FACTOR;
    }
    // Until the blast, the charging look is left to the caller's own warning.
    if (age <= BEAM_BLAST_AT) return;
    if (age % HUM_EVERY == 0) SoundRequests[SE_BEAM] = 1;
    b.alpha = Flicker(flickerMiddle);
    if (age >= NARROW_FROM && age <= OUT_AT) {
        // Width falls linearly, e.g. age 290 gives (320-290)*10/60 = 5, reaching 0 at 320.
        b.halfWidth = (OUT_AT - age) * NARROW_WIDTH / (OUT_AT - NARROW_FROM);
    }
    if (age == HARMLESS_AT) b.hitFactor = 0;
    if (age == OUT_AT) b.active = 0;
}
