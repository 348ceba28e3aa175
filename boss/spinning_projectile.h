// The third stage's boss throws a spinning projectile that outlives its
// fight: every boss fight moves it and every field drawing shows it.
#pragma once

// Once a frame of every boss fight, after the attack.
void UpdateSpinningProjectile();
void DrawSpinningProjectile();
// Back to free, as at program start.
void ResetSpinningProjectile();
