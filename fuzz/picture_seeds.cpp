// Writes seeds for the picture target that the default data has no shape
// of: JPEGs of many scans, of a last scan that cannot be decoded, of a file
// mostly comments, and a PNG among compressed texts.
//   fuzz_picture_seeds FOLDER
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host.h"
#include "tests/crafted_pictures.h"

namespace {

using crafted::Bytes;
using crafted::LastScan;
using crafted::ProgressiveJpeg;

bool Write(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

Bytes Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A small picture of two colours, as the kit writes PNGs.
Bytes SmallPng(const std::filesystem::path& path) {
    std::vector<uint32_t> argb(16 * 16, 0xFF204080u);
    for (size_t i = 0; i < argb.size(); i += 3) argb[i] = 0x80FFFFFFu;
    return HostWriteTestImage(path.c_str(), 16, 16, argb.data()) ? Read(path) : Bytes{};
}

bool WritePictures(const std::filesystem::path& folder) {
    const Bytes png = SmallPng(folder / "small.png");
    return !png.empty() && Write(folder / "texts.png", crafted::PngWithTexts(png, 3, 100000)) &&
           Write(folder / "many_scans.jpg", ProgressiveJpeg(64, 100)) &&
           Write(folder / "missing_component.jpg",
                 ProgressiveJpeg(64, 10, LastScan::OF_A_COMPONENT_THE_FRAME_LACKS)) &&
           Write(folder / "undefined_table.jpg",
                 ProgressiveJpeg(64, 10, LastScan::WITH_A_TABLE_NEVER_DEFINED)) &&
           Write(folder / "padded.jpg", crafted::PaddedJpeg(ProgressiveJpeg(64, 1), 200000));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !WritePictures(folder)) {
        std::fprintf(stderr, "%s: cannot write the seeds in %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
