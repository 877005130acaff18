// The per-thread block caches.
#include <algorithm>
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
constexpr std::size_t bytes_kept = 8 * 1024 * 1024;             // kept per thread between parses, at least
constexpr std::size_t unlimited = ~std::size_t(0);

struct FreeBlock {
    FreeBlock* next;
};

// Constant-initialized and trivially destructible: usable until the thread's very end.
struct Cache {
    std::array<FreeBlock*, 16> blocks;
    std::size_t cached;  // bytes in the blocks above
    std::size_t limit;   // the most bytes the blocks may hold
    std::size_t handed;  // bytes handed out less bytes taken back, modulo 2^64
    std::size_t handedAtStart;
    unsigned depth;  // parses running on this thread (CacheGrowthScope)
    bool armed;      // the drain below is registered
};
thread_local Cache cache{{}, 0, bytes_kept, 0, 0, 0, false};

void release(FreeBlock*& head, std::size_t bytes) {
    FreeBlock* block = head;
    head = block->next;
    cache.cached -= bytes;
    ::operator delete(static_cast<void*>(block));
}

// Gives every cached block back when the thread ends; from then on the cache takes nothing.
struct Drain {
    ~Drain() {
        cache.limit = 0;
        cache.depth = 0;
        for (std::size_t c = 0; c < class_count; ++c)
            while (cache.blocks[c]) release(cache.blocks[c], (c + 1) * granule);
    }
    void arm() {}
};
thread_local Drain drain;

}  // namespace

void* cached_allocate(std::size_t size) {
    std::size_t const c = (size - 1) / granule;
    if (size != 0 && c < class_count) {
        std::size_t const bytes = (c + 1) * granule;
        cache.handed += bytes;
        if (FreeBlock* block = cache.blocks[c]) {
            cache.blocks[c] = block->next;
            cache.cached -= bytes;
            return block;
        }
        return ::operator new(bytes);
    }
    return ::operator new(size);
}

namespace {

// Caches the block if there is room, registering the drain for this thread's end on the
// first block cached, else frees it.
[[gnu::noinline]] void deallocate_slowly(void* block, std::size_t size) noexcept {
    std::size_t const c = (size - 1) / granule;
    std::size_t const bytes = (c + 1) * granule;
    if (size != 0 && c < class_count) {
        cache.handed -= bytes;
        if (cache.cached + bytes <= cache.limit) {
            if (!cache.armed) {
                cache.armed = true;
                drain.arm();  // registers the drain for this thread's end
            }
            cache.cached += bytes;
            cache.blocks[c] = ::new (block) FreeBlock{cache.blocks[c]};
            return;
        }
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
    if (size != 0 && c < class_count && local.armed && local.cached + bytes <= local.limit) {
        local.handed -= bytes;
        local.cached += bytes;
        local.blocks[c] = ::new (block) FreeBlock{local.blocks[c]};
        return;
    }
    deallocate_slowly(block, size);
}

}  // namespace detail

CacheGrowthScope::CacheGrowthScope() {
    using detail::cache;
    if (cache.depth++ != 0) return;
    cache.handedAtStart = cache.handed;
    if (cache.limit != 0) cache.limit = detail::unlimited;  // 0: the thread is ending
}

CacheGrowthScope::~CacheGrowthScope() {
    using detail::cache;
    if (cache.depth == 0 || --cache.depth != 0 || cache.limit == 0) return;  // nested, or the thread is ending
    // What the parse made and still holds (its tree, mostly) may all come back; room for
    // that and at least the usual amount in all is kept, and the rest given back now.
    std::size_t const grown = cache.handed - cache.handedAtStart;
    std::size_t const held = grown > detail::unlimited / 2 ? 0 : grown;  // more taken back than made
    std::size_t const capacity = std::max(detail::bytes_kept, held);
    std::size_t const keep = capacity - held;
    for (std::size_t c = detail::class_count; c-- > 0 && cache.cached > keep;)
        while (cache.blocks[c] && cache.cached > keep) detail::release(cache.blocks[c], (c + 1) * detail::granule);
    cache.limit = capacity;
}

}  // namespace nuvo
