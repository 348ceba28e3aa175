#include "shell/start_point.h"

#include "play/area_state.h"
#include "play/stage_play.h"
#include "shell/music.h"
#include "shell/scene.h"

namespace {

enum StartStep { START_NONE, START_AT_STAGE_START, START_AT_AREA_ENTRY, START_AT_TALK };

struct StartPoint {
    StartStep step;
    int stageIndex;
    int areaIndex;
    bool lastBattle;    // the arena's talk gives way to the last battle
};

StartPoint Start;

constexpr int LAST_STAGE_INDEX = START_STAGE_MAX - 1;

// The final talk's last frame hands over to the set-up, and the music
// player of that frame loads the last battle's track.
void SkipToLastBattle() {
    SceneState = SCENE_LAST_BATTLE_SETUP;
    MusicState = MUSIC_AWAIT_BOSS;
    UpdateMusic();
}

}  // namespace

bool SetStartPoint(int stage, int area) {
    if (stage < START_STAGE_MIN || stage > START_STAGE_MAX) return false;
    if (area != START_AREA_OF_STAGE && (area < START_AREA_MIN || area > START_AREA_MAX)) {
        return false;
    }
    Start = {START_AT_STAGE_START, stage - 1, area, false};
    return true;
}

void SetLastBattleStart() {
    Start = {START_AT_STAGE_START, LAST_STAGE_INDEX, START_AREA_MAX, true};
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
        Start.step = Start.lastBattle ? START_AT_TALK : START_NONE;
    } else if (Start.step == START_AT_TALK && SceneState == SCENE_PRE_BOSS_LOAD) {
        SkipToLastBattle();
        Start.step = START_NONE;
    }
}

void ResetStartPoint() {
    Start = {};
}
