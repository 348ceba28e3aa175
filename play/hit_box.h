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
