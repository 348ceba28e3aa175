// The six stage loaders: each loads its stage's images into the handle
// globals, sets the music loop points and the starting area, and reads the
// stage's terrain segments, block map and area table, in that order.
#pragma once

using StageLoader = void (*)();

constexpr int STAGE_COUNT = 6;
extern const StageLoader StageLoaders[STAGE_COUNT];   // by StageIndex

// The extent of every stage, px. Set again by the first stage's loader; it
// starts at the same values so nothing divides by zero before that.
extern int StageWidth;
extern int StageHeight;

void LoadStage1();
void LoadStage2();
void LoadStage3();
void LoadStage4();
void LoadStage5();
void LoadStage6();
void ResetStageExtent();
