// The blast that the stage bosses' charged beams share: from age 80 the
// beam bursts wide, hurts and shakes the screen, hums every ten frames and
// flickers, narrows from 260, turns harmless at 280 and goes out at 320.
// Each attack adds its own warning before age 80.
#pragma once

#include "boss/beams.h"

constexpr int BEAM_BLAST_AT = 80;

// flickerMiddle: the middle of the alpha's flicker, 100 either side of it.
void RunBeamBlast(Beam& beam, double blastHalfWidth, int flickerMiddle);
