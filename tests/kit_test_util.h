// Shared helpers of the kit tests: an offscreen kit per test, a temporary
// folder, and test pictures written through the host.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"

namespace kittest {

constexpr double TEST_PI = 3.14159263;

inline uint32_t Argb(int a, int r, int g, int b) {
    return (static_cast<uint32_t>(a) << 24u) | (static_cast<uint32_t>(r) << 16u) |
           (static_cast<uint32_t>(g) << 8u) | static_cast<uint32_t>(b);
}
inline int R(uint32_t p) { return static_cast<int>((p >> 16u) & 0xFFu); }
inline int G(uint32_t p) { return static_cast<int>((p >> 8u) & 0xFFu); }
inline int B(uint32_t p) { return static_cast<int>(p & 0xFFu); }

// The processor time this process has spent, in ms: what a piece of work
// costs, whatever else the machine is doing at the time.
inline double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The most memory this process has held at once, in KB.
inline long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The bytes this process has read so far, from files or elsewhere.
inline long long BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string field;
    long long bytes = 0;
    while (io >> field >> bytes) {
        if (field == "rchar:") return bytes;
    }
    return -1;
}

// Sets an environment variable for a scope, restoring it after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_.c_str(), old_.c_str(), 1);
        else unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_, old_;
    bool had_ = false;
};

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zeruka-kit-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        char* made = mkdtemp(buffer.data());
        path_ = made ? made : "";
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    bool Ok() const { return !path_.empty(); }

private:
    std::string path_;
};

// The working folder moved into a fresh temporary folder for as long as this
// lives: a test that writes the files the game reads by relative path keeps
// them from the run folder and from the tests running beside it.
class InTempFolder {
public:
    InTempFolder() : home_(std::filesystem::current_path()) {
        if (folder_.Ok()) std::filesystem::current_path(folder_.File(""));
    }
    ~InTempFolder() { std::filesystem::current_path(home_); }
    InTempFolder(const InTempFolder&) = delete;
    InTempFolder& operator=(const InTempFolder&) = delete;
    bool Ok() const { return folder_.Ok(); }

private:
    TempDir folder_;
    std::filesystem::path home_;
};

// An offscreen kit, started for the test and ended after it.
class OffscreenKit : public ::testing::Test {
protected:
    void SetUp() override {
        HostOptions options;
        options.kind = HostKind::OFFSCREEN;
        options.recordOnly = RecordOnly();
        HostConfigure(options);
        ASSERT_EQ(DxLib_Init(), 0);
        ASSERT_EQ(SetDrawScreen(DX_SCREEN_BACK), 0);
        ASSERT_TRUE(temp.Ok());
    }
    void TearDown() override { DxLib_End(); }
    virtual bool RecordOnly() const { return false; }

    // Writes a picture and loads it.
    int MakeImage(const std::string& name, int w, int h, const std::vector<uint32_t>& argb) {
        std::string path = temp.File(name);
        if (!HostWriteTestImage(path.c_str(), w, h, argb.data())) return -1;
        return LoadGraph(path.c_str());
    }
    // A w × h picture of one colour.
    int SolidImage(const std::string& name, int w, int h, uint32_t colour) {
        return MakeImage(name, w, h,
                         std::vector<uint32_t>(static_cast<size_t>(w * h), colour));
    }
    // Flips and reads a pixel of the flipped screen.
    static uint32_t FlipAndRead(int x, int y) {
        ScreenFlip();
        return HostScreenPixel(x, y);
    }

    TempDir temp;
};

}  // namespace kittest
