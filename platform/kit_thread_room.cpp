// Whether the system lets the process start threads, asked by starting them.
#include <latch>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/kit_internal.h"

namespace kit {

// All of them at once: each waits until the last has started, or one was
// refused, before it ends, so none gives its place back to the next.
bool ThreadsGranted(int count) {
    std::latch release(1);
    std::vector<std::thread> threads;
    bool granted = true;
    try {
        threads.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) threads.emplace_back([&release] { release.wait(); });
    } catch (const std::system_error&) {
        granted = false;
    } catch (const std::bad_alloc&) {
        granted = false;
    }
    release.count_down();
    for (std::thread& thread : threads) thread.join();
    return granted;
}

}  // namespace kit
