// Pictures decoded ahead of their loads. The game names a batch of loads
// (the first frame's, a stage's); their files are decoded on worker threads
// while the loads themselves run as ever, on the game's thread and in the
// game's order, each taking its picture once it is decoded. Handles, failed
// loads and the log come out as without the batch: only the decoding moves,
// and where the system refuses the threads or a worker fails, the loads
// decode on the game's thread as they would without it.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <system_error>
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
    std::mutex idle;                                   // where done workers wait
    std::condition_variable_any ended;
    std::vector<std::jthread> workers;                 // declared last: joined first
};

bool Noting = false;                 // the loads only name their files
std::vector<std::string> Noted;
std::unique_ptr<Batch> Ahead;
HostDecodeHooks Hooks;

// The C library's heap, as a batch sets it and as the library starts.
struct HeapSettings {
    int mmapThreshold;
    int trimThreshold;
};

// Left to itself, the C library hands the memory of every freed picture
// back to the system and faults it in afresh for the next, and each time
// stops every thread of the game to do so: decoding on several threads took
// longer than on one. While a batch is decoded the heap keeps what it
// frees instead.
constexpr HeapSettings KEEPING_FREED_MEMORY = {64 << 20, 256 << 20};
// Once set, the thresholds no longer follow the blocks freed, as they do
// from the start: a batch's end puts back the values they start from, and
// large blocks go back to the system when freed.
constexpr HeapSettings LIBRARY_DEFAULTS = {128 << 10, 128 << 10};

void SetHeap(const HeapSettings& settings) {
    mallopt(M_MMAP_THRESHOLD, settings.mmapThreshold);
    mallopt(M_TRIM_THRESHOLD, settings.trimThreshold);
}

// The C library gives back the free top of a thread's own heap only when a
// block of 64 KiB or more is freed into it (malloc_trim leaves those alone).
void TrimOwnHeap() {
    void* volatile block = std::malloc(64 << 10);
    std::free(block);
}

// The workers take the paths in load order, so the first loads wait least,
// and none starts another picture once the batch is dropped. A decoding
// that fails with an exception (out of memory, say) is kept for the load,
// which decodes the picture again itself.
//
// A worker done waits for the batch's end, when the heap's settings are
// back, and trims its own heap as it leaves.
void DecodeBatch(std::stop_token stop, Batch& batch) {
    for (size_t i; !stop.stop_requested() && (i = batch.next++) < batch.paths.size();) {
        try {
            if (Hooks.beforePicture) Hooks.beforePicture(batch.paths[i].c_str(), stop);
            batch.decoded[i].set_value(kit::DecodePicture(batch.paths[i].c_str()));
        } catch (...) {
            batch.decoded[i].set_exception(std::current_exception());
        }
    }
    std::unique_lock lock(batch.idle);
    batch.ended.wait(lock, stop, [] { return false; });
    TrimOwnHeap();
}

// As many workers as the machine has cores, or as the system lets start:
// none at all leaves the loads to decode on the game's thread.
void StartBatch(std::vector<std::string> paths) {
    auto batch = std::make_unique<Batch>();
    batch->paths = std::move(paths);
    batch->untaken = batch->paths.size();
    batch->decoded.resize(batch->paths.size());
    for (auto& promise : batch->decoded) batch->pictures.push_back(promise.get_future());
    const size_t wanted =
        std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), batch->paths.size());
    batch->workers.reserve(wanted);
    for (size_t w = 0; w < wanted; ++w) {
        try {
            if (Hooks.beforeThread) Hooks.beforeThread();
            batch->workers.emplace_back(DecodeBatch, std::ref(*batch));
        } catch (const std::system_error&) {
            break;
        }
    }
    if (batch->workers.empty()) return;
    SetHeap(KEEPING_FREED_MEMORY);
    Ahead = std::move(batch);
}

// A worker's picture; none where its decoding failed with an exception.
std::optional<SDL_Surface*> Decoded(std::future<SDL_Surface*>& picture) {
    try {
        return picture.get();
    } catch (...) {
        return std::nullopt;
    }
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
                const std::optional<SDL_Surface*> picture = Decoded(Ahead->pictures[i]);
                if (--Ahead->untaken == 0) DropPicturesAhead();
                return picture && *picture ? *picture : DecodePicture(path);
            }
        }
    }
    return DecodePicture(path);
}

// The heap's settings go back first, so that the workers trim their heaps
// as they leave; no worker starts another picture, the pictures begun and
// never taken are freed, and the rest of the heap is trimmed.
void DropPicturesAhead() {
    if (!Ahead) return;
    SetHeap(LIBRARY_DEFAULTS);
    for (auto& worker : Ahead->workers) worker.request_stop();
    Ahead->workers.clear();
    const size_t begun = std::min(Ahead->next.load(), Ahead->paths.size());
    for (size_t i = 0; i < begun; ++i) {
        if (!Ahead->pictures[i].valid()) continue;
        if (const std::optional<SDL_Surface*> picture = Decoded(Ahead->pictures[i])) {
            FreePicture(*picture);
        }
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

void HostSetDecodeHooks(const HostDecodeHooks& hooks) {
    Hooks = hooks;
}
