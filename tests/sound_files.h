// Small sound files made on the spot, for the tests of the sound code.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace sound_files {

inline void PutLittle(std::FILE* file, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xff), file);
}

// A silent 16-bit mono WAV of `frames` frames. Returns its path.
inline std::string WriteSilentWav(const std::string& path, int frames, int rate) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return path;
    const uint32_t dataBytes = static_cast<uint32_t>(frames) * 2;
    std::fputs("RIFF", file);
    PutLittle(file, 36 + dataBytes, 4);
    std::fputs("WAVEfmt ", file);
    PutLittle(file, 16, 4);
    PutLittle(file, 1, 2);                                  // PCM
    PutLittle(file, 1, 2);                                  // mono
    PutLittle(file, static_cast<uint32_t>(rate), 4);
    PutLittle(file, static_cast<uint32_t>(rate) * 2, 4);    // bytes a second
    PutLittle(file, 2, 2);                                  // bytes a frame
    PutLittle(file, 16, 2);
    std::fputs("data", file);
    PutLittle(file, dataBytes, 4);
    for (int i = 0; i < frames; ++i) PutLittle(file, 0, 2);
    std::fclose(file);
    return path;
}

}  // namespace sound_files
