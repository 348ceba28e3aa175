// Stage play: the scene in which the heroine walks a stage area by area. The
// phase of the current area decides what each frame does.
#pragma once

enum PlayPhase {
    PLAY_ENTER_AREA = 0,    // read the area's enemy list and enter it from the left
    PLAY_RUN = 2,           // a frame of play
    PLAY_EXIT_RIGHT = 3,    // walked out at the right: a blank pause, then the next area
    PLAY_EXIT_LEFT = 4,     // walked out at the left: the same area again
    PLAY_TO_BOSS = 5,       // the arena is reached: over to the pre-boss talk
};

// SceneFrameCounter on the frame of play in which the heroine walked out.
extern int AreaExitFrame;

// Clears the field's creatures before a stage starts or restarts, and puts
// the phase back to the area entry.
void ResetStageObjects();
// The step of SCENE_STAGE_PLAY.
void RunStagePlay();
// Runs the loader of the current StageIndex; an index past the stages loads
// nothing.
void RunStageLoader();
// Zero the area and the exit frame, as at program start.
void ResetStagePlay();
