// Host control: which host runs the kit, and what tests and tools can see and
// steer in the offscreen host. The game itself never includes this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <stop_token>
#include <string>
#include <vector>

enum class HostKind { WINDOW, OFFSCREEN };

struct HostOptions {
    HostKind kind = HostKind::OFFSCREEN;
    bool recordOnly = false;     // offscreen: log draw calls, rasterise nothing
    bool answerYes = false;      // offscreen: answer to the yes/no question
    uint32_t seed = 1;           // GetRand's generator
    int joypads = 0;             // offscreen: number of joypads reported
    bool failInit = false;       // offscreen: the kit's start reports failure
};

// Before the kit starts. Also clears the log, the virtual clock, the script,
// the hooks, the open files and the generator (seeded from options.seed); a
// kit still running is ended first.
void HostConfigure(const HostOptions& options);

// ---- offscreen scripting --------------------------------------------------
void HostSetKey(int keyCode, bool down);
void HostReleaseAllKeys();
void HostSetPadBits(int bits);
// Called at the top of every frame (inside ProcessMessage) with the number of
// the frame about to run; returning false ends the game as a closed window.
// The flip hook runs after every ScreenFlip with the number of that frame.
using HostFrameHook = bool (*)(int frame, void* user);
using HostFlipHook = void (*)(int frame, void* user);
void HostSetHooks(HostFrameHook onFrame, HostFlipHook onFlip, void* user);
// The screen as last flipped, as a PNG. False when it cannot be written.
// The picture stays readable after the kit has ended. The window host keeps
// a copy of its flips only while a flip hook is set or after the first call
// of these two (from the next flip on).
bool HostSaveScreenshot(const char* path);
// ARGB8888 of one pixel of the screen as last flipped (0 outside it).
uint32_t HostScreenPixel(int x, int y);
// Image handles not deleted, and the pictures (textures) they hold; the
// record-only host holds no pictures.
int HostLiveImages();
int HostLiveTextures();
// For tests: the chance generator's state, so one run can go on with the
// very chances another run had come to.
uint64_t HostRandomState();
void HostSetRandomState(uint64_t state);
// For tests: writes a width × height ARGB8888 picture (rows top to bottom)
// as a PNG file, or a JPEG one when the path ends in ".jpg", so that tests
// can make images without SDL.
bool HostWriteTestImage(const char* path, int width, int height, const uint32_t* argb);
// For tests: the kit's own drawing takes its row loops built with AVX2 when
// asked and the processor has it, as it does from the start, else those
// built for any x86-64. Returns whether the AVX2 loops are in use.
bool HostChooseRowLoops(bool avx2);
// For tests of the pictures decoded ahead (PrefetchGraphs), in place of what
// the system may refuse: beforeThread runs on the game's thread before each
// decoding thread starts, and what it throws stands for the system refusing
// the thread; beforePicture runs on a decoding thread before each picture,
// with the batch's stop token, and what it throws stands for the decoding
// failing. They hold until set again.
struct HostDecodeHooks {
    void (*beforeThread)() = nullptr;
    void (*beforePicture)(const char* path, std::stop_token dropped) = nullptr;
};
void HostSetDecodeHooks(const HostDecodeHooks& hooks);
// Whether the running kit has a sound device open (the window host, where
// one opened): its sounds are then decoded and converted for it, its music
// tracks on a thread of their own while they play.
bool HostSoundDeviceOpen();
// For tests of the sounds decoded with a device: runs before each piece of
// an Ogg file is decoded, on the thread that decodes it. Holds until set
// again.
void HostSetSoundDecodeHook(void (*beforePiece)());

// ---- the log --------------------------------------------------------------
enum class KitOp {
    DRAW_GRAPH, DRAW_GRAPH_F, DRAW_ROTA_GRAPH, DRAW_ROTA_GRAPH_F,
    DRAW_RECT_GRAPH, DRAW_MODI_GRAPH_F, DRAW_BOX, DRAW_STRING,
    LOAD_SOUND, PLAY_SOUND, STOP_SOUND, DELETE_SOUND, VOLUME_SOUND,
    LOOP_POS_SOUND,
};

// Every draw made while the kit runs is logged as called, whatever its handle
// (a draw with a bad handle is logged and draws nothing), culled or not.
// DRAW_STRING: handle is the font (0 for DrawFormatString's default font),
// args x, y, colour. DRAW_MODI_GRAPH_F: the eight corner numbers, then
// transparent in args[8].
struct KitCall {
    KitOp op;
    int handle;              // image, sound or font handle (colour for boxes)
    double args[9];          // the call's numbers in their order
    int blendMode, blendStrength;
    int brightR, brightG, brightB;
    int drawMode;
    std::string text;        // text drawn, or a sound's path
};

// The offscreen hosts keep this many of the newest sound calls since
// HostConfigure, as the message log keeps its newest lines; the window host
// keeps none.
constexpr size_t SOUND_LOG_LIMIT = 4096;

struct KitLog {
    std::vector<KitCall> draws;           // since the last ClearDrawScreen
    std::deque<KitCall> sounds;           // the newest sound calls (offscreen only)
    std::vector<std::string> failedLoads; // paths of images, sounds and files that failed
    std::vector<std::string> messages;    // message boxes: "caption: text"
    std::vector<std::string> printed;     // on-screen message log, as it stands
    int flips = 0;
};

const KitLog& HostLog();
void HostClearLog();
