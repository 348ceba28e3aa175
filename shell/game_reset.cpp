#include "shell/game_reset.h"

#include "shell/frame_pacing.h"
#include "shell/input.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "shell/sound_effects.h"

void ResetGameTables() {
    ResetSceneMachine();
    ResetInput();
    ResetSoundEffects();
    ResetMusic();
    ResetFramePacing();
}
