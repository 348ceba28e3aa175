// The kit's sounds. Every sound is read whole at load, within the length its
// kind allows and what the budget has left. With a device, one-shot
// plays are SDL_mixer chunks on channels of their own, and looping plays are
// mixed by the music hook from the decoded buffer, so a loop returns to its
// loop point on the exact sample. Without a device (the offscreen host) a
// play lasts its length on the kit clock, which keeps replays deterministic.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/ogg_loop.h"

namespace {

constexpr int MAX_SOUNDS = 64;
constexpr int MAX_BUFFERS = 3;
constexpr int DEVICE_RATE = 44100;
constexpr int DEVICE_CHANNELS = 2;
constexpr int DEVICE_CHUNK_FRAMES = 1024;

struct PlayBuffer {
    bool playing;       // started and neither stopped nor restarted since
    bool looping;
    int startTime;      // GetNowCount at the start
};

struct SoundSlot {
    int handle;         // 0: the slot is free
    long frames;        // the sound's length, at `rate`
    int rate;
    long long lengthMs; // what it takes from the budget
    PcmTrack pcm;       // with a device: the whole sound in the device's format
    Mix_Chunk* chunk;   // with a device: the chunk over pcm
    long loopFrame;
    float gain;
    int bufferCount;
    int nextBuffer;
    PlayBuffer buffers[MAX_BUFFERS];
};

SoundSlot Sounds[MAX_SOUNDS];
int NextSoundHandle = 1;
bool DeviceOpen = false;
// The length of every sound held. Both hosts count a sound by its own
// length, so they refuse the same loads; with a device a second of sound is
// 176 KB once converted, whatever its file.
long long SoundMsHeld = 0;

// What the audio thread reads: one voice per play buffer of every slot.
struct LoopVoice {
    const PcmTrack* track;  // nullptr: silent
    LoopPlay play;
};

LoopVoice LoopVoices[MAX_SOUNDS * MAX_BUFFERS];
SDL_SpinLock LoopLock = 0;

void LogSound(KitOp op, int handle, std::initializer_list<double> args,
              const char* text = "") {
    KitCall call{};
    call.op = op;
    call.handle = handle;
    std::copy(args.begin(), args.end(), call.args);
    call.text = text;
    // Only tests and tools read the record, and the window game would grow
    // it for as long as it runs; the offscreen hosts keep the newest calls.
    if (kit::S().options.kind == HostKind::WINDOW) return;
    std::deque<KitCall>& sounds = MutableLog().sounds;
    if (sounds.size() == SOUND_LOG_LIMIT) sounds.pop_front();
    sounds.push_back(std::move(call));
}

SoundSlot* FindSound(int handle) {
    if (handle <= 0) return nullptr;
    for (SoundSlot& slot : Sounds) {
        if (slot.handle == handle) return &slot;
    }
    return nullptr;
}

SoundSlot* FreeSlot() {
    for (SoundSlot& slot : Sounds) {
        if (slot.handle == 0) return &slot;
    }
    return nullptr;
}

int VoiceIndex(const SoundSlot& slot, int buffer) {
    return static_cast<int>(&slot - Sounds) * MAX_BUFFERS + buffer;
}

// ---- reading ----------------------------------------------------------------

// A piece at a time, so the stream never holds more than one piece's worth
// beside the growing result; the result is at most PCM_MAX_SAMPLES long.
constexpr int CONVERT_PIECE_BYTES = 64 * 1024;
// Room beyond the converted length for the resampler's rounding and the
// padding of its flush, so the result is never moved while it grows.
constexpr size_t CONVERT_SLACK_FRAMES = 4096;

bool DrainStream(SDL_AudioStream* stream, std::vector<int16_t>& out) {
    const int available = SDL_AudioStreamAvailable(stream);
    const size_t count = static_cast<size_t>(available) / sizeof(int16_t);
    if (count > PCM_MAX_SAMPLES - out.size()) return false;
    out.resize(out.size() + count);
    return SDL_AudioStreamGet(stream, out.data() + out.size() - count, available) == available;
}

// A sound's length in the device's format, in samples.
double DeviceSamples(size_t frames, int rate) {
    return static_cast<double>(frames) * DEVICE_RATE / rate * DEVICE_CHANNELS;
}

bool ToDeviceFormat(const void* data, size_t bytes, SDL_AudioFormat format,
                    int channels, int rate, PcmTrack& out) {
    const size_t frameBytes = SDL_AUDIO_BITSIZE(format) / 8u * static_cast<size_t>(channels);
    if (!PcmLayoutFits(channels, rate) || frameBytes == 0) return false;
    const size_t frames = bytes / frameBytes;
    SDL_AudioStream* stream = SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate,
                                                 AUDIO_S16SYS, DEVICE_CHANNELS, DEVICE_RATE);
    if (stream == nullptr) return false;
    out = PcmTrack{};
    out.samples.reserve(static_cast<size_t>(DeviceSamples(frames + CONVERT_SLACK_FRAMES, rate)));
    const Uint8* at = static_cast<const Uint8*>(data);
    bool ok = true;
    for (size_t done = 0; ok && done < bytes; done += CONVERT_PIECE_BYTES) {
        const int piece = static_cast<int>(std::min<size_t>(CONVERT_PIECE_BYTES, bytes - done));
        ok = SDL_AudioStreamPut(stream, at + done, piece) == 0 && DrainStream(stream, out.samples);
    }
    ok = ok && SDL_AudioStreamFlush(stream) == 0 && DrainStream(stream, out.samples);
    out.channels = DEVICE_CHANNELS;
    out.rate = DEVICE_RATE;
    SDL_FreeAudioStream(stream);
    return ok;
}

