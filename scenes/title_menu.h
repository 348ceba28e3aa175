// The title screen's menu: start, option and end, drawn as pictures.
#pragma once

enum TitleItem { TITLE_START = 0, TITLE_OPTION = 1, TITLE_END = 2, TITLE_ITEM_COUNT = 3 };

extern int TitleBackImage;
extern int TitleStartImage, TitleStartLitImage;
extern int TitleEndImage, TitleEndLitImage;
extern int TitleOptionImage, TitleOptionLitImage;
// The selected item. Never reset by a new game: the title opens on the item
// chosen last.
extern int TitleCursor;

void LoadTitleImages();
void RunTitleMenu();
void ResetTitleMenu();
