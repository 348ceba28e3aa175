/*
 * Expands the compact ROWS table into the flat list of MediaEntry records that MediaManifest
 * returns. A row stands either for one file or, when its first..last range is set, for one file
 * per number. For each number, NumberPath splices it into the path and it is added to b. Build
 * walks the table top to bottom and appends each entry through AddEntry into a fixed-capacity
 * Manifest, so entries follow row order and, inside a row, ascending numbers. MediaManifest runs
 * Build once into a function-local static and hands out a span over the filled slots.
 */
#include "tools/mediagen/manifest.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace {

// One row of the table. A row whose `last` is at least `first` stands for
// the numbered files first..last: its path is a printf pattern of the number
// and each expanded entry gets `b` + the number.
struct Row {
    // For a numbered row this is a pattern holding one "%d" or "%02d"; for any other row it is
    // used as it stands. The expanded path has to fit MediaEntry::path's 64 bytes, since snprintf
    // cuts a longer one short.
    const char* path;
    // Chooses the route in the generator: WAV and OGG rows go to the synthesisers, PNG and JPG
    // rows to MakePicture, which also uses it to pick the encoder.
    MediaKind kind;
    // Width and height are one frame; the written sheet is width × frames wide, so s01.png at 96 ×
    // 96 with 6 frames becomes a 576 × 96 strip. Sound rows carry 0 × 0 and 1 frame.
    int width, height, frames;
    // For pictures this indexes the generator's FRAME_PAINTERS; SYNTH_EFFECT and SYNTH_MUSIC
    // appear only on WAV and OGG rows of this table.
    Painter painter;
    // Copied into the entry unchanged, except that a numbered row adds the file number to b.
    int a, b;
    // The defaults make last smaller than first, so the many rows that stop after b become single
    // files with no range written.
    int first = 0, last = -1;
};

// Short names so each table row stays on one line; they are the same MediaKind values.
constexpr MediaKind PNG = MEDIA_PNG;
constexpr MediaKind JPG = MEDIA_JPG;
constexpr MediaKind WAV = MEDIA_WAV;
constexpr MediaKind OGG = MEDIA_OGG;

// Portraits of the story scenes: 256 × 384 busts.
constexpr int PW = 256, PH = 384;
// Stage backgrounds: wide and tall enough for the parallax over the whole
// 20480 × 1440 stage at 1/11 and 1/7 of the camera's speed.
constexpr int BGW = 2560, BGH = 720;

