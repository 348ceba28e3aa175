// The sound effects. Anything in the game may ask for a sound during its
// frame; the shell plays each asked-for sound once, after the frame's drawing.
#include "shell/sound_effects.h"

#include <cstring>

#include "platform/kit.h"

int SoundHandles[SOUND_COUNT];
int SoundRequests[SOUND_REQUEST_COUNT];

namespace {

struct SoundEffectFile {
    const char* path;
    int volume;
};

// The paths are the data folder's own, the doubled slash of the death
// sound included.
constexpr SoundEffectFile SoundEffectFiles[SOUND_COUNT] = {
    {"dat/se/ch_shot1.wav", 255},          // SE_KNIFE
    {"dat/se/ch_shot2.wav", 255},          // SE_SLASH
    {"dat/se/tame.wav", 64},               // SE_CHARGE
    {"dat/se/kolva/jump.wav", 128},        // SE_JUMP
    {"dat/se/kolva/dash.wav", 64},         // SE_DASH
    {"dat/se/c_damage.wav", 255},          // SE_PLAYER_DAMAGE
    {"dat/se//kolva/death.wav", 128},      // SE_PLAYER_DEATH
    {"dat/se/hit1.wav", 255},              // SE_HIT1
    {"dat/se/hit2.wav", 255},              // SE_HIT2
    {"dat/se/hit7.wav", 255},              // SE_HIT7
    {"dat/se/death.wav", 128},             // SE_ENEMY_DEATH
    {"dat/se/button_kettei.wav", 128},     // SE_MENU_CONFIRM
    {"dat/se/button_sentaku.wav", 32},     // SE_MENU_MOVE
    {"dat/se/dorva_shot.wav", 255},        // SE_DORVANA_SHOT
    {"dat/se/damage2.wav", 128},           // SE_DAMAGE2
    {"dat/se/boss_death.wav", 128},        // SE_BOSS_DEATH
    {"dat/se/enemy/shot.wav", 16},         // SE_ENEMY_SHOT
    {"dat/se/boss_dash.wav", 128},         // SE_BOSS_DASH
    {"dat/se/hone_shot.wav", 128},         // SE_BOSS1_SHOT
    {"dat/se/pellum_shot.wav", 128},       // SE_BOSS2_SHOT
    {"dat/se/fulgo.wav", 64},              // SE_BEAM
    {"dat/se/ulvane_shot.wav", 128},       // SE_BOSS3_SHOT
    {"dat/se/fulgo2.wav", 128},            // SE_BEAM_BURST
    {"dat/se/ishmira_shot.wav", 128},      // SE_BOSS4_SHOT
    {"dat/se/ishmi_tame.wav", 128},        // SE_BEAM_CHARGE
    {"dat/se/qorvath_shot.wav", 128},      // SE_BOSS5_SHOT
    {"dat/se/lb_shot1.wav", 128},          // SE_LAST_BOSS_SHOT
    {"dat/se/loop1.wav", 32},              // SE_STAGE_CLEAR
    {"dat/se/point.wav", 128},             // SE_POINT
    {"dat/se/power_up.wav", 128},          // SE_POWER_UP
    {"dat/se/s_bomb.wav", 128},            // SE_BOMB
    {"dat/se/tamrel_shot.wav", 128},       // SE_TAMRELL_SHOT
    {"dat/se/zinn_shot.wav", 128},         // SE_ZINNET_SHOT
};

constexpr int SOUND_BUFFERS = 3;

}  // namespace

void LoadSoundEffects() {
    for (int i = 0; i < SOUND_COUNT; ++i) {
        SoundHandles[i] = LoadSoundMem(SoundEffectFiles[i].path, SOUND_BUFFERS, -1);
    }
    for (int i = 0; i < SOUND_COUNT; ++i) {
        ChangeVolumeSoundMem(SoundEffectFiles[i].volume, SoundHandles[i]);
    }
}

// A sound asked for again while it plays starts over, except the second hit
// sound: rapid hits would cut it off before it is ever heard, so it plays out.
void PlayRequestedSounds() {
    for (int i = 0; i < SOUND_COUNT; ++i) {
        if (SoundRequests[i] != 1) continue;
        const int handle = SoundHandles[i];
        if (CheckSoundMem(handle) != 0) {
            if (i == SE_HIT2) continue;
            StopSoundMem(handle);
        }
        PlaySoundMem(handle, DX_PLAYTYPE_BACK, 1);
    }
}

void ResetSoundEffects() {
    std::memset(SoundHandles, 0, sizeof SoundHandles);
    std::memset(SoundRequests, 0, sizeof SoundRequests);
}
