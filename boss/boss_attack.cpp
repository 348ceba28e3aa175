// The stage boss's attack record: starting an attack, running it while it is
// in use, moving its bullets and drawing them.
#include <cmath>

#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/boss_stages.h"
#include "platform/kit.h"
#include "play/camera.h"
#include "play/effects.h"
#include "play/geometry.h"
#include "play/screen_shake.h"
#include "play/stage_images.h"

BossShooter BossAttack;
BossShooter LastBossShooters[LAST_BOSS_SHOOTER_COUNT];

// Indexed by attack id; entries 13 to 63 stay null, and RunBossAttackStep runs no step for a null
// entry.
const BossAttackStep BossAttacks[BOSS_ATTACK_COUNT] = {
    BossAttackArcToss,           BossAttackCurvingFan,        BossAttackCarrierShot,
    BossAttackPausingRings,      BossAttackVerticalToss,      BossAttackSweepingBeams,
    BossAttackBulletRain,        BossAttackRotatingCrosses,   BossAttackHorizontalStreams,
    BossAttackFallingCurtain,    BossAttackSpiralRings,       BossAttackHorizontalBeams,
    BossAttackBeamWheel,
};

namespace {

// A bullet this far off the screen is gone; one exactly on a limit stays.
constexpr ScreenReach BULLET_REACH = {-400, -400, 1040, 880};

}  // namespace

int FindFreeShooterBullet(const BossShooter& shooter) {
    for (int i = 0; i < BOSS_BULLET_COUNT; ++i) {
        if (shooter.bullets[i].active == 0) return i;
    }
    return -1;
}

int FindFreeBossBullet() {
    return FindFreeShooterBullet(BossAttack);
}

void StartShooter(BossShooter& shooter, int id) {
    // A request while the shooter is running or stopped is dropped. The shooter turns idle only
    // once no bullet of its own has active 1.
    if (shooter.state != SHOOTER_IDLE) return;
    // Wipes the state, the frame and all 248 bullet slots along with the id.
    shooter = BossShooter{};
    shooter.state = SHOOTER_RUNNING;
    shooter.attackId = id;
    shooter.frame = 0;
}

void StartBossAttack(int id) {
    StartShooter(BossAttack, id);
}

void StartBossAttackInPose(int id, int pose) {
    StartBossAttack(id);
    Boss.pose = pose;
}

void StartBossBullet(BossBullet& b, int turn, Point at, double size, int motion, int lifetime,
                     int damage, int blendMode) {
    // Direction, speed, vx, vy and image start at zero, so a fresh bullet stays put and draws the
    // owner's picture until its attack sets those fields.
    b = BossBullet{};
    b.active = 1;
    b.motion = motion;
    b.lifetime = lifetime;
    b.blendMode = blendMode;
    b.scale = 1.0;
    b.damage = damage;
    b.turn = static_cast<uint8_t>(turn);
    b.x = at.x;
    b.y = at.y;
    CentreBulletBox(b, size, size);
}

BossBullet* SpawnBossBullet(Point at, double size, int motion, int lifetime, int damage,
                            int blendMode) {
    const int slot = FindFreeBossBullet();
    // With the pool full the bullet is lost; callers must check for nullptr before writing through
    // the result.
    if (slot < 0) return nullptr;
    BossBullet& b = BossAttack.bullets[slot];
    StartBossBullet(b, Boss.facingRight, at, size, motion, lifetime, damage, blendMode);
    return &b;
}

// The attack sees its frame before the count advances, so its first call
// has frame 0; the beams' life rules run before the beams age.
void RunBossAttackStep() {
    if (BossAttack.state <= SHOOTER_IDLE) return;
    const int id = BossAttack.attackId;
    // An id outside the table, or one with no step, still moves the bullets and counts frames, so
    // the shooter can go idle once nothing is left.
    if (id >= 0 && id < BOSS_ATTACK_COUNT && BossAttacks[id]) BossAttacks[id]();
    UpdateBossBullets();
    BossAttack.frame += 1;
    // Beams age only while the stage boss's attack is in use; once it is idle, this call stops.
    UpdateBeams();
}

