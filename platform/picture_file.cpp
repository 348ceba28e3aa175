// Whether a file is a picture, and its pixels. The game's pictures are PNG
// and JPEG; nothing else is decoded, whatever else SDL_image could read. A
// file is held in the pictures' total by its size before it is read, and by
// what its header says decoding it takes before it is read further: a
// picture the total has no room for is refused without reading the rest.
// Read whole, it is checked in memory before any decoder sees it, so a
// spoiled file fails at once and never makes the decoder allocate for a size
// it only claims, or work for longer than any picture needs. Both offscreen
// hosts and the window host decide here, so a handle is valid in all of them
// or in none.
#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/kit_internal.h"

namespace {

// No picture file holds more bytes than its largest decoded size.
constexpr size_t PICTURE_FILE_LIMIT = kit::PICTURE_MAX_BYTES;

// Enough of a file for its header: a PNG's comes first, and a JPEG's frame
// follows a few tables.
constexpr size_t HEADER_PREFIX = size_t{64} << 10;

// While it decodes, a picture's pixels are there up to three times over: the
// decoder's own (with a progressive JPEG's coefficients beside them) and the
// ARGB copy the kit keeps.
constexpr size_t DECODE_COPIES = 3;

// libjpeg's own progressions take 6 to 10 scans, and no encoder writes
// dozens; each scan passes over the whole picture, even an empty one, so a
// file of a few hundred kilobytes repeating one scan header stalled the
// game for a minute.
constexpr int JPEG_SCAN_LIMIT = 100;
// And the passes together: the largest picture in ten scans, about two
// seconds of decoding for a file of noise. Refining scans cost some 3.5 ns
// a pixel each, and a hundred of them over the largest picture took
// seconds apiece in every picture slot of the game.
constexpr uint64_t JPEG_WORK_LIMIT = uint64_t{4096} * 4096 * 10;
// libjpeg refuses a frame of more.
constexpr int JPEG_MAX_COMPONENTS = 10;

enum PictureKind { NONE, PNG, JPEG };

constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr size_t PNG_CHUNK_OVERHEAD = 12;   // length, type, CRC
constexpr size_t PNG_IHDR_LENGTH = 13;
constexpr size_t PNG_HEADER_END = sizeof PNG_SIGNATURE + 8 + PNG_IHDR_LENGTH;
constexpr uint32_t PNG_CHUNK_LENGTH_MAX = 0x7FFFFFFFu;

// The chunks the decoder draws with; the rest (texts, compressed or not,
// colour profiles, times) it would inflate and keep for nothing, a text
// chunk of a few kilobytes inflating to megabytes.
constexpr const char* PNG_DRAWN_CHUNKS[] = {"IHDR", "PLTE", "tRNS", "IDAT", "IEND"};

uint32_t ReadBE(const unsigned char* d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8u) | d[at + static_cast<size_t>(i)];
    return v;
}

