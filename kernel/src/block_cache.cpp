// The per-thread block caches.
#include <array>
#include <cstddef>
#include <new>

#include "nuvo/BlockCache.hpp"

namespace nuvo {
namespace detail {

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define NUVO_BLOCK_CACHE 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUVO_BLOCK_CACHE 0
#endif
#endif
#ifndef NUVO_BLOCK_CACHE
#define NUVO_BLOCK_CACHE 1
#endif

constexpr std::size_t granule = 16;
constexpr std::size_t class_count = 16;                   // blocks of 16, 32, ... 256 bytes
constexpr std::size_t bytes_per_class = 64 * 1024;        // kept per class and thread at most

struct FreeBlock {
    FreeBlock* next;
};

struct Cache {
    std::array<FreeBlock*, class_count> blocks{};
    std::array<std::size_t, class_count> counts{};
};

thread_local Cache cache;       // trivially destructible: usable until the thread's very end
thread_local bool closed = false;

// Gives every cached block back when the thread ends; blocks freed after that bypass the
// cache.
struct Drain {
    ~Drain() {
        closed = true;
        for (std::size_t c = 0; c < class_count; ++c) {
            while (FreeBlock* block = cache.blocks[c]) {
                cache.blocks[c] = block->next;
                ::operator delete(static_cast<void*>(block));
            }
            cache.counts[c] = 0;
        }
    }
    void arm() {}
};
thread_local Drain drain;

// The class of a size, or class_count when it is not cached.
std::size_t class_of(std::size_t size) {
    if (!NUVO_BLOCK_CACHE || size == 0 || size > granule * class_count) return class_count;
    return (size - 1) / granule;
}

}  // namespace

void* cached_allocate(std::size_t size) {
    std::size_t const c = class_of(size);
    if (c < class_count) {
        if (FreeBlock* block = cache.blocks[c]) {
            cache.blocks[c] = block->next;
            --cache.counts[c];
            return block;
        }
        return ::operator new((c + 1) * granule);
    }
    return ::operator new(size);
}

void cached_deallocate(void* block, std::size_t size) noexcept {
    std::size_t const c = class_of(size);
    if (c < class_count && !closed && cache.counts[c] < bytes_per_class / ((c + 1) * granule)) {
        if (cache.counts[c] == 0) drain.arm();  // makes sure the drain runs when the thread ends
        cache.blocks[c] = ::new (block) FreeBlock{cache.blocks[c]};
        ++cache.counts[c];
        return;
    }
    ::operator delete(block);
}

}  // namespace detail
}  // namespace nuvo
