#include "shell/start_point.h"

#include "play/area_state.h"
#include "play/stage_play.h"
#include "shell/scene.h"

namespace {

enum StartStep { START_NONE, START_AT_STAGE_START, START_AT_AREA_ENTRY };

struct StartPoint {
    StartStep step;
    int stageIndex;
    int areaIndex;
};

StartPoint Start;

}  // namespace

bool SetStartPoint(int stage, int area) {
    if (stage < START_STAGE_MIN || stage > START_STAGE_MAX) return false;
    if (area != START_AREA_OF_STAGE && (area < START_AREA_MIN || area > START_AREA_MAX)) {
        return false;
    }
    Start = {START_AT_STAGE_START, stage - 1, area};
    return true;
}

// The stage is chosen before the stage start's loader runs, the area after
// it, since the loader sets the stage's own first area.
void ApplyStartPoint() {
    if (Start.step == START_AT_STAGE_START && SceneState == SCENE_STAGE_START) {
        StageIndex = Start.stageIndex;
        Start.step = Start.areaIndex == START_AREA_OF_STAGE ? START_NONE : START_AT_AREA_ENTRY;
    } else if (Start.step == START_AT_AREA_ENTRY && SceneState == SCENE_STAGE_PLAY &&
               Area.playPhase == PLAY_ENTER_AREA) {
        Area.areaIndex = Start.areaIndex;
        Start.step = START_NONE;
    }
}

void ResetStartPoint() {
    Start = {};
}
