// A boss fires through an attack: a little state machine with a frame count
// and a pool of 248 bullets. The stage boss has one (BossAttack); each last
// battle opponent has its own shooter.
#pragma once

#include <cstdint>

#include "play/geometry.h"
#include "play/hit_box.h"

struct BossBody;

enum ShooterState {
    SHOOTER_IDLE = 0,       // a new attack may start
    SHOOTER_RUNNING = 1,
    SHOOTER_STOPPED = 2,    // the owner is beaten: runs out, starts nothing new
};

enum BossAttackId {
    ATTACK_ARC_TOSS = 0,
    ATTACK_CURVING_FAN = 1,
    ATTACK_CARRIER_SHOT = 2,
    ATTACK_PAUSING_RINGS = 3,
    ATTACK_VERTICAL_TOSS = 4,
    ATTACK_SWEEPING_BEAMS = 5,
    ATTACK_BULLET_RAIN = 6,
    ATTACK_ROTATING_CROSSES = 7,
    ATTACK_HORIZONTAL_STREAMS = 8,
    ATTACK_FALLING_CURTAIN = 9,
    ATTACK_SPIRAL_RINGS = 10,
    ATTACK_HORIZONTAL_BEAMS = 11,
    ATTACK_BEAM_WHEEL = 12,
};

struct BossBullet {
    int active;             // 1 in play, 0 free
    int image;              // 0 the owner's bullet picture, 1 BossBulletImage2, else none
    int age;                // moves since the spawn
    int blendParam;
    int motion;             // a sub-kind only the spawning attack reads
    int lifetime;           // taken out once age passes it
    int blendMode;          // a BlendMode
    double scale;
    double direction;       // radians; speed px a frame along it
    double drawAngle;       // the picture turns by drawAngle - PI
    double speed;           // may be negative
    int damage;
    uint8_t turn;           // mirror flag
    double x, y;            // centre, world px
    double vx, vy;          // added on top of the speed every move
    HitBox box;             // recomputed around the centre every move
};

constexpr int BOSS_BULLET_COUNT = 248;

struct BossShooter {
    int state;              // a ShooterState
    int attackId;           // a BossAttackId, or a last-battle pattern
    int frame;              // 0 in the attack's first call
    BossBullet bullets[BOSS_BULLET_COUNT];
};

extern BossShooter BossAttack;
constexpr int LAST_BOSS_SHOOTER_COUNT = 3;
extern BossShooter LastBossShooters[LAST_BOSS_SHOOTER_COUNT];

using BossAttackStep = void (*)();
constexpr int BOSS_ATTACK_COUNT = 64;      // by BossAttackId; 0 to 12 are filled
extern const BossAttackStep BossAttacks[BOSS_ATTACK_COUNT];

// The lowest free bullet of the shooter (of BossAttack), or -1 when all are
// in play.
int FindFreeShooterBullet(const BossShooter& shooter);
int FindFreeBossBullet();
// Only an idle shooter starts, on a freshly cleared record: a request while
// it is in use is dropped.
void StartShooter(BossShooter& shooter, int id);
void StartBossAttack(int id);
// Starts the attack and takes its pose, even when the start is dropped.
void StartBossAttackInPose(int id, int pose);
// Makes the bullet in a slot a fresh one, every other field zero: centred at
// `at` with a square box of `size`, full scale, mirrored by `turn`.
void StartBossBullet(BossBullet& bullet, int turn, Point at, double size, int motion,
                     int lifetime, int damage, int blendMode);
// A fresh bullet of BossAttack in the lowest free slot, mirrored as the boss
// faces; nullptr when the pool is full.
BossBullet* SpawnBossBullet(Point at, double size, int motion, int lifetime, int damage,
                            int blendMode);
// The attack's frame while it is in use: its step, the bullets, the frame
// count, the beams.
void RunBossAttackStep();
// Moves and takes out the bullets, stops the attack of a beaten boss and
// ends the attack once no bullet and no beam is left.
void UpdateBossBullets();
void DrawBossBullets();
// What the stage boss's attack and the last battle's shooters share: the
// move, aging and taking out of a shooter's bullets; whether a bullet of its
// own or any beam keeps it in use; and the drawing of its bullets, with
// ownImage for image 0.
void MoveShooterBullets(BossShooter& shooter);
bool ShooterInUse(const BossShooter& shooter);
// The bullets moved; a beaten body's shooter runs out what it fired, then
// the shooter turns idle and the body, still fighting, stands.
void UpdateShooterBullets(BossShooter& shooter, BossBody& body);
void DrawShooterBullets(const BossShooter& shooter, int ownImage);
// The box of a bullet of the size given, centred on it.
void CentreBulletBox(BossBullet& bullet, double width, double height);
// Bullets in play, for the trace.
int CountLiveShooterBullets(const BossShooter& shooter);
int CountLiveBossBullets();
