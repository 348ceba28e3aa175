// The replay tool's input script: which keys are held from which frame on.
//
// A line is `FRAME KEYS`: FRAME a whole number from 0 up, KEYS one key name
// or several joined by `+`, or `none`; the keys are held from that frame
// until the next line's. Frames rise from line to line. Lines that are blank
// or whose first character other than a space or tab is `#` say nothing.
// Anything else is refused, naming the line, before a frame is run.
//
// An endless or enormous input (a device, a pipe, a file that is not a
// script) is refused as soon as it passes one of the limits below, so the
// tool never holds more of it than a script could need.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// A line with every key and a long comment fits with room to spare; a
// script of an hour's play that changes keys every frame fits too.
constexpr std::size_t REPLAY_LINE_LIMIT = 4096;              // bytes, without its end
constexpr std::size_t REPLAY_SCRIPT_LIMIT = 8 * 1024 * 1024;  // bytes of the whole script

struct ReplayKeys {
    std::vector<int> keyCodes;   // keyboard scan codes
    int padBits = 0;             // the joypad's bits: directions, buttons 1..12
};

struct ReplayLine {
    int frame;
    ReplayKeys keys;
};

// Why a line was refused, with the line as it stood (its first
// REPLAY_LINE_LIMIT bytes, when it is longer).
struct ReplayScriptError {
    int lineNumber = 0;          // from 1
    std::string line;
    std::string reason;
};

// Reads the whole script into lines, in rising frame order. False, with the
// first bad line in error, when any line is refused or the stream fails.
bool ReadReplayScript(std::istream& in, std::vector<ReplayLine>& lines, ReplayScriptError& error);

// Script text as a message quotes it: a byte outside printable ASCII as
// \xNN, since a NUL would cut the message short and a byte-order mark or
// a carriage return would not show; and a long text cut to a short prefix
// ending in "...".
std::string QuoteScriptText(std::string_view text);
