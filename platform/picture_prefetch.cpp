// Pictures decoded ahead of their loads. The game names a batch of loads
// (the first frame's, a stage's); their files are decoded on worker threads
// while the loads themselves run as ever, on the game's thread and in the
// game's order, each taking its picture once it is decoded. Handles, failed
// loads and the log come out as without the batch: only the decoding moves,
// and where the system refuses the threads or a worker cannot go on, the
// loads decode on the game's thread as they would without it.
//
// The pictures' total is granted in load order, so that the same pictures
// are refused however the workers run: a picture is decoded ahead only when
// the most its decoding holds fits, on the room the batch began with,
// beside what every picture granted before it may still hold (the most of
// its decoding while it decodes, then itself and its copy as its load keeps
// them, or nothing once it failed). The loads would grant it too, for what
// they keep of a picture is no more than that. A picture waits for the room
// while pictures before it decode; the first that does not fit once none
// does closes the batch: it and every later one are left to their loads,
// which decode them in turn and refuse exactly what they would alone.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <stop_token>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/kit_internal.h"

namespace {

// What a worker made of a picture: decoded, spoiled (null), or left to its
// load (inTurn), which decodes it on the game's thread.
struct Decoded {
    SDL_Surface* picture = nullptr;
    bool inTurn = false;
};

constexpr Decoded LEFT_TO_ITS_LOAD = {nullptr, true};

struct Batch {
    std::vector<std::string> paths;                  // in load order
    std::vector<std::promise<Decoded>> decoded;      // one per path
    std::vector<std::future<Decoded>> pictures;      // invalid once taken
    size_t untaken = 0;
    std::atomic<size_t> next{0};                     // the next path to decode

    size_t room = 0;                                 // in the total, when the batch began
    std::mutex grantLock;
    std::condition_variable_any granting;            // a turn passed, or a decode ended
    size_t turn = 0;                                 // under grantLock: the next to grant
    size_t promised = 0;                             // under grantLock: what the granted may hold
    int decoding = 0;                                // under grantLock: granted, not yet decoded
    bool closed = false;                             // under grantLock: the rest go in turn

    std::vector<std::jthread> workers;               // declared last: joined first
};

bool Noting = false;                 // the loads only name their files
std::vector<std::string> Noted;
std::unique_ptr<Batch> Ahead;
HostDecodeHooks Hooks;

bool Closed(Batch& batch) {
    std::lock_guard lock(batch.grantLock);
    return batch.closed;
}

// Waits for the picture's turn, then for room for the most its decoding
// holds: false, closing the batch, when it does not fit once no picture
// before it decodes, or could never fit; false too once the batch is
// closed or dropped.
bool Grant(std::stop_token stop, Batch& batch, size_t picture, size_t peak) {
    std::unique_lock lock(batch.grantLock);
    const auto fits = [&] { return peak <= batch.room - batch.promised; };
    const bool decided = batch.granting.wait(lock, stop, [&] { return batch.turn == picture; }) &&
                         batch.granting.wait(lock, stop, [&] {
                             return batch.closed || fits() || batch.decoding == 0 || peak > batch.room;
                         });
    const bool granted = decided && !batch.closed && fits();
    ++batch.turn;
    if (granted) {
        batch.promised += peak;
        ++batch.decoding;
    } else {
        batch.closed = true;
    }
    lock.unlock();
    batch.granting.notify_all();
    return granted;
}

// A granted picture decoded: from its peak down to what it may still hold.
void EndDecoding(Batch& batch, size_t peak, size_t stillHeld) {
    {
        std::lock_guard lock(batch.grantLock);
        batch.promised -= peak - stillHeld;
        --batch.decoding;
    }
    batch.granting.notify_all();
}

// A picture whose file could not be looked at (a fault in the worker) is
// granted nothing, which closes the batch at it.
Decoded DecodeAhead(std::stop_token stop, Batch& batch, size_t picture) {
    if (Closed(batch)) {
        Grant(stop, batch, picture, 0);
        return LEFT_TO_ITS_LOAD;
    }
    const char* path = batch.paths[picture].c_str();
    std::optional<kit::PictureFile> file;
    try {
        if (Hooks.beforePicture) Hooks.beforePicture(path, stop);
        file.emplace(path);
    } catch (...) {
    }
    const size_t peak = !file ? SIZE_MAX : file->MayBeAPicture() ? file->PeakBytes() : 0;
    if (!Grant(stop, batch, picture, peak)) return LEFT_TO_ITS_LOAD;
    bool refused = false;
    SDL_Surface* decoded = file->Decode(&refused);
    // A picture left to its load may take its peak again there.
    const size_t kept = decoded ? 2 * kit::PictureBytes(decoded->w, decoded->h) : 0;
    EndDecoding(batch, peak, refused ? peak : kept);
    return {decoded, refused};
}

// The workers take the paths in load order, so the first loads wait least,
// and none starts another picture once the batch is dropped.
void DecodeBatch(std::stop_token stop, Batch& batch) {
    for (size_t i; !stop.stop_requested() && (i = batch.next++) < batch.paths.size();) {
        batch.decoded[i].set_value(DecodeAhead(stop, batch, i));
    }
}

// As many workers as the machine has cores, or as the system lets start:
// none at all leaves the loads to decode on the game's thread, and so does
// a batch there is no memory for.
void StartBatch(std::vector<std::string> paths) {
    std::unique_ptr<Batch> batch;
    try {
        batch = std::make_unique<Batch>();
        batch->paths = std::move(paths);
        batch->decoded.resize(batch->paths.size());
        for (auto& promise : batch->decoded) batch->pictures.push_back(promise.get_future());
    } catch (const std::bad_alloc&) {
        return;
    }
    batch->untaken = batch->paths.size();
    batch->room = kit::PICTURES_BUDGET - kit::PictureBytesHeld();
    const size_t wanted =
        std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), batch->paths.size());
    kit::KeepDecodeBlocks();
    for (size_t w = 0; w < wanted; ++w) {
        try {
            if (Hooks.beforeThread) Hooks.beforeThread();
            batch->workers.emplace_back(DecodeBatch, std::ref(*batch));
        } catch (const std::system_error&) {
            break;
        } catch (const std::bad_alloc&) {
            break;
        }
    }
    if (batch->workers.empty()) {
        kit::ReleaseDecodeBlocks();
        return;
    }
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

// A picture a worker decoded, or found spoiled, is decoded no second time.
SDL_Surface* TakePicture(const char* path) {
    if (Ahead) {
        for (size_t i = 0; i < Ahead->paths.size(); ++i) {
            if (Ahead->pictures[i].valid() && Ahead->paths[i] == path) {
                const Decoded decoded = Ahead->pictures[i].get();
                if (--Ahead->untaken == 0) DropPicturesAhead();
                return decoded.inTurn ? DecodePicture(path) : decoded.picture;
            }
        }
    }
    return DecodePicture(path);
}

// No worker starts another picture, the pictures begun and never taken are
// freed, and the memory the batch decoded in goes back to the system.
void DropPicturesAhead() {
    if (!Ahead) return;
    for (auto& worker : Ahead->workers) worker.request_stop();
    Ahead->workers.clear();
    const size_t begun = std::min(Ahead->next.load(), Ahead->paths.size());
    for (size_t i = 0; i < begun; ++i) {
        if (Ahead->pictures[i].valid()) FreePicture(Ahead->pictures[i].get().picture);
    }
    Ahead.reset();
    ReleaseDecodeBlocks();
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
