// The per-thread block caches.
#include <array>
#include <cstddef>
#include <cstdint>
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
constexpr std::size_t class_count = NUVO_BLOCK_CACHE ? 16 : 0;  // blocks of 16, 32, ... 256 bytes
constexpr std::size_t bytes_per_class = 64 * 1024;              // kept per class and thread at most

struct FreeBlock {
    FreeBlock* next;
};

// How many blocks of each class a cache takes at most.
constexpr std::array<std::uint32_t, 16> initial_room() {
    std::array<std::uint32_t, 16> room{};
    for (std::size_t c = 0; c < room.size(); ++c) room[c] = static_cast<std::uint32_t>(bytes_per_class / ((c + 1) * granule));
    return room;
}

// Constant-initialized and trivially destructible: usable until the thread's very end.
struct Cache {
    std::array<FreeBlock*, 16> blocks;
    std::array<std::uint32_t, 16> room;  // how many more blocks each class takes
    bool armed;                          // the drain below is registered
};
thread_local Cache cache{{}, initial_room(), false};

// Gives every cached block back when the thread ends; from then on no class takes blocks.
struct Drain {
    ~Drain() {
        for (std::size_t c = 0; c < cache.blocks.size(); ++c) {
            cache.room[c] = 0;
            while (FreeBlock* block = cache.blocks[c]) {
                cache.blocks[c] = block->next;
                ::operator delete(static_cast<void*>(block));
            }
        }
    }
    void arm() {}
};
thread_local Drain drain;

}  // namespace

void* cached_allocate(std::size_t size) {
    std::size_t const c = (size - 1) / granule;
    if (size != 0 && c < class_count) {
        if (FreeBlock* block = cache.blocks[c]) {
            cache.blocks[c] = block->next;
            ++cache.room[c];
            return block;
        }
        return ::operator new((c + 1) * granule);
    }
    return ::operator new(size);
}

void cached_deallocate(void* block, std::size_t size) noexcept {
    std::size_t const c = (size - 1) / granule;
    if (size != 0 && c < class_count && cache.room[c] != 0) {
        if (!cache.armed) {
            cache.armed = true;
            drain.arm();  // registers the drain for this thread's end
        }
        --cache.room[c];
        cache.blocks[c] = ::new (block) FreeBlock{cache.blocks[c]};
        return;
    }
    ::operator delete(block);
}

}  // namespace detail
}  // namespace nuvo
