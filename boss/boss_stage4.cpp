// Stand-in for the stage-4 boss: it stands where it is set up, takes hits
// and, beaten, leads the story on. Its behaviour and attacks come later.
#include "boss/boss.h"
#include "boss/boss_stages.h"

void SetUpStage4Boss() {
    SetUpBossBody(BOSS_STAGE4, 10140, 350, 450);
}

void RunStage4BossBehaviour() {}

void BossAttackBulletRain() {}

void BossAttackRotatingCrosses() {}
