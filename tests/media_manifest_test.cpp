// The default media in the run folder: every picture, sound and track that
// the manifest promises loads through the kit at its promised size, and
// every picture, sound and music path named in the game's code is one the
// manifest makes, so a typo fails here rather than drawing nothing.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "tests/game_kit_fixture.h"
#include "tools/mediagen/manifest.h"

namespace {

using MediaManifestTest = GameKitTest;

// The colour type byte of a PNG's header: 6 is RGB with alpha.
int PngColourType(const char* path) {
    std::ifstream in(path, std::ios::binary);
    char header[26] = {};
    if (!in.read(header, sizeof header)) return -1;
    return static_cast<unsigned char>(header[25]);
}

TEST_F(MediaManifestTest, EveryPictureLoadsAtItsSizeAndLayout) {
    int pictures = 0;
    for (const MediaEntry& e : MediaManifest()) {
        if (e.kind != MEDIA_PNG && e.kind != MEDIA_JPG) continue;
        SCOPED_TRACE(e.path);
        ++pictures;
        int whole = LoadGraph(e.path);
        ASSERT_GT(whole, 0);
        int w = 0, h = 0;
        GetGraphSize(whole, &w, &h);
        EXPECT_EQ(w, e.width * e.frames);
        EXPECT_EQ(h, e.height);
        if (e.frames > 1) {
            std::vector<int> frames(static_cast<size_t>(e.frames), 0);
            ASSERT_EQ(LoadDivGraph(e.path, e.frames, e.frames, 1, e.width, e.height, frames.data()), 0);
            for (int frame : frames) {
                GetGraphSize(frame, &w, &h);
                EXPECT_EQ(w, e.width);
                EXPECT_EQ(h, e.height);
            }
        }
        if (e.kind == MEDIA_PNG) {
            EXPECT_EQ(PngColourType(e.path), 6) << "no alpha channel";
        }
    }
    EXPECT_GT(pictures, 250);
}

TEST_F(MediaManifestTest, EverySoundAndTrackLoads) {
    int sounds = 0;
    for (const MediaEntry& e : MediaManifest()) {
        if (e.kind != MEDIA_WAV && e.kind != MEDIA_OGG) continue;
        SCOPED_TRACE(e.path);
        ++sounds;
        const int sound = e.kind == MEDIA_OGG ? LoadLongSoundMem(e.path, 3, -1) : LoadSoundMem(e.path, 3, -1);
        EXPECT_GT(sound, 0);
        DeleteSoundMem(sound);   // one at a time, as the game holds its tracks
    }
    EXPECT_EQ(sounds, 33 + 16);
}

// A track must run past the loop point the game sets on it, or the loop
// would jump back to a point beyond its end.
TEST(MediaTracks, RunPastTheirLoopPoints) {
    struct Case {
        const char* path;
        double loopSeconds;
    };
    const Case cases[] = {
        {"dat/bgm/adv_0.ogg", 21.151},
        {"dat/bgm/stg_2.ogg", 34.550},
        {"dat/bgm/stg_4.ogg", 44.800},
        {"dat/bgm/ttl_0.ogg", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        OggVorbis_File vf;
        ASSERT_EQ(ov_fopen(c.path, &vf), 0);
        vorbis_info* info = ov_info(&vf, -1);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->rate, 44100);
        EXPECT_EQ(info->channels, 2);
        EXPECT_GT(ov_time_total(&vf, -1), c.loopSeconds + 5.0);
        ov_clear(&vf);
    }
}

// ---- the paths the game names ---------------------------------------------

std::string Normalise(std::string path) {
    for (size_t at; (at = path.find("//")) != std::string::npos;) path.erase(at, 1);
    return path;
}

// The literal as a pattern: printf conversions and <placeholders> stand for
// any name or number.
std::regex PatternOf(const std::string& literal) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    std::string escaped = std::regex_replace(literal, special, R"(\$&)");
    escaped = std::regex_replace(escaped, std::regex(R"(%0?\d*d)"), "[0-9]+");
    escaped = std::regex_replace(escaped, std::regex(R"(%s)"), "[^/]+");
    escaped = std::regex_replace(escaped, std::regex(R"(<[^>]*>)"), "[^/]+");
    return std::regex(escaped);
}

bool Named(const std::string& literal, const std::set<std::string>& made) {
    std::regex pattern = PatternOf(literal);
    bool folder = literal.find('.') == std::string::npos;
    for (const std::string& path : made) {
        if (std::regex_match(path, pattern)) return true;
        // A folder named on its own, to which the code adds file names.
        if (folder && path.rfind(literal + (literal.back() == '/' ? "" : "/"), 0) == 0) return true;
    }
    return false;
}

std::vector<std::string> MediaLiterals() {
    std::vector<std::string> found;
    static const std::regex literal(R"re("(dat/(img|se|bgm)/[^"]*)")re");
    for (const char* dir : {"shell", "play", "boss", "scenes"}) {
        std::filesystem::path root = std::filesystem::path(ZERUKA_SOURCE_DIR) / dir;
        if (!std::filesystem::exists(root)) continue;
        for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
            std::string ext = file.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(file.path());
            std::stringstream text;
            text << in.rdbuf();
            std::string s = text.str();
            for (std::sregex_iterator it(s.begin(), s.end(), literal), end; it != end; ++it)
                found.push_back(Normalise((*it)[1].str()));
        }
    }
    return found;
}

TEST(MediaManifest, HoldsEveryMediaPathTheGameNames) {
    std::set<std::string> made;
    for (const MediaEntry& e : MediaManifest()) made.insert(e.path);
    for (const std::string& literal : MediaLiterals())
        EXPECT_TRUE(Named(literal, made)) << literal << " is named by the game but not made";
}

TEST(MediaManifest, PathPatternsMatchAsTheGameFormatsThem) {
    std::set<std::string> made = {"dat/img/adv/dorv05_2.png", "dat/img/char/score/7.png",
                                  "dat/se/kolva/death.wav"};
    EXPECT_TRUE(Named("dat/img/adv/%s.png", made));
    EXPECT_TRUE(Named("dat/img/char/score/%d.png", made));
    EXPECT_TRUE(Named("dat/img/char/score", made));
    EXPECT_TRUE(Named(Normalise("dat/se//kolva/death.wav"), made));
    EXPECT_FALSE(Named("dat/img/char/scor", made));
    EXPECT_FALSE(Named("dat/img/adv/dorv05_3.png", made));
    EXPECT_FALSE(Named("dat/se/kolva/deth.wav", made));
}

TEST(MediaManifest, PathsAreUniqueAndSheetsAreWhole) {
    std::set<std::string> seen;
    for (const MediaEntry& e : MediaManifest()) {
        SCOPED_TRACE(e.path);
        EXPECT_TRUE(seen.insert(e.path).second) << "listed twice";
        EXPECT_GE(e.frames, 1);
    }
    // The story scenes load 61 portraits.
    int portraits = 0;
    for (const MediaEntry& e : MediaManifest()) portraits += e.painter == PAINT_PORTRAIT;
    EXPECT_EQ(portraits, 61);
}

}  // namespace
