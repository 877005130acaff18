// The per-thread block caches: blocks handed out are distinct and writable in full, however
// they were freed before, on this thread or another.
#include <gtest/gtest.h>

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

}  // namespace
