// Picture files made byte by byte, of the shapes a spoiled or hostile data
// folder holds: JPEGs of many scans, a late scan that cannot be decoded,
// PNGs carrying texts that inflate to megabytes. Shared by the picture tests
// and the fuzz seeds.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace crafted {

using Bytes = std::vector<unsigned char>;

inline void PutBE32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

inline uint32_t Crc32(const unsigned char* p, size_t n) {
    return static_cast<uint32_t>(crc32(0, p, static_cast<uInt>(n)));
}

// Where a PNG's first chunk of the type starts (its length field).
inline size_t ChunkAt(const Bytes& png, const char* type) {
    for (size_t at = 12; at + 4 <= png.size(); ++at) {
        if (std::equal(type, type + 4, png.begin() + static_cast<std::ptrdiff_t>(at))) return at - 4;
    }
    return 0;
}

// A chunk, its check sum made good.
inline Bytes PngChunk(const char* type, const Bytes& body) {
    Bytes chunk(body.size() + 12);
    PutBE32(chunk, 0, static_cast<uint32_t>(body.size()));
    std::copy_n(type, 4, chunk.begin() + 4);
    std::copy(body.begin(), body.end(), chunk.begin() + 8);
    PutBE32(chunk, chunk.size() - 4, Crc32(&chunk[4], body.size() + 4));
    return chunk;
}

// The PNG with `count` compressed text chunks after its header, each
// inflating to `inflated` bytes: the decoder would inflate and keep them all.
inline Bytes PngWithTexts(Bytes png, int count, size_t inflated) {
    Bytes body = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};   // keyword, method
    const Bytes zeros(inflated, 0);
    uLongf packed = compressBound(static_cast<uLong>(inflated));
    Bytes text(packed);
    if (compress2(text.data(), &packed, zeros.data(), static_cast<uLong>(inflated), 9) != Z_OK) return {};
    body.insert(body.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(packed));
    const Bytes chunk = PngChunk("zTXt", body);
    const size_t afterHeader = ChunkAt(png, "IHDR") + 25;
    Bytes texts;
    for (int i = 0; i < count; ++i) texts.insert(texts.end(), chunk.begin(), chunk.end());
    png.insert(png.begin() + static_cast<std::ptrdiff_t>(afterHeader), texts.begin(), texts.end());
    return png;
}

inline void AddSegment(Bytes& b, unsigned char marker, const Bytes& body) {
    const size_t length = body.size() + 2;
    b.insert(b.end(), {0xFF, marker, static_cast<unsigned char>(length >> 8u),
                       static_cast<unsigned char>(length)});
    b.insert(b.end(), body.begin(), body.end());
}

// How the last scan of a ProgressiveJpeg goes: libjpeg decodes every scan
// before it, and only then fails on one of the spoiled kinds.
enum class LastScan { GOOD, OF_A_COMPONENT_THE_FRAME_LACKS, WITH_A_TABLE_NEVER_DEFINED };

// A progressive grey JPEG, side × side (a multiple of 64), of one scan that
// gives every block a DC difference of 0 (one Huffman code, a single 0 bit),
// its header then repeated alone until there are `scans`: libjpeg passes
// over the whole picture for each, data or not.
inline Bytes ProgressiveJpeg(int side, int scans, LastScan last = LastScan::GOOD) {
    const auto hi = static_cast<unsigned char>(side >> 8), lo = static_cast<unsigned char>(side);
    Bytes b = {0xFF, 0xD8};
    Bytes quantiser(65, 1);
    quantiser[0] = 0;                                        // table 0, every step 1
    AddSegment(b, 0xDB, quantiser);
    AddSegment(b, 0xC2, {8, hi, lo, hi, lo, 1, 1, 0x11, 0});  // one component
    Bytes codes(18, 0);
    codes[1] = 1;                                            // DC table 0: one code of one bit
    AddSegment(b, 0xC4, codes);
    const size_t blocks = static_cast<size_t>(side / 8) * static_cast<size_t>(side / 8);
    for (int scan = 0; scan < scans; ++scan) {
        unsigned char component = 1, tables = 0x00;
        if (scan == scans - 1 && last == LastScan::OF_A_COMPONENT_THE_FRAME_LACKS) component = 2;
        if (scan == scans - 1 && last == LastScan::WITH_A_TABLE_NEVER_DEFINED) tables = 0x10;
        AddSegment(b, 0xDA, {1, component, tables, 0, 0, 0x00});   // a DC scan
        if (scan == 0) b.insert(b.end(), blocks / 8, 0x00);
    }
    b.insert(b.end(), {0xFF, 0xD9});
    return b;
}

// The JPEG with comments after its frame until it is about `size` bytes
// long: a file that is mostly what the decoder skips, its header first.
inline Bytes PaddedJpeg(Bytes jpeg, size_t size) {
    constexpr size_t COMMENT = 60000;
    constexpr unsigned char TABLES[] = {0xFF, 0xC4};
    const auto afterFrame = std::search(jpeg.begin(), jpeg.end(), std::begin(TABLES), std::end(TABLES));
    Bytes comments;
    while (jpeg.size() + comments.size() < size) AddSegment(comments, 0xFE, Bytes(COMMENT, 'x'));
    jpeg.insert(afterFrame, comments.begin(), comments.end());
    return jpeg;
}

}  // namespace crafted