// The sound's own length is told before anything is decoded or converted:
// a sound longer than maxMs is refused from its headers.
bool ReadOgg(const char* path, long long maxMs, SoundSlot& slot) {
    OggBytes file;
    if (!kit::ReadWholeFile(path, OGG_FILE_LIMIT, &file)) return false;
    if (!DeviceOpen) return ProbeOgg(file, maxMs, slot.frames, slot.rate);
    PcmTrack native;
    if (!DecodeOgg(file, maxMs, native)) return false;
    slot.frames = PcmFrames(native);
    slot.rate = native.rate;
    return ToDeviceFormat(native.samples.data(), native.samples.size() * sizeof(int16_t),
                          AUDIO_S16SYS, native.channels, native.rate, slot.pcm);
}

// The game's effects are short; anything larger is not one of them.
constexpr size_t WAV_FILE_LIMIT = 64u << 20;
constexpr size_t RIFF_HEADER = 12;
constexpr size_t CHUNK_HEADER = 8;
constexpr size_t FORMAT_FIELDS = 16;      // the fmt chunk up to its bits
constexpr size_t EXTENSIBLE_FIELDS = 26;  // and on to its sub-format's tag
constexpr uint16_t WAVE_PCM = 1;
constexpr uint16_t WAVE_FLOAT = 3;
constexpr uint16_t WAVE_EXTENSIBLE = 0xFFFE;

