// A track is decoded into one buffer that it keeps, so a loop is a jump
// inside it: no stream to re-seek, no decoder latency, no gap at the seam.
#include "platform/ogg_loop.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include <vorbis/vorbisfile.h>

#include "platform/vorbis_setup.h"

namespace {

constexpr int OGG_WORD_BYTES = 2;   // 16-bit samples
constexpr int OGG_SIGNED = 1;
constexpr size_t OGG_PAGE_FLAGS = 5;        // in a page's header
constexpr unsigned char OGG_FIRST_PAGE = 0x02;

// vorbisfile reads the file through these, from the bytes the kit read.
struct OggSource {
    const OggBytes* bytes;
    size_t at;
};

size_t ReadSource(void* out, size_t size, size_t count, void* source) {
    OggSource& from = *static_cast<OggSource*>(source);
    if (size == 0) return 0;
    const size_t items = std::min(count, (from.bytes->size() - from.at) / size);
    if (items == 0) return 0;
    std::memcpy(out, from.bytes->data() + from.at, items * size);
    from.at += items * size;
    return items;
}

int SeekSource(void* source, ogg_int64_t offset, int whence) {
    OggSource& from = *static_cast<OggSource*>(source);
    const ogg_int64_t size = static_cast<ogg_int64_t>(from.bytes->size());
    ogg_int64_t base = size;
    if (whence == SEEK_SET) base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(from.at);
    if (offset < -base || offset > size - base) return -1;
    from.at = static_cast<size_t>(base + offset);
    return 0;
}

long TellSource(void* source) {
    return static_cast<long>(static_cast<OggSource*>(source)->at);
}

// Every link begins with a page flagged as its stream's first, so counting
// those flags bounds the links before vorbisfile sets any up. A capture
// pattern met inside the audio may count too, which only errs on the safe side.
bool FewLinks(const OggBytes& file) {
    constexpr std::string_view CAPTURE = "OggS";
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    int links = 0;
    for (size_t at = text.find(CAPTURE); at != std::string_view::npos;
         at = text.find(CAPTURE, at + 1)) {
        const bool first = at + OGG_PAGE_FLAGS < file.size() &&
                           (file[at + OGG_PAGE_FLAGS] & OGG_FIRST_PAGE) != 0;
        if (first && ++links > OGG_MAX_LINKS) return false;
    }
    return true;
}

// The most frames a track of this layout may decode to.
long long FrameBound(long long maxMs, int channels, int rate) {
    return std::min(FramesWithin(maxMs, rate),
                    static_cast<long long>(PCM_MAX_SAMPLES / static_cast<size_t>(channels)));
}

// Every link of a chained file must share the first link's layout, or the
// one interleaved buffer would mix two formats.
bool LinksShareLayout(OggVorbis_File& file, const OggClaim& claim) {
    for (long link = 0; link < ov_streams(&file); ++link) {
        const vorbis_info* info = ov_info(&file, static_cast<int>(link));
        if (info == nullptr || info->channels != claim.channels || info->rate != claim.rate) {
            return false;
        }
    }
    return true;
}

// The layout and the length the file claims, within what a track can be.
bool PlausibleTrack(OggVorbis_File& file, long long maxMs, OggClaim& claim) {
    const vorbis_info* info = ov_info(&file, 0);
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    if (info == nullptr || !PcmLayoutFits(info->channels, info->rate) || total < 0 ||
        total > FrameBound(maxMs, info->channels, static_cast<int>(info->rate))) {
        return false;
    }
    claim.frames = static_cast<long>(total);
    claim.channels = info->channels;
    claim.rate = static_cast<int>(info->rate);
    return LinksShareLayout(file, claim);
}

int16_t Saturate(long value) {
    return static_cast<int16_t>(std::clamp(value, -32768L, 32767L));
}

}  // namespace

// The stream is never moved once open: vorbisfile reads through `source`,
// which points at `bytes`.
struct OggStream {
    OggBytes bytes;
    OggSource source{&bytes, 0};
    OggVorbis_File file{};
    bool open = false;
    long samplesLeft = 0;   // of the length claimed
};

void OggStreamCloser::operator()(OggStream* stream) const {
    if (stream->open) ov_clear(&stream->file);
    delete stream;
}

// The codebooks are weighed before libvorbis unpacks any, and the links
// counted before vorbisfile sets one up.
OggStreamPtr OpenOgg(OggBytes file, long long maxMs, OggClaim& claim) {
    if (!FewLinks(file) || OggCodebookCost(file, OGG_CODEBOOK_LIMIT) > OGG_CODEBOOK_LIMIT) {
        return nullptr;
    }
    OggStreamPtr stream(new OggStream{std::move(file)});
    const ov_callbacks callbacks = {ReadSource, SeekSource, nullptr, TellSource};
    stream->open = ov_open_callbacks(&stream->source, &stream->file, nullptr, 0, callbacks) == 0;
    if (!stream->open || !PlausibleTrack(stream->file, maxMs, claim)) return nullptr;
    stream->samplesLeft = claim.frames * claim.channels;
    return stream;
}

long DecodeOggPiece(OggStream& stream, int16_t* out, long room) {
    const int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
    const long want = std::min(room, stream.samplesLeft);
    if (want <= 0) return 0;
    int section = 0;
    const long bytes = ov_read(&stream.file, reinterpret_cast<char*>(out),
                               static_cast<int>(want * OGG_WORD_BYTES), bigEndian,
                               OGG_WORD_BYTES, OGG_SIGNED, &section);
    if (bytes < 0) return -1;
    const long samples = bytes / OGG_WORD_BYTES;
    stream.samplesLeft -= samples;
    return samples;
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

// Until the track is whole its end is not known, so neither is whether the
// loop point lies inside it.
void MixLooping(const PcmSpan& track, LoopPlay& play, int16_t* out, long frames) {
    const long total = track.frames;
    if (play.loopFrame < 0 || (track.whole && play.loopFrame >= total)) play.loopFrame = 0;
    if (play.position < 0 || (track.whole && play.position >= total)) play.position = play.loopFrame;
    while (frames > 0 && play.position < total) {
        const long run = std::min(frames, total - play.position);
        const int16_t* source = track.samples + play.position * track.channels;
        const long count = run * track.channels;
        for (long i = 0; i < count; ++i) {
            out[i] = Saturate(out[i] + std::lrint(static_cast<float>(source[i]) * play.gain));
        }
        out += count;
        frames -= run;
        play.position += run;
        if (play.position == total && track.whole) play.position = play.loopFrame;
    }
}
