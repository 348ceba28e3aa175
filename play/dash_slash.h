// The dash-slash: a shot press while dashing on the ground turns the dash
// into a lunge of 14 frames at 20 px a frame, with a wide box beside the
// heroine that strikes what it touches; 20 frames after the start it is over.
// Also the combo slashes, the slash pictures of the knife combo.
#pragma once

// Starts the slash afresh, even over one already running.
void StartDashSlash();
// The push, from the walking control: the only place the slash's frame
// count advances.
void PushDashSlash();
// Moves the box with the heroine and ends the slash at its duration.
void UpdateDashSlash();
void UpdateDashSlashPose();
// One slash picture for every knife in flight on the frame the combo timer
// reads 10.
void SpawnComboSlashes();
// 1 while the slash has frames left to run.
int DashSlashRunning();
// Every player reset clears the slash.
void ResetDashSlash();
