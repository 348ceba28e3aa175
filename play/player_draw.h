// The heroine on screen: the status display in the top-left corner, the
// combo counter while she attacks, and her sprite.
#pragma once

// The status display, the combo counter, then the sprite.
void DrawPlayer();
// Portrait, hit-point bar, score, power level and bombs.
void DrawStatusDisplay();
// The hits of the running attack, shown while she attacks.
void DrawComboCounter();
