// The window host over a long run of frames, each with draws, text and the
// sound calls the shell makes: its heap stays flat, and it keeps no record
// of the sound calls. It runs on SDL's dummy video and audio drivers
// whatever the machine offers, so that what it weighs is the host's heap
// and not a graphics driver's. The frames are not paced, so an hour's worth
// of sound calls takes a moment.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>

#include "tests/kit_test_util.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator keeps its own count (its header ships with clang
// alone).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr int WARM_UP_FRAMES = 200;
constexpr int LONG_RUN_FRAMES = 2000;
constexpr int SOUNDS_PER_FRAME = 30;
// Caches and pools settle during the warm-up; a log kept per frame or per
// call would grow by megabytes over the run.
constexpr long long ALLOWED_GROWTH = 256 * 1024;

long long HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<long long>(mallinfo2().uordblks);
#endif
}

// One frame as the game makes it: draws, the frame-rate text, requested
// sounds stopped and started again (a busy frame's worth), the flip.
void Frame(int image, int sound, int frame) {
    ClearDrawScreen();
    for (int i = 0; i < 20; ++i) DrawGraph(i * 32, frame % 480, image, 1);
    DrawBox(0, 0, 10, 10, GetColor(255, 0, 0), 1);
    DrawFormatString(0, 460, GetColor(128, 128, 128), "[%.1f]", 60.0);
    for (int i = 0; i < SOUNDS_PER_FRAME; ++i) {
        CheckSoundMem(sound);
        StopSoundMem(sound);
        PlaySoundMem(sound, DX_PLAYTYPE_BACK, 1);
    }
    ScreenFlip();
}

TEST(WindowHostMemory, StaysFlatOverALongRunAndLogsNoSounds) {
    const kittest::ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    const kittest::ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    HostOptions options;
    options.kind = HostKind::WINDOW;
    HostConfigure(options);
    ChangeWindowMode(1);
    if (DxLib_Init() != 0) GTEST_SKIP() << "no window could be opened here";
    const int image = LoadGraph("dat/img/enemy/e04.png");
    const int sound = LoadSoundMem("dat/se/hit1.wav");
    ASSERT_GT(image, 0);
    ASSERT_GT(sound, 0);
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) Frame(image, sound, frame);
    const long long before = HeapInUse();
    for (int frame = 0; frame < LONG_RUN_FRAMES; ++frame) Frame(image, sound, frame);
    const long long after = HeapInUse();
    EXPECT_LT(after - before, ALLOWED_GROWTH) << before << " bytes before, " << after << " after";
    EXPECT_TRUE(HostLog().sounds.empty());
    DxLib_End();
}

}  // namespace
