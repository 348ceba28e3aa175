// The run folder's default data as links in the working folder, but for one
// file, which the test puts in place itself: a spoiled copy, a folder, a
// device.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

inline void LinkRunDataExcept(const std::filesystem::path& spared) {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(ZERUKA_RUN_DIR) / "dat";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        const fs::path here = "dat" / fs::relative(entry.path(), source);
        if (entry.is_directory()) {
            fs::create_directories(here);
        } else if (here != spared) {
            fs::create_symlink(entry.path(), here);
        }
    }
    ASSERT_TRUE(fs::exists(fs::path(ZERUKA_RUN_DIR) / spared)) << spared << " is no data file";
}
