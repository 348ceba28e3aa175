/*
 * Moves a vertical menu's cursor by this frame's up and down presses, wrapping at either end;
 * MoveMenuCursor also requests the move sound.
 */
#include "scenes/menu_cursor.h"

#include "shell/input.h"
#include "shell/sound_effects.h"

int WrapMenuCursor(int cursor, int itemCount) {
    // From the top, up goes to the last item: with 5 items, 0 becomes 4.
    if (RolePressed(ROLE_UP)) cursor = cursor == 0 ? itemCount - 1 : cursor - 1;
    if (RolePressed(ROLE_DOWN)) cursor = cursor == itemCount - 1 ? 0 : cursor + 1;
    return cursor;
}

int MoveMenuCursor(int cursor, int itemCount) {
    if (RolePressed(ROLE_UP) || RolePressed(ROLE_DOWN)) SoundRequests[SE_MENU_MOVE] = 1;
    return WrapMenuCursor(cursor, itemCount);
}
