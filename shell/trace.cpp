/*
 * Builds one trace line from the globals that the scene, music, sound, player, area, boss and menu
 * code leave after a frame. FormatTraceLine first writes the requested sound ids into a local
 * buffer and asks TrackPlaying for the playing track. It then writes every field with one
 * snprintf, so a buffer that is too small cuts the line short instead of overrunning it. No state
 * is kept between calls.
 */
#include "shell/trace.h"

#include <cstdio>

#include "platform/kit.h"

#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/last_battle.h"
#include "boss/spinning_projectile.h"
#include "play/area_state.h"
#include "play/effects.h"
#include "play/enemies.h"
#include "play/knife_volleys.h"
#include "play/partner.h"
#include "play/pick_ups.h"
#include "play/player.h"
#include "play/screen_shake.h"
#include "play/special_attack.h"
#include "scenes/option_screen.h"
#include "scenes/pause_menus.h"
#include "scenes/story_player.h"
#include "shell/input.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "shell/sound_effects.h"

namespace {

// The sound effects asked for in the frame, as "7,8", or "-" for none.
void FormatSoundRequests(char* buffer, std::size_t size) {
    // used counts the characters written so far. Once it reaches size the loop stops, so a short
    // buffer keeps the ids that fit and snprintf cuts off the last one.
    std::size_t used = 0;
    buffer[0] = '\0';
    for (int id = 0; id < SOUND_COUNT && used < size; ++id) {
        if (SoundRequests[id] != 1) continue;
        // The comma goes before every id but the first: requests for 7 and 8 write "7" and then
        // ",8".
        const int written = std::snprintf(buffer + used, size - used, "%s%d", used ? "," : "", id);
        if (written > 0) used += static_cast<std::size_t>(written);
    }
    // used is still 0 only when no id was requested.
    if (used == 0) std::snprintf(buffer, size, "-");
}

// The track the kit is playing, or "-" while none plays (loaded and not yet
// started, stopped, or failed to load).
const char* TrackPlaying() {
    // Both tests must pass: the kit reports the handle as playing, and a track name has been set
    // since the last reset.
    return CheckSoundMem(MusicHandle) == 1 && MusicTrack[0] != '\0' ? MusicTrack : "-";
}

}  // namespace

void FormatTraceLine(char* buffer, std::size_t size, int frame, int scene) {
    // Each of the 33 ids takes at most two digits and a comma, so 33 × 3 + 1 = 100 bytes hold
    // every id at once plus the terminator.
    char sounds[SOUND_COUNT * 3 + 1];
    FormatSoundRequests(sounds, sizeof sounds);
    std::snprintf(buffer, size,
                  "frame=%d scene=%d stage=%d music=%d bgm=%s se=%s line=%d brightness=%d"
                  " area=%d phase=%d x=%.2f y=%.2f vx=%.2f vy=%.2f state=%d pose=%d"
                  " hp=%d lives=%d score=%d power=%d bombs=%d knives=%d effects=%d"
                  " shake=%d,%d enemies=%d pickups=%d boss=%d bosshp=%d lastboss=%d,%d,%d"
                  " bullets=%d beams=%d spin=%d bomb=%d partner=%d charge=%d"
                  " pausemenu=%d,%d option=%d buttons=%d,%d,%d",
                  frame, scene, StageIndex, MusicState, TrackPlaying(), sounds, StoryLineIndex,
                  Brightness, Area.areaIndex, Area.playPhase, Player.x, Player.y, Player.vx,
                  Player.vy, Player.state, Player.pose, Player.hp, Player.lives, Player.score,
                  Player.power, Player.bombs, CountLiveKnives(), CountLiveEffects(),
                  ScreenShake.offsetX, ScreenShake.offsetY, CountLiveEnemies(),
                  CountLivePickUps(), Boss.state, Boss.hp, LastBosses[0].hp, LastBosses[1].hp,
                  LastBosses[2].hp, CountLiveBossBullets() + CountLiveLastBossBullets(),
                  CountLiveBeams(), SpinningProjectile.active > 0 ? SpinningProjectile.age : -1,
                  Bomb.frame, Partner.present > 0 ? Partner.partnerId : -1, Player.chargeCounter,
                  StoryPauseCursor, PlayPauseCursor, OptionCursor,
                  ButtonRoles[ROLE_SHOT], ButtonRoles[ROLE_JUMP], ButtonRoles[ROLE_BOMB]);
}
