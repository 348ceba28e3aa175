// Stand-in for the stage-5 boss: it stands where it is set up, takes hits
// and, beaten, leads the story on. Its behaviour and attacks come later.
#include "boss/boss.h"
#include "boss/boss_stages.h"

void SetUpStage5Boss() {
    SetUpBossBody(BOSS_STAGE5, 10140, 350, 450);
}

void RunStage5BossBehaviour() {}

void BossAttackHorizontalStreams() {}

void BossAttackFallingCurtain() {}

void BossAttackSpiralRings() {}
