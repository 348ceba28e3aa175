// stagemap: draws one stage's block map, terrain segments and areas into a
// PNG, read through the game's own loaders from dat/ under the working
// directory (the run folder).
//
//   stagemap STAGE OUT.png [SCALE [X0 X1]]
//
// STAGE is 1 to 6; SCALE defaults to 0.25 (the whole stage in 2560 × 360);
// X0 X1 crop to a world x range. Tiles are flat colours with their letter's
// hue; floors are green, ceilings orange, walls blue, segments of no class
// red; areas are outlined in yellow with the entry point as a magenta box.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

#include "platform/host.h"
#include "platform/kit.h"
#include "play/area_rows.h"
#include "play/block_map.h"
#include "play/map_segments.h"
#include "play/stage_loaders.h"
#include "play/terrain.h"
#include "shell/scene.h"

namespace {

// World x is shifted by x0 before scaling, while y is only scaled, because the crop is on x alone.
struct View {
    SDL_Renderer* renderer;
    double scale;
    double x0;
};

// Truncates toward zero: with scale 0.25 and x0 1000, world x 1403 maps to pixel 100, and points
// left of x0 land at or below pixel 0.
int ToScreen(const View& v, double worldX) { return static_cast<int>((worldX - v.x0) * v.scale); }
int ToScreenY(const View& v, double worldY) { return static_cast<int>(worldY * v.scale); }

void DrawTiles(const View& v)
{
    static const SDL_Color TILE_COLOURS[TILE_IMAGE_COUNT] = {
        {20, 24, 40, 255},   {110, 80, 50, 255},  {90, 140, 90, 255},  {150, 120, 170, 255},
        {160, 130, 90, 255}, {160, 110, 80, 255}, {140, 130, 100, 255}, {150, 120, 100, 255},
        {160, 120, 110, 255}, {70, 150, 60, 255}, {150, 100, 90, 255}, {140, 90, 80, 255},
        {190, 170, 120, 255}, {120, 120, 170, 255},
    };
    for (int r = 0; r < BLOCK_ROWS; r++) {
        for (int c = 0; c < BLOCK_COLUMNS; c++) {
            // The tile number indexes TILE_COLOURS directly, so apart from BLOCK_NONE, which is
            // drawn magenta, it must lie below TILE_IMAGE_COUNT.
            const int tile = BlockMap[r][c];
            const SDL_Color colour = tile == BLOCK_NONE ? SDL_Color{255, 0, 255, 255} : TILE_COLOURS[tile];
            SDL_SetRenderDrawColor(v.renderer, colour.r, colour.g, colour.b, 255);
            const int x = ToScreen(v, c * BLOCK_SIZE);
            const int y = ToScreenY(v, r * BLOCK_SIZE);
            // Width and height are the distance to the next cell's scaled edge, not a scaled
            // BLOCK_SIZE, so truncation leaves no gaps: edges at 2.7 and 5.4 pixels give x 2 and
            // width 3, and the next cell starts at 5.
            SDL_Rect cell = {x, y, ToScreen(v, (c + 1) * BLOCK_SIZE) - x,
                             ToScreenY(v, (r + 1) * BLOCK_SIZE) - y};
            SDL_RenderFillRect(v.renderer, &cell);
        }
    }
}

// Three passes shifted horizontally by -1 to 1 and three shifted vertically keep the line about
// three pixels thick, whatever its slope.
void ThickLine(const View& v, double x1, double y1, double x2, double y2)
{
    for (int d = -1; d <= 1; d++) {
        SDL_RenderDrawLine(v.renderer, ToScreen(v, x1) + d, ToScreenY(v, y1), ToScreen(v, x2) + d,
                           ToScreenY(v, y2));
        SDL_RenderDrawLine(v.renderer, ToScreen(v, x1), ToScreenY(v, y1) + d, ToScreen(v, x2),
                           ToScreenY(v, y2) + d);
    }
}

void DrawSegments(const View& v)
{
    for (int i = 0; i < MapSegmentCount; i++) {
        const MapSegment& s = MapSegments[i];
        // The first class that matches wins, checked in the order floor, ceiling, wall.
        if (IsFloorSegment(s)) SDL_SetRenderDrawColor(v.renderer, 40, 255, 60, 255);
        else if (IsCeilingSegment(s)) SDL_SetRenderDrawColor(v.renderer, 255, 150, 0, 255);
        else if (IsWallSegment(s)) SDL_SetRenderDrawColor(v.renderer, 60, 140, 255, 255);
        else SDL_SetRenderDrawColor(v.renderer, 255, 0, 0, 255);
        ThickLine(v, s.x1, s.y1, s.x2, s.y2);
    }
}

void DrawAreas(const View& v)
{
    // Only the first six rows of AreaRows are drawn.
    for (int i = 0; i < 6; i++) {
        const AreaRow& a = AreaRows[i];
        SDL_SetRenderDrawColor(v.renderer, 255, 230, 0, 255);
        SDL_Rect box = {ToScreen(v, a.left), ToScreenY(v, a.top),
                        static_cast<int>(a.width * v.scale), static_cast<int>(a.height * v.scale)};
        SDL_RenderDrawRect(v.renderer, &box);
        // The heroine's box where she enters: centre (left + 100, startY), 50 × 96.
        SDL_SetRenderDrawColor(v.renderer, 255, 0, 220, 255);
        // The +1 keeps the box visible at small scales: at 0.01, 50 × 0.01 truncates to 0 and
        // becomes 1 pixel.
        SDL_Rect heroine = {ToScreen(v, a.left + 75), ToScreenY(v, a.startY - 48),
                            static_cast<int>(50 * v.scale) + 1, static_cast<int>(96 * v.scale) + 1};
        SDL_RenderFillRect(v.renderer, &heroine);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: stagemap STAGE OUT.png [SCALE [X0 X1]]\n");
        return 2;
    }
    // atoi gives 0 for text that is not a number, and the range check then refuses it.
    const int stage = std::atoi(argv[1]);
    if (stage < 1 || stage > STAGE_COUNT) {
        std::fprintf(stderr, "stagemap: the stage is 1 to %d\n", STAGE_COUNT);
        return 2;
    }
    // X0 and X1 are read only when both are given, so a lone X0 is ignored and the whole
    // block-file width is drawn. SCALE is used as atof returns it, with no check.
    const double scale = argc > 3 ? std::atof(argv[3]) : 0.25;
    const double x0 = argc > 5 ? std::atof(argv[4]) : 0.0;
    const double x1 = argc > 5 ? std::atof(argv[5]) : BLOCK_FILE_COLUMNS * BLOCK_SIZE;

    HostOptions options;
    options.recordOnly = true;
    HostConfigure(options);
    if (DxLib_Init() != 0) return 1;
    // StageIndex is zero-based, so stage 1 runs StageLoaders[0].
    StageIndex = stage - 1;
    StageLoaders[StageIndex]();
    // Load messages are printed, but the map is drawn whatever they say.
    for (const std::string& message : HostLog().messages) std::fprintf(stderr, "%s\n", message.c_str());

    // SCALE 0.5 with a crop from 1000 to 3000 gives an image 1000 pixels wide.
    const int width = static_cast<int>((x1 - x0) * scale);
    const int height = static_cast<int>(BLOCK_ROWS * BLOCK_SIZE * scale);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // The software renderer draws straight into surface, which is what IMG_SavePNG writes out. The
    // null test also covers a failed surface, and SDL_GetError names whichever call failed.
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "stagemap: %s\n", SDL_GetError());
        return 1;
    }
    const View view = {renderer, scale, x0};
    // Tiles are drawn first, then segments, then areas, so each layer lies over the one before.
    DrawTiles(view);
    DrawSegments(view);
    DrawAreas(view);
    SDL_RenderPresent(renderer);
    // IMG_SavePNG returns 0 on success; everything is released before the result is reported.
    const int saved = IMG_SavePNG(surface, argv[2]);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    DxLib_End();
    if (saved != 0) {
        std::fprintf(stderr, "stagemap: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
