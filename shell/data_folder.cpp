#include "shell/data_folder.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kit.h"

namespace {

bool DataUnreadable = false;   // the last check failed
bool EscapeSeenUp = false;     // since that check
bool FailedLoadSaid = false;   // by the check, or once a file failed
size_t FailedLoadsLooked = 0;  // the failed loads looked at since the check

// The working folder, where dat/ is looked for, as the terminal should name it.
std::string WorkingFolder() {
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    return error ? "the working folder" : here.string();
}

}  // namespace

// A folder that may be listed but not entered holds files no one can open:
// an entry's own stat fails there. Only dat/ itself is probed; where an
// entry links to is the business of the loads through it.
std::error_code ProbeDataFolder() {
    std::error_code error;
    std::filesystem::directory_iterator entries("dat", error);
    if (!error && entries != std::filesystem::directory_iterator()) {
        static_cast<void>(std::filesystem::symlink_status(entries->path(), error));
    }
    return error;
}

bool CheckDataFolder(const char* program) {
    const std::error_code fault = ProbeDataFolder();
    DataUnreadable = static_cast<bool>(fault);
    EscapeSeenUp = false;
    FailedLoadSaid = DataUnreadable;
    FailedLoadsLooked = 0;
    if (!fault) return true;
    const std::string here = WorkingFolder();
    const char* where = here.c_str();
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

void SayFirstFailedLoad(const char* program, const std::vector<std::string>& failedLoads) {
    for (; !FailedLoadSaid && FailedLoadsLooked < failedLoads.size(); ++FailedLoadsLooked) {
        const std::string& file = failedLoads[FailedLoadsLooked];
        if (!file.starts_with("dat/")) continue;   // a system font, not the data's fault
        std::fprintf(stderr,
                     "%s: cannot load %s from the data folder %s/dat (the first file that would "
                     "not load); the game plays on without what it cannot load\n",
                     program, file.c_str(), WorkingFolder().c_str());
        FailedLoadSaid = true;
    }
}

bool EscapeLeavesReadErrors() {
    if (!DataUnreadable) return false;
    char keys[256];
    const bool down = GetHitKeyStateAll(keys) == 0 && keys[SCAN_ESCAPE] != 0;
    if (down && EscapeSeenUp) return true;
    EscapeSeenUp = EscapeSeenUp || !down;
    return false;
}
