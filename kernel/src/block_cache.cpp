// The per-thread block caches.
#include <algorithm>
#include <cstddef>
#include <new>

#include "nuvo/BlockCache.hpp"

namespace nuvo {
namespace detail {

namespace {
// Recycles small freed blocks through free lists that belong to one thread, so they need no lock.
// Sizes are rounded up to a whole class, so a block can serve any size of its class. A thread's
// first small free arms its cache, and the thread's end drains it.
constexpr std::size_t granule = block_granule;
constexpr std::size_t class_count = block_classes;
}  // namespace

NUVO_CONSTINIT thread_local BlockCaches block_caches{{}, 0, 0, 0, 0, 0, false};

namespace {

void release(FreeBlock*& head, std::size_t bytes) {
    FreeBlock* block = head;
    head = block->next;
    block_caches.cached -= bytes;
    ::operator delete(static_cast<void*>(block));
}

// Gives every cached block back when the thread ends; from then on the cache takes nothing.
struct Drain {
    ~Drain() {
        // With a zero limit and armed still true, later frees go straight to operator delete.
        block_caches.limit = 0;
        block_caches.depth = 0;
        for (std::size_t c = 0; c < class_count; ++c)
            while (block_caches.blocks[c]) release(block_caches.blocks[c], (c + 1) * granule);
    }
    void arm() {}
};
thread_local Drain drain;

}  // namespace

void arm_caches() noexcept {
    block_caches.armed = true;
    drain.arm();  // registers the drain for this thread's end
    block_caches.limit = bytes_kept;
}

void* allocate_fresh(std::size_t size) {
    // If granule were 16, size 17 would give class 1 and 32 bytes; size 0 wraps around, hence the
    // test below.
    std::size_t const c = (size - 1) / granule;
    if (size != 0 && c < class_count) {
        std::size_t const bytes = (c + 1) * granule;
        block_caches.handed += bytes;
        return ::operator new(bytes);
    }
    return ::operator new(size);
}

void deallocate_slowly(void* block, std::size_t size) noexcept {
    std::size_t const c = (size - 1) / granule;
    std::size_t const bytes = (c + 1) * granule;
    if (size != 0 && c < class_count) {
        block_caches.handed -= bytes;
        // Must precede the limit test, since the limit starts at zero.
        if (!block_caches.armed) arm_caches();
        if (block_caches.cached + bytes <= block_caches.limit) {
            block_caches.cached += bytes;
            // The link lives inside the freed block itself.
            block_caches.blocks[c] = ::new (block) FreeBlock{block_caches.blocks[c]};
            return;
        }
    }
    ::operator delete(block);
}

void give_back(std::size_t keep) noexcept {
    // Largest classes go first, stopping once cached is at most keep.
    for (std::size_t c = class_count; c-- > 0 && block_caches.cached > keep;)
        while (block_caches.blocks[c] && block_caches.cached > keep) release(block_caches.blocks[c], (c + 1) * granule);
}

}  // namespace detail

}  // namespace nuvo
