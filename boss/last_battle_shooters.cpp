// The last battle's three shooters and their patterns: a string of six
// shots aimed at the heroine, one long beam from the firing body toward the
// left, and four pillars of light rising across the arena. Shooter i fires
// from body i and stops once body i falls.
#include <cmath>

#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/charged_beams.h"
#include "boss/last_battle.h"
#include "platform/kit.h"
#include "play/effects.h"
#include "play/geometry.h"
#include "play/player.h"
#include "play/stage_images.h"
#include "shell/sound_effects.h"

const LastBossPattern LastBossPatterns[LAST_BOSS_PATTERN_COUNT] = {
    LastBossPatternAimedShots,
    LastBossPatternSideBeam,
    LastBossPatternFourPillars,
};

namespace {

constexpr int SHOT_EVERY = 30;
constexpr int LAST_SHOT_AT = 150;
constexpr double SHOT_SPEED = 9.0;
constexpr int SHOT_DAMAGE = 10;
constexpr int SHOT_LIFETIME = 300;
constexpr double SHOT_SIZE = 32;
constexpr int AIMED_MOTION = 1;

constexpr double BEAM_LENGTH = 700;
constexpr double BEAM_TURN_FRAMES = 50;

constexpr int PILLAR_COUNT = 4;
constexpr double PILLARS_LEFT = 9600;
constexpr int PILLARS_SHIFT = 80;        // one random shift for all four
constexpr double PILLAR_SPACING = 160;
constexpr double PILLARS_FOOT = 450;

// The beam's life by its age: it turns harmful at full width, flickers,
// narrows from 200, is harmless from 270 and gone at 290.
constexpr int BEAM_FULL_AT = 50;
constexpr double BEAM_FULL_HALF_WIDTH = 30;
constexpr double BEAM_HIT_FACTOR = 0.5;
constexpr int BEAM_SOUND_EVERY = 10;
constexpr int BEAM_NARROWS_FROM = 200;
constexpr int BEAM_HARMLESS_AT = 270;
constexpr int BEAM_GONE_AT = 290;
constexpr int FLICKER_DRAW = 10000;

bool IsShooter(int i) {
    return i >= 0 && i < LAST_BOSS_SHOOTER_COUNT;
}

// A still beam from the origin at the angle given, thin and harmless until
// its life below widens it.
void FireBeam(int variant, Point origin, double angle) {
    Beam* b = FireChargingBeam(origin, angle, BEAM_LENGTH, origin, BEAM_TURN_FRAMES, 0);
    if (b) b->variant = variant;
}

void FireAimedShot(int i) {
    const int slot = FindFreeLastBossBullet(i);
    if (slot < 0) return;
    const BossBody& body = LastBosses[i];
    BossBullet& b = LastBossShooters[i].bullets[slot];
    StartBossBullet(b, body.facingRight, {body.x, body.y}, SHOT_SIZE, AIMED_MOTION, SHOT_LIFETIME,
                    SHOT_DAMAGE, BLEND_ADD);
    b.direction = std::atan2(Player.y - body.y, Player.x - body.x);
    b.drawAngle = b.direction;
    b.speed = SHOT_SPEED;
    b.blendParam = 255;
    SoundRequests[SE_LAST_BOSS_SHOT] = 1;
}

void LiveBeam(Beam& b) {
    const int a = b.age;
    if (a == 0) SoundRequests[SE_BEAM_CHARGE] = 1;
    if (a == BEAM_FULL_AT) {
        b.halfWidth = BEAM_FULL_HALF_WIDTH;
        b.hitFactor = BEAM_HIT_FACTOR;
    }
    if (a <= BEAM_FULL_AT) return;
    if (a % BEAM_SOUND_EVERY == 0) SoundRequests[SE_BEAM] = 1;
    b.alpha = GetRand(FLICKER_DRAW) * 200 / FLICKER_DRAW + 50;
    if (a >= BEAM_NARROWS_FROM && a <= BEAM_GONE_AT) {
        b.halfWidth = ((BEAM_GONE_AT - a) * 10) / 90.0;
    }
    if (a == BEAM_HARMLESS_AT) b.hitFactor = 0;
    if (a == BEAM_GONE_AT) b.active = 0;
}

}  // namespace

void StartLastBossPattern(int shooter, int pattern) {
    if (IsShooter(shooter)) StartShooter(LastBossShooters[shooter], pattern);
}

// A pattern sees frame 0 in the frame its schedule started it; the beams
// age once a frame however many shooters run.
void RunLastBossShooters() {
    bool ran = false;
    for (int i = 0; i < LAST_BOSS_SHOOTER_COUNT; ++i) {
        BossShooter& shooter = LastBossShooters[i];
        if (shooter.state <= SHOOTER_IDLE) continue;
        const int id = shooter.attackId;
        if (id >= 0 && id < LAST_BOSS_PATTERN_COUNT && LastBossPatterns[id]) {
            LastBossPatterns[id](i);
        }
        UpdateLastBossBullets(i);
        shooter.frame += 1;
        ran = true;
    }
    if (ran) UpdateBeams();
}

int FindFreeLastBossBullet(int shooter) {
    return IsShooter(shooter) ? FindFreeShooterBullet(LastBossShooters[shooter]) : -1;
}

void UpdateLastBossBullets(int i) {
    if (IsShooter(i)) UpdateShooterBullets(LastBossShooters[i], LastBosses[i]);
}

void DrawLastBossBullets() {
    for (int i = 0; i < LAST_BOSS_SHOOTER_COUNT; ++i) {
        DrawShooterBullets(LastBossShooters[i], LastBossBulletImages[i]);
    }
}

void LastBossPatternAimedShots(int i) {
    const int f = LastBossShooters[i].frame;
    if (f % SHOT_EVERY == 0 && f <= LAST_SHOT_AT) FireAimedShot(i);
}

void LastBossPatternSideBeam(int i) {
    if (LastBossShooters[i].frame == 0) {
        FireBeam(0, {LastBosses[i].x, LastBosses[i].y}, PI);
    }
    RunLastBossBeamLife();
}

// Where the pillars stand does not depend on the body that fires them.
void LastBossPatternFourPillars(int i) {
    if (LastBossShooters[i].frame == 0) {
        const int g = GetRand(PILLARS_SHIFT);
        for (int k = 0; k < PILLAR_COUNT; ++k) {
            FireBeam(k % 2, {PILLARS_LEFT + g + PILLAR_SPACING * k, PILLARS_FOOT}, -PI / 2);
        }
    }
    RunLastBossBeamLife();
}

void RunLastBossBeamLife() {
    for (Beam& b : Beams) {
        if (b.active > 0 && (b.variant == 0 || b.variant == 1)) LiveBeam(b);
    }
}

void ClearLastBossShooters() {
    for (BossShooter& shooter : LastBossShooters) shooter = BossShooter{};
}

int CountLiveLastBossBullets() {
    int count = 0;
    for (const BossShooter& shooter : LastBossShooters) count += CountLiveShooterBullets(shooter);
    return count;
}
