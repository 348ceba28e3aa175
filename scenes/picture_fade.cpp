#include "scenes/picture_fade.h"

#include <cstdio>
#include <cstring>

#include "platform/kit.h"
#include "shell/input.h"
#include "shell/scene.h"

int LogoImage;
int GameOverImage;
int EndingImage;
int StageClearPictures[STAGE_CLEAR_PICTURE_COUNT];
int FadeTimer;

namespace {

constexpr int FADE_IN_END = 127;
constexpr int HOLD_END = 277;
constexpr int FADE_OUT_END = 405;
constexpr int FADE_LENGTH = 500;
constexpr int FADE_STEP = 2;
constexpr int BACKDROP_HOLD = 180;

// In from black over 127 frames, full for 150, out over 128, then black. The
// fade out overshoots to -1, which the draw brightness takes as black.
void StepFade() {
    const int t = FadeTimer;
    if (t == 0) {
        Brightness = 0;
    } else if (t <= FADE_IN_END) {
        Brightness += FADE_STEP;
    } else if (t <= HOLD_END) {
        Brightness = 255;
    } else if (t <= FADE_OUT_END) {
        Brightness -= FADE_STEP;
    }
    FadeTimer = t + 1;
}

void EndFade(int next) {
    SceneState = next;
    FadeTimer = 0;
}

void SetSceneBrightness() {
    SetDrawBright(Brightness, Brightness, Brightness);
}

}  // namespace

void LoadScreenPictures() {
    LogoImage = LoadGraph("dat/img/title/quonn.png");
    GameOverImage = LoadGraph("dat/img/back/gameover.png");
    EndingImage = LoadGraph("dat/img/title/fin.png");
}

void LoadStageClearPictures() {
    char path[64];
    for (int i = 0; i < STAGE_CLEAR_PICTURE_COUNT; i++) {
        std::snprintf(path, sizeof path, "dat/img/back/re0%d.png", i + 1);
        StageClearPictures[i] = LoadGraph(path);
    }
}

void RunPictureFade(int next) {
    StepFade();
    if (RolePressed(ROLE_SHOT) || FadeTimer == FADE_LENGTH) EndFade(next);
}

void RunStageClearFade() {
    StepFade();
    if (FadeTimer == FADE_LENGTH) EndFade(SCENE_STAGE_ADVANCE);
}

void ShowStageClearPicture() {
    RunStageClearFade();
    SetSceneBrightness();
    if (StageIndex >= 0 && StageIndex < STAGE_CLEAR_PICTURE_COUNT) {
        DrawGraph(0, 0, StageClearPictures[StageIndex], 0);
    }
}

// The backdrop was drawn before this call, at the brightness the previous
// frame left: full on every frame of the hold. Its end leaves black for the
// stage-clear picture, which fades in from there.
void HoldStageClearBack() {
    if (FadeTimer == 0) Brightness = 255;
    FadeTimer += 1;
    if (RolePressed(ROLE_SHOT) || FadeTimer >= BACKDROP_HOLD) {
        SceneState = SCENE_STAGE_CLEAR_PICTURE;
        FadeTimer = 0;
        Brightness = 0;
    }
    SetSceneBrightness();
}

void ResetPictureFades() {
    LogoImage = 0;
    GameOverImage = 0;
    EndingImage = 0;
    std::memset(StageClearPictures, 0, sizeof StageClearPictures);
    FadeTimer = 0;
}
