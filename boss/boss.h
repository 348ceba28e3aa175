// The stage boss and the last battle's three opponents share one body
// record. The stage boss walks the terrain, runs the behaviour of its kind,
// takes the heroine's hits and, once beaten, plays its defeat out before the
// story goes on.
#pragma once

#include <cstdint>

#include "play/geometry.h"
#include "play/hit_box.h"

enum BossState {
    BOSS_NONE = 0,          // no body: nothing runs or draws
    BOSS_DEFEATED = 1,      // the defeat plays out; moves unseen, cannot be hit
    BOSS_ACTIVE = 2,
    BOSS_HIT = 3,           // as active, drawn blinking
    BOSS_SHIELDED = 4,      // behaviour runs, drawn blinking, nothing lands
};

enum BossKind {
    BOSS_STAGE1 = 0,
    BOSS_STAGE2 = 1,
    BOSS_STAGE3 = 2,
    BOSS_STAGE4 = 3,
    BOSS_STAGE5 = 4,
    BOSS_STAGE6 = 5,
    BOSS_LAST_A = 6,        // the last battle's opponents, slots 0 to 2
    BOSS_LAST_B = 7,
    BOSS_LAST_C = 8,
};

// The pictures that draw a body, by its pose.
enum BossPose {
    BOSS_POSE_STAND = 0,
    BOSS_POSE_RUN = 1,
    BOSS_POSE_CAST = 2,
    BOSS_POSE_ATTACK = 3,
    BOSS_POSE_SPECIAL = 5,
    BOSS_POSE_SPECIAL2 = 6,
    BOSS_POSE_JUMP = 7,
};

struct BossBody {
    int state;              // a BossState
    double x, y;            // centre, world px
    double vx, vy;          // added to the centre every frame
    HitBox box;             // recomputed from the centre every frame
    Sensor footLeft, footRight;
    Sensor head, body;      // never set: they touch nothing
    uint8_t facingRight;    // the sprite's mirror flag
    uint8_t floating;       // 1 = no gravity, no standing on floors
    int kind;               // a BossKind: picks the behaviour
    int hp, maxHp;          // maxHp is the bar's full length
    int frame;              // behaviour clock; times the defeat once beaten
    int jumpRequest;        // above 0: take jumpVy whenever standing
    int hitTimer;           // frames since the last hit
    int glow;               // the last-battle opponents' flash strength
    double drawAngle;       // never set: the body is drawn upright
    double jumpVy;
    int pose;               // a BossPose
};

// The states in which a body runs its behaviour, is drawn and can fall.
inline bool IsBossFighting(int state) {
    return state == BOSS_ACTIVE || state == BOSS_HIT || state == BOSS_SHIELDED;
}

constexpr int LAST_BOSS_COUNT = 3;

extern BossBody Boss;
extern BossBody LastBosses[LAST_BOSS_COUNT];

using BossSetup = void (*)();
using BossBehaviour = void (*)();

constexpr int BOSS_SETUP_COUNT = 7;        // by StageIndex; the seventh is empty
constexpr int BOSS_BEHAVIOUR_COUNT = 32;   // by kind; the stage bosses' are filled
extern const BossSetup BossSetups[BOSS_SETUP_COUNT];
extern const BossBehaviour BossBehaviours[BOSS_BEHAVIOUR_COUNT];

// What every stage boss's set-up does: a fresh body of the kind standing at
// (x, y) with full hit points, its box and first foot sensors, and no beams
// left over from an earlier fight. The rest of Boss stays as cleared.
void SetUpBossBody(int kind, double x, double y, int hp);
// A fresh body of the kind standing at (x, y), active, facing left, with full
// hit points, its box and first foot sensors; the rest of it as it was.
void PlaceBossBody(BossBody& body, int kind, double x, double y, int hp);
// The entry of BossSetups for StageIndex; an index past the table sets
// nothing up.
void RunBossSetup();

// The stage boss's whole frame: motion, box, hits, the defeat check and the
// defeat sequence.
void UpdateBoss();
// Behaviour, terrain, gravity, the move and the clocks.
void UpdateBossMotion();
void UpdateBossBox();
void RunBossDefeat();
// 1 when the heroine's x is greater than the boss's.
int IsPlayerRightOfBoss();
// Faces the heroine and runs at her with the speed given.
void BossMoveTowardPlayer(double speed);
// Turns the sprite toward the heroine; the motion stays.
void BossFacePlayer();
// Halts the walk and stands.
void BossStop();
// Halts, stands and turns toward the heroine.
void BossStopFacingPlayer();
// Zero-fills the last battle's three bodies, then the stage boss.
void ClearBossBodies();

// The hits of the heroine's and the partner's attacks on the stage boss.
void CheckBossHits();
// One hit landing on a body: its hit state, the hit effect, the heroine's
// combo, the damage and the sound.
void LandBossHit(BossBody& body, int damage, int sound);
// The heroine's knives that strike the body, each landing a hit.
void LandKnivesOn(BossBody& body);
// The boss by pose, with its hit-point bar first; blinks while hit.
void DrawBoss();
// Only in the arena, and not after the defeat.
void DrawBossHpBar();

// Every boss table back to zero, as at program start.
void ResetBosses();
