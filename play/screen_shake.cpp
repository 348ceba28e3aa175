#include "play/screen_shake.h"

#include "play/geometry.h"

ScreenShakeState ScreenShake;

namespace {

// A real offset in [-A, A] cut toward zero: 0 comes twice as often as any
// other value, and ±A only at the very ends of the random range.
int ShakeOffset(int amplitude) {
    return static_cast<int>(RandomSpread(amplitude));
}

}  // namespace

void StartScreenShake(int amplitude, int duration) {
    ScreenShake.active = 1;
    ScreenShake.counter = 0;
    ScreenShake.amplitude = amplitude;
    ScreenShake.duration = duration;
}

void UpdateScreenShake() {
    if (ScreenShake.active != 1) return;
    ScreenShake.offsetX = ShakeOffset(ScreenShake.amplitude);
    ScreenShake.offsetY = ShakeOffset(ScreenShake.amplitude);
    ScreenShake.counter += 1;
    if (ScreenShake.counter > ScreenShake.duration) {
        ScreenShake.active = 0;
        ScreenShake.offsetX = 0;
        ScreenShake.offsetY = 0;
    }
}

void ResetScreenShake() {
    ScreenShake = ScreenShakeState{};
}