void MoveShooterBullets(BossShooter& shooter) {
    for (BossBullet& b : shooter.bullets) {
        if (b.active <= 0) continue;
        // With direction 0, speed 3 and vx 1, x grows by 4 a move. A negative speed runs against
        // the direction.
        b.x = b.x + std::cos(b.direction) * b.speed + b.vx;
        b.y = b.y + std::sin(b.direction) * b.speed + b.vy;
        b.age += 1;
        // The box keeps its size and only follows the moved centre.
        CentreBulletBox(b, b.box.width, b.box.height);
        if (BeyondScreen(b.x, b.y, BULLET_REACH)) b.active = 0;
        // Age counts up before the test, so a bullet with lifetime 10 is taken out on its eleventh
        // move.
        if (b.age > b.lifetime) b.active = 0;
    }
}

// Any live beam, whoever fired it, keeps a shooter in use.
bool ShooterInUse(const BossShooter& shooter) {
    for (const BossBullet& b : shooter.bullets) {
        if (b.active == 1) return true;
    }
    // Because a beam from any owner counts, no attack ends while some beam is still lit.
    for (const Beam& beam : Beams) {
        if (beam.active == 1) return true;
    }
    return false;
}

// The body's state is read once, before anything moves.
void UpdateShooterBullets(BossShooter& shooter, BossBody& body) {
    const int s = body.state;
    // A stopped shooter keeps moving what it fired and starts nothing new until it turns idle.
    if (s == BOSS_DEFEATED) shooter.state = SHOOTER_STOPPED;
    MoveShooterBullets(shooter);
    // With no body the shooter never turns idle here.
    if (ShooterInUse(shooter) || s == BOSS_NONE) return;
    shooter.state = SHOOTER_IDLE;
    // A beaten body keeps its pose; only a fighting one is set standing.
    if (IsBossFighting(s)) body.pose = BOSS_POSE_STAND;
}

void UpdateBossBullets() {
    UpdateShooterBullets(BossAttack, Boss);
}

void CentreBulletBox(BossBullet& bullet, double width, double height) {
    bullet.box = CentredBox(bullet.x, bullet.y, width, height);
}

void DrawShooterBullets(const BossShooter& shooter, int ownImage) {
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    // An idle shooter draws nothing, even with slots still marked active.
    if (shooter.state > SHOOTER_IDLE) {
        for (const BossBullet& b : shooter.bullets) {
            if (b.active != 1) continue;
            // Any other blend mode draws with whatever blend is already set.
            const bool blended = b.blendMode == BLEND_ADD || b.blendMode == BLEND_ALPHA;
            if (b.blendMode == BLEND_ADD) SetDrawBlendMode(DX_BLENDMODE_ADD, b.blendParam);
            if (b.blendMode == BLEND_ALPHA) SetDrawBlendMode(DX_BLENDMODE_ALPHA, b.blendParam);
            // An image value other than 0 or 1 picks no picture, and the bullet is skipped.
            const int image = b.image == 0 ? ownImage : b.image == 1 ? BossBulletImage2 : 0;
            if (image != 0) {
                const double x = b.x - CameraX + ScreenShake.offsetX;
                const double y = b.y - CameraY + ScreenShake.offsetY;
                DrawRotaGraphF(static_cast<float>(x), static_cast<float>(y), b.scale,
                               b.drawAngle - PI, image, 1, b.turn);
            }
            if (blended) SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
        }
    }
    // Nearest drawing is restored whether or not anything was drawn.
    SetDrawMode(DX_DRAWMODE_NEAREST);
}

void DrawBossBullets() {
    DrawShooterBullets(BossAttack, BossBulletImage);
}

int CountLiveShooterBullets(const BossShooter& shooter) {
    int count = 0;
    for (const BossBullet& b : shooter.bullets) count += b.active == 1 ? 1 : 0;
    return count;
}

int CountLiveBossBullets() {
    return CountLiveShooterBullets(BossAttack);
}
