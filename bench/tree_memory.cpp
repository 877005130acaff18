// The heap that parsed trees hold while they are kept: allocations and bytes per node.
//
//   arith   the 20,000 texts of mfparse-gen --seed 1 --kind arith
//   full    the 3,000 texts of mfparse-gen --seed 1 --kind full
//
// Each corpus is parsed on a thread of its own, whose block caches start empty, and every
// tree is kept until all are parsed. Reported: nodes (counted by a walk of the trees), and
// allocations_per_node and heap_bytes_per_node, the allocations the thread holds at the end
// (made less freed) and their usable sizes (malloc_usable_size, the bytes malloc gives each).
// A block freed to the caches during the parse counts as held, so the figures include the
// few blocks that the last parse used for a moment. The heap is counted by CountingHeap.hpp.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "ArithmeticGenerator.hpp"
#include "CountingHeap.hpp"
#include "TreeGenerator.hpp"
#include "mf/core/Walk.hpp"
#include "mf/expr/parse/Parse.hpp"

namespace {

using Expression = mf::core::Expression;
using Texts = std::vector<std::string>;

Texts arith_texts() {
    mfbench::Arithmetic arithmetic(1);
    Texts texts;
    for (int i = 0; i < 20000; ++i) texts.push_back(arithmetic.text());
    return texts;
}

Texts full_texts() {
    Texts texts;
    for (std::uint64_t i = 0; i < 3000; ++i)
        texts.push_back(mf::core::to_string(mftest::TreeGenerator(1 * 1000003 + i).expression(4)));
    return texts;
}

struct Held {
    long blocks = 0;
    long bytes = 0;
};

// What the trees of the texts hold, parsed on a fresh thread.
Held held_by_trees(Texts const& texts, std::vector<Expression>& trees) {
    Held held;
    std::thread([&] {
        long const blocks = mfbench::heap::blocks.load();
        auto const bytes = static_cast<long>(mfbench::heap::bytes.load());
        for (auto const& text : texts) {
            trees.emplace_back();
            mf::core::Parse()(text, trees.back());
        }
        held = {mfbench::heap::blocks.load() - blocks, static_cast<long>(mfbench::heap::bytes.load()) - bytes};
    }).join();
    return held;
}

void tree_memory(benchmark::State& state, Texts (*make)()) {
    Texts const texts = make();
    {
        Expression warm;  // builds the grammar outside the measurement
        mf::core::Parse()("1", warm);
    }
    for (auto _ : state) {
        std::vector<Expression> trees;
        trees.reserve(texts.size());  // before the count begins: the handles are not the trees
        Held const held = held_by_trees(texts, trees);
        std::size_t nodes = 0;
        for (auto const& tree : trees) mf::core::walk(tree, [&](Expression const&, std::size_t) { return ++nodes, true; });
        auto const n = static_cast<double>(nodes);
        state.counters["nodes"] = n;
        state.counters["allocations_per_node"] = static_cast<double>(held.blocks) / n;
        state.counters["heap_bytes_per_node"] = static_cast<double>(held.bytes) / n;
    }
}

BENCHMARK_CAPTURE(tree_memory, arith, arith_texts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tree_memory, full, full_texts)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
