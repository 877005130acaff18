// The per-thread block caches: blocks handed out are distinct and writable in full, however
// they were freed before, on this thread or another; a parse's blocks come back to the cache
// whatever their number, and what is more than the usual amount goes back after the next one.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "nuvo/BlockCache.hpp"

namespace {

struct Block {
    void* address;
    std::size_t size;
};

// Allocates blocks of sizes 1 to 300 (cached classes and beyond), fills each with its own
// byte, and checks that no block overlaps another.
std::vector<Block> allocate_all() {
    std::vector<Block> blocks;
    for (std::size_t size = 1; size <= 300; ++size) {
        void* address = nuvo::detail::cached_allocate(size);
        std::memset(address, static_cast<int>(size & 0xff), size);
        blocks.push_back({address, size});
    }
    return blocks;
}

::testing::AssertionResult intact_and_apart(std::vector<Block> const& blocks) {
    std::set<std::pair<char const*, char const*>> spans;
    for (auto const& block : blocks) {
        auto const* bytes = static_cast<unsigned char const*>(block.address);
        for (std::size_t i = 0; i < block.size; ++i)
            if (bytes[i] != (block.size & 0xff))
                return ::testing::AssertionFailure() << "block of " << block.size << " overwritten";
        char const* begin = static_cast<char const*>(block.address);
        auto const inserted = spans.insert({begin, begin + block.size});
        auto next = std::next(inserted.first);
        if (next != spans.end() && next->first < begin + block.size)
            return ::testing::AssertionFailure() << "blocks overlap";
        if (inserted.first != spans.begin() && std::prev(inserted.first)->second > begin)
            return ::testing::AssertionFailure() << "blocks overlap";
    }
    return ::testing::AssertionSuccess();
}

void free_all(std::vector<Block> const& blocks) {
    for (auto const& block : blocks) nuvo::detail::cached_deallocate(block.address, block.size);
}

TEST(BlockCache, ReusedBlocksAreDistinctAndWhole) {
    for (int round = 0; round < 3; ++round) {
        auto const blocks = allocate_all();
        EXPECT_TRUE(intact_and_apart(blocks));
        free_all(blocks);
    }
}

// Blocks made on one thread and freed on another join the freeing thread's cache; both
// threads keep working, and the blocks go back when the threads end.
TEST(BlockCache, BlocksFreedOnAnotherThread) {
    auto blocks = allocate_all();
    std::thread([&] {
        free_all(blocks);
        auto again = allocate_all();
        EXPECT_TRUE(intact_and_apart(again));
        free_all(again);
    }).join();
    blocks = allocate_all();
    EXPECT_TRUE(intact_and_apart(blocks));
    free_all(blocks);
}

#if defined(__SANITIZE_ADDRESS__)
#define MFTEST_BLOCK_CACHE_ON 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MFTEST_BLOCK_CACHE_ON 0
#endif
#endif
#ifndef MFTEST_BLOCK_CACHE_ON
#define MFTEST_BLOCK_CACHE_ON 1
#endif

// Bytes the heap holds now, on all threads.
std::size_t heap_in_use() {
    struct mallinfo2 const info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

std::vector<void*> allocate_many(std::size_t count) {
    std::vector<void*> blocks(count);
    for (auto& block : blocks) block = nuvo::detail::cached_allocate(64);
    return blocks;
}

void free_many(std::vector<void*> const& blocks) {
    for (void* block : blocks) nuvo::detail::cached_deallocate(block, 64);
}

// 48 MiB of blocks made in one scope, as a parse makes its tree: freed after it, they are
// all kept and make the next scope's blocks without new memory; a scope that makes little
// gives back all but 8 MiB.
TEST(BlockCache, GrowsWithAParseAndGivesBackAfterTheNext) {
    if (!MFTEST_BLOCK_CACHE_ON) GTEST_SKIP() << "the caches are off under AddressSanitizer";
    std::size_t const count = (std::size_t(48) << 20) / 64;
    std::thread([&] {
        std::size_t const start = heap_in_use();
        std::vector<void*> tree;
        {
            nuvo::CacheGrowthScope const parse;
            tree = allocate_many(count);
        }
        free_many(tree);
        std::size_t const freed = heap_in_use();
        EXPECT_GT(freed - start, std::size_t(40) << 20) << "the tree's blocks went back to the heap";
        {
            nuvo::CacheGrowthScope const parse;
            tree = allocate_many(count);
        }
        EXPECT_LT(heap_in_use() - freed, std::size_t(4) << 20) << "the second tree took new memory";
        free_many(tree);
        std::vector<void*>().swap(tree);
        {
            nuvo::CacheGrowthScope const parse;
            free_many(allocate_many(1000));
        }
        EXPECT_LT(heap_in_use() - start, std::size_t(12) << 20) << "more than 8 MiB kept after a small parse";
    }).join();
}

}  // namespace
