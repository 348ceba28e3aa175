// Ogg Vorbis decoding, a piece at a time, and the looping play that returns
// to its loop point on the exact sample. Free of SDL and of files, so tests
// can drive it: the kit reads the file and hands over its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// What a sound can be, whatever its file claims: a layout the mixer can
// convert, and at most ten minutes of stereo at 48 kHz (115 MB) decoded.
constexpr int PCM_MAX_CHANNELS = 8;
constexpr long PCM_MIN_RATE = 4000;
constexpr long PCM_MAX_RATE = 192000;
constexpr size_t PCM_MAX_SAMPLES = size_t{600} * 48000 * 2;

inline bool PcmLayoutFits(long channels, long rate) {
    return channels >= 1 && channels <= PCM_MAX_CHANNELS && rate >= PCM_MIN_RATE &&
           rate <= PCM_MAX_RATE;
}

// The most frames a sound lasting at most `milliseconds` holds at `rate`.
inline long long FramesWithin(long long milliseconds, long rate) {
    return milliseconds * rate / 1000;
}

// A sound's length in milliseconds, rounded up, as a budget counts it: no
// more than `ms` for a sound of no more frames than FramesWithin(ms, rate).
inline long long LengthMs(long long frames, long rate) {
    return (frames * 1000 + rate - 1) / rate;
}

// An Ogg file is read whole before it is opened. Opening a chained file sets
// up every link at once, each with codebooks of its own (some 90 KB apiece),
// so both the file and its links are bounded: the game's tracks hold one
// link each and under 0.5 MB.
constexpr size_t OGG_FILE_LIMIT = 16u << 20;
constexpr int OGG_MAX_LINKS = 64;
// libvorbis sizes its tables by what the codebooks declare, so their cost
// (see vorbis_setup.h), summed over every link, is bounded too. The game's
// tracks cost 68,787 each; libvorbis 1.3.7's encoder, from quality -1 to 10
// at 8 to 192 kHz in mono, stereo and 5.1, costs 10,839 to 105,365 a link
// (the most at quality 10 in 5.1). The bound is five times the most: a
// codebook at it takes 12 MB to set up, and libvorbis sorts it in 4 MB of
// stack, half of a thread's usual 8 MB.
constexpr long long OGG_CODEBOOK_LIMIT = 1LL << 19;

// What an Ogg file's headers claim: its length, and a layout that every
// link shares.
struct OggClaim {
    long frames = 0;
    int channels = 0;
    int rate = 0;
};

using OggBytes = std::vector<unsigned char>;

// An Ogg file open for decoding, a piece at a time; it holds the file's bytes.
struct OggStream;
struct OggStreamCloser {
    void operator()(OggStream* stream) const;
};
using OggStreamPtr = std::unique_ptr<OggStream, OggStreamCloser>;

// Opens the file from its headers alone; null where it is not a readable Ogg
// Vorbis file, has more links than OGG_MAX_LINKS or codebooks costing more
// than OGG_CODEBOOK_LIMIT, has links of different layouts, is not a sound as
// above, or claims to last longer than maxMs.
OggStreamPtr OpenOgg(OggBytes file, long long maxMs, OggClaim& claim);
// Decodes on: at most `room` interleaved samples (room at least
// PCM_MAX_CHANNELS) into out, never past the length claimed. The samples
// decoded; 0 at the end, -1 where the file is spoiled.
long DecodeOggPiece(OggStream& stream, int16_t* out, long room);

// A frame position from milliseconds. A position outside the track falls
// back to its start: there would be nothing to return to.
long LoopFrameAt(int milliseconds, int rate, long frames);

// The gain of the kit's volume 0..255 (255: the file's own loudness, 0: silent).
float VolumeGain(int volume);

// The frames of a track a play may read: interleaved 16-bit samples, all
// of the track once it is whole, else the frames decoded so far.
struct PcmSpan {
    const int16_t* samples;
    long frames;
    int channels;
    bool whole;
};

// A looping play: runs to the end of its track, then on from loopFrame.
struct LoopPlay {
    long position = 0;
    long loopFrame = 0;
    float gain = 1.0f;
};

// Adds `frames` frames of the play into out (same channel count as the
// track), saturating at the 16-bit range, and advances the play. A play
// that reaches the frames decoded so far of a track not yet whole waits
// there, adding nothing more until they grow.
void MixLooping(const PcmSpan& track, LoopPlay& play, int16_t* out, long frames);
