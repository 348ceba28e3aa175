// The drawing of the play field, in its fixed layer order: the background
// and tiles, the bodies and attacks, and the effects last.
#pragma once

// Stage play, the boss fight and the last battle all draw through this one
// order; each layer draws only what is live.
void DrawPlayField();
// The parallax background and the tile grid: the field's first layer.
void DrawBackgroundAndBlocks();
