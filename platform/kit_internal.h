// State shared between the platform files (kit_core, kit_graphics,
// kit_text, kit_files, kit_sound). Never included by game code or tests:
// it pulls in SDL.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <type_traits>

#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"

// ---- for the sound file (kit_sound.cpp) -----------------------------------
// The kit's start calls SoundStart after the video side is up: withDevice is
// true in the window host (open the real audio device) and false in the
// offscreen host (no device; the sound file chooses, e.g. the dummy driver).
// A false result does not fail the start: the game then runs silent, and
// the sound calls must stay harmless. The kit's end calls SoundStop before
// SDL_Quit; it must free every sound and may be called when SoundStart
// failed. HostConfigure while the kit runs ends it first.
bool SoundStart(bool withDevice);
void SoundStop();
// The host log, for recording sound calls into MutableLog().sounds.
KitLog& MutableLog();
// True from a successful start of the kit until its end.
bool KitIsRunning();

// ---- shared between kit_core, kit_graphics and kit_text -----------------
namespace kit {

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;

enum class Phase { IDLE, RUNNING, ENDED };

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// One decoded picture file or MakeGraph canvas; many image handles may cut
// frames out of one texture (LoadDivGraph). A window on a GPU keeps it as
// renderer textures: `opaque` is a lazily made copy with every alpha at 255,
// for draws with transparent = 0 of a picture that has alpha. Where the kit
// draws (kitDraws) it keeps the decoded picture itself, w × h ARGB8888 in
// rows of w, and draws it.
struct Texture {
    bool live = false;           // a slot in use; a freed one is taken again
    SDL_Texture* tex = nullptr;
    SDL_Texture* opaque = nullptr;
    std::unique_ptr<SDL_Surface, FreeSurface> pixels;
    int w = 0, h = 0;
    bool hasAlpha = false;
    int scaleMode = -1;          // last SDL_ScaleMode set on tex / opaque
    int opaqueScaleMode = -1;
    size_t heldBytes = 0;        // in the pictures' total, in every host

    uint32_t* Pixels() const { return static_cast<uint32_t*>(pixels->pixels); }
};

// An image handle: a source rectangle of a texture (texture -1: record-only
// host, sizes only).
struct Image {
    int texture = -1;
    int x = 0, y = 0, w = 0, h = 0;
    bool live = true;            // false once deleted: the slot awaits reuse
};

struct Font {
    TTF_Font* ttf = nullptr;
    int size = 16;
    int edge = 0;                // dark edge in pixels, 0 for none
    bool antialias = true;
    int lineSkip = 16;
};

// A joypad of the window host: a game controller SDL knows the layout of,
// or else a plain joystick read in DirectInput's generic order.
struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;
};

// A data file opened with FileRead_open, read whole into memory.
struct OpenFile {
    std::vector<unsigned char> data;
    size_t pos = 0;
};

struct TextEntry {
    std::string key;
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
};

// The draw state the draw calls read. Each field is checked into 0 to 255
// when set, so it fits a byte, and a logged draw takes the whole state in
// one copy: the tiles alone log thousands of draws a frame.
struct DrawState {
    uint8_t blendMode = DX_BLENDMODE_NOBLEND;
    uint8_t blendStrength = 255;
    uint8_t brightR = 255, brightG = 255, brightB = 255;
    uint8_t drawMode = DX_DRAWMODE_NEAREST;
};

// A logged draw as recorded: its numbers wait in State::packedArgs, or for
// a draw of three ints (DrawGraph, the tiles' thousands a frame) stand in
// the record itself.
struct PackedDraw {
    uint8_t op;                    // a KitOp
    uint8_t argCount;              // numbers in packedArgs; 0: the three in ints
    DrawState state;
    int handle;
    uint32_t firstArg;
    int ints[3];
};

struct State {
    HostOptions options;
    bool configured = false;
    Phase phase = Phase::IDLE;
    bool windowed = false;       // ChangeWindowMode(1)
    std::string title;
    bool closed = false;         // window closed or the frame hook said stop
    int frame = -1;              // number of the frame running (ProcessMessage)

