// The cursor of a vertical menu: up and down, each wrapping at the ends.
#pragma once

// The cursor after this frame's presses: up and down pressed together both
// apply, up first.
int WrapMenuCursor(int cursor, int itemCount);
// The same, and each move requests the menu's move sound.
int MoveMenuCursor(int cursor, int itemCount);
