#include "shell/trace.h"

#include <cstdio>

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

void FormatTraceLine(char* buffer, std::size_t size, int frame, int scene) {
    std::snprintf(buffer, size,
                  "frame=%d scene=%d stage=%d music=%d line=%d brightness=%d"
                  " area=%d phase=%d x=%.2f y=%.2f vx=%.2f vy=%.2f state=%d pose=%d"
                  " hp=%d lives=%d score=%d power=%d bombs=%d knives=%d effects=%d"
                  " shake=%d,%d enemies=%d pickups=%d boss=%d bosshp=%d lastboss=%d,%d,%d"
                  " bullets=%d beams=%d spin=%d bomb=%d partner=%d charge=%d"
                  " pausemenu=%d,%d option=%d buttons=%d,%d,%d",
                  frame, scene, StageIndex, MusicState, StoryLineIndex, Brightness,
                  Area.areaIndex, Area.playPhase, Player.x, Player.y, Player.vx, Player.vy,
                  Player.state, Player.pose, Player.hp, Player.lives, Player.score,
                  Player.power, Player.bombs, CountLiveKnives(), CountLiveEffects(),
                  ScreenShake.offsetX, ScreenShake.offsetY, CountLiveEnemies(),
                  CountLivePickUps(), Boss.state, Boss.hp, LastBosses[0].hp, LastBosses[1].hp,
                  LastBosses[2].hp, CountLiveBossBullets() + CountLiveLastBossBullets(),
                  CountLiveBeams(), SpinningProjectile.active > 0 ? SpinningProjectile.age : -1,
                  Bomb.frame, Partner.present > 0 ? Partner.partnerId : -1, Player.chargeCounter,
                  StoryPauseCursor, PlayPauseCursor, OptionCursor,
                  ButtonRoles[ROLE_SHOT], ButtonRoles[ROLE_JUMP], ButtonRoles[ROLE_BOMB]);
}
