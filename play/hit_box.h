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

// The box of that size centred on (x, y).
inline HitBox CentredBox(double x, double y, double width, double height) {
    return {x - width / 2, y - height / 2, x + width / 2, y + height / 2, width, height};
}

// Boxes that only touch do not overlap.
inline bool BoxesOverlap(const HitBox& a, const HitBox& b) {
    return a.right > b.left && a.bottom > b.top && a.left < b.right && a.top < b.bottom;
}

// Moves the four edges with a body that moved by (dx, dy); the size fields
// stay as they were.
inline void ShiftBox(HitBox& box, double dx, double dy) {
    box.left += dx;
    box.right += dx;
    box.top += dy;
    box.bottom += dy;
}
