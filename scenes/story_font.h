// The font and colours that the story scenes and the menus draw text with.
#pragma once

// The story font's look, which the pause title shares at a larger size.
constexpr const char* STORY_FONT_FACE = "ＭＳ Ｐゴシック";
constexpr int STORY_FONT_THICKNESS = 3;
constexpr int STORY_FONT_TYPE = 3;   // anti-aliased with a dark edge

extern int StoryFont;
extern unsigned int ColorWhite;
extern unsigned int ColorRed;
extern unsigned int ColorGrey;

void CreateStoryFontAndColors();
void ResetStoryFont();
