// Scratch files for the stage-data tests, in a folder of this test run's
// own under the system's temp folder.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

inline std::string WriteStageTestFile(const std::string& name, const std::string& bytes)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path()
                                    / ("zeruka-stage-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}
