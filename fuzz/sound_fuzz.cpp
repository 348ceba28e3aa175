// A sound file (WAV, or Ogg Vorbis by its signature): loaded, set up as the
// music player sets a track, played, checked and deleted.
#include "fuzz/fuzz_kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::ResetKit();
    fuzzkit::WriteInput("dat/se/fuzz.wav", data, size);
    const int sound = LoadLongSoundMem("dat/se/fuzz.wav", 3, -1);
    ChangeVolumeSoundMem(128, sound);
    SetLoopPosSoundMem(1000, sound);
    PlaySoundMem(sound, DX_PLAYTYPE_LOOP, 1);
    Sleep(100);
    CheckSoundMem(sound);
    StopSoundMem(sound);
    DeleteSoundMem(sound);
    return 0;
}
