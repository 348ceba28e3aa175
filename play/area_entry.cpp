#include "play/area_entry.h"

#include "platform/kit.h"
#include "play/area_rows.h"
#include "play/area_state.h"
#include "play/camera.h"
#include "play/effect_images.h"
#include "play/effects.h"
#include "play/enemies.h"
#include "play/map_segments.h"
#include "play/player.h"
#include "play/stage_play.h"
#include "shell/scene.h"

namespace {

// The walls reach this far above and below the area, so no jump clears them.
constexpr double WALL_REACH = 1000;
constexpr double ENTRY_INSET = 100;

// The go sign shows for 50 frames of every 80 of the scene's frame counter.
constexpr int GO_SIGN_PERIOD = 80;
constexpr int GO_SIGN_SHOWN = 50;
constexpr float GO_SIGN_X = 213.0f;
constexpr float GO_SIGN_Y = 140.0f;

// The walls sit right after the stage's own segments, where the terrain
// query finds them last: a stage segment at the edge wins over them.
MapSegment& LeftWall() { return MapSegments[MapSegmentCount]; }
MapSegment& RightWall() { return MapSegments[MapSegmentCount + 1]; }

// Drawn downward, so the heroine inside is stopped walking into either.
MapSegment DownwardWall(double x) {
    return MakeMapSegment(x, Area.top - WALL_REACH, x, Area.top + Area.height + WALL_REACH);
}

void LeaveArea(int phase) {
    Area.playPhase = phase;
    AreaExitFrame = SceneFrameCounter;
}

}  // namespace

// The area table is read again at every entry, and the heroine keeps her
// velocity and state: an area entered after a right exit starts with her
// walking in.
void EnterAreaFromLeft() {
    LoadAreaRows();
    if (Area.areaIndex < 0 || Area.areaIndex >= AREA_ROW_COUNT) return;
    ClearEffects();
    const AreaRow& row = AreaRows[Area.areaIndex];
    Area.left = row.left;
    Area.top = row.top;
    Area.startY = row.startY;
    Area.width = row.width;
    Area.height = row.height;
    Player.x = Area.left + ENTRY_INSET;
    Player.y = Area.startY;
    Area.cleared = 0;
    CameraX = Area.left;
    CameraY = Area.top;
    Player.facingLeft = 0;
    LeftWall() = DownwardWall(Area.left);
    RightWall() = DownwardWall(Area.left + Area.width);
    Brightness = 255;
    SpawnEnemies();
}

// An area whose list spawns nothing is cleared on its first frame of play.
void CheckAreaCleared() {
    if (CountLiveEnemies() > 0) return;
    LeftWall() = MapSegment{};
    RightWall() = MapSegment{};
    Area.cleared = 1;
}

// The exits are strict: standing exactly on an edge leaves nothing.
void UpdateAreaExit() {
    if (Area.cleared != 1) return;
    if (SceneFrameCounter % GO_SIGN_PERIOD < GO_SIGN_SHOWN) {
        DrawGraphF(GO_SIGN_X, GO_SIGN_Y, EffectImages[EFFECT_IMAGE_GO_SIGN], 1);
    }
    if (Player.x > Area.left + Area.width) {
        LeaveArea(PLAY_EXIT_RIGHT);
    } else if (Player.x < Area.left) {
        LeaveArea(PLAY_EXIT_LEFT);
    }
}