uint32_t LittleEndian32(const unsigned char* p) {
    return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

uint16_t LittleEndian16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// SDL sizes its buffers by what the chunks claim, so a spoiled length would
// ask for gigabytes: every chunk must lie within the file. The fmt chunk's
// fields are left in `format`, empty when there is none.
bool ChunksFitInFile(const std::vector<unsigned char>& file,
                     std::vector<unsigned char>& format) {
    if (file.size() < RIFF_HEADER || std::memcmp(file.data(), "RIFF", 4) != 0) return false;
    size_t at = RIFF_HEADER;
    while (file.size() - at >= CHUNK_HEADER) {
        const size_t length = LittleEndian32(file.data() + at + 4);
        if (length > file.size() - at - CHUNK_HEADER) return false;
        const unsigned char* body = file.data() + at + CHUNK_HEADER;
        if (std::memcmp(file.data() + at, "fmt ", 4) == 0) format.assign(body, body + length);
        at += CHUNK_HEADER + length + (length & 1u);
        if (at > file.size()) break;
    }
    return true;
}

// The fmt chunk's layout, before SDL sizes anything by it: a channel count
// and a rate the mixer converts, and a frame of whole samples where the
// samples are plain. SDL's own decoders check the blocks of the packed kinds.
bool FormatFits(const std::vector<unsigned char>& format) {
    if (format.size() < FORMAT_FIELDS) return false;
    uint16_t tag = LittleEndian16(&format[0]);
    const uint16_t channels = LittleEndian16(&format[2]);
    const uint32_t rate = LittleEndian32(&format[4]);
    const uint16_t blockAlign = LittleEndian16(&format[12]);
    const uint16_t bits = LittleEndian16(&format[14]);
    if (!PcmLayoutFits(channels, rate) || blockAlign == 0 || bits == 0) return false;
    if (tag == WAVE_EXTENSIBLE && format.size() >= EXTENSIBLE_FIELDS) tag = LittleEndian16(&format[24]);
    if (tag != WAVE_PCM && tag != WAVE_FLOAT) return true;
    return (bits == 8 || bits == 16 || bits == 24 || bits == 32) &&
           blockAlign == channels * (bits / 8);
}

bool ReadWav(const char* path, long long maxMs, SoundSlot& slot) {
    std::vector<unsigned char> file;
    std::vector<unsigned char> format;
    if (!kit::ReadWholeFile(path, WAV_FILE_LIMIT, &file) || !ChunksFitInFile(file, format) ||
        !FormatFits(format)) {
        return false;
    }
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (SDL_LoadWAV_RW(rw, 1, &spec, &data, &bytes) == nullptr) return false;
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8u * spec.channels;
    bool ok = frameBytes > 0 && PcmLayoutFits(spec.channels, spec.freq);
    if (ok) {
        slot.frames = static_cast<long>(bytes / frameBytes);
        slot.rate = spec.freq;
        ok = slot.frames <= FramesWithin(maxMs, slot.rate);
    }
    if (ok && DeviceOpen) {
        ok = ToDeviceFormat(data, bytes, spec.format, spec.channels, spec.freq, slot.pcm);
    }
    SDL_FreeWAV(data);
    return ok;
}

bool IsOggFile(const char* path) {
    char magic[4] = {};
    std::FILE* file = kit::OpenRegularFile(path);
    if (file == nullptr) return false;
    const size_t read = std::fread(magic, 1, sizeof magic, file);
    std::fclose(file);
    return read == sizeof magic && std::memcmp(magic, "OggS", sizeof magic) == 0;
}

bool ReadSound(const char* path, long long maxMs, SoundSlot& slot) {
    if (!(IsOggFile(path) ? ReadOgg(path, maxMs, slot) : ReadWav(path, maxMs, slot))) {
        return false;
    }
    slot.lengthMs = LengthMs(slot.frames, slot.rate);
    if (!DeviceOpen) return true;
    slot.frames = PcmFrames(slot.pcm);
    slot.rate = slot.pcm.rate;
    slot.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot.pcm.samples.data()),
                                   static_cast<Uint32>(slot.pcm.samples.size() * sizeof(int16_t)));
    return slot.chunk != nullptr;
}

// ---- playing ----------------------------------------------------------------

bool BufferPlaying(const SoundSlot& slot, int buffer) {
    const PlayBuffer& play = slot.buffers[buffer];
    if (!play.playing) return false;
    if (play.looping) return true;
    if (DeviceOpen) return Mix_Playing(VoiceIndex(slot, buffer)) != 0;
    const long long elapsed = GetNowCount() - play.startTime;
    return elapsed * slot.rate < static_cast<long long>(slot.frames) * 1000;
}

void StopBuffer(SoundSlot& slot, int buffer) {
    PlayBuffer& play = slot.buffers[buffer];
    if (DeviceOpen && play.playing) {
        if (play.looping) {
            SDL_AtomicLock(&LoopLock);
            LoopVoices[VoiceIndex(slot, buffer)].track = nullptr;
            SDL_AtomicUnlock(&LoopLock);
        } else {
            Mix_HaltChannel(VoiceIndex(slot, buffer));
        }
    }
    play.playing = false;
}

