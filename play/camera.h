// The camera: the world position of the screen's top-left corner, which
// every world-relative draw subtracts.
#pragma once

extern double CameraX;
extern double CameraY;

// Follows the heroine while she is far enough from the area's edges that the
// screen stays inside it; nearer the edges it stays where it last was.
void UpdateCamera();

// How far around the screen, in screen px, a flying shot stays in play.
struct ScreenReach {
    double left, top, right, bottom;
};
// True when the world point lies beyond the reach around the screen.
bool BeyondScreen(double x, double y, const ScreenReach& reach);
void ResetCamera();
