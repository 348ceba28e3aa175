// A sound file (WAV, or Ogg Vorbis by its signature) loaded by the window
// host with a sound device open, on SDL's dummy drivers: every input is
// decoded whole and converted to the device's format as the game's sounds
// are, then set up and played as the shell and the music player do.
#include <cstdlib>

#include "fuzz/fuzz_kit.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    fuzzkit::EnterWorkFolder();
    HostOptions options;
    options.kind = HostKind::WINDOW;
    HostConfigure(options);
    ChangeWindowMode(1);
    if (DxLib_Init() != 0 || !HostSoundDeviceOpen()) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::WriteInput("dat/se/fuzz.wav", data, size);
    const int sound = LoadLongSoundMem("dat/se/fuzz.wav", 3, -1);
    ChangeVolumeSoundMem(2, sound);
    SetLoopPosSoundMem(1000, sound);
    PlaySoundMem(sound, DX_PLAYTYPE_LOOP, 1);
    PlaySoundMem(sound, DX_PLAYTYPE_BACK, 1);
    CheckSoundMem(sound);
    StopSoundMem(sound);
    DeleteSoundMem(sound);
    return 0;
}
