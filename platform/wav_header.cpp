// SDL takes the last fmt chunk met before it has both a format and data,
// and the first data chunk; these checks read the same two.
#include "platform/wav_header.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/ogg_loop.h"

namespace {

constexpr size_t RIFF_HEADER = 12;
constexpr size_t CHUNK_HEADER = 8;
constexpr size_t FORMAT_FIELDS = 16;      // the fmt chunk up to its bits
constexpr size_t EXTENSIBLE_FIELDS = 26;  // and on to its sub-format's tag
constexpr uint16_t WAVE_PCM = 1;
constexpr uint16_t WAVE_MS_ADPCM = 2;
constexpr uint16_t WAVE_FLOAT = 3;
constexpr uint16_t WAVE_ALAW = 6;
constexpr uint16_t WAVE_MULAW = 7;
constexpr uint16_t WAVE_IMA_ADPCM = 0x11;
constexpr uint16_t WAVE_EXTENSIBLE = 0xFFFE;
constexpr size_t ADPCM_BITS = 4;

uint32_t LittleEndian32(const unsigned char* p) {
    return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

uint16_t LittleEndian16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

struct WavChunks {
    std::vector<unsigned char> format;   // the fmt chunk's body; empty when none
    size_t dataBytes = 0;
    bool hasData = false;
};

// SDL sizes its buffers by what the chunks claim, so a spoiled length would
// ask for gigabytes: every chunk must lie within the file.
bool ChunksFitInFile(const std::vector<unsigned char>& file, WavChunks& chunks) {
    if (file.size() < RIFF_HEADER || std::memcmp(file.data(), "RIFF", 4) != 0) return false;
    size_t at = RIFF_HEADER;
    while (file.size() - at >= CHUNK_HEADER) {
        const size_t length = LittleEndian32(file.data() + at + 4);
        if (length > file.size() - at - CHUNK_HEADER) return false;
        const unsigned char* body = file.data() + at + CHUNK_HEADER;
        const bool chosen = !chunks.format.empty() && chunks.hasData;
        if (!chosen && std::memcmp(file.data() + at, "fmt ", 4) == 0) {
            chunks.format.assign(body, body + length);
        }
        if (!chunks.hasData && std::memcmp(file.data() + at, "data", 4) == 0) {
            chunks.dataBytes = length;
            chunks.hasData = true;
        }
        at += CHUNK_HEADER + length + (length & 1u);
        if (at > file.size()) break;
    }
    return true;
}

struct WavFormat {
    uint16_t tag;
    uint16_t channels;
    uint32_t rate;
    uint16_t blockAlign;
    uint16_t bits;
};

// An extensible format names its kind in its sub-format.
WavFormat ReadFormat(const std::vector<unsigned char>& format) {
    WavFormat f{LittleEndian16(&format[0]), LittleEndian16(&format[2]),
                LittleEndian32(&format[4]), LittleEndian16(&format[12]),
                LittleEndian16(&format[14])};
    if (f.tag == WAVE_EXTENSIBLE && format.size() >= EXTENSIBLE_FIELDS) {
        f.tag = LittleEndian16(&format[24]);
    }
    return f;
}

// Plain samples fill a frame of whole samples.
bool PlainFrameFits(const WavFormat& f) {
    return (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32) &&
           f.blockAlign == f.channels * (f.bits / 8);
}

size_t Blocks(const WavFormat& f, size_t dataBytes) {
    return (dataBytes + f.blockAlign - 1) / f.blockAlign;
}

// The most frames each kind of format can hold in its data, counting a
// block cut short as whole. A block header holds one sample a channel in
// IMA ADPCM, two in MS ADPCM, in 4 and 7 bytes a channel, and the rest of
// the block four bits a sample (fewer bits, as a header may claim, would
// only hold more).
long long PlainFrames(const WavFormat& f, size_t dataBytes) {
    return static_cast<long long>(dataBytes / f.blockAlign);
}

long long CompandedFrames(const WavFormat& f, size_t dataBytes) {
    return static_cast<long long>(dataBytes / f.channels);
}

long long PackedFrames(const WavFormat& f, size_t dataBytes, size_t headerBytes,
                       long long headerFrames) {
    const size_t header = headerBytes * f.channels;
    const size_t body = f.blockAlign > header ? f.blockAlign - header : 0;
    const size_t bits = std::min<size_t>(f.bits, ADPCM_BITS);
    const long long perBlock = headerFrames + static_cast<long long>(body * 8 / (bits * f.channels));
    return static_cast<long long>(Blocks(f, dataBytes)) * perBlock;
}

long long MsAdpcmFrames(const WavFormat& f, size_t dataBytes) {
    return PackedFrames(f, dataBytes, 7, 2);
}

long long ImaAdpcmFrames(const WavFormat& f, size_t dataBytes) {
    return PackedFrames(f, dataBytes, 4, 1);
}

struct FormatKind {
    uint16_t tag;
    bool plain;
    long long (*frames)(const WavFormat& f, size_t dataBytes);
};

// The kinds SDL decodes; it refuses any other.
constexpr FormatKind FORMAT_KINDS[] = {
    {WAVE_PCM, true, PlainFrames},
    {WAVE_FLOAT, true, PlainFrames},
    {WAVE_ALAW, false, CompandedFrames},
    {WAVE_MULAW, false, CompandedFrames},
    {WAVE_MS_ADPCM, false, MsAdpcmFrames},
    {WAVE_IMA_ADPCM, false, ImaAdpcmFrames},
};

}  // namespace

bool WavFits(const std::vector<unsigned char>& file, long long maxMs) {
    WavChunks chunks;
    if (!ChunksFitInFile(file, chunks) || chunks.format.size() < FORMAT_FIELDS ||
        !chunks.hasData) {
        return false;
    }
    const WavFormat f = ReadFormat(chunks.format);
    const FormatKind* kind = std::find_if(std::begin(FORMAT_KINDS), std::end(FORMAT_KINDS),
                                          [&f](const FormatKind& k) { return k.tag == f.tag; });
    if (kind == std::end(FORMAT_KINDS) || !PcmLayoutFits(f.channels, f.rate) ||
        f.blockAlign == 0 || f.bits == 0 || (kind->plain && !PlainFrameFits(f))) {
        return false;
    }
    return kind->frames(f, chunks.dataBytes) <= FramesWithin(maxMs, static_cast<long>(f.rate));
}
