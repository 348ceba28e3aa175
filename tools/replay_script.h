// The replay tool's input script: which keys are held from which frame on.
//
// A line is `FRAME KEYS`: FRAME a whole number from 0 up, KEYS one key name
// or several joined by `+`, or `none`; the keys are held from that frame
// until the next line's. Frames rise from line to line. Lines that are blank
// or whose first character other than a space or tab is `#` say nothing.
// Anything else is refused, naming the line, before a frame is run.
#pragma once

#include <istream>
#include <string>
#include <vector>

struct ReplayKeys {
    std::vector<int> keyCodes;   // keyboard scan codes
    int padBits = 0;             // the joypad's bits: directions, buttons 1..12
};

struct ReplayLine {
    int frame;
    ReplayKeys keys;
};

// Why a line was refused, with the line as it stood.
struct ReplayScriptError {
    int lineNumber = 0;          // from 1
    std::string line;
    std::string reason;
};

// Reads the whole script into lines, in rising frame order. False, with the
// first bad line in error, when any line is refused or the stream fails.
bool ReadReplayScript(std::istream& in, std::vector<ReplayLine>& lines, ReplayScriptError& error);
