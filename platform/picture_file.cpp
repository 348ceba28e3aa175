// Whether a file is a picture, and its pixels. The game's pictures are PNG
// and JPEG; nothing else is decoded, whatever else SDL_image could read, and
// a file is checked whole in memory before any decoder sees it, so a spoiled
// file fails at once and never makes the decoder allocate for a size it
// only claims. Both offscreen hosts and the window host decide here, so a
// handle is valid in all of them or in none.
//
// Every picture holds its bytes in one total, from before its file is read
// until it is freed, so that no data folder, however large its pictures,
// can take the game's memory: pictures are decoded ahead on several threads
// at once, and each would otherwise learn too late that the others filled it.
#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>

#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/kit_internal.h"

namespace {

using Bytes = std::vector<unsigned char>;

// No picture file holds more bytes than its largest decoded size.
constexpr size_t PICTURE_FILE_LIMIT = kit::PICTURE_MAX_BYTES;

// While it decodes, a picture's pixels are there up to three times over: the
// decoder's own (with a progressive JPEG's coefficients beside them) and the
// ARGB copy the kit keeps.
constexpr size_t DECODE_COPIES = 3;

// libjpeg's own progressions take 6 to 10 scans, and no encoder writes
// dozens; each scan passes over the whole picture, even an empty one, so a
// file of a few hundred kilobytes repeating one scan header stalled the
// game for a minute.
constexpr int JPEG_SCAN_LIMIT = 100;

// The total, and the decodes that hold their working bytes: those give
// most of them back soon, whatever else happens, so a hold that finds no
// room waits for them rather than failing because of them.
std::mutex TotalLock;
std::condition_variable TotalFell;
size_t HeldBytes = 0;        // under TotalLock
int DecodesRunning = 0;      // under TotalLock

bool Hold(size_t bytes, bool decode) {
    std::unique_lock lock(TotalLock);
    TotalFell.wait(lock, [bytes] {
        return bytes <= kit::PICTURES_BUDGET - HeldBytes || DecodesRunning == 0;
    });
    if (bytes > kit::PICTURES_BUDGET - HeldBytes) return false;
    HeldBytes += bytes;
    if (decode) ++DecodesRunning;
    return true;
}

void Release(size_t bytes, bool decodeEnds) {
    {
        std::lock_guard lock(TotalLock);
        HeldBytes -= bytes;
        if (decodeEnds) --DecodesRunning;
    }
    TotalFell.notify_all();
}

// Bytes held in the total for as long as this lives, unless passed on; a
// decode's working bytes mark it running.
class Held {
public:
    Held(size_t bytes, bool decode) : held_(Hold(bytes, decode)), decode_(decode), bytes_(bytes) {}
    ~Held() {
        if (held_) Release(bytes_, decode_);
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    explicit operator bool() const { return held_; }
    // Keeps `kept` of the bytes held beyond this one's life, for whoever
    // frees what they stand for.
    void PassOn(size_t kept) {
        Release(bytes_ - kept, decode_);
        held_ = false;
    }

private:
    bool held_, decode_;
    size_t bytes_;
};

constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr size_t PNG_CHUNK_OVERHEAD = 12;   // length, type, CRC
constexpr size_t PNG_IHDR_LENGTH = 13;
constexpr uint32_t PNG_CHUNK_LENGTH_MAX = 0x7FFFFFFFu;

enum class PictureKind { NONE, PNG, JPEG };

// What a whole file's header says it holds.
struct Header {
    PictureKind kind = PictureKind::NONE;
    uint32_t w = 0, h = 0;
};

uint32_t ReadBE(const Bytes& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8u) | d[at + static_cast<size_t>(i)];
    return v;
}

// The header chunk first, then every chunk whole within the file up to the
// end chunk: a chunk that claims more than the file holds, or a file cut
// before its end, is no picture.
bool PngIsWhole(const Bytes& d, Header* header) {
    if (d.size() < sizeof PNG_SIGNATURE + PNG_CHUNK_OVERHEAD + PNG_IHDR_LENGTH) return false;
    size_t at = sizeof PNG_SIGNATURE;
    if (ReadBE(d, at, 4) != PNG_IHDR_LENGTH || std::memcmp(&d[at + 4], "IHDR", 4) != 0) {
        return false;
    }
    header->w = ReadBE(d, at + 8, 4);
    header->h = ReadBE(d, at + 12, 4);
    if (!kit::PictureFits(header->w, header->h)) return false;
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
// the first scan, no more scans than a picture needs, and the end-of-image
// marker after them: libjpeg would fill a picture cut short with grey and
// call it read. libjpeg decodes the first frame; its sides are the header's.
bool JpegIsWhole(const Bytes& d, Header* header) {
    bool framed = false;
    int scans = 0;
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
        if (marker == 0xD9) return scans > 0;
        if (d.size() - at < 4) return false;
        const size_t length = ReadBE(d, at + 2, 2);
        if (length < 2 || length > d.size() - at - 2) return false;
        if (IsFrameMarker(marker)) {
            if (length < 8) return false;
            const uint32_t h = ReadBE(d, at + 5, 2), w = ReadBE(d, at + 7, 2);
            if (!kit::PictureFits(w, h)) return false;
            if (!framed) {
                header->w = w;
                header->h = h;
            }
            framed = true;
        }
        if (marker == 0xDA && (!framed || ++scans > JPEG_SCAN_LIMIT)) return false;
        at += 2 + length;
    }
    return false;
}

Header HeaderOf(const Bytes& d) {
    Header header;
    bool whole = false;
    if (d.size() >= sizeof PNG_SIGNATURE &&
        std::memcmp(d.data(), PNG_SIGNATURE, sizeof PNG_SIGNATURE) == 0) {
        header.kind = PictureKind::PNG;
        whole = PngIsWhole(d, &header);
    } else if (d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) {
        header.kind = PictureKind::JPEG;
        whole = JpegIsWhole(d, &header);
    }
    return whole ? header : Header{};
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

size_t PictureBytes(int w, int h) {
    return size_t{4} * static_cast<size_t>(w) * static_cast<size_t>(h);
}

bool PictureFits(long long w, long long h) {
    return w > 0 && h > 0 && w <= PICTURE_MAX_SIDE && h <= PICTURE_MAX_SIDE &&
           PictureBytes(static_cast<int>(w), static_cast<int>(h)) <= PICTURE_MAX_BYTES;
}

bool HoldPictureBytes(size_t bytes) {
    return Hold(bytes, false);
}

void ReleasePictureBytes(size_t bytes) {
    Release(bytes, false);
}

// The file is held by its size before it is read, and the picture by the
// sides its header gives before it is decoded; the decoded picture keeps
// one copy's bytes held.
SDL_Surface* DecodePicture(const char* path) {
    struct stat info;
    if (stat(path, &info) != 0 || static_cast<uintmax_t>(info.st_size) > PICTURE_FILE_LIMIT) {
        return nullptr;
    }
    const auto fileBytes = static_cast<size_t>(info.st_size);
    const Held file(fileBytes, false);
    Bytes data;
    if (!file || !ReadWholeFile(path, fileBytes, &data)) return nullptr;
    const Header header = HeaderOf(data);
    if (header.kind == PictureKind::NONE) return nullptr;
    const int w = static_cast<int>(header.w), h = static_cast<int>(header.h);
    Held decoding(DECODE_COPIES * PictureBytes(w, h), true);
    if (!decoding) return nullptr;
    SDL_Surface* argb = Decode(data, header.kind);
    if (argb && (argb->w != w || argb->h != h)) {
        SDL_FreeSurface(argb);
        argb = nullptr;
    }
    if (argb) decoding.PassOn(PictureBytes(w, h));
    return argb;
}

void FreePicture(SDL_Surface* picture) {
    if (!picture) return;
    ReleasePictureBytes(PictureBytes(picture->w, picture->h));
    SDL_FreeSurface(picture);
}

}  // namespace kit
