// How many effects of one kind are in play.
#pragma once

#include "play/effects.h"

inline int LiveEffectsOf(int kind) {
    int live = 0;
    for (const Effect& e : Effects) live += e.active == 1 && e.kind == kind ? 1 : 0;
    return live;
}
