// The heroine: her one record, the values of its state, pose and hurt kind,
// the three resets (new game, stage start, retry) and her images.
#pragma once

#include <cstdint>

#include "play/geometry.h"
#include "play/hit_box.h"

enum PlayerState {
    PLAYER_NONE = 0,        // a zeroed record; the bomb and attacks act only above it
    PLAYER_DYING = 1,
    PLAYER_NORMAL = 2,
    PLAYER_HURT = 3,
    PLAYER_RECOVERING = 4,
    PLAYER_BOMB = 5,
};

enum PlayerPose {
    POSE_STAND = 0,
    POSE_WALK = 1,
    POSE_DASH = 2,
    POSE_AIR = 3,
    POSE_THROW = 5,
    POSE_COMBO_THROW = 6,
    POSE_DASH_SLASH = 10,
    POSE_AIR_THROW = 11,
    POSE_WALK_THROW = 13,
    POSE_DASH_THROW = 14,
    POSE_HURT = 15,
    POSE_BOMB = 17,
    POSE_COUNT = 18,
};

enum HurtKind {
    HURT_NONE = 0,          // only after a new game
    HURT_KNOCKBACK = 1,
    HURT_BEAM = 2,
    HURT_KIND_COUNT = 3,
};

struct PlayerCharacter {
    int state;
    int pose;
    double x, y;            // centre of the body, world px
    double vx, vy;          // px per frame, y down
    HitBox box;
    Sensor footLeft, footRight;
    Sensor head;
    Sensor body;
    uint8_t facingLeft;     // the sprite's mirror flag
    uint8_t onGround;
    int lives;
    int hp;
    int maxHp;
    int combo;
    int score;
    int stateTimer;         // runs on in every state; clocks the animations
    int chargeCounter;
    int jumpCount;          // jumps since the last landing
    int shotPresses;
    int specialFlag;        // 3 while the dash-slash runs
    int shotComboTimer;
    int hurtKind;
    int bombs;
    int power;
    uint8_t dashRight;
    int tapRight;           // right's hold count at the end of the last walk update
    int dashTimerRight;     // walk updates since right was last freshly pressed
    uint8_t dashLeft;
    int tapLeft;
    int dashTimerLeft;
};

extern PlayerCharacter Player;

constexpr int PLAYER_MAX_HP = 120;
// A fresh press of a direction starts a dash while that direction's dash
// timer is below this.
constexpr int DOUBLE_TAP_WINDOW = 20;

extern int PlayerStandImages[2];
extern int PlayerWalkImages[6];
extern int PlayerDashImages[4];
extern int PlayerAirImage;
extern int PlayerThrowImages[4];
extern int PlayerComboThrowImages[4];
extern int PlayerWalkThrowImages[6];
extern int PlayerDashThrowImages[4];
extern int PlayerAirThrowImages[4];
extern int PlayerDashSlashImages[4];
extern int PlayerHurtImage;
extern int PlayerBombImages[4];
extern int KnifeImage;
extern int KnifeAltImage;
extern int ScoreDigitImages[10];
extern int ComboDigitImages[10];
extern int StatusPortraitImage;
extern int PlayerHpBarFrameImage;
extern int PlayerHpBarBackImage;
extern int PlayerHpBarImage;
extern int ComboBackImage;
extern int ScoreBackImage;
extern int PowerLevelImages[3];
extern int BombIconImage;

// A new game: a fresh heroine with three lives and three bombs.
void InitPlayer();
// A stage start: back to the start point with full hit points; lives,
// power, bombs and score carry over.
void ResetPlayerForStage();
// After a death with lives left: as a stage start, and power 0, three bombs.
void ResetPlayerForRetry();
void LoadPlayerImages();
// Zero the record and the image handles, as at program start.
void ResetPlayerTables();
