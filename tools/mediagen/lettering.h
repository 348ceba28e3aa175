// Japanese and Latin lettering for the pictures that carry words, set in
// the IPA P Gothic face.
#pragma once

#include "tools/mediagen/canvas.h"

struct Lettering {
    const char* text;     // UTF-8
    int size;             // pixel size of the face
    Color top, bottom;    // fill, as a vertical gradient over the glyphs
    Color edge;           // outline colour; alpha 0 for none
    int edgeWidth;
};

// Opens the face; false when the font cannot be found.
bool OpenLettering();
void CloseLettering();
// Draws the text with its centre at (cx, cy).
void DrawLettering(Canvas& cv, const Lettering& l, float cx, float cy, Blend blend = OVER);
// Width and height the text takes.
void MeasureLettering(const Lettering& l, int* w, int* h);
