// The kit: every window, drawing, sound, input, file, clock and chance
// operation the game makes. Game code includes this header and nothing of
// SDL; the two hosts (window and offscreen) implement it over SDL2.
//
// Handles are plain ints. A valid handle is never 0 and never negative, and
// every call given an invalid or 0 handle does nothing (or reports -1).
#pragma once

#include <cstdint>
#include <cstdio>

// ---- start and end --------------------------------------------------------
int  ChangeWindowMode(int windowed);          // before the start: 1 = windowed
int  SetMainWindowText(const char* title);    // before the start; UTF-8
int  DxLib_Init();                            // 0 on success, -1 on failure
int  DxLib_End();                             // harmless when already ended
int  ProcessMessage();                        // 0 while the game should go on
constexpr int DX_SCREEN_BACK = -2;
int  SetDrawScreen(int screen);               // 0 on success

// ---- per frame ------------------------------------------------------------
int  ClearDrawScreen();                       // clears the back buffer to black
int  ScreenFlip();                            // shows the back buffer

// ---- images ---------------------------------------------------------------
// Pictures are PNG or JPEG files (told by their signature, whatever their
// name) of at most 8192 × 8192; anything else, or a spoiled file, gives -1.
int  LoadGraph(const char* path, int notUse3D = 0);
// Cuts a sheet into `count` frames, `countX` across and `countY` down, each
// width × height, filling handles[] left to right, top to bottom. 0 or -1.
int  LoadDivGraph(const char* path, int count, int countX, int countY,
                  int width, int height, int* handles);
int  MakeGraph(int width, int height);
// Frees an image; its handle is invalid from then on (and may be handed out
// again by a later load). 0, or -1 for a bad handle.
int  DeleteGraph(int image);
// Copies the rectangle (x1, y1)-(x2, y2) of the draw target into the image.
int  GetDrawScreenGraph(int x1, int y1, int x2, int y2, int image);
int  GetGraphSize(int image, int* width, int* height); // 0 × 0 for a bad image
// Decodes ahead, on worker threads, the pictures that `loads` loads, so that
// the same loads, made next, find them decoded; they give the same handles
// and fail as they would have. The kit learns the files by running `loads`
// once with LoadGraph and LoadDivGraph only noting their paths: they give
// no handle (-1) and log nothing. `loads` makes no other kit call.
void PrefetchGraphs(void (*loads)());

// ---- drawing --------------------------------------------------------------
// `transparent` 1 uses the image's own alpha, 0 draws it opaque. `turn` 1
// mirrors horizontally. Angles are radians, clockwise on screen (y down).
int  DrawGraph(int x, int y, int image, int transparent);
int  DrawGraphF(float x, float y, int image, int transparent);
int  DrawRotaGraph(int x, int y, double scale, double angle, int image,
                   int transparent, int turn = 0);
int  DrawRotaGraphF(float x, float y, double scale, double angle, int image,
                    int transparent, int turn = 0);
int  DrawRectGraph(int x, int y, int srcX, int srcY, int width, int height,
                   int image, int transparent, int turn);
// Stretches the whole image onto four corners: top-left, top-right,
// bottom-right, bottom-left (a mirrored quad mirrors the picture).
int  DrawModiGraphF(float x1, float y1, float x2, float y2, float x3, float y3,
                    float x4, float y4, int image, int transparent);
int  DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fill);

// ---- draw state -----------------------------------------------------------
constexpr int DX_BLENDMODE_NOBLEND = 0;
constexpr int DX_BLENDMODE_ALPHA = 1;
constexpr int DX_BLENDMODE_ADD = 2;
constexpr int DX_DRAWMODE_NEAREST = 0;
constexpr int DX_DRAWMODE_BILINEAR = 1;
int  SetDrawBlendMode(int mode, int strength);   // strength clamped to 0..255
int  SetDrawBright(int red, int green, int blue); // each clamped to 0..255
int  SetDrawMode(int mode);
unsigned int GetColor(int red, int green, int blue);

