// Small sound files made on the spot, for the tests of the sound code.
#pragma once

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ogg_loop.h"

namespace sound_files {

using Bytes = std::vector<unsigned char>;

// With flush false, ogg_stream_pageout hands out only pages the stream judges full, so packets may
// stay buffered; with flush true, ogg_stream_flush also forces out a partial page. Each page goes
// out as its header bytes, then its body bytes.
inline void AppendPages(ogg_stream_state& stream, Bytes& out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }
}

// Interleaved 16-bit samples as an Ogg Vorbis stream, at an encoder quality
// from -0.1 to 1.
inline Bytes EncodeOgg(const std::vector<int16_t>& samples, int channels, int rate,
                       float quality = 0.4f) {
    Bytes out;
    vorbis_info info;
    vorbis_info_init(&info);
    // If the encoder rejects the channel, rate and quality mix, the result is empty bytes.
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) return out;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    // The three Vorbis header packets go in first and are flushed, so they end on a page boundary
    // before any audio packet is added.
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    AppendPages(stream, out, true);

    // Takes every block the analysis has ready, encodes it, and feeds each packet it yields into
    // the stream, appending only pages that are full.
    const auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                AppendPages(stream, out, false);
            }
        }
    };
    // Frames are whole interleaved groups; any leftover samples short of a full frame are ignored.
    const long frames = static_cast<long>(samples.size()) / channels;
    constexpr long BLOCK = 1024;
    // Audio is handed over in pieces of at most 1024 frames: 2500 frames go in as 1024, 1024 and
    // 452.
    for (long start = 0; start < frames; start += BLOCK) {
        const long count = std::min(BLOCK, frames - start);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (long i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c) {
                // Splits the interleaved samples into one float buffer per channel, scaled by
                // 1/32768, so -32768 becomes -1.0.
                buffer[c][i] = static_cast<float>(samples[(start + i) * channels + c]) / 32768.0f;
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        drain();
    }
    // Writing zero frames marks the end of the input, so the last drain gets the final packets,
    // and the closing flush writes the last partial page.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    AppendPages(stream, out, true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// Silence of `milliseconds` at 8 kHz mono: cheap to make however long.
inline Bytes SilentOgg(long milliseconds) {
    // The count is milliseconds × 8 zero samples: 600000 ms gives 4,800,000 samples.
    constexpr int RATE = 8000;
    return EncodeOgg(std::vector<int16_t>(static_cast<size_t>(milliseconds * RATE / 1000), 0), 1,
                     RATE);
}

// An Ogg file decoded whole, a piece at a time as the kit decodes it.
struct DecodedOgg {
    OggClaim claim;
    std::vector<int16_t> samples;
    bool spoiled = false;    // decoding stopped at a spoiled page

    long Frames() const { return static_cast<long>(samples.size()) / claim.channels; }
    PcmSpan Span() const { return PcmSpan{samples.data(), Frames(), claim.channels, true}; }
};

// False where OpenOgg refuses the file.
inline bool DecodeWhole(const Bytes& file, long long maxMs, DecodedOgg& out) {
    // Reset first, so a reused result keeps no samples or flag from an earlier decode.
    out = DecodedOgg{};
    OggStreamPtr stream = OpenOgg(file, maxMs, out.claim);
    if (stream == nullptr) return false;
    int16_t piece[4096];
    // A positive count is samples to keep, zero ends the stream and a negative one stops it. The
    // samples before a bad page stay, and the call still returns true.
    for (long got = DecodeOggPiece(*stream, piece, 4096); got != 0;
         got = DecodeOggPiece(*stream, piece, 4096)) {
        if (got < 0) {
            out.spoiled = true;
            break;
        }
        out.samples.insert(out.samples.end(), piece, piece + got);
    }
    return true;
}

inline bool WriteBytes(const std::string& path, const Bytes& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Success needs every byte written and a clean close, and the close runs either way.
    return std::fclose(file) == 0 && written;
}

inline Bytes ReadBytes(const std::string& path) {
    Bytes bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    // A file that can't be opened gives empty bytes, the same as an empty file.
    if (file == nullptr) return bytes;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        bytes.push_back(static_cast<unsigned char>(c));
    }
    std::fclose(file);
    return bytes;
}

inline void AppendLittle(Bytes& out, uint32_t value, int bytes) {
    // Lowest byte first: 0x1234 with two bytes gives 0x34 then 0x12.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xff));
}

// A silent 16-bit mono WAV of `frames` frames.
inline Bytes SilentWav(int frames, int rate) {
    // Two bytes per 16-bit mono frame, so 800 frames hold 1600 data bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(frames) * 2;
    Bytes out;
    const auto put = [&out](const char* tag) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
    };
    put("RIFF");
    // The RIFF size counts all that follows it: 4 for "WAVE", 24 for the fmt chunk and 8 for the
    // data chunk's header make 36, plus the data.
    AppendLittle(out, 36 + dataBytes, 4);
    put("WAVE");
    put("fmt ");
    // A plain PCM fmt chunk body is 16 bytes.
    AppendLittle(out, 16, 4);
    AppendLittle(out, 1, 2);                                  // PCM
    AppendLittle(out, 1, 2);                                  // mono
    AppendLittle(out, static_cast<uint32_t>(rate), 4);
    AppendLittle(out, static_cast<uint32_t>(rate) * 2, 4);    // bytes a second
    AppendLittle(out, 2, 2);                                  // bytes a frame
    // Bits per sample.
    AppendLittle(out, 16, 2);
    put("data");
    AppendLittle(out, dataBytes, 4);
    // Zero bytes are silence in signed 16-bit samples.
    out.resize(out.size() + dataBytes, 0);
    return out;
}

// The same written to `path`. Returns the path.
inline std::string WriteSilentWav(const std::string& path, int frames, int rate) {
    // The write's result is not checked, and the path is returned even if the write failed.
    WriteBytes(path, SilentWav(frames, rate));
    return path;
}

}  // namespace sound_files