void StopAllBuffers(SoundSlot& slot) {
    for (int b = 0; b < slot.bufferCount; ++b) StopBuffer(slot, b);
}

// An idle buffer lets the sound overlap itself; with all of them busy the
// one whose turn it is starts over.
int PickBuffer(SoundSlot& slot) {
    int chosen = slot.nextBuffer;
    for (int i = 0; i < slot.bufferCount; ++i) {
        const int b = (slot.nextBuffer + i) % slot.bufferCount;
        if (!BufferPlaying(slot, b)) {
            chosen = b;
            break;
        }
    }
    slot.nextBuffer = (chosen + 1) % slot.bufferCount;
    return chosen;
}

void StartBuffer(SoundSlot& slot, int buffer, bool looping) {
    StopBuffer(slot, buffer);
    slot.buffers[buffer] = PlayBuffer{true, looping, GetNowCount()};
    if (!DeviceOpen) return;
    const int voice = VoiceIndex(slot, buffer);
    if (looping) {
        SDL_AtomicLock(&LoopLock);
        LoopVoices[voice] = LoopVoice{&slot.pcm, LoopPlay{0, slot.loopFrame, slot.gain}};
        SDL_AtomicUnlock(&LoopLock);
    } else {
        Mix_PlayChannel(voice, slot.chunk, 0);
    }
}

// Volume and loop point reach plays already running, as on the kit they
// belong to the sound, not to one play of it.
void UpdateLoopVoices(const SoundSlot& slot) {
    if (!DeviceOpen) return;
    SDL_AtomicLock(&LoopLock);
    for (int b = 0; b < MAX_BUFFERS; ++b) {
        LoopPlay& play = LoopVoices[VoiceIndex(slot, b)].play;
        play.gain = slot.gain;
        play.loopFrame = slot.loopFrame;
    }
    SDL_AtomicUnlock(&LoopLock);
}

void SDLCALL MixLoopVoices(void*, Uint8* stream, int bytes) {
    int16_t* out = reinterpret_cast<int16_t*>(stream);
    const long frames = bytes / static_cast<int>(sizeof(int16_t) * DEVICE_CHANNELS);
    SDL_AtomicLock(&LoopLock);
    for (LoopVoice& voice : LoopVoices) {
        if (voice.track != nullptr) MixLooping(*voice.track, voice.play, out, frames);
    }
    SDL_AtomicUnlock(&LoopLock);
}

// A slot whose load failed holds no handle and took nothing from the budget.
void FreeSound(SoundSlot& slot) {
    if (slot.handle != 0) SoundMsHeld -= slot.lengthMs;
    StopAllBuffers(slot);
    if (slot.chunk != nullptr) Mix_FreeChunk(slot.chunk);
    slot = SoundSlot{};
}

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudioDevice(DEVICE_RATE, AUDIO_S16SYS, DEVICE_CHANNELS,
                            DEVICE_CHUNK_FRAMES, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(MAX_SOUNDS * MAX_BUFFERS);
    Mix_HookMusic(MixLoopVoices, nullptr);
    return true;
}

int ReadIntoSlot(const char* path, int bufferNum, long long maxMs) {
    SoundSlot* slot = FreeSlot();
    const long long allowed = std::min(maxMs, SOUND_BUDGET_MS - SoundMsHeld);
    if (slot == nullptr || !ReadSound(path, allowed, *slot)) {
        if (slot != nullptr) FreeSound(*slot);
        MutableLog().failedLoads.push_back(path);
        return -1;
    }
    slot->handle = NextSoundHandle++;
    slot->gain = 1.0f;
    slot->bufferCount = std::clamp(bufferNum, 1, MAX_BUFFERS);
    SoundMsHeld += slot->lengthMs;
    return slot->handle;
}

// Every sound has its own copy of the file: the kit's shared-handle form
// (`unionHandle`) is never used by the game.
int LoadSound(const char* path, int bufferNum, int unionHandle, long long maxMs) {
    if (!KitIsRunning()) return -1;
    const int handle = ReadIntoSlot(path, bufferNum, maxMs);
    LogSound(KitOp::LOAD_SOUND, handle, {static_cast<double>(bufferNum),
                                         static_cast<double>(unionHandle)}, path);
    return handle;
}

}  // namespace

