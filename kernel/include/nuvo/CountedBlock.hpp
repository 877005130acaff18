#pragma once
// A base for the shared, reference-counted blocks that parsing makes by the thousand (the
// items of shared lists, the parts of paths), held by boost::intrusive_ptr. A block is made
// with a count of one, which its first pointer adopts (intrusive_ptr(block, false)), and its
// last owner frees it without an atomic decrement. Its memory comes from the block caches.
#include <atomic>

#include "nuvo/BlockCache.hpp"

namespace nuvo {

template <typename Derived> struct CountedBlock : CachedBlock {
    mutable std::atomic<long> refs{1};

    // Whether this is the only reference (then no other thread can share the block meanwhile).
    bool unshared() const noexcept { return refs.load(std::memory_order_acquire) == 1; }

    friend void intrusive_ptr_add_ref(Derived const* block) noexcept {
        block->refs.fetch_add(1, std::memory_order_relaxed);
    }
    // An only reference cannot be shared meanwhile (sharing needs a reference to copy): most
    // blocks die without an atomic decrement.
    friend void intrusive_ptr_release(Derived const* block) noexcept {
        if (block->unshared() || block->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete block;
    }
};

}  // namespace nuvo
