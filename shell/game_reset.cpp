/*
 * Calls each module's reset in one fixed sequence. It starts with the scene machine, input, sound,
 * music and frame pacing, moves through the stage, player, attack, enemy and boss tables, then the
 * story and menu scenes, and ends with the start point. ResetFramePacing closes the timing log, so
 * the next PaceFrame opens it anew.
 */
#include "shell/game_reset.h"

#include "boss/boss.h"
#include "play/area_rows.h"
#include "play/block_map.h"
#include "play/camera.h"
#include "play/effect_images.h"
#include "play/effects.h"
#include "play/enemies.h"
#include "play/explosions.h"
#include "play/knife_volleys.h"
#include "play/map_segments.h"
#include "play/melee_attack.h"
#include "play/partner.h"
#include "play/pick_ups.h"
#include "play/player.h"
#include "play/screen_shake.h"
#include "play/special_attack.h"
#include "play/stage_images.h"
#include "play/stage_loaders.h"
#include "play/stage_play.h"
#include "play/terrain.h"
#include "scenes/option_screen.h"
#include "scenes/partner_select.h"
#include "scenes/pause_menus.h"
#include "scenes/picture_fade.h"
#include "scenes/portraits.h"
#include "scenes/story_font.h"
#include "scenes/story_player.h"
#include "scenes/story_script.h"
#include "scenes/title_menu.h"
#include "shell/frame_pacing.h"
#include "shell/input.h"
#include "shell/music.h"
#include "shell/scene.h"
#include "shell/sound_effects.h"
#include "shell/start_point.h"

void ResetGameTables() {
    ResetSceneMachine();
    ResetInput();
    ResetSoundEffects();
    ResetMusic();
    ResetFramePacing();
    ResetAreaRows();
    ResetMapSegments();
    ResetBlockMap();
    ResetTerrainQuery();
    ResetStageImages();
    ResetStageExtent();
    ResetPartnerTables();
    ResetPlayerTables();
    ResetCamera();
    ResetStagePlay();
    ResetEffectImages();
    ResetKnifeVolleys();
    ResetMeleeAttacks();
    ClearEffects();
    ResetExplosions();
    ResetScreenShake();
    ResetSpecialAttacks();
    ResetEnemies();
    ResetPickUps();
    ResetBosses();
    ResetPortraitImages();
    ResetStoryFont();
    // ResetStoryScript leaves a lone end line, so a talk run before any script loads ends at once.
    ResetStoryScript();
    ResetStoryPlayer();
    // ResetTitleMenu puts TitleCursor back on the first item and zeroes the picture handles until
    // LoadTitleImages runs again.
    ResetTitleMenu();
    ResetPartnerSelect();
    ResetPictureFades();
    ResetPauseMenus();
    ResetOptionScreen();
    ResetStartPoint();
}
