#include "play/camera.h"

#include "play/area_state.h"
#include "play/player.h"

double CameraX;
double CameraY;

namespace {

constexpr double HALF_SCREEN_WIDTH = 320;
constexpr double HALF_SCREEN_HEIGHT = 240;

}  // namespace

// Nothing clamps the camera: once the heroine leaves the follow band the
// screen holds wherever her last in-band place put it.
void UpdateCamera() {
    if (Player.x >= Area.left + HALF_SCREEN_WIDTH &&
        Player.x <= Area.left + Area.width - HALF_SCREEN_WIDTH) {
        CameraX = Player.x - HALF_SCREEN_WIDTH;
    }
    if (Player.y >= Area.top + HALF_SCREEN_HEIGHT &&
        Player.y <= Area.top + Area.height - HALF_SCREEN_HEIGHT) {
        CameraY = Player.y - HALF_SCREEN_HEIGHT;
    }
}

bool BeyondScreen(double x, double y, const ScreenReach& reach) {
    const double sx = x - CameraX;
    const double sy = y - CameraY;
    return sx < reach.left || sx > reach.right || sy < reach.top || sy > reach.bottom;
}

void ResetCamera() {
    CameraX = 0;
    CameraY = 0;
}
