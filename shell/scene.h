// The scene machine: which scene runs this frame, and the globals that many
// parts of the game share with it.
#pragma once

enum SceneId {
    SCENE_LOAD_ALL = 0,
    SCENE_NEW_GAME = 1,
    SCENE_BOOT = 2,
    SCENE_LOGO = 3,
    SCENE_TITLE = 4,
    SCENE_OPTION = 5,
    SCENE_EMPTY_6 = 6,
    SCENE_EMPTY_7 = 7,
    SCENE_STAGE_START = 8,
    SCENE_RETRY = 9,
    SCENE_STAGE_PLAY = 10,
    SCENE_PROLOGUE_LOAD = 11,
    SCENE_PROLOGUE_TALK = 12,
    SCENE_INTRO_LOAD = 13,
    SCENE_INTRO_TALK = 14,
    SCENE_PRE_BOSS_LOAD = 15,
    SCENE_PRE_BOSS_TALK = 16,
    SCENE_POST_BOSS_LOAD = 17,
    SCENE_POST_BOSS_TALK = 18,
    SCENE_FINAL_TALK_LOAD = 19,
    SCENE_FINAL_TALK = 20,
    SCENE_EPILOGUE_LOAD = 21,
    SCENE_EPILOGUE_TALK = 22,
    SCENE_PARTNER_SELECT = 23,
    SCENE_BOSS_SETUP = 24,
    SCENE_BOSS_FIGHT = 25,
    SCENE_LAST_BATTLE_SETUP = 26,
    SCENE_LAST_BATTLE = 27,
    SCENE_AFTER_BOSS = 28,
    SCENE_STAGE_ADVANCE = 29,
    SCENE_STAGE_CLEAR_BACK = 30,
    SCENE_STAGE_CLEAR_PICTURE = 31,
    SCENE_EMPTY_32 = 32,
    SCENE_ENDING = 33,
    SCENE_GAME_OVER = 34,
    SCENE_QUIT = 35,
    SCENE_PAUSE_STORY = 36,
    SCENE_PAUSE_STAGE = 37,
    SCENE_PAUSE_BOSS = 38,
    SCENE_COUNT = 39,
};

extern int SceneState;
extern int SceneFrameCounter;
extern int StageIndex;
extern int Brightness;
extern int CursorImage;

// The program: the start-up question, the kit, the main loop. Returns the
// exit code: -1 when the kit cannot start, else 0.
int RunGame();
// One frame of the main loop's body (input, scene step, tail), for tests.
void RunFrame();
// Runs the step of the current scene only.
void RunSceneStep(int scene);
// Zero every global of the scene machine, as at program start.
void ResetSceneMachine();
