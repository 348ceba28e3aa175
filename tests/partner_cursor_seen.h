// Where the partner select's cursor stands, read off the screen as a player
// reads it: the row the cursor picture was drawn beside in the last frame.
#pragma once

#include "platform/host.h"
#include "shell/scene.h"

// The row (0 for the first name) of the cursor drawn in the last frame, or
// -1 when none was drawn.
inline int PartnerCursorRowSeen() {
    constexpr int FIRST_ROW_Y = 220;
    constexpr int ROW_SPACING = 30;
    constexpr int CURSOR_RISE = 18;
    int row = -1;
    for (const KitCall& c : HostLog().draws) {
        if (c.op == KitOp::DRAW_GRAPH && c.handle == CursorImage) {
            const int y = static_cast<int>(c.args[1]) + CURSOR_RISE;
            row = (y - FIRST_ROW_Y) / ROW_SPACING;
        }
    }
    return row;
}
