// The time of what is done with a parsed tree, one family per operation, each on the same
// trees:
//
//   print/canonical/TREE, print/pretty/TREE   mf::core::to_string, mf::core::to_pretty_string
//   compare/TREE                              == of two trees parsed apart from one text
//   hash/TREE                                 std::hash<mf::core::Expression>
//   walk/preorder/TREE, walk/postorder/TREE   visiting every node (mf/core/Walk.hpp)
//
// TREE is "chain" (10000 operands cycling through the binary operators, a tree 10000 levels
// deep), "wide" (sums of 100 operator calls of 10 operands each) or "forms" (the keyword forms,
// function literals, indices, conditionals and assertions of the language, side by side).
// The printers also print two corpora of many small trees, reporting the text they make per
// second (bytes_per_second):
//
//   print/canonical/CORPUS, print/pretty/CORPUS
//
// CORPUS is "arith" (the first 2000 texts of mfparse-gen --seed 1 --kind arith) or "full" (the
// first 200 trees of mfparse-gen --seed 1 --kind full): few enough that their trees stay in
// the processor's caches, as a tree the tool has just parsed does. Run, for example:
//
//   mfparse-bench-walk --benchmark_filter='^compare/'
//   mfparse-bench-walk --benchmark_filter='^print/canonical/(arith|full)'
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ArithmeticGenerator.hpp"
#include "TreeGenerator.hpp"
#include "mf/core/Pretty.hpp"
#include "mf/core/Walk.hpp"
#include "mf/expr/parse/Parse.hpp"

namespace {

using mf::core::Expression;

std::string chain_text() {
    static char const* const ops[] = {"+", "*", "-", "/", "<", "==", "&", "|", "&&", "||", "^", ".*", ">=", "!="};
    std::string text = "a";
    for (std::size_t i = 1; i < 10000; ++i) text += std::string(" ") + ops[i % 14] + " " + char('a' + i % 26);
    return text;
}

std::string wide_text() {
    std::string text;
    for (int call = 0; call < 100; ++call) {
        text += call ? " + plus(" : "plus(";
        for (int argument = 0; argument < 10; ++argument) text += (argument ? ", x" : "x") + std::to_string(argument);
        text += ")";
    }
    return text;
}

std::string forms_text() {
    return "[1, 2; 3, 4] + {1, {}} + colon<1, 10> + eye<int32, 2, 2> + uniform<0.5, 4, 4> + "
           "concat<2>(a, join(b, c)) - reshape<2, 3>(repmat<1, 2>(cast<int32>(toarray(x)))) + "
           "der<1>(a.b) * dot<<a>:b, 1> * $time * $starttime * initevent + "
           "sum<1>(max<2>(integ(x, y))) + delay(a, b, c) + edge(x) + last(x) + sample(0.1, 0) + "
           "tf<p, @(s)(s + 1){}, @(s)(s * s){q}>(u - y) + update<@(a)(a + 1){}>(x, y) + "
           "@(a, b)(a + b){c}(1, 2) + @lib.f(x) + <a.b>:c + (x)$[noevent] + "
           "(assert x {x > 0 error \"a:b\" \"t\" #x #y} ? (a .? b : c) : x#[1]@[2, 3][4]{5}')";
}

Expression parsed(std::string const& text) {
    Expression e;
    mf::core::Parse()(text, e);
    return e;
}

using Corpus = std::vector<Expression>;

Corpus arith_corpus() {
    mfbench::Arithmetic arithmetic(1);
    Corpus trees;
    for (int i = 0; i < 2000; ++i) trees.push_back(parsed(arithmetic.text()));
    return trees;
}

// The trees of mfparse-gen --kind full, which reads each back from its canonical text.
Corpus full_corpus() {
    Corpus trees;
    for (std::uint64_t i = 0; i < 200; ++i) trees.push_back(mftest::TreeGenerator(1 * 1000003 + i).expression(4));
    return trees;
}

template <std::string (*print)(Expression const&)> void print_corpus(benchmark::State& state, Corpus const* trees) {
    std::size_t bytes = 0;
    for (auto _ : state)
        for (Expression const& e : *trees) {
            std::string const text = print(e);
            bytes += text.size();
            benchmark::DoNotOptimize(text.data());
        }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void print_canonical(benchmark::State& state, std::string const* text) {
    Expression const e = parsed(*text);
    for (auto _ : state) benchmark::DoNotOptimize(mf::core::to_string(e));
}

void print_pretty(benchmark::State& state, std::string const* text) {
    Expression const e = parsed(*text);
    for (auto _ : state) benchmark::DoNotOptimize(mf::core::to_pretty_string(e));
}

void compare(benchmark::State& state, std::string const* text) {
    Expression const a = parsed(*text), b = parsed(*text);
    for (auto _ : state) benchmark::DoNotOptimize(a == b);
}

void hash(benchmark::State& state, std::string const* text) {
    Expression const e = parsed(*text);
    for (auto _ : state) benchmark::DoNotOptimize(std::hash<Expression>()(e));
}

void walk_preorder(benchmark::State& state, std::string const* text) {
    Expression const e = parsed(*text);
    for (auto _ : state) {
        std::size_t nodes = 0;
        mf::core::walk(e, [&](Expression const&, std::size_t) { return ++nodes, true; });
        benchmark::DoNotOptimize(nodes);
    }
}

void walk_postorder(benchmark::State& state, std::string const* text) {
    Expression const e = parsed(*text);
    for (auto _ : state) {
        std::size_t nodes = 0;
        mf::core::walk_postorder(e, [&](Expression const&, std::size_t) { ++nodes; });
        benchmark::DoNotOptimize(nodes);
    }
}

int const registered = [] {
    static std::string const chain = chain_text(), wide = wide_text(), forms = forms_text();
    struct Tree {
        char const* name;
        std::string const* text;
    };
    struct Operation {
        char const* name;
        void (*run)(benchmark::State&, std::string const*);
    };
    Operation const operations[] = {{"print/canonical/", print_canonical},
                                    {"print/pretty/", print_pretty},
                                    {"compare/", compare},
                                    {"hash/", hash},
                                    {"walk/preorder/", walk_preorder},
                                    {"walk/postorder/", walk_postorder}};
    for (Operation const& operation : operations)
        for (Tree const& tree : {Tree{"chain", &chain}, Tree{"wide", &wide}, Tree{"forms", &forms}})
            benchmark::RegisterBenchmark((std::string(operation.name) + tree.name).c_str(), operation.run, tree.text);
    static Corpus const arith = arith_corpus(), full = full_corpus();
    using Print = std::string (*)(Expression const&);
    for (auto const& [name, trees] : {std::pair{"arith", &arith}, std::pair{"full", &full}}) {
        benchmark::RegisterBenchmark((std::string("print/canonical/") + name).c_str(),
                                     print_corpus<static_cast<Print>(mf::core::to_string)>, trees);
        benchmark::RegisterBenchmark((std::string("print/pretty/") + name).c_str(),
                                     print_corpus<static_cast<Print>(mf::core::to_pretty_string)>, trees);
    }
    return 0;
}();

}  // namespace
