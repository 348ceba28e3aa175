// The screen shake: while it runs, every world-relative draw is jolted by a
// few random whole pixels, fresh every frame.
#pragma once

struct ScreenShakeState {
    int active;         // only 1 shakes
    int counter;        // updates since the start
    int duration;       // number of shaken updates
    int amplitude;      // the largest offset, px
    int offsetX;        // added to the screen x of every world-relative draw
    int offsetY;
};

extern ScreenShakeState ScreenShake;

// The bomb and the beam attacks start it; a start over a running shake
// begins it again with the new values.
void StartScreenShake(int amplitude, int duration);
void UpdateScreenShake();
// Only for a clean slate at program start: in play a shake ends by itself.
void ResetScreenShake();
