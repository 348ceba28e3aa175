// The list of every picture, sound effect and music track the game loads,
// with what each must be: the generator paints from it and the tests check
// the run folder against it. No SDL here, so a test can link it freely.
#pragma once

#include <span>

enum MediaKind { MEDIA_PNG, MEDIA_JPG, MEDIA_WAV, MEDIA_OGG };

// Which painter (or synthesiser) makes an entry; `a` and `b` are its
// arguments, chosen per painter.
enum Painter {
    PAINT_HEROINE,        // a: heroine action
    PAINT_PARTNER,        // a: partner 0-2, b: 0 idle sheet, 1 attack sheet
    PAINT_PARTNER_SHOT,   // a: partner 0 spear, 2 orb
    PAINT_ENEMY,          // a: enemy picture
    PAINT_BOSS,           // a: boss 0-5, b: boss action
    PAINT_LAST_BOSS,      // a: opponent 0-2
    PAINT_BULLET,         // a: bullet style
    PAINT_BEAM_ORIGIN,    // a: beam colour
    PAINT_BEAM_BODY,      // a: beam colour
    PAINT_EFFECT,         // a: effect picture
    PAINT_KNIFE,          // a: 0 knife, 1 spare knife
    PAINT_HUD,            // a: status element, b: digit or level
    PAINT_BACKGROUND,     // a: stage 1-6, b: 0 field, 1 boss arena
    PAINT_TILE,           // a: stage 1-6, b: tile kind
    PAINT_BACKDROP,       // b: story backdrop 1-6
    PAINT_TEXT_SCENE,     // b: story page picture 1-9
    PAINT_ILLUSTRATION,   // b: illustration 1-5
    PAINT_PORTRAIT,       // a: character 0-8, b: expression 0-8
    PAINT_SCREEN,         // a: full-screen picture, b: stage for stage clear
    PAINT_MENU_ITEM,      // a: menu item, b: 1 lit
    SYNTH_EFFECT,         // a: sound id
    SYNTH_MUSIC,          // a: track
};

// Painter arguments.
enum HeroineAction {
    ACT_STAND, ACT_WALK, ACT_DASH, ACT_AIR, ACT_THROW, ACT_COMBO_THROW,
    ACT_WALK_THROW, ACT_DASH_THROW, ACT_AIR_THROW, ACT_DASH_SLASH, ACT_HURT,
    ACT_BOMB,
};
enum BossAction {
    BOSS_ACT_STAND, BOSS_ACT_RUN, BOSS_ACT_CAST, BOSS_ACT_ATTACK,
    BOSS_ACT_SPECIAL, BOSS_ACT_SPECIAL2, BOSS_ACT_JUMP,
};
enum EnemyPicture {
    ENEMY_SOLDIER_WALK, ENEMY_SOLDIER_GUARD, ENEMY_WISP, ENEMY_BAT_FLAP,
    ENEMY_BAT_REST, ENEMY_GOLEM_SLEEP, ENEMY_GOLEM_WAKE, ENEMY_GOLEM_WALK,
    ENEMY_HOUND,
};
enum BulletStyle {
    BULLET_BONE, BULLET_FEATHER, BULLET_EMBER, BULLET_CRYSTAL, BULLET_STAR,
    BULLET_STAR_BIG, BULLET_LAST, BULLET_BLADE_WHEEL, BULLET_FLARE,
};
enum EffectPicture {
    EFF_BOSS_BURST, EFF_HURT_FLASH, EFF_SLASH, EFF_SLASH_ALT, EFF_DEATH_BURST,
    EFF_HIT_FLASH, EFF_SPARK, EFF_DUST, EFF_PUFF, EFF_SPEAR_TRAIL,
    EFF_BOMB_STREAK, EFF_BOMB_RING, EFF_BURST_RING, EFF_RAIN, EFF_GO, EFF_WIND,
    EFF_DASH_GLOW, EFF_CHARGE, EFF_SHOT_FLASH, EFF_DEATH_LIGHT, EFF_ITEM,
    EFF_POWER_ITEM, EFF_CURSOR,
};
enum HudElement {
    HUD_SCORE_DIGIT, HUD_COMBO_DIGIT, HUD_OPTION_DIGIT, HUD_PORTRAIT,
    HUD_BAR_FRAME, HUD_BAR_BACK, HUD_BAR_FILL, HUD_BOSS_BAR_FRAME,
    HUD_BOSS_BAR_BACK, HUD_BOSS_BAR_FILL, HUD_COMBO_BACK, HUD_SCORE_BACK,
    HUD_LEVEL, HUD_BOMB_ICON,
};
// Tile kinds: air is the empty cell drawn wherever the block map is blank.
enum TileKind { TILE_AIR, TILE_GROUND, TILE_SURFACE, TILE_WALL, TILE_PLATFORM, TILE_STAIR };
enum ScreenPicture {
    SCREEN_LOGO, SCREEN_TITLE, SCREEN_OPTION, SCREEN_GAME_OVER, SCREEN_ENDING,
    SCREEN_STAGE_CLEAR,
};
enum MenuItem {
    ITEM_START, ITEM_OPTION, ITEM_END, ITEM_SHOT, ITEM_JUMP, ITEM_BOMB,
    ITEM_RESET, ITEM_BACK, ITEM_BAR,
};
enum MusicTrack {
    TRACK_TITLE, TRACK_STORY, TRACK_ENDING, TRACK_STAGE, TRACK_BOSS = TRACK_STAGE + 6,
    TRACK_LAST_BOSS = TRACK_BOSS + 6, TRACK_COUNT,
};

struct MediaEntry {
    char path[64];
    MediaKind kind;
    int width, height;    // the picture, or one frame of a sheet
    int frames;           // 1 for a picture loaded whole; >1 for a one-row sheet
    Painter painter;
    int a, b;
};

// Every entry, expanded from the table, in a fixed order.
std::span<const MediaEntry> MediaManifest();
