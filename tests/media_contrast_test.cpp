// Fights read at a glance: every body, bullet and beam stands out from the
// backdrop and tiles of the place the game draws it in. The backdrops are
// drawn by the game's own field drawing from the stage's data at cameras
// across every area; each picture is laid over them on a grid of places as
// the game blends it, and at each place the luminance contrast between what
// the eye then sees and what lay there before is taken pixel by pixel over
// the picture's solid part. Its median is how well the picture reads there;
// nineteen places in twenty must read at least as well as the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "play/area_rows.h"
#include "play/area_state.h"
#include "play/camera.h"
#include "play/play_field.h"
#include "play/stage_images.h"
#include "play/stage_loaders.h"
#include "shell/scene.h"
#include "tests/drawn_pictures.h"
#include "tools/mediagen/manifest.h"

namespace {

// How the game lays a picture over the field.
enum class Laid { OVER, ADDED };
// Bodies stand and fly in the open; bullets and beams cross tiles too.
enum class Roams { OPEN, ANYWHERE };

struct Cast {
    std::string path;   // its first frame is measured
    Laid laid;
    int strength;       // the additive blend's usual strength
    Roams roams;
    float floor;        // the contrast nineteen places in twenty reach at least
    int squeezedTo = 0; // drawn this many pixels wide, as an aiming line; 0 at its own size
};

// Bodies are big and outlined, so a lower fill contrast still reads as a
// shape; bullets and beams are small or thin and must be bright against
// what they cross. The slate stage-2 boss on its slate sky measured 1.4,
// the teal stage-4 boss in its cyan cavern 1.3.
constexpr float BODY_FLOOR = 1.8f;
constexpr float LIGHT_FLOOR = 2.5f;

Cast Body(std::string path) { return {std::move(path), Laid::OVER, 255, Roams::OPEN, BODY_FLOOR}; }
Cast Shot(std::string path) { return {std::move(path), Laid::OVER, 255, Roams::ANYWHERE, LIGHT_FLOOR}; }
Cast Light(std::string path, int strength) {
    return {std::move(path), Laid::ADDED, strength, Roams::ANYWHERE, LIGHT_FLOOR};
}
// The valley's haze has the blade smith's own ember colours, and its fight
// is the one players squinted at though every light there passed the floor
// above: its lights must read as well as the cave's do, which measured 4.6
// to 5.2 (the valley's sparks and pink beam measured 4.2, the pink beam's
// aiming line 3.8).
constexpr float VALLEY_LIGHT_FLOOR = 4.5f;

Cast ValleyLight(Cast c) {
    c.floor = VALLEY_LIGHT_FLOOR;
    return c;
}

// A beam body as it first shows, a line 4 px wide drawn at strength 170 that
// aims where the blast will come: it warns only if it is seen.
Cast AimingLine(std::string path) {
    return {std::move(path), Laid::ADDED, 170, Roams::ANYWHERE, LIGHT_FLOOR, 4};
}

const std::vector<Cast> HEROINE = {
    Body("dat/img/char/s00.png"), Body("dat/img/char/s03.png"), Body("dat/img/char/s14.png"),
};

struct Place {
    const char* name;          // names its test
    int stage;                 // StageIndex
    bool arena;                // the boss arena, or the five areas before it
    std::vector<Cast> cast;    // besides the heroine
};

std::vector<Cast> Enemies(int sets) {
    // The sheets of each enemy image set, in set order.
    const std::vector<std::vector<const char*>> bySet = {
        {"dat/img/enemy/e00.png", "dat/img/enemy/e01.png"},
        {"dat/img/enemy/e02.png"},
        {"dat/img/enemy/e03.png", "dat/img/enemy/e04.png"},
        {"dat/img/enemy/e05.png", "dat/img/enemy/e06.png", "dat/img/enemy/e07.png"},
        {"dat/img/enemy/e08.png"},
    };
    std::vector<Cast> cast;
    for (int s = 0; s < sets; ++s) {
        for (const char* path : bySet[static_cast<size_t>(s)]) cast.push_back(Body(path));
    }
    return cast;
}

std::vector<Cast> Boss(const std::string& folder, std::initializer_list<const char*> sheets) {
    std::vector<Cast> cast;
    for (const char* sheet : sheets) cast.push_back(Body(folder + sheet + ".png"));
    return cast;
}

std::vector<Cast> Join(std::vector<Cast> a, const std::vector<Cast>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Place>& Places() {
    static const std::vector<Place> places = {
        {"Stage1Arena", 0, true,
         Join(Boss("dat/img/stage1/loop1boss/", {"b0", "b1", "b2", "b4"}),
              {Shot("dat/img/stage1/loop1boss/bb0.png")})},
        {"Stage2Field", 1, false, Enemies(3)},
        {"Stage2Arena", 1, true,
         Join(Boss("dat/img/stage2/loop2boss/", {"k0", "k1", "k2", "k3", "k4"}),
              {Shot("dat/img/stage2/loop2boss/kb0.png")})},
        {"Stage3Field", 2, false, Enemies(4)},
        {"Stage3Arena", 2, true,
         Join(Boss("dat/img/stage3/loop3boss/", {"m0", "m1", "m2", "m3", "m4"}),
              // The tossed sparks flicker between strengths 100 and 244.
              {ValleyLight(Light("dat/img/eff/ulvane_shot.png", 172)), Light("dat/img/eff/ulvane_shot.png", 100),
               Shot("dat/img/stage3/loop3boss/mi0.png"), ValleyLight(Light("dat/img/stage3/loop3boss/ml0.png", 150)),
               ValleyLight(Light("dat/img/stage3/loop3boss/ml2.png", 150)),
               ValleyLight(Light("dat/img/stage3/loop3boss/ml3.png", 150)),
               ValleyLight(AimingLine("dat/img/stage3/loop3boss/ml2.png")),
               ValleyLight(AimingLine("dat/img/stage3/loop3boss/ml3.png"))})},
        {"Stage4Field", 3, false, Enemies(5)},
        {"Stage4Arena", 3, true,
         Join(Boss("dat/img/stage4/loop4boss/", {"y0", "y1", "y2", "y3", "y4"}),
              {Light("dat/img/stage4/loop4boss/yb0.png", 200), Light("dat/img/stage4/loop4boss/ylm0.png", 150),
               Light("dat/img/stage4/loop4boss/ylm1.png", 150), Light("dat/img/stage4/loop4boss/yl0.png", 150),
               Light("dat/img/stage4/loop4boss/yl1.png", 150), AimingLine("dat/img/stage4/loop4boss/yl0.png"),
               AimingLine("dat/img/stage4/loop4boss/yl1.png")})},
        {"Stage5Field", 4, false, Enemies(5)},
        {"Stage5Arena", 4, true,
         Join(Boss("dat/img/stage5/loop5boss/", {"r0", "r1", "r2", "r3", "r4"}),
              {Shot("dat/img/stage5/loop5boss/rb0.png"), Shot("dat/img/stage5/loop5boss/rb1.png")})},
        {"Stage6Field", 5, false, Enemies(5)},
        {"Stage6Arena", 5, true,
         Join(Boss("dat/img/stage6/loop6boss/", {"y0", "y1", "y2", "y3", "y4"}),
              {Shot("dat/img/stage5/loop5boss/rb0.png"), Light("dat/img/stage6/loop6boss/yi0.png", 150),
               Light("dat/img/stage6/lastboss/k0.png", 255), Light("dat/img/stage6/lastboss/k1.png", 255),
               Light("dat/img/stage6/lastboss/k2.png", 255), Light("dat/img/stage6/lastboss/klm0.png", 150),
               Light("dat/img/stage6/lastboss/klm1.png", 150), Light("dat/img/stage6/lastboss/kl0.png", 150),
               Light("dat/img/stage6/lastboss/kl1.png", 150), AimingLine("dat/img/stage6/lastboss/kl0.png"),
               AimingLine("dat/img/stage6/lastboss/kl1.png"), Light("dat/img/stage6/lastboss/lbb.png", 255)})},
    };
    return places;
}

// What the field shows behind the bodies, its luminance, and where its
// tiles are solid.
struct Backdrop {
    Pixels colour;
    std::vector<float> luminance;
    std::vector<bool> solid;
};

Backdrop DrawBackdrop(double cameraX, double cameraY) {
    CameraX = cameraX;
    CameraY = cameraY;
    SetDrawBright(255, 255, 255);
    ClearDrawScreen();
    DrawBackgroundAndBlocks();
    Backdrop b{GrabScreen(), {}, {}};
    for (const Rgb& c : b.colour.px) b.luminance.push_back(Luminance(c));
    // The tiles alone over a colour no tile holds.
    const int back[2] = {StageBackImages[0], StageBackImages[1]};
    StageBackImages[0] = StageBackImages[1] = 0;
    FillScreen(GetColor(255, 0, 255));
    DrawBackgroundAndBlocks();
    StageBackImages[0] = back[0];
    StageBackImages[1] = back[1];
    const Pixels tiles = GrabScreen();
    for (const Rgb& c : tiles.px) b.solid.push_back(!(c.r == 255 && c.g == 0 && c.b == 255));
    return b;
}

// The cameras that show the area's ends: left and right, top and bottom.
std::vector<std::pair<double, double>> Cameras(const AreaRow& row) {
    std::vector<double> xs = {row.left}, ys = {row.top};
    if (row.width > SCREEN_W) xs.push_back(row.left + row.width - SCREEN_W);
    if (row.height > SCREEN_H) ys.push_back(row.top + row.height - SCREEN_H);
    std::vector<std::pair<double, double>> cameras;
    for (double x : xs) {
        for (double y : ys) cameras.emplace_back(x, y);
    }
    return cameras;
}

std::vector<Backdrop> Backdrops(const Place& place) {
    StageIndex = place.stage;
    StageLoaders[place.stage]();
    std::vector<Backdrop> backdrops;
    const int first = place.arena ? 5 : 0, last = place.arena ? 5 : 4;
    for (int area = first; area <= last; ++area) {
        Area.areaIndex = area;
        for (auto [x, y] : Cameras(AreaRows[area])) backdrops.push_back(DrawBackdrop(x, y));
    }
    return backdrops;
}

const MediaEntry* EntryOf(const std::string& path) {
    for (const MediaEntry& e : MediaManifest()) {
        if (e.path == path) return &e;
    }
    return nullptr;
}

// The picture's first frame, drawn alone as the game draws it.
Drawn FirstFrame(const MediaEntry& e, const Cast& c) {
    std::vector<int> frames(static_cast<size_t>(e.frames), 0);
    if (e.frames > 1) {
        LoadDivGraph(e.path, e.frames, e.frames, 1, e.width, e.height, frames.data());
    } else {
        frames[0] = LoadGraph(e.path);
    }
    if (c.squeezedTo == 0) return DrawPicture(frames[0]);
    const float w = static_cast<float>(c.squeezedTo), h = static_cast<float>(e.height);
    return DrawnBy(c.squeezedTo, e.height, [&] {
        SetDrawMode(DX_DRAWMODE_BILINEAR);
        DrawModiGraphF(0, 0, w, 0, w, h, 0, h, frames[0], 1);
        SetDrawMode(DX_DRAWMODE_NEAREST);
    });
}

// The picture's solid part: what hides at least half of what lies behind,
// or for light what adds at least half the full light.
struct Solid {
    int x, y;
    Rgb light;
    float cover;
};

std::vector<Solid> SolidPart(const Drawn& d, Laid laid) {
    std::vector<Solid> part;
    for (int y = 0; y < d.h(); ++y) {
        for (int x = 0; x < d.w(); ++x) {
            const Rgb light = d.onBlack.at(x, y);
            const float cover = laid == Laid::OVER ? d.Cover(x, y) : MaxChannel(light) / 255;
            if (cover >= 0.5f) part.push_back({x, y, light, cover});
        }
    }
    return part;
}

// What the eye gets where a solid pixel lies over `behind`, blended as the
// game lays the picture.
Rgb SeenOver(const Solid& s, Rgb behind, const Cast& c) {
    if (c.laid == Laid::OVER) {
        const float k = 1 - s.cover;
        return {s.light.r + k * behind.r, s.light.g + k * behind.g, s.light.b + k * behind.b};
    }
    const float k = static_cast<float>(c.strength) / 255;
    return {std::min(255.0f, behind.r + k * s.light.r), std::min(255.0f, behind.g + k * s.light.g),
            std::min(255.0f, behind.b + k * s.light.b)};
}

constexpr int GRID_STEP = 48;
// A body placed mostly inside the tiles is not a place it goes.
constexpr float MOSTLY_SOLID = 0.4f;

// The contrast that nineteen places in twenty reach: the fifth percentile over
// every place on the grid of every backdrop of the median contrast there.
float ReadingContrast(const Cast& c, const Drawn& d, const std::vector<Backdrop>& backdrops) {
    const std::vector<Solid> part = SolidPart(d, c.laid);
    if (part.empty()) return 0;
    std::vector<float> places, pixels(part.size());
    for (const Backdrop& b : backdrops) {
        for (int y0 = 0; y0 + d.h() <= SCREEN_H; y0 += GRID_STEP) {
            for (int x0 = 0; x0 + d.w() <= SCREEN_W; x0 += GRID_STEP) {
                size_t solid = 0;
                for (size_t i = 0; i < part.size(); ++i) {
                    const int x = x0 + part[i].x, y = y0 + part[i].y;
                    const size_t at = static_cast<size_t>(y * SCREEN_W + x);
                    solid += b.solid[at] ? 1 : 0;
                    pixels[i] = ContrastRatio(Luminance(SeenOver(part[i], b.colour.px[at], c)), b.luminance[at]);
                }
                if (c.roams == Roams::OPEN && static_cast<float>(solid) > MOSTLY_SOLID * static_cast<float>(part.size()))
                    continue;
                std::nth_element(pixels.begin(), pixels.begin() + static_cast<long>(pixels.size() / 2), pixels.end());
                places.push_back(pixels[pixels.size() / 2]);
            }
        }
    }
    if (places.empty()) return 0;
    const size_t fifth = places.size() / 20;
    std::nth_element(places.begin(), places.begin() + static_cast<long>(fifth), places.end());
    return places[fifth];
}

class MediaContrastTest : public DrawnPicturesTest, public ::testing::WithParamInterface<Place> {};

TEST_P(MediaContrastTest, EveryBodyBulletAndBeamStandsOut) {
    const Place& place = GetParam();
    const std::vector<Backdrop> backdrops = Backdrops(place);
    ASSERT_FALSE(backdrops.empty());
    std::vector<Cast> cast = HEROINE;
    cast.insert(cast.end(), place.cast.begin(), place.cast.end());
    for (const Cast& c : cast) {
        SCOPED_TRACE(c.path + (c.squeezedTo > 0 ? " as an aiming line" : "") + " at strength " +
                     std::to_string(c.strength));
        const MediaEntry* e = EntryOf(c.path);
        ASSERT_NE(e, nullptr);
        EXPECT_GE(ReadingContrast(c, FirstFrame(*e, c), backdrops), c.floor);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, MediaContrastTest, ::testing::ValuesIn(Places()),
                         [](const ::testing::TestParamInfo<Place>& row) { return std::string(row.param.name); });

}  // namespace