    HostFrameHook onFrame = nullptr;
    HostFlipHook onFlip = nullptr;
    void* hookUser = nullptr;

    KitLog log;
    // The draws not yet in log.draws, kept packed: a stage frame makes
    // thousands of tile draws, and most logs are cleared unread. The two
    // arrays only grow; the counts say how much of them is in use.
    std::vector<PackedDraw> packedDraws;
    std::vector<double> packedArgs;
    size_t packedDrawCount = 0, packedArgCount = 0;
    // packedDraws.size(), kept: every draw checks it, and the size of
    // 28-byte records costs a division.
    size_t packedDrawRoom = 0;
    std::vector<std::string> packedTexts;   // one per DRAW_STRING, in order

    // time and chance
    int64_t virtualMs = 1;
    std::chrono::steady_clock::time_point epoch = std::chrono::steady_clock::now();
    uint64_t rngState = 0, rngInc = 1;

    // input (offscreen script)
    uint8_t keys[256] = {};
    int padBits = 0;
    std::vector<Pad> pads;             // window host, in connection order

    // video
    SDL_Window* window = nullptr;
    // The renderer that draws into the back buffer: the window's own, with
    // back as its target, or where the kit draws, a software renderer over
    // backBuffer for text and boxes. Null in the record-only host.
    SDL_Renderer* renderer = nullptr;
    SDL_Renderer* presenter = nullptr; // window: the window's renderer
    SDL_Surface* screen = nullptr;     // offscreen: the flipped screen
    SDL_Texture* back = nullptr;       // window: the back buffer as the window shows it
    SDL_Surface* backBuffer = nullptr; // where the kit draws: the back buffer
    SDL_Surface* captured = nullptr;   // window host: last flip, when captured
    bool rasterise = false;            // false in the record-only host
    // The kit draws pictures, quads and beams into backBuffer itself
    // (kit_blit): in the drawing offscreen host, and in a window that got
    // only SDL's software renderer, whose own turned and stretched draws
    // are many times slower.
    bool kitDraws = false;

    DrawState draw;

    // images
    std::vector<Texture> textures;
    std::vector<Image> images;                    // handle = index + 1
    std::unordered_map<std::string, int> textureByPath;

    // text
    std::vector<Font> fonts;                      // handle = index + 1
    Font defaultFont;
    bool defaultFontTried = false;
    std::list<TextEntry> textCache;               // most recently used first
    std::unordered_map<std::string, std::list<TextEntry>::iterator> textIndex;
    std::vector<std::string> printLines;          // the on-screen message log
    bool printLineOpen = false;                   // last line not ended yet

    // data files
    std::unordered_map<int, OpenFile> files;
    int nextFile = 1;

    // window host: copy the back buffer at every flip (for screenshots)
    bool captureFlips = false;
};

// A plain global, so that the draw calls, made thousands of times a frame,
// reach it without a call or a guard. Nothing uses the kit before main.
extern State KitState;
inline State& S() { return KitState; }

inline bool Running() { return S().phase == Phase::RUNNING; }

template <typename T>
inline T Clamp(T v, T lo, T hi) { return v < lo ? lo : (v > hi ? hi : v); }

// kit_graphics.cpp
bool GraphicsStart();   // after SDL_Init; false on failure
void GraphicsStop();    // frees every image and the screen
// The window's renderer draws into the back buffer again, in its own
// viewport, after a flip or a resize.
void TargetBackBuffer();
// Applies the draw state to a texture (blend, alpha, colour, scale mode).
// Returns false when the draw would leave no trace (zero strength).
bool PrepareTexture(SDL_Texture* tex, int* scaleModeSlot, bool useAlpha,
                    int colourR = 255, int colourG = 255, int colourB = 255);
bool OffScreenRect(float x, float y, float w, float h);

// kit_thread_room.cpp: true when `count` more threads could run at once
// now; the system may refuse them (a limit on the user's processes).
bool ThreadsGranted(int count);

