// Frame pacing on cycles of 60 frames a second, the frame-rate average the
// shell shows, and the per-frame timing log "txt.txt".
#pragma once

extern double AverageFrameTime;

// Once, as the main loop starts: the first frame is measured from here.
void StartFramePacing();
void PaceFrame();
void ResetFramePacing();
