// One line of `key=value` fields that tells where the game stands after a
// frame: what the replay tool prints and play-through tests compare.
#pragma once

#include <cstddef>

// Writes "frame=N scene=S stage=I ..." (no line end) into buffer: the scene
// the frame ran, then where everything stands after it.
void FormatTraceLine(char* buffer, std::size_t size, int frame, int scene);
