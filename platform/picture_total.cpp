// The pictures' total: every picture holds its bytes in it, from before its
// file is read until it is freed, so that no data folder, however large its
// pictures, can take the game's memory. Pictures are decoded ahead on
// several threads at once, and each would otherwise learn too late that the
// others filled it.
#include <condition_variable>
#include <mutex>

#include "platform/kit_internal.h"

namespace {

// The total, and the decodes that hold their working bytes: those give
// most of them back soon, whatever else happens, so a hold that finds no
// room waits for them rather than failing because of them.
std::mutex TotalLock;
std::condition_variable TotalFell;
size_t HeldBytes = 0;        // under TotalLock
int DecodesRunning = 0;      // under TotalLock

}  // namespace

namespace kit {

size_t PictureBytes(int w, int h) {
    return size_t{4} * static_cast<size_t>(w) * static_cast<size_t>(h);
}

bool PictureFits(long long w, long long h) {
    return w > 0 && h > 0 && w <= PICTURE_MAX_SIDE && h <= PICTURE_MAX_SIDE &&
           PictureBytes(static_cast<int>(w), static_cast<int>(h)) <= PICTURE_MAX_BYTES;
}

bool HoldPictureBytes(size_t bytes, bool decode) {
    std::unique_lock lock(TotalLock);
    TotalFell.wait(lock, [bytes] {
        return bytes <= PICTURES_BUDGET - HeldBytes || DecodesRunning == 0;
    });
    if (bytes > PICTURES_BUDGET - HeldBytes) return false;
    HeldBytes += bytes;
    if (decode) ++DecodesRunning;
    return true;
}

void ReleasePictureBytes(size_t bytes, bool decodeEnds) {
    {
        std::lock_guard lock(TotalLock);
        HeldBytes -= bytes;
        if (decodeEnds) --DecodesRunning;
    }
    TotalFell.notify_all();
}

size_t PictureBytesHeld() {
    std::lock_guard lock(TotalLock);
    return HeldBytes;
}

}  // namespace kit