// A machine without a sound device still runs the game: its plays keep time
// on the clock as the offscreen host's do, and nothing is heard. False when
// a device was wanted and none opened.
bool SoundStart(bool withDevice) {
    for (SoundSlot& slot : Sounds) slot = SoundSlot{};
    for (LoopVoice& voice : LoopVoices) voice = LoopVoice{};
    NextSoundHandle = 1;
    SoundMsHeld = 0;
    DeviceOpen = withDevice && OpenDevice();
    return DeviceOpen == withDevice;
}

bool HostSoundDeviceOpen() {
    return DeviceOpen;
}

void SoundStop() {
    if (DeviceOpen) {
        Mix_HookMusic(nullptr, nullptr);
        Mix_HaltChannel(-1);
    }
    for (SoundSlot& slot : Sounds) {
        if (slot.handle != 0) FreeSound(slot);
    }
    if (DeviceOpen) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        DeviceOpen = false;
    }
}

int LoadSoundMem(const char* path, int bufferNum, int unionHandle) {
    return LoadSound(path, bufferNum, unionHandle, SOUND_EFFECT_MAX_MS);
}

int LoadLongSoundMem(const char* path, int bufferNum, int unionHandle) {
    return LoadSound(path, bufferNum, unionHandle, SOUND_TRACK_MAX_MS);
}

// A play always starts from the beginning: the game never resumes one.
int PlaySoundMem(int sound, int playType, int topPositionFlag) {
    if (!KitIsRunning()) return -1;
    LogSound(KitOp::PLAY_SOUND, sound, {static_cast<double>(playType),
                                        static_cast<double>(topPositionFlag)});
    SoundSlot* slot = FindSound(sound);
    if (slot == nullptr) return -1;
    StartBuffer(*slot, PickBuffer(*slot), playType == DX_PLAYTYPE_LOOP);
    return 0;
}

int StopSoundMem(int sound) {
    if (!KitIsRunning()) return -1;
    LogSound(KitOp::STOP_SOUND, sound, {});
    SoundSlot* slot = FindSound(sound);
    if (slot == nullptr) return -1;
    StopAllBuffers(*slot);
    return 0;
}

int CheckSoundMem(int sound) {
    if (!KitIsRunning()) return -1;
    const SoundSlot* slot = FindSound(sound);
    if (slot == nullptr) return -1;
    for (int b = 0; b < slot->bufferCount; ++b) {
        if (BufferPlaying(*slot, b)) return 1;
    }
    return 0;
}

int DeleteSoundMem(int sound) {
    if (!KitIsRunning()) return -1;
    LogSound(KitOp::DELETE_SOUND, sound, {});
    SoundSlot* slot = FindSound(sound);
    if (slot == nullptr) return -1;
    FreeSound(*slot);
    return 0;
}

int ChangeVolumeSoundMem(int volume, int sound) {
    if (!KitIsRunning()) return -1;
    LogSound(KitOp::VOLUME_SOUND, sound, {static_cast<double>(volume)});
    SoundSlot* slot = FindSound(sound);
    if (slot == nullptr) return -1;
    slot->gain = VolumeGain(volume);
    if (slot->chunk != nullptr) {
        Mix_VolumeChunk(slot->chunk, static_cast<int>(std::lround(slot->gain * MIX_MAX_VOLUME)));
    }
    UpdateLoopVoices(*slot);
    return 0;
}

int SetLoopPosSoundMem(int milliseconds, int sound) {
    if (!KitIsRunning()) return -1;
    LogSound(KitOp::LOOP_POS_SOUND, sound, {static_cast<double>(milliseconds)});
    SoundSlot* slot = FindSound(sound);
    if (slot == nullptr) return -1;
    slot->loopFrame = LoopFrameAt(milliseconds, slot->rate, slot->frames);
    UpdateLoopVoices(*slot);
    return 0;
}
