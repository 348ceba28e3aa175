// The six stage bosses, one file each: the set-up that BossSetups runs for
// its stage, the behaviour that BossBehaviours runs for its kind, and its
// entries of BossAttacks.
#pragma once

void SetUpStage1Boss();
void SetUpStage2Boss();
void SetUpStage3Boss();
void SetUpStage4Boss();
void SetUpStage5Boss();
void SetUpStage6Boss();

void RunStage1BossBehaviour();
void RunStage2BossBehaviour();
void RunStage3BossBehaviour();
void RunStage4BossBehaviour();
void RunStage5BossBehaviour();
void RunStage6BossBehaviour();

void BossAttackArcToss();
void BossAttackCurvingFan();
void BossAttackCarrierShot();
void BossAttackPausingRings();
void BossAttackVerticalToss();
void BossAttackSweepingBeams();
void BossAttackBulletRain();
void BossAttackRotatingCrosses();
void BossAttackHorizontalStreams();
void BossAttackFallingCurtain();
void BossAttackSpiralRings();
void BossAttackHorizontalBeams();
void BossAttackBeamWheel();
