// A WAV file's headers, checked before SDL reads the file: SDL sizes its
// buffers by what the chunks claim, and decodes a packed sound whole before
// anyone can ask how long it lasts. Free of SDL, so tests can drive it.
#pragma once

#include <vector>

// Whether every chunk lies within the file, the format is one SDL decodes
// in a layout the mixer converts, and the data chunk cannot hold more than
// maxMs of sound: the length is the most frames SDL could decode from it,
// whatever a fact chunk or the format's samples per block claim.
bool WavFits(const std::vector<unsigned char>& file, long long maxMs);
