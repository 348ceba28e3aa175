// Writes seeds of the shapes the default data has none of, for the readers
// whose targets take them (see run.sh), made by the tests' own code:
// - sound/: Vorbis streams of chosen codebooks, floors and residues (those
//   that would crash libvorbis or take gigabytes among them), chained links,
//   and the packed WAV kinds;
// - picture/: JPEGs of many scans, of a last scan that cannot be decoded, of
//   a file mostly comments, and a PNG among compressed texts.
//   fuzz_seeds FOLDER
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host.h"
#include "tests/crafted_pictures.h"
#include "tests/crafted_sounds.h"

namespace {

using crafted::Bytes;
using crafted::LastScan;
using crafted::ProgressiveJpeg;
using crafted_sounds::Codebook;
using crafted_sounds::Residue;
using crafted_sounds::Stream;

Stream Floors() {
    Stream stream;
    stream.books = {Codebook{2, 16, 1}, Codebook{1, 100, 0, true}, Codebook{3, 27, 2}};
    stream.residues = {Residue{4, 0}, Residue{3, 2}};
    stream.floorZero = true;
    stream.floorPartitions = 5;
    stream.channels = 2;
    return stream;
}

struct Seed {
    const char* name;
    Bytes bytes;
};

bool Write(const std::filesystem::path& path, const Bytes& bytes) {
    return sound_files::WriteBytes(path.string(), bytes);
}

bool WriteSounds(const std::filesystem::path& folder) {
    using namespace crafted_sounds;
    const Seed seeds[] = {
        {"vorbis_smallest.ogg", CraftedOgg(Stream{})},
        {"vorbis_floors_and_residues.ogg", CraftedOgg(Floors())},
        {"vorbis_three_links.ogg", ChainedOgg(3)},
        {"vorbis_codebook_of_2_to_20.ogg", CraftedOgg(ManyCodebooks(1, 1u << 20))},
        {"vorbis_255_codebooks_of_2_to_19.ogg", CraftedOgg(CodebooksOfAGigabyte())},
        {"vorbis_16_links_of_255_codebooks.ogg", ChainedOgg(16, CodebooksOfAGigabyte())},
        {"vorbis_wide_lookup_tables.ogg", CraftedOgg(WideLookupTables(16))},
        {"vorbis_shared_residue_maps.ogg", CraftedOgg(SharedResidueMaps())},
        {"ima_adpcm.wav", PackedWav(IMA_ADPCM, 8000, 16)},
        {"ima_adpcm_fact.wav", PackedWav(IMA_ADPCM, 8000, 16, 100, 800)},
        {"ms_adpcm.wav", PackedWav(MS_ADPCM, 8000, 16)},
        {"alaw.wav", PackedWav(ALAW, 8000, 8000)},
        {"mulaw.wav", PackedWav(MULAW, 8000, 8000)},
    };
    for (const Seed& seed : seeds) {
        if (!Write(folder / seed.name, seed.bytes)) return false;
    }
    return true;
}

// A small picture of two colours, as the kit writes PNGs.
Bytes SmallPng(const std::filesystem::path& path) {
    std::vector<uint32_t> argb(16 * 16, 0xFF204080u);
    for (size_t i = 0; i < argb.size(); i += 3) argb[i] = 0x80FFFFFFu;
    return HostWriteTestImage(path.c_str(), 16, 16, argb.data()) ? sound_files::ReadBytes(path.string()) : Bytes{};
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
    std::filesystem::create_directories(folder / "sound", error);
    std::filesystem::create_directories(folder / "picture", error);
    if (error || !WriteSounds(folder / "sound") || !WritePictures(folder / "picture")) {
        std::fprintf(stderr, "%s: cannot write the seeds in %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
