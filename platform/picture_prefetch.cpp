// Pictures decoded ahead of their loads. The game names a batch of loads
// (the first frame's, a stage's); their files are decoded on worker threads
// while the loads themselves run as ever, on the game's thread and in the
// game's order, each taking its picture once it is decoded. Handles, failed
// loads and the log come out as without the batch: only the decoding moves.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/kit_internal.h"

namespace {

struct Batch {
    std::vector<std::string> paths;                    // in load order
    std::vector<std::promise<SDL_Surface*>> decoded;   // one per path
    std::vector<std::future<SDL_Surface*>> pictures;   // invalid once taken
    size_t untaken = 0;
    std::atomic<size_t> next{0};                       // the next path to decode
    std::vector<std::jthread> workers;                 // declared last: joined first
};

bool Noting = false;                 // the loads only name their files
std::vector<std::string> Noted;
std::unique_ptr<Batch> Ahead;

// The workers take the paths in load order, so the first loads wait least.
void DecodeBatch(Batch& batch) {
    for (size_t i; (i = batch.next++) < batch.paths.size();) {
        batch.decoded[i].set_value(kit::DecodePicture(batch.paths[i].c_str()));
    }
}

// Left to itself, the C library hands the memory of every freed picture
// back to the system and faults it in afresh for the next, and each time
// stops every thread of the game to do so: decoding on several threads that
// took longer than on one. The heap keeps what it frees instead, and gives
// the lot back once a batch is done.
void KeepFreedMemory() {
    static const bool kept = mallopt(M_MMAP_THRESHOLD, 64 << 20) == 1 &&
                             mallopt(M_TRIM_THRESHOLD, 256 << 20) == 1;
    (void)kept;
}

void StartBatch(std::vector<std::string> paths) {
    KeepFreedMemory();
    auto batch = std::make_unique<Batch>();
    batch->paths = std::move(paths);
    batch->untaken = batch->paths.size();
    batch->decoded.resize(batch->paths.size());
    for (auto& promise : batch->decoded) batch->pictures.push_back(promise.get_future());
    const size_t workers =
        std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), batch->paths.size());
    for (size_t w = 0; w < workers; ++w) batch->workers.emplace_back(DecodeBatch, std::ref(*batch));
    Ahead = std::move(batch);
}

}  // namespace

namespace kit {

bool NotePictureLoad(const char* path) {
    if (!Noting) return false;
    // A picture already in the kit is not decoded again by its load.
    if (!S().textureByPath.contains(path) && std::ranges::find(Noted, path) == Noted.end()) {
        Noted.emplace_back(path);
    }
    return true;
}

SDL_Surface* TakePicture(const char* path) {
    if (Ahead) {
        for (size_t i = 0; i < Ahead->paths.size(); ++i) {
            if (Ahead->pictures[i].valid() && Ahead->paths[i] == path) {
                SDL_Surface* picture = Ahead->pictures[i].get();
                if (--Ahead->untaken == 0) DropPicturesAhead();
                return picture ? picture : DecodePicture(path);
            }
        }
    }
    return DecodePicture(path);
}

// Pictures named but never loaded are decoded to the end, then freed.
void DropPicturesAhead() {
    if (!Ahead) return;
    Ahead->workers.clear();
    for (auto& picture : Ahead->pictures) {
        if (picture.valid()) FreePicture(picture.get());
    }
    Ahead.reset();
    malloc_trim(0);
}

}  // namespace kit

void PrefetchGraphs(void (*loads)()) {
    if (!kit::Running() || !loads || Noting) return;
    kit::DropPicturesAhead();
    Noting = true;
    loads();
    Noting = false;
    if (!Noted.empty()) StartBatch(std::move(Noted));
    Noted.clear();
}
