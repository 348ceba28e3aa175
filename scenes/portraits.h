// The story portraits: nine characters with up to nine expressions each.
#pragma once

constexpr int PORTRAIT_CHARACTERS = 9;
constexpr int PORTRAIT_EXPRESSIONS = 9;
constexpr int PORTRAIT_IMAGE_COUNT = PORTRAIT_CHARACTERS * PORTRAIT_EXPRESSIONS;

// Indexed by character × 9 + expression; slots without a picture hold 0.
extern int PortraitImages[PORTRAIT_IMAGE_COUNT];

void LoadPortraitImages();
void ResetPortraitImages();
