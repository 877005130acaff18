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

#include "mf/kernel/Export.hpp"

namespace nuvo {
namespace detail {

MFKERNEL_EXPORT void* cached_allocate(std::size_t size);
MFKERNEL_EXPORT void cached_deallocate(void* block, std::size_t size) noexcept;

}  // namespace detail

// Lets the calling thread's caches grow for as long as it lives (one parse); scopes may nest.
class MFKERNEL_EXPORT CacheGrowthScope {
public:
    CacheGrowthScope();
    ~CacheGrowthScope();
    CacheGrowthScope(CacheGrowthScope const&) = delete;
    CacheGrowthScope& operator=(CacheGrowthScope const&) = delete;
};

// A base for the small objects made by the thousand: their memory comes from the caches.
struct CachedBlock {
    static void* operator new(std::size_t size) { return detail::cached_allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { detail::cached_deallocate(block, size); }
};

}  // namespace nuvo
