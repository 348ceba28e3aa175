// The step each scene runs once per frame. Scenes change only by assignment
// to SceneState; a step that names its next scene sets it as its last act.
#include "boss/boss.h"
#include "boss/boss_fight.h"
#include "boss/last_battle.h"
#include "platform/kit.h"
#include "play/effect_images.h"
#include "play/enemies.h"
#include "play/partner.h"
#include "play/pick_ups.h"
#include "play/player.h"
#include "play/stage_images.h"
#include "play/stage_play.h"
#include "scenes/option_screen.h"
#include "scenes/partner_select.h"
#include "scenes/pause_menus.h"
#include "scenes/picture_fade.h"
#include "scenes/portraits.h"
#include "scenes/story_font.h"
#include "scenes/story_player.h"
#include "scenes/story_script.h"
#include "scenes/title_menu.h"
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

void LoadCursorImage() {
    CursorImage = LoadGraph("dat/img/eff/cursor.png");
}

// The first frame's loads in their order, and which of them load pictures.
struct FirstFrameLoad {
    void (*load)();
    bool pictures;
};

constexpr FirstFrameLoad FIRST_FRAME_LOADS[] = {
    {LoadPortraitImages, true},       {LoadOptionImages, true},
    {LoadPlayerImages, true},         {LoadPartnerImages, true},
    {LoadEffectImages, true},         {LoadEnemyImages, true},
    {LoadTitleImages, true},          {LoadScreenPictures, true},
    {LoadCursorImage, true},          {CreateStoryFontAndColors, false},
    {CreatePauseTitleFont, false},    {LoadPickUpImages, true},
    {LoadSoundEffects, false},        {LoadStageClearPictures, true},
};

void LoadFirstFramePictures() {
    for (const FirstFrameLoad& l : FIRST_FRAME_LOADS) {
        if (l.pictures) l.load();
    }
}

// The kit decodes the pictures ahead, all at once, while the loads run.
void LoadAll() {
    PrefetchGraphs(LoadFirstFramePictures);
    for (const FirstFrameLoad& l : FIRST_FRAME_LOADS) l.load();
    SceneState = SCENE_NEW_GAME;
}

void NewGame() {
    SetDefaultButtons();
    InitPlayer();
    InitPartner();
    // The list of whatever stage and area stand now; the next stage start
    // clears these enemies again.
    ClearEnemies();
    LoadEnemySpawnList();
    SpawnEnemies();
    ClearBossBodies();
    ClearLastBossShooters();
    Brightness = 0;
    SceneState = SCENE_BOOT;
}

// The picture scenes set the draw brightness the fade left and draw over
// the whole screen.
void DrawFadedPicture(int image) {
    SetDrawBright(Brightness, Brightness, Brightness);
    DrawGraph(0, 0, image, 0);
}

void Logo() {
    RunPictureFade(SCENE_TITLE);
    DrawFadedPicture(LogoImage);
}

// No draw brightness of its own: the first title frame draws with whatever
// the logo's last frame set.
void Title() {
    Brightness = 255;
    DrawGraph(0, 0, TitleBackImage, 1);
    RunTitleMenu();
}

// The story loads read the chosen partner's script of a stage and scene.
void LoadTalk(int stage, int scene) {
    LoadStoryScript(stage, Partner.partnerId, scene);
}

// Each talk scene plays the script its load scene read, then hands over.
template <int Next>
void Talk() {
    RunStoryScene(Next);
}

void PrologueLoad() {
    LoadTalk(0, 4);
    SceneState = SCENE_PROLOGUE_TALK;
}

void PreBossLoad() {
    LoadTalk(StageIndex, 2);
    SceneState = SCENE_PRE_BOSS_TALK;
}

void StageStart() {
    ClearBossBodies();
    ResetPlayerForStage();
    ResetStageObjects();
    RunStageLoader();
    SceneState = SCENE_STAGE_PLAY;
}

// A lost last battle leaves its shooters' bullets behind; the retry clears
// them so they do not hang unseen in the sixth boss's arena.
void Retry() {
    ResetPlayerForRetry();
    ResetStageObjects();
    ClearBossBodies();
    ClearLastBossShooters();
    SceneState = SCENE_STAGE_PLAY;
}

void StagePlay() {
    RunStagePlay();
    SceneFrameCounter += 1;
}

void IntroLoad() {
    Brightness = 255;
    ResetStageObjects();
    RunStageLoader();
    LoadTalk(StageIndex, 1);
    SceneState = SCENE_INTRO_TALK;
}

void PostBossLoad() {
    LoadTalk(StageIndex, 3);
    SceneFrameCounter = 0;
    SceneState = SCENE_POST_BOSS_TALK;
}

