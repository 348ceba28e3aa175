/*
 * Holds the heroine's single record and the handles of her pictures and status display, fills
 * those handles from two load tables and two digit folders, and resets the record for a new game,
 * a stage start or a retry. All three resets go through PlaceAtStart, which derives the box edges
 * from the box's width and height, so those sizes must already be set; only InitPlayer sets them.
 * ResetPlayerTables zeroes the record and every handle the tables and digit arrays hold, leaving
 * the box size 0 until InitPlayer runs again.
 */
#include "play/player.h"

#include <cstdio>
#include <cstring>

#include "platform/kit.h"
#include "play/bomb.h"
#include "play/dash_slash.h"
#include "play/knife_volleys.h"

PlayerCharacter Player;

int PlayerStandImages[2];
int PlayerWalkImages[6];
int PlayerDashImages[4];
int PlayerAirImage;
int PlayerThrowImages[4];
int PlayerComboThrowImages[4];
int PlayerWalkThrowImages[6];
int PlayerDashThrowImages[4];
int PlayerAirThrowImages[4];
int PlayerDashSlashImages[4];
int PlayerHurtImage;
int PlayerBombImages[4];
int KnifeImage;
int KnifeAltImage;
int ScoreDigitImages[10];
int ComboDigitImages[10];
int StatusPortraitImage;
int PlayerHpBarFrameImage;
int PlayerHpBarBackImage;
int PlayerHpBarImage;
int ComboBackImage;
int ScoreBackImage;
int PowerLevelImages[3];
int BombIconImage;

namespace {

// The resets put the sensors at these fixed places, not around the start
// point; the first update moves them to the body.
constexpr Sensor START_FOOT_LEFT = {5, 440, 10};
constexpr Sensor START_FOOT_RIGHT = {55, 440, 10};
constexpr Sensor START_HEAD = {30, 380, 15};
constexpr Sensor START_BODY = {30, 400, 30};

// One picture: frames 0 is a single image into handles[0], else a sheet of
// that many frames side by side, each frameWidth × 96.
struct PlayerImageLoad {
    const char* path;
    int frames;
    int frameWidth;
    // Points at one handle for a single image or at frames handles for a sheet; the loader writes
    // exactly that many.
    int* handles;
};

constexpr int SPRITE_SIZE = 96;

// Each sheet is cut left to right from a single row; the air throw's frames are 144 px wide, all
// the others 96.
constexpr PlayerImageLoad PLAYER_IMAGES[] = {
    {"dat/img/char/s00.png", 2, SPRITE_SIZE, PlayerStandImages},
    {"dat/img/char/s01.png", 6, SPRITE_SIZE, PlayerWalkImages},
    {"dat/img/char/s02.png", 4, SPRITE_SIZE, PlayerDashImages},
    {"dat/img/char/s03.png", 0, 0, &PlayerAirImage},
    {"dat/img/char/s04.png", 4, SPRITE_SIZE, PlayerThrowImages},
    {"dat/img/char/s05.png", 4, SPRITE_SIZE, PlayerComboThrowImages},
    {"dat/img/char/s07.png", 6, SPRITE_SIZE, PlayerWalkThrowImages},
    {"dat/img/char/s08.png", 4, SPRITE_SIZE, PlayerDashThrowImages},
    {"dat/img/char/nixel_jumpshot2.png", 4, 144, PlayerAirThrowImages},
    {"dat/img/char/s12.png", 4, SPRITE_SIZE, PlayerDashSlashImages},
    {"dat/img/char/s14.png", 0, 0, &PlayerHurtImage},
    {"dat/img/char/s16.png", 4, SPRITE_SIZE, PlayerBombImages},
    {"dat/img/char/sb0.png", 0, 0, &KnifeImage},
    {"dat/img/char/sb1.png", 0, 0, &KnifeAltImage},
};

constexpr PlayerImageLoad STATUS_IMAGES[] = {
    {"dat/img/char/status/velka.png", 0, 0, &StatusPortraitImage},
    {"dat/img/char/status/hitpoint_waku.png", 0, 0, &PlayerHpBarFrameImage},
    {"dat/img/char/status/hitpoint_back.png", 0, 0, &PlayerHpBarBackImage},
    {"dat/img/char/status/hitpoint.png", 0, 0, &PlayerHpBarImage},
    {"dat/img/char/conbo_number/hit_back.png", 0, 0, &ComboBackImage},
    {"dat/img/char/score/score_back.png", 0, 0, &ScoreBackImage},
    {"dat/img/char/level/level1.png", 0, 0, &PowerLevelImages[0]},
    {"dat/img/char/level/level2.png", 0, 0, &PowerLevelImages[1]},
    {"dat/img/char/level/level3.png", 0, 0, &PowerLevelImages[2]},
    {"dat/img/char/tokei.png", 0, 0, &BombIconImage},
};

void LoadImages(const PlayerImageLoad* loads, int count) {
    for (int i = 0; i < count; ++i) {
        const PlayerImageLoad& load = loads[i];
        if (load.frames == 0) {
            *load.handles = LoadGraph(load.path, 0);
        } else {
            // Frames across and total frames are both load.frames, so a sheet of 4 frames at 96 px
            // is read as a 384 × 96 strip.
            LoadDivGraph(load.path, load.frames, load.frames, 1, load.frameWidth, SPRITE_SIZE,
                         load.handles);
        }
    }
}

void LoadDigits(const char* folder, int* handles) {
    for (int digit = 0; digit < 10; ++digit) {
        char path[64];
        // One path per digit, such as folder/7.png; snprintf keeps the path within the 64-byte
        // buffer.
        std::snprintf(path, sizeof path, "%s/%d.png", folder, digit);
        handles[digit] = LoadGraph(path, 1);
    }
}

// Sets only position, hit points, state, facing, box and sensors, and resets the knife volleys and
// the dash-slash; lives, bombs, power, score, velocity and the other fields keep what they held.
void PlaceAtStart() {
    Player.x = 30;
    Player.y = 400;
    Player.hp = PLAYER_MAX_HP;
    Player.maxHp = PLAYER_MAX_HP;
    Player.state = PLAYER_NORMAL;
    Player.facingLeft = 1;
    // With InitPlayer's 50 × 96 box at (30, 400), the edges come out at left 5, right 55, top 352
    // and bottom 448.
    Player.box.left = Player.x - Player.box.width / 2;
    Player.box.top = Player.y - Player.box.height / 2;
    Player.box.right = Player.x + Player.box.width / 2;
    Player.box.bottom = Player.y + Player.box.height / 2;
    Player.footLeft = START_FOOT_LEFT;
    Player.footRight = START_FOOT_RIGHT;
    Player.head = START_HEAD;
    Player.body = START_BODY;
    ResetKnifeVolleys();
    ResetDashSlash();
}

}  // namespace

