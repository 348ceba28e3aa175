#include "shell/data_folder.h"

#include <cstdio>
#include <filesystem>

#include "platform/kit.h"

namespace {

bool DataUnreadable = false;   // the last check failed
bool EscapeSeenUp = false;     // since that check

}  // namespace

std::error_code ProbeDataFolder() {
    std::error_code error;
    std::filesystem::directory_iterator entries("dat", error);
    // A folder that may be listed but not entered holds files no one can open.
    if (!error && entries != std::filesystem::directory_iterator()) entries->status(error);
    return error;
}

bool CheckDataFolder(const char* program) {
    const std::error_code fault = ProbeDataFolder();
    DataUnreadable = static_cast<bool>(fault);
    EscapeSeenUp = false;
    if (!fault) return true;
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    const char* where = error ? "the working folder" : here.c_str();
    if (fault == std::errc::no_such_file_or_directory || fault == std::errc::not_a_directory) {
        std::fprintf(stderr,
                     "%s: no data folder dat/ in %s; ./play.sh builds the game with its data "
                     "into build/release/run and starts it there\n",
                     program, where);
    } else {
        std::fprintf(stderr, "%s: cannot read the data folder dat/ in %s: %s\n", program, where,
                     fault.message().c_str());
    }
    return false;
}

bool EscapeLeavesReadErrors() {
    if (!DataUnreadable) return false;
    char keys[256];
    const bool down = GetHitKeyStateAll(keys) == 0 && keys[SCAN_ESCAPE] != 0;
    if (down && EscapeSeenUp) return true;
    EscapeSeenUp = EscapeSeenUp || !down;
    return false;
}
