#pragma once
// Per-thread caches of freed small memory blocks, one per size class (multiples of 16 bytes
// up to 256), for the objects that parsing makes and drops by the thousand: expression
// nodes, shared lists and paths. A block freed on another thread than the one that made it
// joins the freeing thread's cache. A thread's caches hold at most 8 MiB in all (enough for
// the trees of texts of a few hundred kilobytes, so that the cost of a node does not grow
// with the size of the tree); the rest, and everything once the thread ends, goes back to
// the global allocator. Under
// AddressSanitizer the caches are off, so that every use of a freed block is still seen.
#include <cstddef>
#include <new>

namespace nuvo {
namespace detail {

void* cached_allocate(std::size_t size);
void cached_deallocate(void* block, std::size_t size) noexcept;

}  // namespace detail

// A standard allocator over the caches (for std::allocate_shared and containers).
template <typename T>
struct CachedAllocator {
    using value_type = T;

    CachedAllocator() noexcept = default;
    template <typename U>
    CachedAllocator(CachedAllocator<U> const&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(detail::cached_allocate(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept { detail::cached_deallocate(block, n * sizeof(T)); }

    template <typename U>
    friend bool operator==(CachedAllocator const&, CachedAllocator<U> const&) noexcept {
        return true;
    }
    template <typename U>
    friend bool operator!=(CachedAllocator const&, CachedAllocator<U> const&) noexcept {
        return false;
    }
};

}  // namespace nuvo
