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
constexpr std::size_t class_count = NUVO_BLOCK_CACHE ? 16 : 0;  // blocks of 16, 32, ... 256 bytes
constexpr std::size_t bytes_kept = 8 * 1024 * 1024;             // kept per thread at most, in all

struct FreeBlock {
    FreeBlock* next;
};

// Constant-initialized and trivially destructible: usable until the thread's very end.
struct Cache {
    std::array<FreeBlock*, 16> blocks;
    std::size_t room;  // how many more bytes the cache takes
    bool armed;        // the drain below is registered
};
thread_local Cache cache{{}, bytes_kept, false};

// Gives every cached block back when the thread ends; from then on the cache takes nothing.
struct Drain {
    ~Drain() {
        cache.room = 0;
        for (auto& head : cache.blocks) {
            while (FreeBlock* block = head) {
                head = block->next;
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
            cache.room += (c + 1) * granule;
            return block;
        }
        return ::operator new((c + 1) * granule);
    }
    return ::operator new(size);
}

namespace {

// Caches the block if there is room, registering the drain for this thread's end on the
// first block cached, else frees it.
[[gnu::noinline]] void deallocate_slowly(void* block, std::size_t size) noexcept {
    std::size_t const c = (size - 1) / granule;
    std::size_t const bytes = (c + 1) * granule;
    if (size != 0 && c < class_count && cache.room >= bytes) {
        if (!cache.armed) {
            cache.armed = true;
            drain.arm();
        }
        cache.room -= bytes;
        cache.blocks[c] = ::new (block) FreeBlock{cache.blocks[c]};
        return;
    }
    ::operator delete(block);
}

}  // namespace

// The common case inline, with nothing to keep across a call: the block fits and the drain
// is registered.
void cached_deallocate(void* block, std::size_t size) noexcept {
    std::size_t const c = (size - 1) / granule;
    std::size_t const bytes = (c + 1) * granule;
    Cache& local = cache;
    if (size != 0 && c < class_count && local.room >= bytes && local.armed) {
        local.room -= bytes;
        local.blocks[c] = ::new (block) FreeBlock{local.blocks[c]};
        return;
    }
    deallocate_slowly(block, size);
}

}  // namespace detail
}  // namespace nuvo
