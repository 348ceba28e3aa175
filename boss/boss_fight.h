// The boss fight's scenes: the set-up and the frame of the fight.
#pragma once

// Frames of the current fight; the second stage's rain falls by it.
extern int BossFightFrame;

// The set-up of StageIndex's boss, with the fight's count back at 0.
void SetUpBossFight();
// One frame of the fight: the heroine and her side, the boss, its attack,
// the spinning projectile, then the field drawing.
void RunBossFight();