PictureKind KindOf(const unsigned char* d, size_t n) {
    if (n >= sizeof PNG_SIGNATURE && std::memcmp(d, PNG_SIGNATURE, sizeof PNG_SIGNATURE) == 0) {
        return PNG;
    }
    if (n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return JPEG;
    return NONE;
}

// The sides a header gives, or false.
struct Sides {
    uint32_t w = 0, h = 0;
};

bool PngHeader(const unsigned char* d, size_t n, Sides* sides) {
    constexpr size_t at = sizeof PNG_SIGNATURE;
    if (n < PNG_HEADER_END || ReadBE(d, at, 4) != PNG_IHDR_LENGTH ||
        std::memcmp(&d[at + 4], "IHDR", 4) != 0) {
        return false;
    }
    sides->w = ReadBE(d, at + 8, 4);
    sides->h = ReadBE(d, at + 12, 4);
    return true;
}

// The header chunk first, then every chunk whole within the file up to the
// end chunk: a chunk that claims more than the file holds, or a file cut
// before its end, is no picture.
bool PngIsWhole(const unsigned char* d, size_t n) {
    for (size_t at = sizeof PNG_SIGNATURE; n - at >= PNG_CHUNK_OVERHEAD;) {
        const uint32_t length = ReadBE(d, at, 4);
        if (length > PNG_CHUNK_LENGTH_MAX || length > n - at - PNG_CHUNK_OVERHEAD) return false;
        if (std::memcmp(&d[at + 4], "IEND", 4) == 0) return true;
        at += PNG_CHUNK_OVERHEAD + length;
    }
    return false;
}

bool DrawnChunk(const unsigned char* type) {
    for (const char* drawn : PNG_DRAWN_CHUNKS) {
        if (std::memcmp(type, drawn, 4) == 0) return true;
    }
    return false;
}

// Moves the drawn chunks of a whole file together, in their order, and
// gives its new length; each keeps its own check sum.
size_t KeepDrawnChunks(unsigned char* d, size_t n) {
    size_t kept = sizeof PNG_SIGNATURE;
    for (size_t at = kept; n - at >= PNG_CHUNK_OVERHEAD;) {
        const size_t chunk = PNG_CHUNK_OVERHEAD + ReadBE(d, at, 4);
        const bool end = std::memcmp(&d[at + 4], "IEND", 4) == 0;
        if (DrawnChunk(&d[at + 4])) {
            std::memmove(d + kept, d + at, chunk);
            kept += chunk;
        }
        if (end) break;
        at += chunk;
    }
    return kept;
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

// What a walk over a JPEG's segments met.
struct JpegWalk {
    Sides sides;            // the first frame's
    bool framed = false;
    unsigned char components[JPEG_MAX_COMPONENTS] = {};
    int componentCount = 0;
    int scans = 0;
    bool ended = false;     // the end-of-image marker, after a scan
};

bool FrameComponent(const JpegWalk& walk, unsigned char id) {
    for (int c = 0; c < walk.componentCount; ++c) {
        if (walk.components[c] == id) return true;
    }
    return false;
}

// A frame of a drawable size, its components noted for the scans.
bool WalkFrame(const unsigned char* body, size_t length, JpegWalk* walk) {
    if (length < 8) return false;
    const uint32_t h = ReadBE(body, 3, 2), w = ReadBE(body, 5, 2);
    if (!kit::PictureFits(w, h)) return false;
    if (walk->framed) return true;   // libjpeg decodes the first frame
    walk->framed = true;
    walk->sides = {w, h};
    walk->componentCount = body[7];
    if (walk->componentCount > JPEG_MAX_COMPONENTS) return false;
    for (int c = 0; c < walk->componentCount && 8u + 3u * c < length; ++c) {
        walk->components[c] = body[8 + 3 * c];
    }
    return true;
}

// A scan after the frame, of the frame's own components: libjpeg would
// decode every scan before it and only then fail on one naming another.
bool WalkScan(const unsigned char* body, size_t length, JpegWalk* walk) {
    if (!walk->framed || ++walk->scans > JPEG_SCAN_LIMIT || length < 3) return false;
    const size_t count = body[2];
    if (length < 3 + 2 * count) return false;
    for (size_t c = 0; c < count; ++c) {
        if (!FrameComponent(*walk, body[3 + 2 * c])) return false;
    }
    return true;
}

// Walks the segments of the first n bytes of a JPEG, until the end-of-image
// marker, or with untilFrame until the first frame. False for a segment
// that is spoiled or does not fit the file (a frame of an undrawable size,
// too many scans, a scan of a component the frame lacks); a walk that ran
// out of bytes before either is true, not ended, and for untilFrame not
// framed.
bool WalkJpeg(const unsigned char* d, size_t n, size_t fileSize, bool untilFrame, JpegWalk* walk) {
    size_t at = 2;
    while (at + 1 < n) {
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
        if (marker == 0xD9) {
            walk->ended = walk->scans > 0;
            return walk->ended;
        }
        if (n - at < 4) return true;
        const size_t length = ReadBE(d, at + 2, 2);
        if (length < 2 || length > fileSize - at - 2) return false;
        if (length > n - at - 2) return true;
        const unsigned char* body = d + at + 2;
        if (IsFrameMarker(marker)) {
            if (!WalkFrame(body, length, walk)) return false;
            if (untilFrame) return true;
        }
        if (marker == 0xDA && !WalkScan(body, length, walk)) return false;
        at += 2 + length;
    }
    return true;
}

// Every segment whole within the file, a frame of a drawable size before
// the first scan, no more scans than a picture needs, nor more passes over
// its pixels, and the end-of-image marker after them: libjpeg would fill a
// picture cut short with grey and call it read.
bool JpegIsWhole(const unsigned char* d, size_t n) {
    JpegWalk walk;
    if (!WalkJpeg(d, n, n, false, &walk) || !walk.ended) return false;
    const uint64_t work = uint64_t{walk.sides.w} * walk.sides.h * static_cast<uint64_t>(walk.scans);
    return work <= JPEG_WORK_LIMIT;
}

SDL_Surface* Refused(bool* refused) {
    if (refused) *refused = true;
    return nullptr;
}

// One decoded pixel as the kit keeps it, from the decoder's bytes.
uint32_t FromRgb(const Uint8* p) {
    return 0xFF000000u | uint32_t{p[0]} << 16u | uint32_t{p[1]} << 8u | p[2];
}

uint32_t FromRgba(const Uint8* p) {
    return uint32_t{p[3]} << 24u | uint32_t{p[0]} << 16u | uint32_t{p[1]} << 8u | p[2];
}

template <int BYTES, uint32_t (*PIXEL)(const Uint8*)>
void TurnRows(const SDL_Surface* from, SDL_Surface* to) {
    for (int y = 0; y < from->h; ++y) {
        const Uint8* in = static_cast<const Uint8*>(from->pixels) + static_cast<ptrdiff_t>(y) * from->pitch;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(to->pixels) +
                                                static_cast<ptrdiff_t>(y) * to->pitch);
        for (int x = 0; x < from->w; ++x) out[x] = PIXEL(in + x * BYTES);
    }
}

struct PlainLayout {
    Uint32 format;
    void (*turn)(const SDL_Surface* from, SDL_Surface* to);
};

// The layouts the decoders give most pictures in (a JPEG, a PNG without or
// with alpha), turned into the kit's by a plain loop. SDL's own conversion,
// many times slower for these, takes the rest: palettes, grey, and colour
// keys, which it turns into transparency.
constexpr PlainLayout PLAIN_LAYOUTS[] = {
    {SDL_PIXELFORMAT_RGB24, TurnRows<3, FromRgb>},
    {SDL_PIXELFORMAT_RGBA32, TurnRows<4, FromRgba>},
};

SDL_Surface* ToArgb(SDL_Surface* loaded) {
    const PlainLayout* plain = nullptr;
    for (const PlainLayout& layout : PLAIN_LAYOUTS) {
        if (layout.format == loaded->format->format) plain = &layout;
    }
    if (!plain || SDL_HasColorKey(loaded)) {
        return SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    }
    SDL_Surface* argb =
        SDL_CreateRGBSurfaceWithFormat(0, loaded->w, loaded->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (argb) plain->turn(loaded, argb);
    return argb;
}

SDL_Surface* DecodeBytes(unsigned char* d, size_t n, PictureKind kind) {
    if (kind == PNG) n = KeepDrawnChunks(d, n);
    const kit::DecodingHere decoding;
    SDL_RWops* source = SDL_RWFromConstMem(d, static_cast<int>(n));
    if (!source) return nullptr;
    SDL_Surface* loaded = kind == PNG ? IMG_LoadPNG_RW(source) : IMG_LoadJPG_RW(source);
    SDL_RWclose(source);
    if (!loaded) return nullptr;
    SDL_Surface* argb = ToArgb(loaded);
    SDL_FreeSurface(loaded);
    return argb;
}

}  // namespace

namespace kit {

// Opened as the kit's data files are, a regular file or nothing; its header
// is read, and the rest of its bytes wait in the decode memory, untouched
// until they are read.
PictureFile::PictureFile(const char* path) {
    file_ = OpenRegularFile(path);
    struct stat info;
    if (!file_ || fstat(fileno(file_), &info) != 0 ||
        static_cast<uintmax_t>(info.st_size) > PICTURE_FILE_LIMIT || info.st_size == 0) {
        return;
    }
    size_ = static_cast<size_t>(info.st_size);
    bytes_ = static_cast<unsigned char*>(TakeDecodeBlock(size_));
    if (bytes_ && ReadHeader()) return;
    kind_ = NONE;
}

PictureFile::~PictureFile() {
    if (bytes_) GiveDecodeBlock(bytes_);
    if (file_) std::fclose(file_);
}

bool PictureFile::ReadUpTo(size_t bytes) {
    bytes = std::min(bytes, size_);
    while (read_ < bytes) {
        const size_t n = std::fread(bytes_ + read_, 1, bytes - read_, file_);
        if (n == 0) return false;
        read_ += n;
    }
    return true;
}

// The kind, and the sides where the header lies within the first bytes;
// false for a file that is no picture.
bool PictureFile::ReadHeader() {
    if (!ReadUpTo(HEADER_PREFIX)) return false;
    kind_ = KindOf(bytes_, read_);
    Sides sides;
    if (kind_ == PNG) {
        if (!PngHeader(bytes_, read_, &sides)) return false;
    } else if (kind_ == JPEG) {
        JpegWalk walk;
        if (!WalkJpeg(bytes_, read_, size_, true, &walk)) return false;
        sides = walk.sides;
    } else {
        return false;
    }
    if (sides.w == 0 && sides.h == 0) return true;   // further on
    if (!PictureFits(sides.w, sides.h)) return false;
    w_ = static_cast<int>(sides.w);
    h_ = static_cast<int>(sides.h);
    return true;
}

bool PictureFile::MayBeAPicture() const {
    return kind_ != NONE;
}

// A header not yet read may give the largest picture.
size_t PictureFile::PeakBytes() const {
    const size_t pixels = w_ > 0 ? PictureBytes(w_, h_) : PICTURE_MAX_BYTES;
    return size_ + DECODE_COPIES * pixels;
}

// The file's bytes are held before the rest is read and the picture's by
// its header before it is decoded; the decoded picture keeps one copy's
// bytes held.
SDL_Surface* PictureFile::Decode(bool* refused) {
    if (refused) *refused = false;
    if (kind_ == NONE) return nullptr;
    const HeldPictureBytes file(size_, false);
    if (!file) return Refused(refused);
    if (w_ == 0 && !(ReadUpTo(size_) && ReadHeader() && w_ > 0)) return nullptr;
    const size_t pixels = PictureBytes(w_, h_);
    HeldPictureBytes decoding(DECODE_COPIES * pixels, true);
    if (!decoding) return Refused(refused);
    const bool whole = ReadUpTo(size_) && read_ == size_ &&
                       (kind_ == PNG ? PngIsWhole(bytes_, size_) : JpegIsWhole(bytes_, size_));
    SDL_Surface* argb = whole ? DecodeBytes(bytes_, size_, static_cast<PictureKind>(kind_)) : nullptr;
    if (argb && (argb->w != w_ || argb->h != h_)) {
        SDL_FreeSurface(argb);
        argb = nullptr;
    }
    if (argb) decoding.PassOn(pixels);
    return argb;
}

SDL_Surface* DecodePicture(const char* path) {
    return PictureFile(path).Decode();
}

void FreePicture(SDL_Surface* picture) {
    if (!picture) return;
    ReleasePictureBytes(PictureBytes(picture->w, picture->h));
    SDL_FreeSurface(picture);
}

}  // namespace kit
