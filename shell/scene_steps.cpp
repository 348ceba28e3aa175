// The step each scene runs once per frame. Scenes change only by assignment
// to SceneState; a step that names its next scene sets it as its last act.
#include "platform/kit.h"
#include "shell/input.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "shell/sound_effects.h"

int SceneState;
int SceneFrameCounter;
int StageIndex;
int Brightness;
int CursorImage;

namespace {

// A scene whose own work is not in the game yet hands over to the scene it
// leads to, so the whole road from logo to ending can be walked.
template <int Next>
void PassOn() {
    SceneState = Next;
}

void Nothing() {}

void LoadAll() {
    CursorImage = LoadGraph("dat/img/eff/cursor.png");
    LoadSoundEffects();
    SceneState = SCENE_NEW_GAME;
}

void NewGame() {
    SetDefaultButtons();
    Brightness = 0;
    SceneState = SCENE_BOOT;
}

void Title() {
    Brightness = 255;
    SceneState = SCENE_STAGE_START;
}

void StagePlay() {
    SceneState = SCENE_PRE_BOSS_LOAD;
    SceneFrameCounter += 1;
}

void IntroLoad() {
    Brightness = 255;
    SceneState = SCENE_INTRO_TALK;
}

void PostBossLoad() {
    SceneFrameCounter = 0;
    SceneState = SCENE_POST_BOSS_TALK;
}

void FinalTalkLoad() {
    SceneFrameCounter = 0;
    SceneState = SCENE_FINAL_TALK;
}

void EpilogueLoad() {
    SceneFrameCounter = 0;
    SceneState = SCENE_EPILOGUE_TALK;
}

// The boss's defeat picks the next talk by the stage.
void BossFight() {
    SceneState = StageIndex < 5 ? SCENE_POST_BOSS_LOAD : SCENE_FINAL_TALK_LOAD;
}

void AfterBoss() {
    if (StageIndex == 0) {
        SceneState = SCENE_PARTNER_SELECT;
    } else if (StageIndex >= 1 && StageIndex <= 4) {
        SceneState = SCENE_STAGE_CLEAR_BACK;
    } else {
        SceneState = SCENE_FINAL_TALK_LOAD;
    }
}

void StageAdvance() {
    StageIndex += 1;
    SceneState = SCENE_INTRO_LOAD;
}

void StageClearBack() {
    SceneFrameCounter = 0;
    SceneState = SCENE_STAGE_CLEAR_PICTURE;
}

// The jingle sounds on the picture's frames 0 and 250.
void StageClearPicture() {
    if (SceneFrameCounter < 500 && SceneFrameCounter % 250 == 0) {
        SoundRequests[SE_STAGE_CLEAR] = 1;
    }
    SceneFrameCounter += 1;
    SceneState = SCENE_STAGE_ADVANCE;
}

void Ending() {
    StageIndex = 0;
    SceneState = SCENE_NEW_GAME;
}

void GameOver() {
    StopSoundMem(MusicHandle);
    StageIndex = 0;
    SceneState = SCENE_NEW_GAME;
}

void Quit() {
    DxLib_End();
}

using SceneStep = void (*)();

constexpr SceneStep SceneSteps[SCENE_COUNT] = {
    LoadAll,                         // SCENE_LOAD_ALL
    NewGame,                         // SCENE_NEW_GAME
    PassOn<SCENE_LOGO>,              // SCENE_BOOT
    PassOn<SCENE_TITLE>,             // SCENE_LOGO
    Title,                           // SCENE_TITLE
    PassOn<SCENE_TITLE>,             // SCENE_OPTION
    Nothing,                         // SCENE_EMPTY_6
    Nothing,                         // SCENE_EMPTY_7
    PassOn<SCENE_STAGE_PLAY>,        // SCENE_STAGE_START
    PassOn<SCENE_STAGE_PLAY>,        // SCENE_RETRY
    StagePlay,                       // SCENE_STAGE_PLAY
    PassOn<SCENE_PROLOGUE_TALK>,     // SCENE_PROLOGUE_LOAD
    PassOn<SCENE_STAGE_CLEAR_BACK>,  // SCENE_PROLOGUE_TALK
    IntroLoad,                       // SCENE_INTRO_LOAD
    PassOn<SCENE_STAGE_START>,       // SCENE_INTRO_TALK
    PassOn<SCENE_PRE_BOSS_TALK>,     // SCENE_PRE_BOSS_LOAD
    PassOn<SCENE_BOSS_SETUP>,        // SCENE_PRE_BOSS_TALK
    PostBossLoad,                    // SCENE_POST_BOSS_LOAD
    PassOn<SCENE_AFTER_BOSS>,        // SCENE_POST_BOSS_TALK
    FinalTalkLoad,                   // SCENE_FINAL_TALK_LOAD
    PassOn<SCENE_LAST_BATTLE_SETUP>, // SCENE_FINAL_TALK
    EpilogueLoad,                    // SCENE_EPILOGUE_LOAD
    PassOn<SCENE_ENDING>,            // SCENE_EPILOGUE_TALK
    PassOn<SCENE_PROLOGUE_LOAD>,     // SCENE_PARTNER_SELECT
    PassOn<SCENE_BOSS_FIGHT>,        // SCENE_BOSS_SETUP
    BossFight,                       // SCENE_BOSS_FIGHT
    PassOn<SCENE_LAST_BATTLE>,       // SCENE_LAST_BATTLE_SETUP
    PassOn<SCENE_EPILOGUE_LOAD>,     // SCENE_LAST_BATTLE
    AfterBoss,                       // SCENE_AFTER_BOSS
    StageAdvance,                    // SCENE_STAGE_ADVANCE
    StageClearBack,                  // SCENE_STAGE_CLEAR_BACK
    StageClearPicture,               // SCENE_STAGE_CLEAR_PICTURE
    Nothing,                         // SCENE_EMPTY_32
    Ending,                          // SCENE_ENDING
    GameOver,                        // SCENE_GAME_OVER
    Quit,                            // SCENE_QUIT
    Nothing,                         // SCENE_PAUSE_STORY
    Nothing,                         // SCENE_PAUSE_STAGE
    Nothing,                         // SCENE_PAUSE_BOSS
};

}  // namespace

void RunSceneStep(int scene) {
    if (static_cast<unsigned>(scene) < SCENE_COUNT) SceneSteps[scene]();
}

void ResetSceneMachine() {
    SceneState = 0;
    SceneFrameCounter = 0;
    StageIndex = 0;
    Brightness = 0;
    CursorImage = 0;
}
