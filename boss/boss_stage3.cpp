// Stand-in for the stage-3 boss: it stands where it is set up, takes hits
// and, beaten, leads the story on. Its behaviour and attacks come later.
#include "boss/boss.h"
#include "boss/boss_stages.h"

void SetUpStage3Boss() {
    SetUpBossBody(BOSS_STAGE3, 10140, 350, 400);
}

void RunStage3BossBehaviour() {}

void BossAttackVerticalToss() {}

void BossAttackSweepingBeams() {}
