// The kit's sounds. Every sound is read whole at load, within the length its
// kind allows and what the budget has left. With a device, a sound is
// converted to the device's format into a buffer of its own: an effect at
// load, a track on a thread of its own while it plays, as a long track takes
// seconds to decode. One-shot plays are SDL_mixer chunks on channels of
// their own, and looping plays are mixed by the music hook from the buffer,
// so a loop returns to its loop point on the exact sample. Without a device
// (the offscreen host) a play lasts its length on the kit clock, which
// keeps replays deterministic.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/ogg_loop.h"
#include "platform/wav_header.h"

namespace {

constexpr int MAX_SOUNDS = 64;
constexpr int MAX_BUFFERS = 3;
constexpr int DEVICE_RATE = 44100;
constexpr int DEVICE_CHANNELS = 2;
constexpr int DEVICE_CHUNK_FRAMES = 1024;
constexpr int DEVICE_FRAME_BYTES = DEVICE_CHANNELS * static_cast<int>(sizeof(int16_t));

struct GiveBack {
    void operator()(int16_t* samples) const { kit::GiveDecodeBlock(samples); }
};

// A sound in the device's format, in a buffer that never moves: a track's
// decoder writes the frames from `ready` on while the audio thread plays
// those below it. The buffer is decode memory, apart from the heap, so that
// a track's megabytes go back to the system when the music changes, and
// leave no hole in the heap.
struct DeviceSound {
    std::unique_ptr<int16_t[], GiveBack> samples;
    long capacity = 0;      // frames
    SDL_atomic_t ready{};   // frames written
    SDL_atomic_t whole{};   // 1 once no frame will be added
};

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
    // With a device: the sound, what converts into it, and while a track
    // decodes, its file and the thread that decodes it.
    DeviceSound sound;
    SDL_AudioStream* converter;
    OggStreamPtr ogg;
    SDL_Thread* decoder;
    SDL_atomic_t stopDecoding;
    Mix_Chunk* chunk;   // for one-shot plays, made at the first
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
    DeviceSound* sound;  // nullptr: silent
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

// Room beyond the converted length for the resampler's rounding and the
// padding of its flush.
constexpr long CONVERT_SLACK_FRAMES = 4096;
// The converter is fed a piece at a time, so it never holds more than one
// piece's worth beside the buffer.
constexpr int CONVERT_PIECE_BYTES = 64 * 1024;
constexpr long OGG_PIECE_SAMPLES = 4096;
// libvorbis sorts a codebook on the stack of the thread that decodes: up
// to 4 MB within the codebooks' bound, whatever the system's default.
constexpr size_t DECODER_STACK_BYTES = size_t{8} << 20;

void (*BeforeOggPiece)() = nullptr;

long DeviceFrames(long long frames, int rate) {
    return static_cast<long>((frames * DEVICE_RATE + rate - 1) / rate);
}

// The buffer takes the sound's whole length at once; only the pages its
// frames are written to are ever touched.
bool StartConversion(SoundSlot& slot, SDL_AudioFormat format, int channels, int rate,
                     long long frames) {
    DeviceSound& sound = slot.sound;
    sound.capacity = DeviceFrames(frames, rate) + CONVERT_SLACK_FRAMES;
    sound.samples.reset(static_cast<int16_t*>(kit::TakeDecodeBlock(
        static_cast<size_t>(sound.capacity) * DEVICE_FRAME_BYTES)));
    slot.converter = SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate,
                                        AUDIO_S16SYS, DEVICE_CHANNELS, DEVICE_RATE);
    return sound.samples != nullptr && slot.converter != nullptr;
}

// Takes what the converter has made into the buffer; false when it is
// spoiled or the buffer is full, what did not fit dropped.
bool DrainConverter(SoundSlot& slot) {
    DeviceSound& sound = slot.sound;
    const long ready = SDL_AtomicGet(&sound.ready);
    const int available = SDL_AudioStreamAvailable(slot.converter);
    const long room = (sound.capacity - ready) * DEVICE_FRAME_BYTES;
    const int taken = static_cast<int>(std::min<long>(available, room)) / DEVICE_FRAME_BYTES *
                      DEVICE_FRAME_BYTES;
    if (SDL_AudioStreamGet(slot.converter, sound.samples.get() + ready * DEVICE_CHANNELS,
                           taken) != taken) {
        return false;
    }
    SDL_AtomicSet(&sound.ready, static_cast<int>(ready + taken / DEVICE_FRAME_BYTES));
    return taken == available;
}

