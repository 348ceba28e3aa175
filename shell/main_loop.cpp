// The program's spine: the start-up question, the kit, and the one loop that
// runs a frame at a time for the whole life of the program.
#include <cstring>

#include "platform/kit.h"
#include "scenes/pause_menus.h"
#include "shell/frame_pacing.h"
#include "shell/input.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "shell/sound_effects.h"

namespace {

// The tail every frame ends with, whatever its scene did.
void RunFrameTail() {
    const unsigned int grey = GetColor(127, 127, 127);
    if (AverageFrameTime != 0) {
        DrawFormatString(0, 464, grey, "[%.1f]", 1000.0 / AverageFrameTime);
    }
    UpdateMusic();
    PlayRequestedSounds();
    UpdatePause();
    PaceFrame();
    ScreenFlip();
}

}  // namespace

void RunFrame() {
    UpdateKeyHoldCounters();
    UpdatePadHoldCounters();
    std::memset(SoundRequests, 0, sizeof SoundRequests);
    RunSceneStep(SceneState);
    RunFrameTail();
}

int RunGame() {
    if (!AskYesNo("フルスクリーンモードで起動しますか?", "スクリーン設定")) {
        ChangeWindowMode(1);
    }
    SetMainWindowText("ゼルカ");
    if (DxLib_Init() == -1) return -1;
    if (SetDrawScreen(DX_SCREEN_BACK) != 0) return -1;
    StageIndex = 0;
    StartFramePacing();
    while (ProcessMessage() == 0 && ClearDrawScreen() == 0) {
        RunFrame();
    }
    DxLib_End();
    return 0;
}
