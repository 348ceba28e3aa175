#include "shell/trace.h"

#include <cstdio>

#include "shell/music.h"
#include "shell/scene.h"

void FormatTraceLine(char* buffer, std::size_t size, int frame) {
    std::snprintf(buffer, size, "frame=%d scene=%d stage=%d music=%d", frame,
                  SceneState, StageIndex, MusicState);
}
