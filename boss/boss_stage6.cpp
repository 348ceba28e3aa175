// Stand-in for the stage-6 boss: it stands where it is set up, takes hits
// and, beaten, leads the story on. Its behaviour and attacks come later.
#include "boss/boss.h"
#include "boss/boss_stages.h"

void SetUpStage6Boss() {
    SetUpBossBody(BOSS_STAGE6, 10140, 350, 500);
}

void RunStage6BossBehaviour() {}

void BossAttackHorizontalBeams() {}

void BossAttackBeamWheel() {}
