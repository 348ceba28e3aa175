// The keys a rule-driven fighter chooses each frame, and their holding: the
// chosen ones down, every other key up.
#pragma once

#include "platform/host.h"
#include "platform/kit.h"

struct FightKeys {
    bool right = false, left = false, jump = false, shot = false;

    void Release() { right = left = jump = shot = false; }

    void Hold() const {
        HostReleaseAllKeys();
        HostSetKey(SCAN_RIGHT, right);
        HostSetKey(SCAN_LEFT, left);
        HostSetKey(SCAN_X, jump);
        HostSetKey(SCAN_Z, shot);
    }
};