void FinalTalkLoad() {
    LoadTalk(StageIndex, 3);
    SceneFrameCounter = 0;
    SceneState = SCENE_FINAL_TALK;
}

void EpilogueLoad() {
    LoadTalk(5, 4);
    SceneFrameCounter = 0;
    SceneState = SCENE_EPILOGUE_TALK;
}

// The last stage's boss is gone for good once its talk runs, so the last
// battle is set up over an empty record.
void FinalTalk() {
    Boss = BossBody{};
    RunStoryScene(SCENE_LAST_BATTLE_SETUP);
}

void BossSetup() {
    SetUpBossFight();
    SceneState = SCENE_BOSS_FIGHT;
}

void LastBattleSetup() {
    SetUpLastBattle();
    SceneState = SCENE_LAST_BATTLE;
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
    DrawGraph(0, 0, ScenePictures[0], 0);
    HoldStageClearBack();
    SceneFrameCounter = 0;
}

// The jingle sounds on the picture's frames 0 and 250.
void StageClearPicture() {
    ShowStageClearPicture();
    if (SceneFrameCounter < 500 && SceneFrameCounter % 250 == 0) {
        SoundRequests[SE_STAGE_CLEAR] = 1;
    }
    SceneFrameCounter += 1;
}

void Ending() {
    RunPictureFade(SCENE_NEW_GAME);
    DrawFadedPicture(EndingImage);
    StageIndex = 0;
}

void GameOver() {
    StopSoundMem(MusicHandle);
    RunPictureFade(SCENE_NEW_GAME);
    DrawFadedPicture(GameOverImage);
    StageIndex = 0;
}

void Quit() {
    DxLib_End();
}

// The paused scene's step does not run: its last frame stands still under
// the pause menu, which the frame's tail draws.
void Paused() {
    DrawGraph(0, 0, PauseScreenshot, 0);
}

using SceneStep = void (*)();

constexpr SceneStep SceneSteps[SCENE_COUNT] = {
    LoadAll,                         // SCENE_LOAD_ALL
    NewGame,                         // SCENE_NEW_GAME
    PassOn<SCENE_LOGO>,              // SCENE_BOOT
    Logo,                            // SCENE_LOGO
    Title,                           // SCENE_TITLE
    RunOptionScreen,                 // SCENE_OPTION
    Nothing,                         // SCENE_EMPTY_6
    Nothing,                         // SCENE_EMPTY_7
    StageStart,                      // SCENE_STAGE_START
    Retry,                           // SCENE_RETRY
    StagePlay,                       // SCENE_STAGE_PLAY
    PrologueLoad,                    // SCENE_PROLOGUE_LOAD
    Talk<SCENE_STAGE_CLEAR_BACK>,    // SCENE_PROLOGUE_TALK
    IntroLoad,                       // SCENE_INTRO_LOAD
    Talk<SCENE_STAGE_START>,         // SCENE_INTRO_TALK
    PreBossLoad,                     // SCENE_PRE_BOSS_LOAD
    Talk<SCENE_BOSS_SETUP>,          // SCENE_PRE_BOSS_TALK
    PostBossLoad,                    // SCENE_POST_BOSS_LOAD
    Talk<SCENE_AFTER_BOSS>,          // SCENE_POST_BOSS_TALK
    FinalTalkLoad,                   // SCENE_FINAL_TALK_LOAD
    FinalTalk,                       // SCENE_FINAL_TALK
    EpilogueLoad,                    // SCENE_EPILOGUE_LOAD
    Talk<SCENE_ENDING>,              // SCENE_EPILOGUE_TALK
    RunPartnerSelect,                // SCENE_PARTNER_SELECT
    BossSetup,                       // SCENE_BOSS_SETUP
    RunBossFight,                    // SCENE_BOSS_FIGHT
    LastBattleSetup,                 // SCENE_LAST_BATTLE_SETUP
    RunLastBattle,                   // SCENE_LAST_BATTLE
    AfterBoss,                       // SCENE_AFTER_BOSS
    StageAdvance,                    // SCENE_STAGE_ADVANCE
    StageClearBack,                  // SCENE_STAGE_CLEAR_BACK
    StageClearPicture,               // SCENE_STAGE_CLEAR_PICTURE
    Nothing,                         // SCENE_EMPTY_32
    Ending,                          // SCENE_ENDING
    GameOver,                        // SCENE_GAME_OVER
    Quit,                            // SCENE_QUIT
    Paused,                          // SCENE_PAUSE_STORY
    Paused,                          // SCENE_PAUSE_STAGE
    Paused,                          // SCENE_PAUSE_BOSS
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
