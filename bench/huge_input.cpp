// Time and heap memory of parsing huge texts of one shape each, at 1, 10 and 100 MB, to see
// that both grow linearly with the size of the text:
//
//   chain        1 + 1 + 1 + ...                      (a flat chain of operators)
//   matrix       [1, 1, 1, ...]                       (one row of int32 constants)
//   path         a.a.a. ... .a                        (one-letter path elements)
//   path63       a...a.a...a. ...                     (63-letter path elements)
//   name         "xxx...x"                            (one quoted path name)
//   text         {x error "" "xxx...x"}               (one assertion with a long text)
//
// Reported per text: the time of the parse alone (not of making the text or freeing the
// tree), ns_per_byte, and peak_heap_per_byte, the most heap the parse held at once (the tree
// included, the text itself not) divided by the size of the text. This program replaces the
// global operator new and delete to count the heap (CountingHeap.hpp).
//
// The 100 MB texts need several GB of memory for some shapes; pick sizes with
// --benchmark_filter, e.g. --benchmark_filter='/(1|10)/' for 1 and 10 MB only.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <type_traits>

#include "CountingHeap.hpp"
#include "mf/expr/parse/Parse.hpp"

namespace {

using mf::core::Parse;
using Expression = mf::core::Expression;
using Asserts = mf::core::Vector<mf::core::Assert>;

constexpr std::size_t megabyte = 1000000;

// `piece` repeated, joined by `separator`, until the text has about `bytes` bytes.
std::string repeated(std::string const& first, std::string const& piece, std::size_t bytes) {
    std::string text;
    text.reserve(bytes + piece.size());
    text += first;
    while (text.size() + piece.size() <= bytes) text += piece;
    return text;
}

std::string chain(std::size_t bytes) { return repeated("1", " + 1", bytes); }
std::string matrix(std::size_t bytes) { return repeated("[1", ", 1", bytes - 1) + "]"; }
std::string path(std::size_t bytes) { return repeated("a", ".a", bytes); }
std::string path63(std::size_t bytes) {
    std::string const name(63, 'a');
    return repeated(name, "." + name, bytes);
}
std::string name(std::size_t bytes) { return "\"" + std::string(bytes - 2, 'x') + "\""; }
std::string text(std::size_t bytes) { return "{x error \"\" \"" + std::string(bytes - 15, 'x') + "\"}"; }

template <typename Out> void parse_huge(benchmark::State& state, std::string (*make)(std::size_t)) {
    std::string const input = make(static_cast<std::size_t>(state.range(0)) * megabyte);
    {
        Out warm;  // builds the grammar outside the measurement
        Parse()(std::is_same_v<Out, Expression> ? "1" : "{}", warm);
    }
    double seconds = 0;
    std::size_t peak = 0;
    for (auto _ : state) {
        auto* out = new Out;
        std::size_t const before = mfbench::heap::bytes.load();
        mfbench::heap::peak = before;
        auto const start = std::chrono::steady_clock::now();
        Parse()(input, *out);
        double const elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        peak = std::max(peak, mfbench::heap::peak.load() - before);
        delete out;  // not timed
        seconds += elapsed;
        state.SetIterationTime(elapsed);
    }
    double const bytes = static_cast<double>(input.size()) * static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["ns_per_byte"] = seconds * 1e9 / bytes;
    state.counters["peak_heap_per_byte"] = static_cast<double>(peak) / static_cast<double>(input.size());
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1e6;
}

void configure(benchmark::internal::Benchmark* b) {
    b->Arg(1)->Arg(10)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();
}

void expression(benchmark::State& state, std::string (*make)(std::size_t)) { parse_huge<Expression>(state, make); }
void asserts(benchmark::State& state, std::string (*make)(std::size_t)) { parse_huge<Asserts>(state, make); }

BENCHMARK_CAPTURE(expression, chain, chain)->Apply(configure);
BENCHMARK_CAPTURE(expression, matrix, matrix)->Apply(configure);
BENCHMARK_CAPTURE(expression, path, path)->Apply(configure);
BENCHMARK_CAPTURE(expression, path63, path63)->Apply(configure);
BENCHMARK_CAPTURE(expression, name, name)->Apply(configure);
BENCHMARK_CAPTURE(asserts, text, text)->Apply(configure);

}  // namespace
