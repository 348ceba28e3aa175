// Whole-track Ogg Vorbis decoding and the looping play that returns to its
// loop point on the exact sample. Free of SDL and of files, so tests can
// drive it: the kit reads the file and hands over its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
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

// Interleaved 16-bit PCM: frames × channels samples.
struct PcmTrack {
    std::vector<int16_t> samples;
    int channels = 0;
    int rate = 0;
};

long PcmFrames(const PcmTrack& track);

using OggBytes = std::vector<unsigned char>;

// Decodes the whole file; false when it is not a readable Ogg Vorbis file,
// is not a sound as above, has more links than OGG_MAX_LINKS or lasts
// longer than maxMs.
bool DecodeOgg(const OggBytes& file, long long maxMs, PcmTrack& track);
// Length and rate without decoding, for hosts that only keep time; false
// where DecodeOgg would refuse the file from its headers.
bool ProbeOgg(const OggBytes& file, long long maxMs, long& frames, int& rate);

// A frame position from milliseconds. A position outside the track falls
// back to its start: there would be nothing to return to.
long LoopFrameAt(int milliseconds, int rate, long frames);

// The gain of the kit's volume 0..255 (255: the file's own loudness, 0: silent).
float VolumeGain(int volume);

// A looping play: runs to the end of its track, then on from loopFrame.
struct LoopPlay {
    long position = 0;
    long loopFrame = 0;
    float gain = 1.0f;
};

// Adds `frames` frames of the play into out (same channel count as the
// track), saturating at the 16-bit range, and advances the play.
void MixLooping(const PcmTrack& track, LoopPlay& play, int16_t* out, long frames);
