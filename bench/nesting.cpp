// Parse time per byte as texts nest deeper: the cost must stay flat (every input parses in
// time linear in its length). Each case parses a text of about 64 KiB made of repeated
// nested units, so that only the depth changes between the runs of one shape.
#include <benchmark/benchmark.h>

#include <string>

#include "mf/expr/parse/Parse.hpp"

namespace {

std::string repeat(std::string const& piece, std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += piece;
    return text;
}

// One unit nesting `depth` levels deep.
std::string parens(std::size_t depth) { return repeat("(", depth) + "x" + repeat(")", depth); }
std::string conditionals(std::size_t depth) { return repeat("(a ? ", depth) + "b" + repeat(" : c)", depth); }
std::string mixed(std::size_t depth) {
    std::string open, close;
    for (std::size_t i = 0; i < depth; ++i) {
        switch (i % 4) {
            case 0:
                open += "(a + ";
                close = ")" + close;
                break;
            case 1:
                open += "[b * ";
                close = "]" + close;
                break;
            case 2:
                open += "(c ? ";
                close = " : d)" + close;
                break;
            default:
                open += "sin(";
                close = ")" + close;
                break;
        }
    }
    return open + "x" + close;
}
std::string brackets(std::size_t depth) { return repeat("[", depth) + "x" + repeat("]", depth); }

// Units joined by " + " up to about 64 KiB.
std::string text_of(std::string const& unit) {
    std::string text = unit;
    while (text.size() < 64 * 1024) text += " + " + unit;
    return text;
}

template <std::string (*Unit)(std::size_t)> void per_byte(benchmark::State& state) {
    std::string const text = text_of(Unit(static_cast<std::size_t>(state.range(0))));
    mf::core::Expression tree;
    mf::core::Parse()(text, tree);
    for (auto _ : state) {
        mf::core::Parse()(text, tree);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["ns_per_byte"] = benchmark::Counter(
        static_cast<double>(text.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The deepest unit allowed: the whole text is the first level, each unit adds its depth.
constexpr int deepest = static_cast<int>(mf::core::Parse::max_nesting) - 2;

BENCHMARK_TEMPLATE(per_byte, parens)->Arg(1)->Arg(10)->Arg(100)->Arg(deepest);
BENCHMARK_TEMPLATE(per_byte, conditionals)->Arg(1)->Arg(10)->Arg(100)->Arg(deepest / 2);
BENCHMARK_TEMPLATE(per_byte, mixed)->Arg(1)->Arg(10)->Arg(100)->Arg(deepest / 2);
BENCHMARK_TEMPLATE(per_byte, brackets)->Arg(1)->Arg(10)->Arg(100)->Arg(deepest);

}  // namespace
