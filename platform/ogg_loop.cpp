// Music tracks are decoded whole at load, so a loop is a jump inside one
// buffer: no stream to re-seek, no decoder latency, no gap at the seam.
#include "platform/ogg_loop.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <vorbis/vorbisfile.h>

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

bool ReadAllSamples(OggVorbis_File& file, PcmTrack& track) {
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    if (total > 0) track.samples.reserve(static_cast<size_t>(total) * track.channels);
    const int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
    int16_t block[4096];
    for (;;) {
        int section = 0;
        const long bytes = ov_read(&file, reinterpret_cast<char*>(block), sizeof block,
                                   bigEndian, OGG_WORD_BYTES, OGG_SIGNED, &section);
        if (bytes == 0) return true;
        if (bytes < 0 || !SameLayout(file, section, track)) return false;
        track.samples.insert(track.samples.end(), block, block + bytes / OGG_WORD_BYTES);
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
    if (ov_fopen(path, &file) != 0) return false;
    const vorbis_info* info = ov_info(&file, -1);
    bool ok = info != nullptr && info->channels > 0 && info->rate > 0;
    if (ok) {
        track.samples.clear();
        track.channels = info->channels;
        track.rate = static_cast<int>(info->rate);
        ok = ReadAllSamples(file, track);
    }
    ov_clear(&file);
    return ok;
}

bool ProbeOgg(const char* path, long& frames, int& rate) {
    OggVorbis_File file;
    if (ov_fopen(path, &file) != 0) return false;
    const vorbis_info* info = ov_info(&file, -1);
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    const bool ok = info != nullptr && info->rate > 0 && total >= 0;
    if (ok) {
        frames = static_cast<long>(total);
        rate = static_cast<int>(info->rate);
    }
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
