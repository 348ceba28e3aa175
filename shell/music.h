// The background-music player: one track at a time, loaded and started by
// a small state machine that watches the scene.
#pragma once

enum MusicPhase {
    MUSIC_AWAIT_LOGO = 0,
    MUSIC_TITLE_LOADED = 1,
    MUSIC_AWAIT_STORY = 2,
    MUSIC_STORY_LOADED = 3,
    MUSIC_AWAIT_STAGE = 4,
    MUSIC_STAGE_LOADED = 5,
    MUSIC_AWAIT_BOSS = 6,
    MUSIC_BOSS_LOADED = 7,
};

extern int MusicState;       // a MusicPhase
extern int MusicHandle;
// The track MusicHandle was loaded from, as "stg_2"; empty before the first.
extern char MusicTrack[16];
// In ms, by track: 0 title, 1 story and ending, 2 stage, 3 boss and last boss.
extern int MusicLoopPoints[4];

void UpdateMusic();
void LoadMusic(const char* name, int number);
void DeleteMusic();
void ResetMusic();
