// The full-screen pictures (logo, game over, ending, stage clear) and their
// 500-frame fade, and the hold on the stage's backdrop after a cleared stage.
#pragma once

constexpr int STAGE_CLEAR_PICTURE_COUNT = 5;

extern int LogoImage;
extern int GameOverImage;
extern int EndingImage;
extern int StageClearPictures[STAGE_CLEAR_PICTURE_COUNT];
// Frames into the running fade or hold; every one of them leaves it at 0.
extern int FadeTimer;

void LoadScreenPictures();
void LoadStageClearPictures();
// One frame of the fade that confirm can cut short; then sets `next`.
void RunPictureFade(int next);
// One frame of the same fade without the skip; then the stage advance.
void RunStageClearFade();
void ShowStageClearPicture();
void HoldStageClearBack();
void ResetPictureFades();
