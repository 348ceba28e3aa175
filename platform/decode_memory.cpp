// The memory pictures and sounds are decoded in. A decoding's large blocks
// (a picture file's bytes, the decoder's pixels, their ARGB copy, a sound in
// the device's format) are mapped apart from the C library's heap. Freed into that heap, they would stay in the heaps of the
// threads that decoded them long after the pictures were kept, and each one
// freed would raise the heap's own thresholds for every later block. While
// pictures are decoded ahead, the blocks freed are kept and handed to the
// next picture, so the workers do not fault the same pages in afresh for
// every picture; the batch's end unmaps them, and outside a batch a block
// is unmapped as soon as it is freed.
//
// SDL allocates the decoder's pixels itself: its allocations go through
// here, and those made on a thread that is decoding, large enough to be
// pixels, come from the decode memory.
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "platform/kit_internal.h"

namespace {

// Smaller blocks (SDL's records, a row's pointers) stay in the heap.
constexpr size_t LARGE_BLOCK = size_t{64} << 10;
// Blocks are mapped in whole steps of this, so that a kept block fits the
// next picture of about the same size.
constexpr size_t BLOCK_STEP = size_t{64} << 10;
constexpr size_t HUGE_PAGE = size_t{2} << 20;

struct Block {
    void* base;
    size_t size;
    bool inUse;
};

std::mutex Lock;
std::vector<Block> Blocks;   // under Lock: every block mapped, in use or kept
bool Keeping = false;        // under Lock: a batch runs
thread_local int DecodingDepth = 0;

size_t StepsOf(size_t bytes) {
    return (bytes + BLOCK_STEP - 1) / BLOCK_STEP * BLOCK_STEP;
}

// Under Lock. The smallest kept block the bytes fit in.
Block* KeptBlockFor(size_t bytes) {
    Block* best = nullptr;
    for (Block& b : Blocks) {
        if (!b.inUse && b.size >= bytes && (!best || b.size < best->size)) best = &b;
    }
    return best;
}

// Under Lock.
Block* BlockAt(void* base) {
    for (Block& b : Blocks) {
        if (b.base == base) return &b;
    }
    return nullptr;
}

// Under Lock. The block forgotten, for the caller to unmap.
Block Forget(Block* block) {
    const Block gone = *block;
    *block = Blocks.back();
    Blocks.pop_back();
    return gone;
}

void Unmap(const Block& block) {
    munmap(block.base, block.size);
}

// A block starts on a whole step, so that a pointer that does not is known
// at once for the heap's, and it spans whole huge pages where it is as large
// as one: a page fault then brings in 2 MiB at once, where it would bring in
// 4 KiB. A block that is written whole at once (SDL clears every surface it
// makes) has its pages brought in by one call: a fault a page costs several
// times as much.
void* MapBlock(size_t size, bool writtenWhole) {
    const size_t align = size >= HUGE_PAGE ? HUGE_PAGE : BLOCK_STEP;
    const size_t mappedSize = size + align;
    void* mapped = mmap(nullptr, mappedSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t base = (start + align - 1) & ~(align - 1);
    if (base > start) munmap(mapped, base - start);
    munmap(reinterpret_cast<void*>(base + size), start + mappedSize - base - size);
    if (align == HUGE_PAGE) madvise(reinterpret_cast<void*>(base), size, MADV_HUGEPAGE);
    if (writtenWhole) madvise(reinterpret_cast<void*>(base), size, MADV_POPULATE_WRITE);
    return reinterpret_cast<void*>(base);
}

bool OnAStep(const void* block) {
    return reinterpret_cast<uintptr_t>(block) % BLOCK_STEP == 0;
}

bool LargeDecodeBlock(size_t bytes) {
    return DecodingDepth > 0 && bytes >= LARGE_BLOCK;
}

// ---- SDL's allocations ------------------------------------------------------

void* SDLCALL Malloc(size_t bytes) {
    return LargeDecodeBlock(bytes) ? kit::TakeDecodeBlock(bytes, true) : std::malloc(bytes);
}

void* SDLCALL Calloc(size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    const size_t bytes = count * size;
    if (!LargeDecodeBlock(bytes)) return std::calloc(count, size);
    void* block = kit::TakeDecodeBlock(bytes, true);
    if (block) std::memset(block, 0, bytes);   // a kept block holds an older picture
    return block;
}

void* SDLCALL Realloc(void* old, size_t bytes) {
    size_t oldSize = 0;
    if (old && OnAStep(old)) {
        std::lock_guard lock(Lock);
        if (const Block* b = BlockAt(old)) oldSize = b->size;
    }
    if (oldSize == 0) return std::realloc(old, bytes);
    void* moved = Malloc(bytes);
    if (moved) {
        std::memcpy(moved, old, std::min(oldSize, bytes));
        kit::GiveDecodeBlock(old);
    }
    return moved;
}

void SDLCALL Free(void* block) {
    if (!kit::GiveDecodeBlock(block)) std::free(block);
}

}  // namespace

namespace kit {

void InstallDecodeMemory() {
    static const bool installed = SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, Free) == 0;
    (void)installed;
}

DecodingHere::DecodingHere() { ++DecodingDepth; }
DecodingHere::~DecodingHere() { --DecodingDepth; }

void* TakeDecodeBlock(size_t bytes, bool writtenWhole) {
    const size_t size = StepsOf(std::max<size_t>(bytes, 1));
    {
        std::lock_guard lock(Lock);
        if (Block* kept = KeptBlockFor(size)) {
            kept->inUse = true;
            return kept->base;
        }
    }
    // Mapped, and brought in, with the lock let go: the other decoding
    // threads take and give their blocks meanwhile.
    void* base = MapBlock(size, writtenWhole);
    if (!base) return nullptr;
    try {
        std::lock_guard lock(Lock);
        Blocks.push_back({base, size, true});
    } catch (const std::bad_alloc&) {
        Unmap({base, size, true});
        return nullptr;
    }
    return base;
}

bool GiveDecodeBlock(void* base) {
    if (!base || !OnAStep(base)) return false;
    Block gone;
    {
        std::lock_guard lock(Lock);
        Block* block = BlockAt(base);
        if (!block) return false;
        if (Keeping) {
            block->inUse = false;
            return true;
        }
        gone = Forget(block);
    }
    Unmap(gone);
    return true;
}

void KeepDecodeBlocks() {
    std::lock_guard lock(Lock);
    Keeping = true;
}

void ReleaseDecodeBlocks() {
    std::lock_guard lock(Lock);
    Keeping = false;
    for (size_t i = Blocks.size(); i-- > 0;) {
        if (!Blocks[i].inUse) Unmap(Forget(&Blocks[i]));
    }
}

}  // namespace kit
