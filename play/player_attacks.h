// The heroine's attacks as one step of the frame: the shot button, the
// knives in flight, the dash-slash, the combo slashes and the combo's end.
#pragma once

// Reads the shot role: a press starts a volley or the dash-slash by where
// and how fast she is; every frame it also sets her attack pose.
void HandleShotButton();
// Once a frame, after the heroine and the bomb; acts only while her state
// is above PLAYER_NONE (so also while she dies, is hurt or bombs).
void UpdatePlayerAttacks();
