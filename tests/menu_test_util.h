// For the menu tests: one frame's presses of the three roles a menu reads.
#pragma once

#include "platform/host.h"
#include "shell/input.h"
#include "shell/sound_effects.h"

// Presses (counter 1) the roles given, releases the others, and clears the
// sound requests and the draw log, as a new frame does.
inline void PressMenuRoles(bool up, bool down, bool shot) {
    PadHoldCounters[ButtonRoles[ROLE_UP]] = up ? 1 : 0;
    PadHoldCounters[ButtonRoles[ROLE_DOWN]] = down ? 1 : 0;
    PadHoldCounters[ButtonRoles[ROLE_SHOT]] = shot ? 1 : 0;
    for (int& request : SoundRequests) request = 0;
    HostClearLog();
}
