// The talk scenes: types the script in StoryScript out one double-byte
// character a frame, waits at each page break for confirm, and draws the
// backdrop, the two portraits, the speaker's name and the page's rows.
#pragma once

#include "scenes/story_script.h"

constexpr int STORY_ROW_COUNT = 5;

struct PortraitSlot {
    int shown;       // 1 = drawn
    int lit;         // 1 = scene brightness, else darkened
    int turn;        // mirror flag: 1 for the left slot
    int character;
    int expression;
    int x, y;
};

extern PortraitSlot PortraitSlots[2];
extern int StoryLineIndex;
extern int StoryTextOffset;
extern int StoryRowIndex;
extern char StoryPageRows[STORY_ROW_COUNT][STORY_TEXT_SIZE];

// One frame of a talk; sets SceneState to nextScene on reaching the end line.
void RunStoryScene(int nextScene);
void SetPortraitSlots();
void DrawPortraitSlots();
// Puts the typewriter back at the start of the script.
void RewindStoryScene();
void ResetStoryPlayer();
