#include "shell/data_folder.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

bool CheckDataFolder(const char* program) {
    std::error_code error;
    if (std::filesystem::is_directory("dat", error)) return true;
    const std::filesystem::path here = std::filesystem::current_path(error);
    std::fprintf(stderr,
                 "%s: no data folder dat/ in %s; ./play.sh builds the game with its data into "
                 "build/release/run and starts it there\n",
                 program, error ? "the working folder" : here.c_str());
    return false;
}
