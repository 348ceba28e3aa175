#include "shell/start_point.h"

#include "play/area_state.h"
#include "play/partner.h"
#include "play/stage_loaders.h"
#include "play/stage_play.h"
#include "scenes/partner_select.h"
#include "shell/music.h"
#include "shell/scene.h"

namespace {

enum StartStep { START_NONE, START_AT_STAGE_START, START_AT_AREA_ENTRY, START_AT_TALK };

constexpr int NO_PARTNER = -1;

struct StartPoint {
    StartStep step;
    int stageIndex;
    int areaIndex;
    bool lastBattle;    // the arena's talk gives way to the last battle
    int partner;        // NO_PARTNER: none chosen
};

constexpr StartPoint NO_START = {START_NONE, 0, START_AREA_OF_STAGE, false, NO_PARTNER};

StartPoint Start = NO_START;

constexpr int FIRST_STAGE_INDEX = START_STAGE_MIN - 1;
constexpr int LAST_STAGE_INDEX = START_STAGE_MAX - 1;

// What the road to this stage start leaves behind that the stage's own
// loader does not replace: every earlier loader's pictures (the first
// stage's boss hit-point bar above all, and whatever a later stage does not
// load again), and the stage's track, which the music player loads as the
// intro talk hands over to the stage start. Each loader runs in its own
// stage, as it reads that stage's area table.
void LeaveWhatEarlierStagesLeft() {
    for (StageIndex = FIRST_STAGE_INDEX; StageIndex < Start.stageIndex; ++StageIndex) {
        StageLoaders[StageIndex]();
    }
    if (Start.stageIndex > FIRST_STAGE_INDEX) {
        MusicState = MUSIC_AWAIT_STAGE;
        UpdateMusic();
    }
    if (Start.partner != NO_PARTNER) {
        ChoosePartner(Start.partner);
        PartnerCursor = Start.partner;
    }
}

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
    if (stage == START_STAGE_MIN && area != START_AREA_OF_STAGE && area != START_AREA_MAX) {
        return false;
    }
    Start = {START_AT_STAGE_START, stage - 1, area, false, NO_PARTNER};
    return true;
}

void SetLastBattleStart() {
    Start = {START_AT_STAGE_START, LAST_STAGE_INDEX, START_AREA_MAX, true, NO_PARTNER};
}

bool SetStartPartner(int partner) {
    if (partner < 0 || partner >= PARTNER_COUNT) return false;
    if (Start.step == START_NONE || Start.stageIndex == FIRST_STAGE_INDEX) return false;
    Start.partner = partner;
    return true;
}

// The stage is chosen before the stage start's loader runs, the area after
// it, since the loader sets the stage's own first area.
void ApplyStartPoint() {
    if (Start.step == START_AT_STAGE_START && SceneState == SCENE_STAGE_START) {
        LeaveWhatEarlierStagesLeft();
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
    Start = NO_START;
}
