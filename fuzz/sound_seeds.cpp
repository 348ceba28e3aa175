// Writes seeds for the sound targets that the default data has no shape
// of: Vorbis streams of chosen codebooks, floors and residues (those that
// would crash libvorbis or take gigabytes among them), chained links, and
// the packed WAV kinds.
//   fuzz_sound_seeds FOLDER
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/crafted_sounds.h"

namespace {

using crafted_sounds::Codebook;
using crafted_sounds::Residue;
using crafted_sounds::Stream;
using sound_files::Bytes;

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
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
        if (!sound_files::WriteBytes((folder / seed.name).string(), seed.bytes)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], seed.name);
            return 1;
        }
    }
    return 0;
}
