// The box a body or an attack is hit-tested with, in world px.
#pragma once

struct HitBox {
    double left;
    double top;
    double right;
    double bottom;
    double width;
    double height;
};

// Moves the four edges with a body that moved by (dx, dy); the size fields
// stay as they were.
inline void ShiftBox(HitBox& box, double dx, double dy) {
    box.left += dx;
    box.right += dx;
    box.top += dy;
    box.bottom += dy;
}
