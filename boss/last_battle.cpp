// The last battle's three opponents: their set-up, their schedules with the
// glow that shows which body fires, their defeat, the end of the battle and
// their drawing. They stand still; only their shooters act.
#include "boss/last_battle.h"

#include <cmath>

#include "boss/beams.h"
#include "boss/boss.h"
#include "platform/kit.h"
#include "play/bomb.h"
#include "play/camera.h"
#include "play/effects.h"
#include "play/geometry.h"
#include "play/partner.h"
#include "play/play_field.h"
#include "play/player_attacks.h"
#include "play/player_movement.h"
#include "play/screen_shake.h"
#include "play/stage_images.h"
#include "shell/scene.h"

const LastBossSchedule LastBossBehaviours[LAST_BOSS_COUNT] = {
    ScheduleLastBossAimedShots,
    ScheduleLastBossSideBeam,
    ScheduleLastBossFourPillars,
};

int AimedShotsShooterIndex;
int SideBeamShooterIndex;

namespace {

constexpr double BODY_X = 10140;
constexpr double LOWEST_BODY_Y = 360;
constexpr double BODY_SPACING = 120;     // each slot stands this much higher
constexpr int BODY_HP = 400;
constexpr int FULL_GLOW = 255;

// Each schedule starts its pattern at its own point of the cycle, then
// the firing body glows for the 149 frames after it.
constexpr int CYCLE = 900;
constexpr int AIMED_SHOTS_AT = 0;
constexpr int SIDE_BEAM_AT = 300;
constexpr int FOUR_PILLARS_AT = 600;
constexpr int FLASH_FRAMES = 150;
constexpr int PILLARS_SHOOTER = 2;
// The glow pulses between 150 and 249 over 15 frames.
constexpr int FLASH_PERIOD = 15;
constexpr double FLASH_SWING = 50;
constexpr double FLASH_MIDDLE = 200;

// The battle ends once the body beaten first has counted past this; its
// count runs twice as fast once all three are beaten.
constexpr int END_AFTER = 300;

// The drawing's pulse: an additive halo of up to 60 over 30 frames, swelling
// by a tenth either way over 90.
constexpr int PULSE_PERIOD = 30;
constexpr double PULSE_STRENGTH = 60;
constexpr int SWELL_PERIOD = 90;
constexpr double SWELL = 0.1;

void SetUpBody(int slot) {
    BossBody& b = LastBosses[slot];
    PlaceBossBody(b, BOSS_LAST_A + slot, BODY_X, LOWEST_BODY_Y - BODY_SPACING * slot, BODY_HP);
    b.glow = FULL_GLOW;
}

// The glow follows the flashing body's own clock.
void Flash(int slot) {
    BossBody& b = LastBosses[slot];
    const int f = b.frame % FLASH_PERIOD;
    b.glow = static_cast<int>(std::sin(f * (2 * PI / FLASH_PERIOD)) * FLASH_SWING + FLASH_MIDDLE);
}

// The schedule of body `slot`: at its start point the pattern is started
// on the shooter given, which then glows through the flash window.
void RunSchedule(int slot, int startAt, int pattern, int shooter) {
    const int c = LastBosses[slot].frame % CYCLE;
    if (c == startAt) {
        StartLastBossPattern(shooter, pattern);
    } else if (c > startAt && c < startAt + FLASH_FRAMES) {
        Flash(shooter);
    }
}

bool AllBeaten() {
    for (const BossBody& b : LastBosses) {
        if (b.state != BOSS_DEFEATED) return false;
    }
    return true;
}

void DrawBody(int slot) {
    const BossBody& b = LastBosses[slot];
    const auto x = static_cast<float>(b.x - CameraX + ScreenShake.offsetX);
    const auto y = static_cast<float>(b.y - CameraY + ScreenShake.offsetY);
    const int image = LastBossBodyImages[slot];
    const int pulse =
        static_cast<int>(std::sin((b.frame % PULSE_PERIOD) * (PI / 15)) * PULSE_STRENGTH);
    const double swell = 1 + SWELL * std::sin((b.frame % SWELL_PERIOD) * (PI / 45));
    SetDrawBlendMode(DX_BLENDMODE_ADD, pulse);
    DrawRotaGraphF(x, y, swell, 0, image, 1, 0);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawBlendMode(DX_BLENDMODE_ADD, b.glow);
    DrawRotaGraphF(x, y, 1.0, 0, image, 1, 0);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

}  // namespace

void SetUpLastBattle() {
    ClearBossBodies();
    InitLastBosses();
}

// No pick-ups and no rain here.
void RunLastBattle() {
    UpdatePlayer();
    RunBomb();
    UpdatePlayerAttacks();
    UpdatePartner();
    TickEffects();
    RunLastBossBehaviours();
    CheckLastBossHits();
    CheckLastBossDefeats();
    CheckLastBattleCleared();
    RunLastBossShooters();
    DrawPlayField();
}

void InitLastBosses() {
    for (int slot = 0; slot < LAST_BOSS_COUNT; ++slot) SetUpBody(slot);
    ClearBeams();
    ClearLastBossShooters();
}

// A beaten body's clock runs on: it times the battle's end.
void RunLastBossBehaviours() {
    for (int slot = 0; slot < LAST_BOSS_COUNT; ++slot) {
        BossBody& b = LastBosses[slot];
        if (b.state <= BOSS_NONE) continue;
        if (IsBossFighting(b.state)) LastBossBehaviours[slot]();
        b.frame += 1;
        b.hitTimer += 1;
    }
}

// The draw is taken on every call; only the start point uses it.
void ScheduleLastBossAimedShots() {
    const int r = GetRand(LAST_BOSS_SHOOTER_COUNT - 1);
    if (LastBosses[0].frame % CYCLE == AIMED_SHOTS_AT) AimedShotsShooterIndex = r;
    RunSchedule(0, AIMED_SHOTS_AT, LAST_AIMED_SHOTS, AimedShotsShooterIndex);
}

void ScheduleLastBossSideBeam() {
    const int r = GetRand(LAST_BOSS_SHOOTER_COUNT - 1);
    if (LastBosses[1].frame % CYCLE == SIDE_BEAM_AT) SideBeamShooterIndex = r;
    RunSchedule(1, SIDE_BEAM_AT, LAST_SIDE_BEAM, SideBeamShooterIndex);
}

void ScheduleLastBossFourPillars() {
    RunSchedule(2, FOUR_PILLARS_AT, LAST_FOUR_PILLARS, PILLARS_SHOOTER);
}

// No explosion and no sound: the body just stops being drawn.
void CheckLastBossDefeats() {
    for (BossBody& b : LastBosses) {
        if (IsBossFighting(b.state) && b.hp < 0) {
            b.state = BOSS_DEFEATED;
            b.frame = 0;
        }
    }
}

void CheckLastBattleCleared() {
    if (!AllBeaten()) return;
    for (BossBody& b : LastBosses) {
        if (b.frame > END_AFTER) SceneState = SCENE_EPILOGUE_LOAD;
        b.frame += 1;
    }
}

// Only ever drawn additively: a pulsing halo, then the body at its glow.
void DrawLastBosses() {
    for (int slot = 0; slot < LAST_BOSS_COUNT; ++slot) {
        if (IsBossFighting(LastBosses[slot].state)) DrawBody(slot);
    }
}
