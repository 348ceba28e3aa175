// The 33 sound effects: loaded once, requested by any part of the game
// during a frame, played by the shell at the frame's end.
#pragma once

enum SoundId {
    SE_KNIFE = 0, SE_SLASH, SE_CHARGE, SE_JUMP, SE_DASH, SE_PLAYER_DAMAGE,
    SE_PLAYER_DEATH, SE_HIT1, SE_HIT2, SE_HIT7, SE_ENEMY_DEATH, SE_MENU_CONFIRM,
    SE_MENU_MOVE, SE_DORVANA_SHOT, SE_DAMAGE2, SE_BOSS_DEATH, SE_ENEMY_SHOT,
    SE_BOSS_DASH, SE_BOSS1_SHOT, SE_BOSS2_SHOT, SE_BEAM, SE_BOSS3_SHOT,
    SE_BEAM_BURST, SE_BOSS4_SHOT, SE_BEAM_CHARGE, SE_BOSS5_SHOT,
    SE_LAST_BOSS_SHOT, SE_STAGE_CLEAR, SE_POINT, SE_POWER_UP, SE_BOMB,
    SE_TAMRELL_SHOT, SE_ZINNET_SHOT,
    SOUND_COUNT,
};

constexpr int SOUND_REQUEST_COUNT = 100;

extern int SoundHandles[SOUND_COUNT];
extern int SoundRequests[SOUND_REQUEST_COUNT];

void LoadSoundEffects();
void PlayRequestedSounds();
void ResetSoundEffects();
