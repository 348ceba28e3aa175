// What every fuzz target shares: the offscreen kit, started in a working
// folder of the process's own, and the input written to the path the reader
// under test opens, so every input goes through the kit's own file reading.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/player.h"
#include "play/stage_play.h"
#include "shell/game_reset.h"
#include "shell/scene.h"

namespace fuzzkit {

inline std::string& WorkFolder() {
    static std::string folder;
    return folder;
}

inline void RemoveWorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(WorkFolder(), ignored);
}

// Moves into a fresh folder under the system's temporary folder, once; the
// folder goes when the run ends.
inline void EnterWorkFolder() {
    if (!WorkFolder().empty()) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "zeruka-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) std::abort();
    WorkFolder() = pattern;
    std::atexit(RemoveWorkFolder);
}

// The kit started afresh with the game's tables reset.
inline void StartKit(bool recordOnly) {
    EnterWorkFolder();
    HostOptions options;
    options.recordOnly = recordOnly;
    HostConfigure(options);
    if (DxLib_Init() != 0) std::abort();
    ResetGameTables();
}

// The record-only kit, started once; the tables and the log reset for
// every input.
inline void ResetKit() {
    static bool started = false;
    if (!started) StartKit(true);
    started = true;
    ResetGameTables();
    HostClearLog();
}

inline void WriteInput(const char* path, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The input as one of the first stage's files, and that stage's loader run
// over it with the heroine ready.
inline void LoadFirstStageWith(const char* path, const uint8_t* data, size_t size) {
    ResetKit();
    WriteInput(path, data, size);
    InitPlayer();
    StageIndex = 0;
    RunStageLoader();
}

}  // namespace fuzzkit