// kit_blit.cpp: the kit's own draws of pictures (kitDraws), in the draw
// state, into backBuffer. src is the frame in the texture's pixels;
// useAlpha blends with the picture's alpha.
// False when the blend strength leaves no trace.
bool BlitStrengthDraws();
// dst turned clockwise by angle radians about its centre, mirrored first
// when flip.
void BlitPicture(const Texture& t, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                 bool flip, bool useAlpha);
// The frame stretched onto four corners (x, y pairs: top-left, top-right,
// bottom-right, bottom-left) that lie on whole pixels.
void BlitQuad(const Texture& t, const SDL_Rect& src, const float corners[8], bool useAlpha);

// picture_total.cpp: the largest picture the game could draw, by its sides
// and by its bytes (4 a pixel), far beyond its largest picture, a stage
// backdrop of 2560 × 720; LoadGraph's files and MakeGraph's canvases beyond
// either are refused.
constexpr int PICTURE_MAX_SIDE = 8192;
constexpr size_t PICTURE_MAX_BYTES = size_t{64} << 20;   // 4096 × 4096
// All pictures and canvases together, kept, decoded ahead or being
// decoded: four times what the default set holds at its peak (122 MB, over
// a whole game), and a total that keeps the game under about a gigabyte.
constexpr size_t PICTURES_BUDGET = size_t{512} << 20;
size_t PictureBytes(int w, int h);
bool PictureFits(long long w, long long h);
// Holds bytes in the pictures' total, safe across threads. When they would
// take it past PICTURES_BUDGET, waits while pictures are being decoded (they
// soon give back their working bytes), and is false, holding nothing, if
// there is still no room. A decode's working bytes (decode) mark it as
// running until they are released with decodeEnds. What is held is given
// back by ReleasePictureBytes when the pixels it stands for go.
bool HoldPictureBytes(size_t bytes, bool decode = false);
void ReleasePictureBytes(size_t bytes, bool decodeEnds = false);
// What the total holds now.
size_t PictureBytesHeld();

// Bytes held in the total for as long as this lives, unless passed on.
class HeldPictureBytes {
public:
    HeldPictureBytes(size_t bytes, bool decode)
        : held_(HoldPictureBytes(bytes, decode)), decode_(decode), bytes_(bytes) {}
    ~HeldPictureBytes() {
        if (held_) ReleasePictureBytes(bytes_, decode_);
    }
    HeldPictureBytes(const HeldPictureBytes&) = delete;
    HeldPictureBytes& operator=(const HeldPictureBytes&) = delete;
    explicit operator bool() const { return held_; }
    // Keeps `kept` of the bytes held beyond this one's life, for whoever
    // frees what they stand for.
    void PassOn(size_t kept) {
        ReleasePictureBytes(bytes_ - kept, decode_);
        held_ = false;
    }

private:
    bool held_, decode_;
    size_t bytes_;
};

// picture_file.cpp: a PNG or JPEG file, told by its signature, opened and
// read as far as its header. Nothing else is a picture, whatever else SDL_image
// could read.
class PictureFile {
public:
    explicit PictureFile(const char* path);
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    // False for a file that cannot be a picture the game draws: missing, not
    // a regular file, too large, neither PNG nor JPEG, or of sides beyond
    // the largest picture.
    bool MayBeAPicture() const;
    // The most its decoding holds in the pictures' total at once.
    size_t PeakBytes() const;

    // The picture, decoded as ARGB8888 and holding its PictureBytes in the
    // total until FreePicture or until the kit takes them over; null when
    // the file is spoiled, costs more work than any picture needs, or
    // (refused, then true) the total had no room for it.
    SDL_Surface* Decode(bool* refused = nullptr);

private:
    bool ReadUpTo(size_t bytes);
    bool ReadHeader();

    std::FILE* file_ = nullptr;
    size_t size_ = 0;              // the file's, when opened
    unsigned char* bytes_ = nullptr;
    size_t read_ = 0;
    int kind_ = 0;                 // 0 none, then PNG or JPEG
    int w_ = 0, h_ = 0;            // 0 while the header lies beyond what was read
};
// The picture of a file, or null; see PictureFile::Decode.
SDL_Surface* DecodePicture(const char* path);
void FreePicture(SDL_Surface* picture);

