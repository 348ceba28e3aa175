// Whether a file is a picture, and its pixels. The game's pictures are PNG
// and JPEG; nothing else is decoded, whatever else SDL_image could read, and
// a file is checked whole in memory before any decoder sees it, so a spoiled
// file fails at once and never makes the decoder allocate for a size it
// only claims. Both offscreen hosts and the window host decide here, so a
// handle is valid in all of them or in none.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "platform/kit_internal.h"

namespace {

using Bytes = std::vector<unsigned char>;

// No picture file holds more bytes than its largest decoded size.
constexpr size_t PICTURE_FILE_LIMIT =
    size_t{4} * kit::PICTURE_MAX_SIDE * kit::PICTURE_MAX_SIDE;

constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr size_t PNG_CHUNK_OVERHEAD = 12;   // length, type, CRC
constexpr size_t PNG_IHDR_LENGTH = 13;
constexpr uint32_t PNG_CHUNK_LENGTH_MAX = 0x7FFFFFFFu;

enum class PictureKind { NONE, PNG, JPEG };

uint32_t ReadBE(const Bytes& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8u) | d[at + static_cast<size_t>(i)];
    return v;
}

bool SideFits(uint32_t side) { return side > 0 && side <= kit::PICTURE_MAX_SIDE; }

// The header chunk first, then every chunk whole within the file up to the
// end chunk: a chunk that claims more than the file holds, or a file cut
// before its end, is no picture.
bool PngIsWhole(const Bytes& d) {
    if (d.size() < sizeof PNG_SIGNATURE + PNG_CHUNK_OVERHEAD + PNG_IHDR_LENGTH) return false;
    size_t at = sizeof PNG_SIGNATURE;
    if (ReadBE(d, at, 4) != PNG_IHDR_LENGTH || std::memcmp(&d[at + 4], "IHDR", 4) != 0) {
        return false;
    }
    if (!SideFits(ReadBE(d, at + 8, 4)) || !SideFits(ReadBE(d, at + 12, 4))) return false;
    while (d.size() - at >= PNG_CHUNK_OVERHEAD) {
        const uint32_t length = ReadBE(d, at, 4);
        if (length > PNG_CHUNK_LENGTH_MAX || length > d.size() - at - PNG_CHUNK_OVERHEAD) {
            return false;
        }
        if (std::memcmp(&d[at + 4], "IEND", 4) == 0) return true;
        at += PNG_CHUNK_OVERHEAD + length;
    }
    return false;
}

// C4, C8 and CC share the frame markers' range but start no frame.
bool IsFrameMarker(unsigned marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
           marker != 0xCC;
}

// Markers that stand alone, without a length: the stuffed zero of the
// scan data, TEM and the restarts.
bool IsStandaloneMarker(unsigned marker) {
    return marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// Every segment whole within the file, a frame of a drawable size before
// the first scan, and the end-of-image marker after it: libjpeg would fill
// a picture cut short with grey and call it read.
bool JpegIsWhole(const Bytes& d) {
    bool framed = false, scanned = false;
    size_t at = 2;
    while (at + 1 < d.size()) {
        if (d[at] != 0xFF) {   // scan data, or stray bytes libjpeg skips too
            ++at;
            continue;
        }
        const unsigned marker = d[at + 1];
        if (marker == 0xFF) {   // fill byte
            ++at;
            continue;
        }
        if (IsStandaloneMarker(marker)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9) return scanned;
        if (d.size() - at < 4) return false;
        const size_t length = ReadBE(d, at + 2, 2);
        if (length < 2 || length > d.size() - at - 2) return false;
        if (IsFrameMarker(marker)) {
            if (length < 8 || !SideFits(ReadBE(d, at + 5, 2)) || !SideFits(ReadBE(d, at + 7, 2))) {
                return false;
            }
            framed = true;
        }
        if (marker == 0xDA) {
            if (!framed) return false;
            scanned = true;
        }
        at += 2 + length;
    }
    return false;
}

PictureKind KindOf(const Bytes& d) {
    if (d.size() >= sizeof PNG_SIGNATURE &&
        std::memcmp(d.data(), PNG_SIGNATURE, sizeof PNG_SIGNATURE) == 0) {
        return PngIsWhole(d) ? PictureKind::PNG : PictureKind::NONE;
    }
    if (d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) {
        return JpegIsWhole(d) ? PictureKind::JPEG : PictureKind::NONE;
    }
    return PictureKind::NONE;
}

SDL_Surface* Decode(const Bytes& d, PictureKind kind) {
    SDL_RWops* source = SDL_RWFromConstMem(d.data(), static_cast<int>(d.size()));
    if (!source) return nullptr;
    SDL_Surface* loaded =
        kind == PictureKind::PNG ? IMG_LoadPNG_RW(source) : IMG_LoadJPG_RW(source);
    SDL_RWclose(source);
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

}  // namespace

namespace kit {

SDL_Surface* DecodePicture(const char* path) {
    Bytes data;
    if (!ReadWholeFile(path, PICTURE_FILE_LIMIT, &data)) return nullptr;
    const PictureKind kind = KindOf(data);
    return kind == PictureKind::NONE ? nullptr : Decode(data, kind);
}

}  // namespace kit
