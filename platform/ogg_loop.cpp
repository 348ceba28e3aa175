// Music tracks are decoded whole at load, so a loop is a jump inside one
// buffer: no stream to re-seek, no decoder latency, no gap at the seam.
#include "platform/ogg_loop.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

#include <vorbis/vorbisfile.h>

#include "platform/kit.h"

namespace {

constexpr int OGG_WORD_BYTES = 2;   // 16-bit samples
constexpr int OGG_SIGNED = 1;

// Every section of a chained file must share the first section's layout, or
// the one interleaved buffer would mix two formats.
bool SameLayout(OggVorbis_File& file, int section, const PcmTrack& track) {
    const vorbis_info* info = ov_info(&file, section);
    return info != nullptr && info->channels == track.channels &&
           info->rate == track.rate;
}

// A folder or a device in a track's place fails as a missing track does.
bool OpenOgg(const char* path, OggVorbis_File& file) {
    std::FILE* source = OpenDataFile(path);
    if (source == nullptr) return false;
    if (ov_open(source, &file, nullptr, 0) == 0) return true;   // ov_clear closes it
    std::fclose(source);
    return false;
}

// The layout and the length the file claims, within what a track can be.
bool PlausibleTrack(OggVorbis_File& file, long& frames, int& channels, int& rate) {
    const vorbis_info* info = ov_info(&file, -1);
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    if (info == nullptr || !PcmLayoutFits(info->channels, info->rate) || total < 0 ||
        total > static_cast<ogg_int64_t>(PCM_MAX_SAMPLES / static_cast<size_t>(info->channels))) {
        return false;
    }
    frames = static_cast<long>(total);
    channels = info->channels;
    rate = static_cast<int>(info->rate);
    return true;
}

// The buffer grows with what is decoded, never by what the file claims: the
// last page's position can claim any length at all.
bool ReadAllSamples(OggVorbis_File& file, PcmTrack& track) {
    const int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
    int16_t block[4096];
    for (;;) {
        int section = 0;
        const long bytes = ov_read(&file, reinterpret_cast<char*>(block), sizeof block,
                                   bigEndian, OGG_WORD_BYTES, OGG_SIGNED, &section);
        if (bytes == 0) return true;
        if (bytes < 0 || !SameLayout(file, section, track)) return false;
        const size_t count = static_cast<size_t>(bytes) / OGG_WORD_BYTES;
        if (count > PCM_MAX_SAMPLES - track.samples.size()) return false;
        track.samples.insert(track.samples.end(), block, block + count);
    }
}

int16_t Saturate(long value) {
    return static_cast<int16_t>(std::clamp(value, -32768L, 32767L));
}

}  // namespace

long PcmFrames(const PcmTrack& track) {
    if (track.channels <= 0) return 0;
    return static_cast<long>(track.samples.size()) / track.channels;
}

bool DecodeOgg(const char* path, PcmTrack& track) {
    OggVorbis_File file;
    if (!OpenOgg(path, file)) return false;
    long frames = 0;
    track = PcmTrack{};
    bool ok = PlausibleTrack(file, frames, track.channels, track.rate);
    if (ok) ok = ReadAllSamples(file, track);
    ov_clear(&file);
    return ok;
}

bool ProbeOgg(const char* path, long& frames, int& rate) {
    OggVorbis_File file;
    if (!OpenOgg(path, file)) return false;
    int channels = 0;
    const bool ok = PlausibleTrack(file, frames, channels, rate);
    ov_clear(&file);
    return ok;
}

// The kit's volume is a level in dB: 10·log10(v/255), so 255 leaves the
// file as it is and every halving of v lowers it by 3 dB.
float VolumeGain(int volume) {
    if (volume <= 0) return 0.0f;
    const double decibels = 10.0 * std::log10(std::min(volume, 255) / 255.0);
    return static_cast<float>(std::pow(10.0, decibels / 20.0));
}

long LoopFrameAt(int milliseconds, int rate, long frames) {
    const long long frame = static_cast<long long>(milliseconds) * rate / 1000;
    if (frame < 0 || frame >= frames) return 0;
    return static_cast<long>(frame);
}

void MixLooping(const PcmTrack& track, LoopPlay& play, int16_t* out, long frames) {
    const long total = PcmFrames(track);
    if (total == 0) return;
    if (play.loopFrame < 0 || play.loopFrame >= total) play.loopFrame = 0;
    if (play.position < 0 || play.position >= total) play.position = play.loopFrame;
    while (frames > 0) {
        const long run = std::min(frames, total - play.position);
        const int16_t* source = track.samples.data() + play.position * track.channels;
        const long count = run * track.channels;
        for (long i = 0; i < count; ++i) {
            out[i] = Saturate(out[i] + std::lrint(static_cast<float>(source[i]) * play.gain));
        }
        out += count;
        frames -= run;
        play.position += run;
        if (play.position == total) play.position = play.loopFrame;
    }
}