void InitPlayer() {
    // The box size is set after the zeroing and before PlaceAtStart, which reads it to place the
    // box edges.
    std::memset(&Player, 0, sizeof Player);
    Player.box.width = 50;
    Player.box.height = 96;
    PlaceAtStart();
    Player.lives = 3;
    Player.bombs = 3;
    Player.power = 0;
    // No earlier tap is pending in a new game, so its first press of a
    // direction walks.
    Player.dashTimerRight = DOUBLE_TAP_WINDOW;
    Player.dashTimerLeft = DOUBLE_TAP_WINDOW;
    // A bomb still running when the last game ended (a game over, a return
    // to the title) must not go on in this one.
    ClearBomb();
}

void ResetPlayerForStage() {
    PlaceAtStart();
}

void ResetPlayerForRetry() {
    PlaceAtStart();
    // Unlike a stage start, a retry takes power back to 0 and refills the bombs to three; the
    // death sequence has already lowered the lives.
    Player.power = 0;
    Player.bombs = 3;
}

void LoadPlayerImages() {
    LoadImages(PLAYER_IMAGES, static_cast<int>(sizeof PLAYER_IMAGES / sizeof PLAYER_IMAGES[0]));
    LoadDigits("dat/img/char/score", ScoreDigitImages);
    LoadDigits("dat/img/char/conbo_number", ComboDigitImages);
    LoadImages(STATUS_IMAGES, static_cast<int>(sizeof STATUS_IMAGES / sizeof STATUS_IMAGES[0]));
}

void ResetPlayerTables() {
    std::memset(&Player, 0, sizeof Player);
    for (const PlayerImageLoad& load : PLAYER_IMAGES) {
        // A single image owns one handle and a sheet one per frame, matching what LoadImages
        // writes.
        for (int i = 0; i < (load.frames == 0 ? 1 : load.frames); ++i) load.handles[i] = 0;
    }
    for (const PlayerImageLoad& load : STATUS_IMAGES) *load.handles = 0;
    std::memset(ScoreDigitImages, 0, sizeof ScoreDigitImages);
    std::memset(ComboDigitImages, 0, sizeof ComboDigitImages);
}