// Each row reads path, kind, width, height, frames, painter, a, b and, for numbered rows, first
// and last. A numbered row's b is a base, not the argument itself. For example, the portrait row
// s%02d with b = -1 over 1..8 gives s01..s08 with expressions 0..7, and the separate s07_2 row
// takes 8. The stair row starts at TILE_STAIR - 1, so kaidan01..kaidan11 get TILE_STAIR upward.
// Row order matters, as MediaManifest keeps it.
const Row ROWS[] = {
    // The heroine: pictures face right.
    {"dat/img/char/s00.png", PNG, 96, 96, 2, PAINT_HEROINE, ACT_STAND, 0},
    {"dat/img/char/s01.png", PNG, 96, 96, 6, PAINT_HEROINE, ACT_WALK, 0},
    {"dat/img/char/s02.png", PNG, 96, 96, 4, PAINT_HEROINE, ACT_DASH, 0},
    {"dat/img/char/s03.png", PNG, 96, 96, 1, PAINT_HEROINE, ACT_AIR, 0},
    {"dat/img/char/s04.png", PNG, 96, 96, 4, PAINT_HEROINE, ACT_THROW, 0},
    {"dat/img/char/s05.png", PNG, 96, 96, 4, PAINT_HEROINE, ACT_COMBO_THROW, 0},
    {"dat/img/char/s07.png", PNG, 96, 96, 6, PAINT_HEROINE, ACT_WALK_THROW, 0},
    {"dat/img/char/s08.png", PNG, 96, 96, 4, PAINT_HEROINE, ACT_DASH_THROW, 0},
    {"dat/img/char/nixel_jumpshot2.png", PNG, 144, 96, 4, PAINT_HEROINE, ACT_AIR_THROW, 0},
    {"dat/img/char/s12.png", PNG, 96, 96, 4, PAINT_HEROINE, ACT_DASH_SLASH, 0},
    {"dat/img/char/s14.png", PNG, 96, 96, 1, PAINT_HEROINE, ACT_HURT, 0},
    {"dat/img/char/s16.png", PNG, 96, 96, 4, PAINT_HEROINE, ACT_BOMB, 0},
    {"dat/img/char/sb0.png", PNG, 48, 16, 1, PAINT_KNIFE, 0, 0},
    {"dat/img/char/sb1.png", PNG, 48, 16, 1, PAINT_KNIFE, 1, 0},
    // The status display.
    {"dat/img/char/score/%d.png", PNG, 18, 28, 1, PAINT_HUD, HUD_SCORE_DIGIT, 0, 0, 9},
    {"dat/img/char/conbo_number/%d.png", PNG, 39, 48, 1, PAINT_HUD, HUD_COMBO_DIGIT, 0, 0, 9},
    {"dat/img/char/status/velka.png", PNG, 116, 84, 1, PAINT_HUD, HUD_PORTRAIT, 0},
    {"dat/img/char/status/hitpoint_waku.png", PNG, 188, 28, 1, PAINT_HUD, HUD_BAR_FRAME, 0},
    {"dat/img/char/status/hitpoint_back.png", PNG, 188, 28, 1, PAINT_HUD, HUD_BAR_BACK, 0},
    {"dat/img/char/status/hitpoint.png", PNG, 8, 23, 1, PAINT_HUD, HUD_BAR_FILL, 0},
    {"dat/img/char/conbo_number/hit_back.png", PNG, 180, 48, 1, PAINT_HUD, HUD_COMBO_BACK, 0},
    {"dat/img/char/score/score_back.png", PNG, 220, 30, 1, PAINT_HUD, HUD_SCORE_BACK, 0},
    {"dat/img/char/level/level%d.png", PNG, 116, 32, 1, PAINT_HUD, HUD_LEVEL, 0, 1, 3},
    {"dat/img/char/tokei.png", PNG, 32, 32, 1, PAINT_HUD, HUD_BOMB_ICON, 0},
    // Partners: pictures face right.
    {"dat/img/char_sub/dorvana/r1.png", PNG, 96, 96, 4, PAINT_PARTNER, 0, 0},
    {"dat/img/char_sub/dorvana/r2.png", PNG, 96, 96, 4, PAINT_PARTNER, 0, 1},
    {"dat/img/char_sub/dorvana/rb0.png", PNG, 256, 96, 1, PAINT_PARTNER_SHOT, 0, 0},
    {"dat/img/char_sub/zinnet/f0.png", PNG, 96, 96, 4, PAINT_PARTNER, 1, 0},
    {"dat/img/char_sub/zinnet/f1.png", PNG, 96, 96, 4, PAINT_PARTNER, 1, 1},
    {"dat/img/char_sub/tamrell/p0.png", PNG, 96, 96, 4, PAINT_PARTNER, 2, 0},
    {"dat/img/char_sub/tamrell/p1.png", PNG, 96, 96, 4, PAINT_PARTNER, 2, 1},
    {"dat/img/char_sub/tamrell/pb0.png", PNG, 64, 64, 1, PAINT_PARTNER_SHOT, 2, 0},
    // Effects, pick-ups and the cursor.
    {"dat/img/eff/b_death_eff.png", PNG, 64, 64, 1, PAINT_EFFECT, EFF_BOSS_BURST, 0},
    {"dat/img/eff/ch_dam_eff.png", PNG, 96, 96, 1, PAINT_EFFECT, EFF_HURT_FLASH, 0},
    {"dat/img/eff/slash_eff3.png", PNG, 32, 16, 1, PAINT_EFFECT, EFF_SLASH, 0},
    {"dat/img/eff/slash_eff4.png", PNG, 128, 64, 1, PAINT_EFFECT, EFF_SLASH_ALT, 0},
    {"dat/img/eff/baku_eff.png", PNG, 80, 80, 1, PAINT_EFFECT, EFF_DEATH_BURST, 0},
    {"dat/img/eff/dam_eff.png", PNG, 40, 40, 1, PAINT_EFFECT, EFF_HIT_FLASH, 0},
    {"dat/img/eff/slash_eff2.png", PNG, 96, 20, 1, PAINT_EFFECT, EFF_SPARK, 0},
    {"dat/img/eff/jump_eff1.png", PNG, 48, 48, 1, PAINT_EFFECT, EFF_DUST, 0},
    {"dat/img/eff/jump_eff2.png", PNG, 16, 64, 1, PAINT_EFFECT, EFF_PUFF, 0},
    {"dat/img/eff/harkel_eff.png", PNG, 64, 64, 1, PAINT_EFFECT, EFF_SPEAR_TRAIL, 0},
    {"dat/img/eff/velkcut_eff.png", PNG, 32, 128, 1, PAINT_EFFECT, EFF_BOMB_STREAK, 0},
    {"dat/img/eff/ring_eff.png", PNG, 128, 128, 1, PAINT_EFFECT, EFF_BOMB_RING, 0},
    {"dat/img/eff/velkbom_eff.png", PNG, 64, 64, 1, PAINT_EFFECT, EFF_BURST_RING, 0},
    {"dat/img/eff/ame.png", PNG, 32, 4, 1, PAINT_EFFECT, EFF_RAIN, 0},
    {"dat/img/eff/go.png", PNG, 214, 96, 1, PAINT_EFFECT, EFF_GO, 0},
    {"dat/img/eff/kaze3.png", PNG, 128, 64, 1, PAINT_EFFECT, EFF_WIND, 0},
    {"dat/img/eff/zinl_eff.png", PNG, 128, 96, 1, PAINT_EFFECT, EFF_DASH_GLOW, 0},
    {"dat/img/eff/tame_eff1.png", PNG, 32, 32, 1, PAINT_EFFECT, EFF_CHARGE, 0},
    {"dat/img/eff/dam3.png", PNG, 128, 128, 1, PAINT_EFFECT, EFF_SHOT_FLASH, 0},
    {"dat/img/eff/hikari_eff.png", PNG, 64, 64, 1, PAINT_EFFECT, EFF_DEATH_LIGHT, 0},
    {"dat/img/eff/item_eff.png", PNG, 32, 32, 1, PAINT_EFFECT, EFF_ITEM, 0},
    {"dat/img/eff/power_item.png", PNG, 32, 32, 1, PAINT_EFFECT, EFF_POWER_ITEM, 0},
    {"dat/img/eff/cursor.png", PNG, 240, 56, 1, PAINT_EFFECT, EFF_CURSOR, 0},
    {"dat/img/eff/ulvane_shot.png", PNG, 32, 32, 1, PAINT_BULLET, BULLET_EMBER, 0},
    // Field enemies: pictures face left.
    {"dat/img/enemy/e00.png", PNG, 96, 96, 4, PAINT_ENEMY, ENEMY_SOLDIER_WALK, 0},
    {"dat/img/enemy/e01.png", PNG, 96, 96, 4, PAINT_ENEMY, ENEMY_SOLDIER_GUARD, 0},
    {"dat/img/enemy/e02.png", PNG, 96, 96, 4, PAINT_ENEMY, ENEMY_WISP, 0},
    {"dat/img/enemy/e03.png", PNG, 96, 96, 4, PAINT_ENEMY, ENEMY_BAT_FLAP, 0},
    {"dat/img/enemy/e04.png", PNG, 96, 96, 1, PAINT_ENEMY, ENEMY_BAT_REST, 0},
    {"dat/img/enemy/e05.png", PNG, 96, 96, 1, PAINT_ENEMY, ENEMY_GOLEM_SLEEP, 0},
    {"dat/img/enemy/e06.png", PNG, 96, 96, 4, PAINT_ENEMY, ENEMY_GOLEM_WAKE, 0},
    {"dat/img/enemy/e07.png", PNG, 96, 96, 4, PAINT_ENEMY, ENEMY_GOLEM_WALK, 0},
    {"dat/img/enemy/e08.png", PNG, 96, 96, 6, PAINT_ENEMY, ENEMY_HOUND, 0},
    // Stage 1: the boss arena alone.
    {"dat/img/stage1/lb1.jpg", JPG, BGW, BGH, 1, PAINT_BACKGROUND, 1, 1},
    {"dat/img/stage1/block1.png", PNG, 80, 80, 1, PAINT_TILE, 1, TILE_AIR},
    {"dat/img/stage1/block2.png", PNG, 80, 80, 1, PAINT_TILE, 1, TILE_GROUND},
    {"dat/img/stage1/block3.png", PNG, 80, 80, 1, PAINT_TILE, 1, TILE_SURFACE},
    {"dat/img/stage1/loop1boss/b0.png", PNG, 96, 96, 2, PAINT_BOSS, 0, BOSS_ACT_STAND},
    {"dat/img/stage1/loop1boss/b1.png", PNG, 96, 96, 4, PAINT_BOSS, 0, BOSS_ACT_RUN},
    {"dat/img/stage1/loop1boss/b2.png", PNG, 96, 96, 4, PAINT_BOSS, 0, BOSS_ACT_ATTACK},
    {"dat/img/stage1/loop1boss/b4.png", PNG, 96, 96, 1, PAINT_BOSS, 0, BOSS_ACT_JUMP},
    {"dat/img/stage1/loop1boss/bb0.png", PNG, 32, 32, 1, PAINT_BULLET, BULLET_BONE, 0},
    {"dat/img/stage1/loop1boss/hitpoint_waku.png", PNG, 188, 28, 1, PAINT_HUD, HUD_BOSS_BAR_FRAME, 0},
    {"dat/img/stage1/loop1boss/hitpoint_back.png", PNG, 188, 28, 1, PAINT_HUD, HUD_BOSS_BAR_BACK, 0},
    {"dat/img/stage1/loop1boss/hitpoint.png", PNG, 8, 23, 1, PAINT_HUD, HUD_BOSS_BAR_FILL, 0},
    // Stage 2: rain.
    {"dat/img/stage2/lb2.jpg", JPG, BGW, BGH, 1, PAINT_BACKGROUND, 2, 0},
    {"dat/img/stage2/block1.png", PNG, 80, 80, 1, PAINT_TILE, 2, TILE_AIR},
    {"dat/img/stage2/block2.png", PNG, 80, 80, 1, PAINT_TILE, 2, TILE_GROUND},
    {"dat/img/stage2/block3.png", PNG, 80, 80, 1, PAINT_TILE, 2, TILE_SURFACE},
    {"dat/img/stage2/loop2boss/k0.png", PNG, 96, 96, 2, PAINT_BOSS, 1, BOSS_ACT_STAND},
    {"dat/img/stage2/loop2boss/k2.png", PNG, 96, 96, 4, PAINT_BOSS, 1, BOSS_ACT_RUN},
    {"dat/img/stage2/loop2boss/k3.png", PNG, 96, 96, 4, PAINT_BOSS, 1, BOSS_ACT_ATTACK},
    {"dat/img/stage2/loop2boss/k4.png", PNG, 96, 96, 4, PAINT_BOSS, 1, BOSS_ACT_CAST},
    {"dat/img/stage2/loop2boss/k1.png", PNG, 96, 96, 1, PAINT_BOSS, 1, BOSS_ACT_JUMP},
    {"dat/img/stage2/loop2boss/kb0.png", PNG, 32, 32, 1, PAINT_BULLET, BULLET_FEATHER, 0},
    // Stage 3: the spinning projectile and sweeping beams.
    {"dat/img/stage3/lb3.jpg", JPG, BGW, BGH, 1, PAINT_BACKGROUND, 3, 0},
    {"dat/img/stage3/block1.png", PNG, 80, 80, 1, PAINT_TILE, 3, TILE_AIR},
    {"dat/img/stage3/block2.png", PNG, 80, 80, 1, PAINT_TILE, 3, TILE_GROUND},
    {"dat/img/stage3/block3.png", PNG, 80, 80, 1, PAINT_TILE, 3, TILE_SURFACE},
    {"dat/img/stage3/loop3boss/m0.png", PNG, 96, 96, 2, PAINT_BOSS, 2, BOSS_ACT_STAND},
    {"dat/img/stage3/loop3boss/m1.png", PNG, 96, 96, 4, PAINT_BOSS, 2, BOSS_ACT_RUN},
    {"dat/img/stage3/loop3boss/m2.png", PNG, 96, 96, 4, PAINT_BOSS, 2, BOSS_ACT_CAST},
    {"dat/img/stage3/loop3boss/m3.png", PNG, 96, 96, 4, PAINT_BOSS, 2, BOSS_ACT_ATTACK},
    {"dat/img/stage3/loop3boss/m4.png", PNG, 96, 96, 1, PAINT_BOSS, 2, BOSS_ACT_JUMP},
    {"dat/img/stage3/loop3boss/mi0.png", PNG, 64, 64, 1, PAINT_BULLET, BULLET_BLADE_WHEEL, 0},
    {"dat/img/stage3/loop3boss/ml0.png", PNG, 96, 96, 1, PAINT_BEAM_ORIGIN, 0, 0},
    {"dat/img/stage3/loop3boss/ml2.png", PNG, 64, 256, 1, PAINT_BEAM_BODY, 0, 0},
    {"dat/img/stage3/loop3boss/ml3.png", PNG, 64, 256, 1, PAINT_BEAM_BODY, 1, 0},
    // Stage 4: the cavern.
    {"dat/img/stage4/lb4-1.jpg", JPG, BGW, BGH, 1, PAINT_BACKGROUND, 4, 0},
    {"dat/img/stage4/lb4-2.jpg", JPG, BGW, BGH, 1, PAINT_BACKGROUND, 4, 1},
    {"dat/img/stage4/block1.png", PNG, 80, 80, 1, PAINT_TILE, 4, TILE_AIR},
    {"dat/img/stage4/block2.png", PNG, 80, 80, 1, PAINT_TILE, 4, TILE_GROUND},
    {"dat/img/stage4/block3.png", PNG, 80, 80, 1, PAINT_TILE, 4, TILE_WALL},
    {"dat/img/stage4/block4.png", PNG, 80, 80, 1, PAINT_TILE, 4, TILE_PLATFORM},
    {"dat/img/stage4/loop4boss/y0.png", PNG, 96, 96, 2, PAINT_BOSS, 3, BOSS_ACT_STAND},
    {"dat/img/stage4/loop4boss/y1.png", PNG, 96, 96, 4, PAINT_BOSS, 3, BOSS_ACT_RUN},
    {"dat/img/stage4/loop4boss/y2.png", PNG, 96, 96, 4, PAINT_BOSS, 3, BOSS_ACT_ATTACK},
    {"dat/img/stage4/loop4boss/y3.png", PNG, 96, 96, 4, PAINT_BOSS, 3, BOSS_ACT_CAST},
    {"dat/img/stage4/loop4boss/y4.png", PNG, 96, 96, 1, PAINT_BOSS, 3, BOSS_ACT_JUMP},
    {"dat/img/stage4/loop4boss/yb0.png", PNG, 32, 32, 1, PAINT_BULLET, BULLET_CRYSTAL, 0},
    {"dat/img/stage4/loop4boss/ylm%d.png", PNG, 96, 96, 1, PAINT_BEAM_ORIGIN, 2, 0, 0, 1},
    {"dat/img/stage4/loop4boss/yl%d.png", PNG, 64, 256, 1, PAINT_BEAM_BODY, 2, 0, 0, 1},
    // Stage 5: the tower and its stairs.
    {"dat/img/stage5/lb5-1.jpg", JPG, BGW, BGH, 1, PAINT_BACKGROUND, 5, 0},
    {"dat/img/stage5/lb5-2.jpg", JPG, BGW, BGH, 1, PAINT_BACKGROUND, 5, 1},
    {"dat/img/stage5/block1.png", PNG, 80, 80, 1, PAINT_TILE, 5, TILE_AIR},
    {"dat/img/stage5/block2.png", PNG, 80, 80, 1, PAINT_TILE, 5, TILE_GROUND},
    {"dat/img/stage5/block3.png", PNG, 80, 80, 1, PAINT_TILE, 5, TILE_WALL},
    {"dat/img/stage5/kaidan/kaidan%02d.png", PNG, 80, 80, 1, PAINT_TILE, 5, TILE_STAIR - 1, 1, 11},
    {"dat/img/stage5/loop5boss/r0.png", PNG, 96, 96, 2, PAINT_BOSS, 4, BOSS_ACT_STAND},
    {"dat/img/stage5/loop5boss/r1.png", PNG, 96, 96, 4, PAINT_BOSS, 4, BOSS_ACT_RUN},
    {"dat/img/stage5/loop5boss/r2.png", PNG, 96, 96, 4, PAINT_BOSS, 4, BOSS_ACT_ATTACK},
    {"dat/img/stage5/loop5boss/r3.png", PNG, 96, 96, 4, PAINT_BOSS, 4, BOSS_ACT_CAST},
    {"dat/img/stage5/loop5boss/r4.png", PNG, 96, 96, 1, PAINT_BOSS, 4, BOSS_ACT_JUMP},
    {"dat/img/stage5/loop5boss/rb0.png", PNG, 24, 24, 1, PAINT_BULLET, BULLET_STAR, 0},
    {"dat/img/stage5/loop5boss/rb1.png", PNG, 32, 32, 1, PAINT_BULLET, BULLET_STAR_BIG, 0},
    // Stage 6 and the last battle.
    {"dat/img/stage6/lb6.jpg", JPG, BGW, BGH, 1, PAINT_BACKGROUND, 6, 0},
    {"dat/img/stage6/block1.png", PNG, 80, 80, 1, PAINT_TILE, 6, TILE_AIR},
    {"dat/img/stage6/block2.png", PNG, 80, 80, 1, PAINT_TILE, 6, TILE_GROUND},
    {"dat/img/stage6/block3.png", PNG, 80, 80, 1, PAINT_TILE, 6, TILE_SURFACE},
    {"dat/img/stage6/loop6boss/y0.png", PNG, 96, 96, 2, PAINT_BOSS, 5, BOSS_ACT_STAND},
    {"dat/img/stage6/loop6boss/y1.png", PNG, 96, 96, 9, PAINT_BOSS, 5, BOSS_ACT_SPECIAL},
    {"dat/img/stage6/loop6boss/y2.png", PNG, 96, 96, 9, PAINT_BOSS, 5, BOSS_ACT_SPECIAL2},
    {"dat/img/stage6/loop6boss/y3.png", PNG, 96, 96, 4, PAINT_BOSS, 5, BOSS_ACT_ATTACK},
    {"dat/img/stage6/loop6boss/y4.png", PNG, 96, 96, 1, PAINT_BOSS, 5, BOSS_ACT_JUMP},
    {"dat/img/stage6/loop6boss/yi0.png", PNG, 128, 128, 1, PAINT_BULLET, BULLET_FLARE, 0},
    {"dat/img/stage6/lastboss/k%d.png", PNG, 128, 128, 1, PAINT_LAST_BOSS, 0, 0, 0, 2},
    {"dat/img/stage6/lastboss/klm%d.png", PNG, 96, 96, 1, PAINT_BEAM_ORIGIN, 4, 0, 0, 1},
    {"dat/img/stage6/lastboss/kl%d.png", PNG, 64, 256, 1, PAINT_BEAM_BODY, 4, 0, 0, 1},
    {"dat/img/stage6/lastboss/lbb.png", PNG, 32, 32, 3, PAINT_BULLET, BULLET_LAST, 0},
    // Story scenes: portraits by character, backdrops, pages, illustrations.
    {"dat/img/adv/s%02d.png", PNG, PW, PH, 1, PAINT_PORTRAIT, 0, -1, 1, 8},
    {"dat/img/adv/s07_2.png", PNG, PW, PH, 1, PAINT_PORTRAIT, 0, 8},
    {"dat/img/adv/dorv%02d.png", PNG, PW, PH, 1, PAINT_PORTRAIT, 1, -1, 1, 8},
    {"dat/img/adv/dorv05_2.png", PNG, PW, PH, 1, PAINT_PORTRAIT, 1, 8},
    {"dat/img/adv/f%02d.png", PNG, PW, PH, 1, PAINT_PORTRAIT, 2, -1, 1, 8},
    {"dat/img/adv/f01_2.png", PNG, PW, PH, 1, PAINT_PORTRAIT, 2, 8},
    {"dat/img/adv/p%02d.png", PNG, PW, PH, 1, PAINT_PORTRAIT, 3, -1, 1, 7},
    {"dat/img/adv/p02_2.png", PNG, PW, PH, 1, PAINT_PORTRAIT, 3, 8},
    {"dat/img/adv/k%02d.png", PNG, PW, PH, 1, PAINT_PORTRAIT, 4, -1, 1, 4},
    {"dat/img/adv/m%02d.png", PNG, PW, PH, 1, PAINT_PORTRAIT, 5, -1, 1, 5},
    {"dat/img/adv/ishm%02d.png", PNG, PW, PH, 1, PAINT_PORTRAIT, 6, -1, 1, 4},
    {"dat/img/adv/qorv%02d.png", PNG, PW, PH, 1, PAINT_PORTRAIT, 7, -1, 1, 6},
    {"dat/img/adv/wexa%02d.png", PNG, PW, PH, 1, PAINT_PORTRAIT, 8, -1, 1, 7},
    {"dat/img/adv/back%02d.png", PNG, 640, 480, 1, PAINT_BACKDROP, 0, 0, 1, 6},
    {"dat/img/back/text%02d.png", PNG, 640, 480, 1, PAINT_TEXT_SCENE, 0, 0, 1, 9},
    {"dat/img/back/sashie%02d.png", PNG, 640, 480, 1, PAINT_ILLUSTRATION, 0, 0, 1, 5},
    // Full-screen pictures.
    {"dat/img/back/gameover.png", PNG, 640, 480, 1, PAINT_SCREEN, SCREEN_GAME_OVER, 0},
    {"dat/img/back/re%02d.png", PNG, 640, 480, 1, PAINT_SCREEN, SCREEN_STAGE_CLEAR, 0, 1, 5},
    {"dat/img/title/quonn.png", PNG, 640, 480, 1, PAINT_SCREEN, SCREEN_LOGO, 0},
    {"dat/img/title/fin.png", PNG, 640, 480, 1, PAINT_SCREEN, SCREEN_ENDING, 0},
    {"dat/img/title/start_back.png", PNG, 640, 480, 1, PAINT_SCREEN, SCREEN_TITLE, 0},
    // Menus: lit and unlit items share their size.
    {"dat/img/title/start.png", PNG, 180, 36, 1, PAINT_MENU_ITEM, ITEM_START, 0},
    {"dat/img/title/start_on.png", PNG, 180, 36, 1, PAINT_MENU_ITEM, ITEM_START, 1},
    {"dat/img/title/option.png", PNG, 180, 36, 1, PAINT_MENU_ITEM, ITEM_OPTION, 0},
    {"dat/img/title/option_on.png", PNG, 180, 36, 1, PAINT_MENU_ITEM, ITEM_OPTION, 1},
    {"dat/img/title/end.png", PNG, 120, 36, 1, PAINT_MENU_ITEM, ITEM_END, 0},
    {"dat/img/title/end_on.png", PNG, 120, 36, 1, PAINT_MENU_ITEM, ITEM_END, 1},
    {"dat/img/option/background.png", PNG, 640, 480, 1, PAINT_SCREEN, SCREEN_OPTION, 0},
    {"dat/img/option/shot.png", PNG, 180, 48, 1, PAINT_MENU_ITEM, ITEM_SHOT, 0},
    {"dat/img/option/jump.png", PNG, 180, 48, 1, PAINT_MENU_ITEM, ITEM_JUMP, 0},
    {"dat/img/option/bomb.png", PNG, 180, 48, 1, PAINT_MENU_ITEM, ITEM_BOMB, 0},
    {"dat/img/option/reset.png", PNG, 180, 48, 1, PAINT_MENU_ITEM, ITEM_RESET, 0},
    {"dat/img/option/back.png", PNG, 180, 48, 1, PAINT_MENU_ITEM, ITEM_BACK, 0},
    {"dat/img/option/yokobou.png", PNG, 640, 48, 1, PAINT_MENU_ITEM, ITEM_BAR, 0},
    {"dat/img/option/config_number/%d.png", PNG, 40, 60, 1, PAINT_HUD, HUD_OPTION_DIGIT, 0, 0, 9},
    // Sound effects, in sound-id order.
    {"dat/se/ch_shot1.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 0, 0},
    {"dat/se/ch_shot2.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 1, 0},
    {"dat/se/tame.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 2, 0},
    {"dat/se/kolva/jump.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 3, 0},
    {"dat/se/kolva/dash.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 4, 0},
    {"dat/se/c_damage.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 5, 0},
    {"dat/se/kolva/death.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 6, 0},
    {"dat/se/hit1.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 7, 0},
    {"dat/se/hit2.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 8, 0},
    {"dat/se/hit7.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 9, 0},
    {"dat/se/death.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 10, 0},
    {"dat/se/button_kettei.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 11, 0},
    {"dat/se/button_sentaku.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 12, 0},
    {"dat/se/dorva_shot.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 13, 0},
    {"dat/se/damage2.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 14, 0},
    {"dat/se/boss_death.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 15, 0},
    {"dat/se/enemy/shot.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 16, 0},
    {"dat/se/boss_dash.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 17, 0},
    {"dat/se/hone_shot.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 18, 0},
    {"dat/se/pellum_shot.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 19, 0},
    {"dat/se/fulgo.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 20, 0},
    {"dat/se/ulvane_shot.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 21, 0},
    {"dat/se/fulgo2.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 22, 0},
    {"dat/se/ishmira_shot.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 23, 0},
    {"dat/se/ishmi_tame.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 24, 0},
    {"dat/se/qorvath_shot.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 25, 0},
    {"dat/se/lb_shot1.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 26, 0},
    {"dat/se/loop1.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 27, 0},
    {"dat/se/point.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 28, 0},
    {"dat/se/power_up.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 29, 0},
    {"dat/se/s_bomb.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 30, 0},
    {"dat/se/tamrel_shot.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 31, 0},
    {"dat/se/zinn_shot.wav", WAV, 0, 0, 1, SYNTH_EFFECT, 32, 0},
    // Music.
    {"dat/bgm/ttl_0.ogg", OGG, 0, 0, 1, SYNTH_MUSIC, TRACK_TITLE, 0},
    {"dat/bgm/adv_0.ogg", OGG, 0, 0, 1, SYNTH_MUSIC, TRACK_STORY, 0},
    {"dat/bgm/end_0.ogg", OGG, 0, 0, 1, SYNTH_MUSIC, TRACK_ENDING, 0},
    {"dat/bgm/stg_%d.ogg", OGG, 0, 0, 1, SYNTH_MUSIC, TRACK_STAGE, 0, 0, 5},
    {"dat/bgm/boss_%d.ogg", OGG, 0, 0, 1, SYNTH_MUSIC, TRACK_BOSS, 0, 0, 5},
    {"dat/bgm/lastboss_5.ogg", OGG, 0, 0, 1, SYNTH_MUSIC, TRACK_LAST_BOSS, 0},
};

// The expanded total, not the row count, has to stay within this: a numbered row takes one slot
// per number, so stg_%d over 0..5 uses six, and each entry is written to the next slot of a fixed
// array.
constexpr int MAX_ENTRIES = 512;

// Fixed storage filled in table order; only the first count entries hold data, and MediaManifest
// exposes just those.
struct Manifest {
    std::array<MediaEntry, MAX_ENTRIES> entries;
    // Next free slot, which is also the number of entries MediaManifest returns.
    int count = 0;
};

// Puts the number in place of the pattern's "%d" or "%02d".
void NumberPath(char* out, size_t size, const char* pattern, int number)
{
    // Only the first '%' is looked at. With none, the function leaves out alone, so a numbered row
    // without a mark keeps the literal path AddEntry already copied.
    const char* mark = std::strchr(pattern, '%');
    if (!mark) return;
    // Anything after '%' other than "02d" is treated as a two-character specifier such as "%d".
    bool twoDigits = std::strncmp(mark, "%02d", 4) == 0;
    const char* rest = mark + (twoDigits ? 4 : 2);
    // Rebuilds the path from the text before the mark, then the number padded to the chosen width,
    // then the text after it. For "dat/img/adv/s%02d.png" and 3, the 13-character prefix and width
    // 2 give "dat/img/adv/s03.png". For "dat/img/char/score/%d.png" and 7, width 1 gives
    // "dat/img/char/score/7.png". A width is only a minimum, so 10 through "%d" still prints both
    // digits.
    std::snprintf(out, size, "%.*s%0*d%s", static_cast<int>(mark - pattern), pattern, twoDigits ? 2 : 1,
                  number, rest);
}

// Appends one entry built from row; number is the file number, and numbered says whether to expand
// the path and offset b.
void AddEntry(Manifest& m, const Row& row, int number, bool numbered)
{
    // Claims the next slot and advances count in one step, so entries land in the order the calls
    // are made.
    MediaEntry& e = m.entries[static_cast<size_t>(m.count++)];
    // Copied through "%s" so a '%' in the path is not read as a format; numbered rows then
    // overwrite it with the expanded form.
    std::snprintf(e.path, sizeof e.path, "%s", row.path);
    if (numbered) NumberPath(e.path, sizeof e.path, row.path, number);
    e.kind = row.kind;
    e.width = row.width;
    e.height = row.height;
    e.frames = row.frames;
    e.painter = row.painter;
    e.a = row.a;
    // The file number shifts b: level%d over 1..3 with b = 0 yields b 1, 2 and 3, and score/%d
    // over 0..9 yields digits 0..9. Unnumbered rows are passed number 0 and keep b as written.
    e.b = numbered ? row.b + number : row.b;
}

// Walks ROWS once, top to bottom, so the manifest order is exactly the table's order, with each
// numbered row expanded in place.
Manifest Build()
{
    Manifest m;
    for (const Row& row : ROWS) {
        // A row still holding the default range (first 0, last -1), or any empty range, becomes a
        // single entry whose path is used literally.
        if (row.last < row.first) {
            AddEntry(m, row, 0, false);
            continue;
        }
        // Numbers run upward with both ends included, so 1..11 gives eleven entries.
        for (int n = row.first; n <= row.last; ++n) AddEntry(m, row, n, true);
    }
    return m;
}

}  // namespace

std::span<const MediaEntry> MediaManifest()
{
    // Built on the first call only; C++ initialises a function-local static exactly once, even
    // when several threads call in together. The span points into this static, so it stays valid
    // until the program exits.
    static const Manifest manifest = Build();
    return {manifest.entries.data(), static_cast<size_t>(manifest.count)};
}
