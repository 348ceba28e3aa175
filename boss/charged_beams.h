// The charged beams of the stage bosses: fired thin and harmless, they show
// where the blast will come; from age 80 the beam bursts wide, hurts and
// shakes the screen, hums every ten frames and flickers, narrows from 260,
// turns harmless at 280 and goes out at 320. Each attack adds its own
// warning before age 80.
#pragma once

#include "boss/beams.h"
#include "play/geometry.h"

constexpr int BEAM_BLAST_AT = 80;

// A thin harmless beam at alpha 170 that turns by angleStep over
// turnFrames, its origin circling the centre given as it does; null when
// the pool is full.
Beam* FireChargingBeam(Point origin, double angle, double length, Point centre,
                       double turnFrames, double angleStep);
// flickerMiddle: the middle of the alpha's flicker, 100 either side of it.
void RunBeamBlast(Beam& beam, double blastHalfWidth, int flickerMiddle);