// decode_memory.cpp: the memory pictures and sounds are decoded in, mapped
// apart from the C library's heap. While a DecodingHere lives, SDL's large blocks on
// its thread come from it. TakeDecodeBlock is null when there is no memory;
// a block writtenWhole at once is brought in whole, the others page by page
// as they are written.
// GiveDecodeBlock is false for a block that is not the decode memory's.
// Between KeepDecodeBlocks and ReleaseDecodeBlocks (a batch decoded ahead)
// blocks freed are kept for the next picture; the release unmaps them.
void InstallDecodeMemory();
struct DecodingHere {
    DecodingHere();
    ~DecodingHere();
    DecodingHere(const DecodingHere&) = delete;
    DecodingHere& operator=(const DecodingHere&) = delete;
};
void* TakeDecodeBlock(size_t bytes, bool writtenWhole = false);
bool GiveDecodeBlock(void* block);
void KeepDecodeBlocks();
void ReleaseDecodeBlocks();

// picture_prefetch.cpp: true while PrefetchGraphs learns its files, the
// path then noted and the load to give no handle.
bool NotePictureLoad(const char* path);
// The picture of a load: decoded ahead when PrefetchGraphs named it, else
// decoded now.
SDL_Surface* TakePicture(const char* path);
// Ends the batch decoded ahead: its workers stop at their next picture and
// the pictures not taken are freed.
void DropPicturesAhead();

// kit_files.cpp: every data file the kit opens is a regular file; a folder,
// a device or a pipe does not open (nullptr), as a missing file does not.
std::FILE* OpenRegularFile(const char* path);
// The whole file, or false when it does not open, does not read or holds
// more than limit bytes.
bool ReadWholeFile(const char* path, size_t limit, std::vector<unsigned char>* data);

// kit_draw_log.cpp
constexpr size_t MAX_DRAW_ARGS = std::extent_v<decltype(KitCall::args)>;
// Makes room in the packed log for more draws, each with all its numbers.
void GrowDrawLog();
// The text of the DRAW_STRING just logged.
void LogDrawText(std::string_view text);
// Turns the draws recorded since the last call into the log's KitCalls.
void FlushDrawLog();
void ClearDrawLog();

// Whether the log has room for one more draw without growing.
inline bool LogDrawFits() { return S().packedDrawCount < S().packedDrawRoom; }

// A new record with the draw state it was made in; the numbers are the
// caller's to fill. packedArgs always has room for every record's numbers.
inline PackedDraw& NextDraw(KitOp op, int handle) {
    State& s = S();
    if (!LogDrawFits()) GrowDrawLog();
    PackedDraw& d = s.packedDraws[s.packedDrawCount++];
    d.op = static_cast<uint8_t>(op);
    d.state = s.draw;
    d.handle = handle;
    return d;
}

// Records a draw with the draw state it was made in. Inline: the tiles
// alone make thousands of draws a frame.
inline void LogDraw(KitOp op, int handle, std::initializer_list<double> args) {
    State& s = S();
    PackedDraw& d = NextDraw(op, handle);
    const size_t argCount = std::min(args.size(), MAX_DRAW_ARGS);
    d.argCount = static_cast<uint8_t>(argCount);
    d.firstArg = static_cast<uint32_t>(s.packedArgCount);
    std::copy_n(args.begin(), argCount, s.packedArgs.data() + s.packedArgCount);
    s.packedArgCount += argCount;
}

// The same for a draw of three ints, kept in the record.
inline void LogDraw(KitOp op, int handle, int a, int b, int c) {
    PackedDraw& d = NextDraw(op, handle);
    d.argCount = 0;
    d.ints[0] = a;
    d.ints[1] = b;
    d.ints[2] = c;
}

// kit_text.cpp
void TextStart();       // opens the default font where text is drawn
void TextStop();        // frees fonts and the text cache
void DrawPrintLog();    // the printfDx lines, at every flip

}  // namespace kit