// ---- text (UTF-8) ---------------------------------------------------------
int  DrawFormatString(int x, int y, unsigned int color, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Font type 3: anti-aliased with a dark edge. -1 arguments take defaults.
int  CreateFontToHandle(const char* face, int size, int thickness, int fontType,
                        int charSet = -1, int edgeSize = -1, int italic = 0,
                        int handle = -1);
int  DrawFormatStringToHandle(int x, int y, unsigned int color, int font,
                              const char* format, ...)
    __attribute__((format(printf, 5, 6)));
int  GetDrawFormatStringWidthToHandle(int font, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// The on-screen message log: text printed here stays on screen, drawn at
// every flip, from the moment it is printed (the oldest lines scroll away).
int  printfDx(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- sound ----------------------------------------------------------------
constexpr int DX_PLAYTYPE_BACK = 1;
constexpr int DX_PLAYTYPE_LOOP = 3;
// Sounds are WAV or Ogg Vorbis files, held whole once decoded (a second is
// 176 KB once converted for the device), so their lengths are bounded, well
// above what the game's own need (effects of about two seconds, tracks of
// about a minute): LoadSoundMem takes a sound effect, LoadLongSoundMem a
// music track, and the sounds held at a time last at most the budget
// together. Each is told by its headers before it is decoded: a sound
// longer than its kind allows or than the budget has left, or an Ogg file
// too large, of too many chained links or of codebooks too large, fails its
// load (-1) as a missing file does. A track is decoded while it plays.
constexpr int SOUND_EFFECT_MAX_MS = 10 * 1000;
constexpr int SOUND_TRACK_MAX_MS = 10 * 60 * 1000;
constexpr int SOUND_BUDGET_MS = 12 * 60 * 1000;
int  LoadSoundMem(const char* path, int bufferNum = 3, int unionHandle = -1);
int  LoadLongSoundMem(const char* path, int bufferNum = 3, int unionHandle = -1);
int  PlaySoundMem(int sound, int playType, int topPositionFlag = 1);
int  StopSoundMem(int sound);
int  CheckSoundMem(int sound);              // 1 playing, 0 stopped, -1 invalid
int  DeleteSoundMem(int sound);
int  ChangeVolumeSoundMem(int volume, int sound);   // 0..255, logarithmic
int  SetLoopPosSoundMem(int milliseconds, int sound);

// ---- input ----------------------------------------------------------------
// Keys are counted by their DirectInput scan codes, whatever the keyboard's
// layout; these are the ones the game reads.
enum ScanCode {
    SCAN_ESCAPE = 1, SCAN_LCONTROL = 29, SCAN_LSHIFT = 42, SCAN_Z = 44, SCAN_X = 45,
    SCAN_UP = 200, SCAN_LEFT = 203, SCAN_RIGHT = 205, SCAN_DOWN = 208,
};
int  GetHitKeyStateAll(char* keyState256);
constexpr int DX_INPUT_PAD1 = 1;
int  GetJoypadInputState(int inputType);   // pad bits: down, left, right, up, buttons 1..12
int  GetJoypadNum();

// ---- data files -----------------------------------------------------------
// Data files are regular files: a folder, a device or a pipe in a data file's
// place does not open, as a missing file does not. The text data files hold
// a few kilobytes; one larger than this does not open either.
constexpr int FILE_READ_LIMIT = 4 << 20;
int  FileRead_open(const char* path, int async = 0); // 0 when it does not open
int  FileRead_getc(int file);                       // a byte, -1 at the end
// Reads the rest of the line up to its CR-LF (consumed, not stored) into
// buffer, at most size - 1 bytes, zero-terminated. A lone CR or LF is part of
// the line. -1 at the end.
int  FileRead_gets(char* buffer, int size, int file);
int  FileRead_eof(int file);                        // non-zero at the end
int  FileRead_close(int file);
// For a data file read through the standard library: fopen for reading,
// nullptr for what is not a regular file. Closed with fclose.
std::FILE* OpenDataFile(const char* path);
// For a log the game writes through the standard library: fopen for
// writing, the file made or emptied. Only a regular file of one name is
// written: a link (symbolic or hard), a folder, a device or a pipe in its
// place is left as it is (nullptr), and nothing waits for a pipe's reader.
// Closed with fclose.
std::FILE* CreateLogFile(const char* path);

// ---- time and chance ------------------------------------------------------
int  GetNowCount();          // milliseconds since the kit started; never 0
void Sleep(int milliseconds);
int  GetRand(int max);       // 0..max inclusive
int  SRand(int seed);

// ---- message boxes --------------------------------------------------------
// The start-up question: 1 for yes, 0 for no.
int  AskYesNo(const char* text, const char* caption);
// An error the player must see. The offscreen host logs it and goes on.
void ShowMessage(const char* text, const char* caption);
