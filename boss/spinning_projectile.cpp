// Stand-in until the third stage's boss throws its projectile: nothing is
// ever in flight yet.
#include "boss/spinning_projectile.h"

void UpdateSpinningProjectile() {}

void DrawSpinningProjectile() {}

void ResetSpinningProjectile() {}
