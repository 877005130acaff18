#pragma once
// Per-thread caches of freed small memory blocks, one per size class (multiples of 16 bytes
// up to 256), for the objects that parsing makes and drops by the thousand: expression
// nodes, shared lists and paths. A block freed on another thread than the one that made it
// joins the freeing thread's cache. While a parse runs (CacheGrowthScope) the caches take
// every block freed; when it ends they keep room for the blocks the parse still holds (its
// tree) or 8 MiB in all, whichever is more, and give the rest back to the global allocator,
// so that the cost of a node does not grow with the size of the tree and a big tree's
// memory is given back by the next parse of a smaller one. Everything goes back once the
// thread ends. Under AddressSanitizer the caches are off, so that every use of a
// freed block is still seen.
#include <cstddef>
#include <new>

#include "mf/kernel/Export.hpp"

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

namespace nuvo {
namespace detail {

constexpr std::size_t block_granule = 16;
constexpr std::size_t block_classes = NUVO_BLOCK_CACHE ? 16 : 0;  // blocks of 16, 32, ... 256 bytes

struct FreeBlock {
    FreeBlock* next;
};

// One thread's caches. Constant-initialized and trivially destructible: usable until the
// thread's very end. Declared so where the compiler allows it, which spares each use the
// check for an initializer that another file might run first.
#if defined(__cpp_constinit)
#define NUVO_CONSTINIT constinit
#elif defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 10
#define NUVO_CONSTINIT __constinit
#else
#define NUVO_CONSTINIT
#endif
struct BlockCaches {
    FreeBlock* blocks[16];
    std::size_t cached;  // bytes in the blocks above
    // The most bytes the blocks may hold: 0 until the drain at the thread's end is armed (by
    // the first parse or the first block freed), and again once the thread is ending.
    std::size_t limit;
    std::size_t handed;  // bytes handed out less bytes taken back, modulo 2^64
    std::size_t handedAtStart;
    unsigned depth;  // parses running on this thread (CacheGrowthScope)
    bool armed;      // the drain at the thread's end is registered
};
MFKERNEL_EXPORT extern NUVO_CONSTINIT thread_local BlockCaches block_caches;

// A block from the global allocator, of the size's class when it has one (none is cached).
MFKERNEL_EXPORT void* allocate_fresh(std::size_t size);
// Registers the drain at the thread's end and sets the limit the caches start with.
MFKERNEL_EXPORT void arm_caches() noexcept;
// Caches the block if it has a class and there is room, arming the caches first if they are
// not, else frees it.
MFKERNEL_EXPORT void deallocate_slowly(void* block, std::size_t size) noexcept;

// Bytes the caches of a thread keep between parses, at least.
constexpr std::size_t bytes_kept = 8 * 1024 * 1024;

// Gives cached blocks back to the global allocator, the largest first, until the caches hold
// at most `keep` bytes.
MFKERNEL_EXPORT void give_back(std::size_t keep) noexcept;

// The common cases inline, sizes known where they are called: a cached block is taken, a
// block that fits is cached.
inline void* cached_allocate(std::size_t size) {
    std::size_t const c = (size - 1) / block_granule;
    if (size != 0 && c < block_classes) {
        BlockCaches& local = block_caches;
        if (FreeBlock* block = local.blocks[c]) {
            std::size_t const bytes = (c + 1) * block_granule;
            local.blocks[c] = block->next;
            local.cached -= bytes;
            local.handed += bytes;
            return block;
        }
    }
    return allocate_fresh(size);
}

// The same with the thread's caches looked up already (loops that free many blocks).
inline void cached_deallocate(BlockCaches& local, void* block, std::size_t size) noexcept {
    std::size_t const c = (size - 1) / block_granule;
    std::size_t const bytes = (c + 1) * block_granule;
    if (size != 0 && c < block_classes && local.cached + bytes <= local.limit) {
        local.handed -= bytes;
        local.cached += bytes;
        local.blocks[c] = ::new (block) FreeBlock{local.blocks[c]};
        return;
    }
    deallocate_slowly(block, size);
}

inline void cached_deallocate(void* block, std::size_t size) noexcept { cached_deallocate(block_caches, block, size); }

}  // namespace detail

// Lets the calling thread's caches grow for as long as it lives (one parse); scopes may nest.
// Inline: every parse opens one, and most end with nothing to give back.
class CacheGrowthScope {
public:
    CacheGrowthScope() noexcept {
        detail::BlockCaches& local = detail::block_caches;
        if (local.depth++ != 0) return;
        local.handedAtStart = local.handed;
        // A limit is set only once the caches are armed: 0 is the thread's first parse, or
        // the thread ending.
        if (local.limit != 0) {
            local.limit = ~std::size_t(0);
        } else if (!local.armed) {
            detail::arm_caches();
            local.limit = ~std::size_t(0);
        }
    }
    ~CacheGrowthScope() {
        detail::BlockCaches& local = detail::block_caches;
        if (local.depth == 0 || --local.depth != 0 || local.limit == 0) return;  // nested, or the thread is ending
        // What the parse made and still holds (its tree, mostly) may all come back; room for
        // that and at least the usual amount in all is kept, and the rest given back now.
        std::size_t const grown = local.handed - local.handedAtStart;
        std::size_t const held = grown > ~std::size_t(0) / 2 ? 0 : grown;  // more taken back than made
        std::size_t const capacity = held > detail::bytes_kept ? held : detail::bytes_kept;
        if (local.cached > capacity - held) detail::give_back(capacity - held);
        local.limit = capacity;
    }
    CacheGrowthScope(CacheGrowthScope const&) = delete;
    CacheGrowthScope& operator=(CacheGrowthScope const&) = delete;
};

// A base for the small objects made by the thousand: their memory comes from the caches.
struct CachedBlock {
    static void* operator new(std::size_t size) { return detail::cached_allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { detail::cached_deallocate(block, size); }
};

}  // namespace nuvo