bool Convert(SoundSlot& slot, const void* data, size_t bytes) {
    const Uint8* at = static_cast<const Uint8*>(data);
    for (size_t done = 0; done < bytes; done += CONVERT_PIECE_BYTES) {
        const int piece = static_cast<int>(std::min<size_t>(CONVERT_PIECE_BYTES, bytes - done));
        if (SDL_AudioStreamPut(slot.converter, at + done, piece) != 0 || !DrainConverter(slot)) {
            return false;
        }
    }
    return true;
}

// The sound is whole from here on, however far it got.
void EndConversion(SoundSlot& slot) {
    if (SDL_AudioStreamFlush(slot.converter) == 0) DrainConverter(slot);
    SDL_FreeAudioStream(slot.converter);
    slot.converter = nullptr;
    SDL_AtomicSet(&slot.sound.whole, 1);
}

// Up to the end of the file, a spoiled page or a stop: a track found spoiled
// while it plays ends there, its load long since returned.
void DecodeRest(SoundSlot& slot) {
    int16_t piece[OGG_PIECE_SAMPLES];
    while (SDL_AtomicGet(&slot.stopDecoding) == 0) {
        if (BeforeOggPiece != nullptr) BeforeOggPiece();
        const long samples = DecodeOggPiece(*slot.ogg, piece, OGG_PIECE_SAMPLES);
        if (samples <= 0 || !Convert(slot, piece, static_cast<size_t>(samples) * sizeof(int16_t))) {
            break;
        }
    }
    slot.ogg.reset();
    EndConversion(slot);
}

int SDLCALL DecodeOnThread(void* slot) {
    DecodeRest(*static_cast<SoundSlot*>(slot));
    return 0;
}

// Where the system refuses the thread, the track is decoded now.
void DecodeWhilePlaying(SoundSlot& slot) {
    slot.decoder = SDL_CreateThreadWithStackSize(DecodeOnThread, "zeruka-track",
                                                 DECODER_STACK_BYTES, &slot);
    if (slot.decoder == nullptr) DecodeRest(slot);
}

void FinishDecoding(SoundSlot& slot) {
    if (slot.decoder == nullptr) return;
    SDL_WaitThread(slot.decoder, nullptr);
    slot.decoder = nullptr;
}

// The sound's own length is told before anything is decoded or converted:
// a sound longer than maxMs is refused from its headers.
bool ReadOgg(const char* path, long long maxMs, bool isTrack, SoundSlot& slot) {
    OggBytes file;
    if (!kit::ReadWholeFile(path, OGG_FILE_LIMIT, &file)) return false;
    OggClaim claim;
    slot.ogg = OpenOgg(std::move(file), maxMs, claim);
    slot.frames = claim.frames;
    slot.rate = claim.rate;
    if (slot.ogg == nullptr || !DeviceOpen) {
        const bool opened = slot.ogg != nullptr;
        slot.ogg.reset();
        return opened;
    }
    if (!StartConversion(slot, AUDIO_S16SYS, claim.channels, claim.rate, claim.frames)) {
        return false;
    }
    if (isTrack) {
        DecodeWhilePlaying(slot);
    } else {
        DecodeRest(slot);
    }
    return true;
}

// The game's effects are short; anything larger is not one of them.
constexpr size_t WAV_FILE_LIMIT = 64u << 20;

