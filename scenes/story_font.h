// The font and colours that the story scenes and the menus draw text with.
#pragma once

extern int StoryFont;
extern unsigned int ColorWhite;
extern unsigned int ColorRed;
extern unsigned int ColorGrey;

void CreateStoryFontAndColors();
void ResetStoryFont();
