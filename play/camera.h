// The camera: the world position of the screen's top-left corner, which
// every world-relative draw subtracts.
#pragma once

extern double CameraX;
extern double CameraY;

// Follows the heroine while she is far enough from the area's edges that the
// screen stays inside it; nearer the edges it stays where it last was.
void UpdateCamera();
void ResetCamera();
