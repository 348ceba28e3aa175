// The pause key: it freezes stage play, the stage-intro talk and the boss
// fight over a copy of their last frame, with a small menu on top.
#pragma once

// The frame the pause froze; a new copy is made at every pause.
extern int PauseScreenshot;
// Each menu's selected item; kept when the game is resumed with the pause
// key, back to 0 after any choice.
extern int StoryPauseCursor;
extern int PlayPauseCursor;
extern int PauseTitleFont;

void CreatePauseTitleFont();
// Once a frame, in the frame's tail after the scene has drawn.
void UpdatePause();
// Draws a menu of the items (ended by an empty entry) over the frozen frame
// and moves the cursor.
void RunPauseMenu(const char* const* items, int& cursor);
void RunStoryPauseMenu();
void RunPlayPauseMenu();
void ResetPauseMenus();
