#pragma once
// Counts the heap of the program whose one file includes this header: it replaces the global
// operator new and delete, which a parse takes all its memory through. The memory itself
// comes from malloc and free. Aligned forms are not replaced: the parser allocates nothing
// over-aligned, and the library's own aligned operator new pairs with its own aligned delete.
#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace mfbench {
namespace heap {

inline std::atomic<long> blocks{0};         // allocations held
inline std::atomic<std::size_t> bytes{0};   // their usable sizes (malloc_usable_size)
inline std::atomic<std::size_t> peak{0};    // the most bytes held at once, since set

inline void* counted(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    std::size_t const usable = malloc_usable_size(p);
    blocks.fetch_add(1, std::memory_order_relaxed);
    std::size_t const now = bytes.fetch_add(usable, std::memory_order_relaxed) + usable;
    std::size_t most = peak.load(std::memory_order_relaxed);
    while (now > most && !peak.compare_exchange_weak(most, now, std::memory_order_relaxed)) {}
    return p;
}

inline void uncounted(void* p) {
    if (!p) return;
    blocks.fetch_sub(1, std::memory_order_relaxed);
    bytes.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

}  // namespace heap
}  // namespace mfbench

void* operator new(std::size_t size) { return mfbench::heap::counted(size); }
void* operator new[](std::size_t size) { return mfbench::heap::counted(size); }
void* operator new(std::size_t size, std::nothrow_t const&) noexcept {
    try {
        return mfbench::heap::counted(size);
    } catch (std::bad_alloc const&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::nothrow_t const& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { mfbench::heap::uncounted(p); }
void operator delete[](void* p) noexcept { mfbench::heap::uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { mfbench::heap::uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { mfbench::heap::uncounted(p); }
void operator delete(void* p, std::nothrow_t const&) noexcept { mfbench::heap::uncounted(p); }
void operator delete[](void* p, std::nothrow_t const&) noexcept { mfbench::heap::uncounted(p); }
