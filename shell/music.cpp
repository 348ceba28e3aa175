// The background music. Load scenes load a track and the scenes after them
// start it, so every track starts from its beginning on the first frame of
// the scene it belongs to; a track already playing goes on meanwhile.
#include "shell/music.h"

#include <cstdio>
#include <cstring>

#include "platform/kit.h"
#include "shell/scene.h"

int MusicState;
int MusicHandle;
char MusicTrack[16];
int MusicLoopPoints[4];

namespace {

enum LoopPointIndex { LOOP_TITLE = 0, LOOP_STORY = 1, LOOP_STAGE = 2, LOOP_BOSS = 3 };

constexpr int MUSIC_PHASE_COUNT = 8;
constexpr int MUSIC_VOLUME = 2;
constexpr int MUSIC_BUFFERS = 3;

void SwitchToTrack(const char* name, int number, int loopPoint) {
    StopSoundMem(MusicHandle);
    DeleteMusic();
    LoadMusic(name, number);
    SetLoopPosSoundMem(MusicLoopPoints[loopPoint], MusicHandle);
}

void StartMusic() {
    PlaySoundMem(MusicHandle, DX_PLAYTYPE_LOOP, 1);
}

bool IsStoryLoadScene(int scene) {
    switch (scene) {
    case SCENE_PROLOGUE_LOAD:
    case SCENE_INTRO_LOAD:
    case SCENE_PRE_BOSS_LOAD:
    case SCENE_POST_BOSS_LOAD:
    case SCENE_FINAL_TALK_LOAD:
    case SCENE_STAGE_CLEAR_PICTURE:
        return true;
    default:
        return false;
    }
}

// Which phase each talk hands over to once its track has started; -1 for a
// scene that is no talk.
int PhaseAfterTalk(int scene) {
    switch (scene) {
    case SCENE_PRE_BOSS_TALK:
    case SCENE_FINAL_TALK:
        return MUSIC_AWAIT_BOSS;
    case SCENE_INTRO_TALK:
        return MUSIC_AWAIT_STAGE;
    case SCENE_PROLOGUE_TALK:
    case SCENE_POST_BOSS_TALK:
        return MUSIC_AWAIT_STORY;
    case SCENE_EPILOGUE_TALK:
        return MUSIC_AWAIT_LOGO;
    default:
        return -1;
    }
}

void AwaitLogo(int scene) {
    if (scene != SCENE_LOGO) return;
    SwitchToTrack("ttl", 0, LOOP_TITLE);
    MusicState = MUSIC_TITLE_LOADED;
}

void StartTitle(int scene) {
    if (scene != SCENE_TITLE) return;
    StartMusic();
    MusicState = MUSIC_AWAIT_STORY;
}

void AwaitStory(int scene) {
    if (IsStoryLoadScene(scene)) {
        SwitchToTrack("adv", 0, LOOP_STORY);
        MusicState = MUSIC_STORY_LOADED;
    } else if (scene == SCENE_EPILOGUE_LOAD) {
        SwitchToTrack("end", 0, LOOP_STORY);
        MusicState = MUSIC_STORY_LOADED;
    }
}

void StartStory(int scene) {
    const int next = PhaseAfterTalk(scene);
    if (next < 0) return;
    StartMusic();
    MusicState = next;
}

void AwaitStage(int scene) {
    if (scene != SCENE_STAGE_START && scene != SCENE_RETRY) return;
    SwitchToTrack("stg", StageIndex, LOOP_STAGE);
    MusicState = MUSIC_STAGE_LOADED;
}

void StartStage(int scene) {
    if (scene != SCENE_STAGE_PLAY) return;
    StartMusic();
    MusicState = MUSIC_AWAIT_STORY;
}

void AwaitBoss(int scene) {
    if (scene == SCENE_BOSS_SETUP) {
        SwitchToTrack("boss", StageIndex, LOOP_BOSS);
        MusicState = MUSIC_BOSS_LOADED;
    } else if (scene == SCENE_LAST_BATTLE_SETUP) {
        SwitchToTrack("lastboss", StageIndex, LOOP_BOSS);
        MusicState = MUSIC_BOSS_LOADED;
    }
}

void StartBoss(int scene) {
    if (scene != SCENE_BOSS_FIGHT && scene != SCENE_LAST_BATTLE) return;
    StartMusic();
    MusicState = MUSIC_AWAIT_STORY;
}

using MusicStep = void (*)(int scene);

constexpr MusicStep MusicSteps[MUSIC_PHASE_COUNT] = {
    AwaitLogo,   // MUSIC_AWAIT_LOGO
    StartTitle,  // MUSIC_TITLE_LOADED
    AwaitStory,  // MUSIC_AWAIT_STORY
    StartStory,  // MUSIC_STORY_LOADED
    AwaitStage,  // MUSIC_AWAIT_STAGE
    StartStage,  // MUSIC_STAGE_LOADED
    AwaitBoss,   // MUSIC_AWAIT_BOSS
    StartBoss,   // MUSIC_BOSS_LOADED
};

}  // namespace

// The phases are tried in order, so a phase entered in this call has its own
// test with the same scene; no scene satisfies two tests in a row, so a
// frame switches or starts at most once.
void UpdateMusic() {
    const int scene = SceneState;
    for (int phase = 0; phase < MUSIC_PHASE_COUNT; ++phase) {
        if (MusicState == phase) MusicSteps[phase](scene);
    }
}

// A track lasts minutes, far past what the kit lets a sound effect last.
void LoadMusic(const char* name, int number) {
    char path[64];
    std::snprintf(MusicTrack, sizeof MusicTrack, "%s_%d", name, number);
    std::snprintf(path, sizeof path, "dat/bgm/%s.ogg", MusicTrack);
    MusicHandle = LoadLongSoundMem(path, MUSIC_BUFFERS, -1);
    ChangeVolumeSoundMem(MUSIC_VOLUME, MusicHandle);
}

void DeleteMusic() {
    DeleteSoundMem(MusicHandle);
}

void ResetMusic() {
    MusicState = MUSIC_AWAIT_LOGO;
    MusicHandle = 0;
    MusicTrack[0] = '\0';
    std::memset(MusicLoopPoints, 0, sizeof MusicLoopPoints);
}
