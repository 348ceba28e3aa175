// Stand-in for the stage-2 boss: it stands where it is set up, takes hits
// and, beaten, leads the story on. Its behaviour and attacks come later.
#include "boss/boss.h"
#include "boss/boss_stages.h"

void SetUpStage2Boss() {
    SetUpBossBody(BOSS_STAGE2, 10140, 350, 350);
}

void RunStage2BossBehaviour() {}

void BossAttackCurvingFan() {}

void BossAttackCarrierShot() {}

void BossAttackPausingRings() {}
