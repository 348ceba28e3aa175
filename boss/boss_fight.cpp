#include "boss/boss_fight.h"

#include "boss/beams.h"
#include "boss/boss.h"
#include "boss/boss_attack.h"
#include "boss/last_battle.h"
#include "boss/spinning_projectile.h"
#include "play/bomb.h"
#include "play/effect_spawners.h"
#include "play/effects.h"
#include "play/partner.h"
#include "play/pick_ups.h"
#include "play/play_field.h"
#include "play/player_attacks.h"
#include "play/player_movement.h"
#include "shell/scene.h"

int BossFightFrame;

namespace {

// It rains on the second stage, in its boss fight too.
constexpr int RAIN_STAGE = 1;

}  // namespace

void SetUpBossFight() {
    RunBossSetup();
    BossFightFrame = 0;
}

// Unlike stage play, the partner moves after the heroine's attacks here.
void RunBossFight() {
    if (StageIndex == RAIN_STAGE) SpawnRain(BossFightFrame);
    UpdatePlayer();
    RunBomb();
    UpdatePlayerAttacks();
    UpdatePartner();
    UpdatePickUps();
    TickEffects();
    UpdateBoss();
    RunBossAttackStep();
    UpdateSpinningProjectile();
    DrawPlayField();
    BossFightFrame += 1;
}

void ResetBosses() {
    ClearBossBodies();
    BossAttack = BossShooter{};
    ClearLastBossShooters();
    AimedShotsShooterIndex = 0;
    SideBeamShooterIndex = 0;
    ClearBeams();
    ResetSpinningProjectile();
    BossFightFrame = 0;
}