// SDL decodes the whole file, so its length is checked from its headers
// first; the file SDL then makes lasts its decoded length.
bool ReadWav(const char* path, long long maxMs, SoundSlot& slot) {
    std::vector<unsigned char> file;
    if (!kit::ReadWholeFile(path, WAV_FILE_LIMIT, &file) || !WavFits(file, maxMs)) return false;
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
        ok = StartConversion(slot, spec.format, spec.channels, spec.freq, slot.frames) &&
             Convert(slot, data, bytes);
        if (slot.converter != nullptr) EndConversion(slot);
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

// With a device a sound is counted in the device's frames from here on; a
// track's length is the one its headers claim, before and after it is whole.
bool ReadSound(const char* path, long long maxMs, bool isTrack, SoundSlot& slot) {
    const bool read = IsOggFile(path) ? ReadOgg(path, maxMs, isTrack, slot)
                                      : ReadWav(path, maxMs, slot);
    if (!read) return false;
    slot.lengthMs = LengthMs(slot.frames, slot.rate);
    if (DeviceOpen) {
        slot.frames = DeviceFrames(slot.frames, slot.rate);
        slot.rate = DEVICE_RATE;
    }
    return true;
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
            LoopVoices[VoiceIndex(slot, buffer)].sound = nullptr;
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

int ChunkVolume(float gain) {
    return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
}

// A chunk is over the whole sound: a track still decoding is waited for, as
// the game only ever loops its tracks.
Mix_Chunk* ChunkOf(SoundSlot& slot) {
    if (slot.chunk != nullptr) return slot.chunk;
    FinishDecoding(slot);
    const Uint32 bytes = static_cast<Uint32>(SDL_AtomicGet(&slot.sound.ready)) * DEVICE_FRAME_BYTES;
    slot.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot.sound.samples.get()), bytes);
    if (slot.chunk != nullptr) Mix_VolumeChunk(slot.chunk, ChunkVolume(slot.gain));
    return slot.chunk;
}

void StartBuffer(SoundSlot& slot, int buffer, bool looping) {
    StopBuffer(slot, buffer);
    slot.buffers[buffer] = PlayBuffer{true, looping, GetNowCount()};
    if (!DeviceOpen) return;
    const int voice = VoiceIndex(slot, buffer);
    if (looping) {
        SDL_AtomicLock(&LoopLock);
        LoopVoices[voice] = LoopVoice{&slot.sound, LoopPlay{0, slot.loopFrame, slot.gain}};
        SDL_AtomicUnlock(&LoopLock);
    } else if (Mix_Chunk* chunk = ChunkOf(slot)) {
        Mix_PlayChannel(voice, chunk, 0);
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
    const long frames = bytes / DEVICE_FRAME_BYTES;
    SDL_AtomicLock(&LoopLock);
    for (LoopVoice& voice : LoopVoices) {
        if (voice.sound == nullptr) continue;
        // Whole first: the frames read after it are then all there will be.
        const bool whole = SDL_AtomicGet(&voice.sound->whole) != 0;
        const PcmSpan span{voice.sound->samples.get(), SDL_AtomicGet(&voice.sound->ready),
                           DEVICE_CHANNELS, whole};
        MixLooping(span, voice.play, out, frames);
    }
    SDL_AtomicUnlock(&LoopLock);
}

// A slot whose load failed holds no handle and took nothing from the budget.
// Its plays stop before its decoder, and both before its buffer goes.
void FreeSound(SoundSlot& slot) {
    if (slot.handle != 0) SoundMsHeld -= slot.lengthMs;
    StopAllBuffers(slot);
    SDL_AtomicSet(&slot.stopDecoding, 1);
    FinishDecoding(slot);
    if (slot.chunk != nullptr) Mix_FreeChunk(slot.chunk);
    if (slot.converter != nullptr) SDL_FreeAudioStream(slot.converter);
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

int ReadIntoSlot(const char* path, int bufferNum, long long maxMs, bool isTrack) {
    SoundSlot* slot = FreeSlot();
    const long long allowed = std::min(maxMs, SOUND_BUDGET_MS - SoundMsHeld);
    if (slot == nullptr || !ReadSound(path, allowed, isTrack, *slot)) {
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
int LoadSound(const char* path, int bufferNum, int unionHandle, long long maxMs, bool isTrack) {
    if (!KitIsRunning()) return -1;
    const int handle = ReadIntoSlot(path, bufferNum, maxMs, isTrack);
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
    return LoadSound(path, bufferNum, unionHandle, SOUND_EFFECT_MAX_MS, false);
}

int LoadLongSoundMem(const char* path, int bufferNum, int unionHandle) {
    return LoadSound(path, bufferNum, unionHandle, SOUND_TRACK_MAX_MS, true);
}

void HostSetSoundDecodeHook(void (*beforePiece)()) {
    BeforeOggPiece = beforePiece;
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
    if (slot->chunk != nullptr) Mix_VolumeChunk(slot->chunk, ChunkVolume(slot->gain));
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
