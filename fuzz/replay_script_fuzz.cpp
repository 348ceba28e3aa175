// A replay tool's input script: read from memory, as the tool reads its
// file. What is accepted must be in rising frame order with only known keys;
// what is refused must name a line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "tools/replay_script.h"

namespace {

constexpr int KNOWN_KEYS[] = {SCAN_LEFT, SCAN_RIGHT, SCAN_UP,     SCAN_DOWN,    SCAN_Z,
                              SCAN_X,    SCAN_LSHIFT, SCAN_LCONTROL, SCAN_ESCAPE};
constexpr int PAD_BITS = 0xFFFF;    // four directions and twelve buttons

bool Known(int keyCode) {
    for (int k : KNOWN_KEYS) {
        if (k == keyCode) return true;
    }
    return false;
}

void CheckAccepted(const std::vector<ReplayLine>& lines) {
    int last = -1;
    for (const ReplayLine& line : lines) {
        if (line.frame <= last) std::abort();
        last = line.frame;
        if ((line.keys.padBits & ~PAD_BITS) != 0) std::abort();
        for (int key : line.keys.keyCodes) {
            if (!Known(key)) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    std::vector<ReplayLine> lines;
    ReplayScriptError error;
    if (ReadReplayScript(in, lines, error)) {
        CheckAccepted(lines);
    } else if (error.lineNumber < 1 || error.reason.empty()) {
        std::abort();
    }
    return 0;
}
