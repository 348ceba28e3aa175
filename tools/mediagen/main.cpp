// The media generator: paints, synthesises and writes every entry of the
// manifest under <run folder>/dat. Usage: zeruka_mediagen <run folder>
// [path filter]. The same bytes come out of every run.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "tools/mediagen/lettering.h"
#include "tools/mediagen/painters.h"

namespace {

// Indexed by Painter; the two synthesisers have no frame painter.
const FramePainter FRAME_PAINTERS[] = {
    PaintHeroine, PaintPartner, PaintPartnerShot, PaintEnemy, PaintBoss, PaintLastBoss,
    PaintBullet, PaintBeamOrigin, PaintBeamBody, PaintEffect, PaintKnife, PaintHud,
    PaintBackground, PaintTile, PaintBackdrop, PaintTextScene, PaintIllustration,
    PaintPortrait, PaintScreen, PaintMenuItem,
};
// FRAME_PAINTERS must list one function per Painter value before SYNTH_EFFECT, in enum order; this
// stops the build if a picture painter is added to the enum without its entry here.
static_assert(sizeof FRAME_PAINTERS / sizeof FRAME_PAINTERS[0] == SYNTH_EFFECT);

constexpr int JPEG_QUALITY = 88;

bool MakePicture(const MediaEntry& e, const std::string& path)
{
    FramePainter paint = FRAME_PAINTERS[e.painter];
    // Frames sit side by side in a single row: 6 frames of 96 × 96 make a 576 × 96 sheet.
    Canvas sheet(e.width * e.frames, e.height);
    for (int f = 0; f < e.frames; ++f) {
        Canvas frame = paint(e, f);
        // A frame of the wrong size would misplace or overrun the copy below, so the whole entry
        // is reported and fails instead.
        if (frame.w != e.width || frame.h != e.height) {
            std::fprintf(stderr, "mediagen: %s frame %d painted at %dx%d\n", e.path, f, frame.w, frame.h);
            return false;
        }
        for (int y = 0; y < e.height; ++y)
            for (int x = 0; x < e.width; ++x) sheet.at(f * e.width + x, y) = frame.at(x, y);
    }
    return e.kind == MEDIA_JPG ? SaveJpg(sheet, path, JPEG_QUALITY) : SavePng(sheet, path);
}

bool Make(const MediaEntry& e, const std::filesystem::path& root)
{
    std::filesystem::path out = root / e.path;
    std::error_code ec;
    // The error_code overload does not throw; a directory that cannot be made shows up later as
    // the write failing.
    std::filesystem::create_directories(out.parent_path(), ec);
    std::string path = out.string();
    switch (e.kind) {
    case MEDIA_WAV: return WriteSoundEffect(e, path);
    case MEDIA_OGG: return WriteMusic(e, path);
    default: return MakePicture(e, path);
    }
}

// Music takes longest, then the large backgrounds: start them first so the
// threads finish together.
int Cost(const MediaEntry& e)
{
    if (e.kind == MEDIA_OGG) return 3;
    if (e.kind == MEDIA_JPG) return 2;
    // Pictures over 100000 pixels across all their frames rank above small sprites: a 640 × 480
    // screen (307200) gets 1, a 96 × 96 six-frame sheet (55296) gets 0.
    return e.width * e.height * e.frames > 100000 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <run folder> [path filter]\n", argv[0]);
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    std::filesystem::path root = argv[1];
    const char* filter = argc > 2 ? argv[2] : nullptr;
    // The face is opened once before any worker starts and closed only after every worker has
    // joined.
    if (!OpenLettering()) {
        std::fprintf(stderr, "mediagen: the IPA P Gothic face (fonts-ipafont-gothic) is missing\n");
        return 1;
    }
    std::vector<const MediaEntry*> jobs;
    for (const MediaEntry& e : MediaManifest())
        if (!filter || std::strstr(e.path, filter)) jobs.push_back(&e);
    // Stable, so entries of equal cost keep their manifest order.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const MediaEntry* x, const MediaEntry* y) { return Cost(*x) > Cost(*y); });

    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    auto work = [&] {
        // The atomic next++ hands each index to exactly one thread; a thread stops once the
        // counter runs past the last job.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            if (!Make(*jobs[i], root)) {
                std::fprintf(stderr, "mediagen: could not write %s\n", jobs[i]->path);
                ++failures;
            }
        }
    };
    // hardware_concurrency may report 0, so at least two workers always run.
    unsigned count = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < count; ++t) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();
    CloseLettering();

    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("mediagen: %zu files in %.1f s on %u threads\n", jobs.size(), seconds, count);
    return failures == 0 ? 0 : 1;
}
