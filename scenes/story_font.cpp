/*
 * Creates the story font handle and the white, red and grey colour values that text drawing
 * shares; ResetStoryFont puts all four back to 0.
 */
#include "scenes/story_font.h"

#include "platform/kit.h"

int StoryFont;
unsigned int ColorWhite;
unsigned int ColorRed;
unsigned int ColorGrey;

namespace {
constexpr int FONT_SIZE = 20;
}  // namespace

void CreateStoryFontAndColors() {
    StoryFont = CreateFontToHandle(STORY_FONT_FACE, FONT_SIZE, STORY_FONT_THICKNESS,
                                   STORY_FONT_TYPE, -1, -1, 0, -1);
    ColorWhite = GetColor(255, 255, 255);
    ColorRed = GetColor(255, 0, 0);
    ColorGrey = GetColor(200, 200, 200);
}

void ResetStoryFont() {
    StoryFont = 0;
    ColorWhite = 0;
    ColorRed = 0;
    ColorGrey = 0;
}
