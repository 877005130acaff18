// Parse time of texts of typical shapes, one family of cases each:
//
//   chain/names/N, chain/mixed/N   a + b + c ... and a chain cycling through the binary
//                                  operators, N operands (1 to 10000): ns_per_byte should
//                                  stay flat as N grows
//   matrix/int/N, matrix/double/N  [1, 2, 3, ...; ...], 10 rows of N constants each
//   name/N, name_sum/N             one identifier of N characters (8, 63), and 100 such
//                                  identifiers joined by " + "
//   quoted/N, quoted_escaped/N     one quoted path name of N characters (100, 10000), plain
//                                  or with an escaped quote every 10 characters
//   form/KIND                      one small typical text per primary form of the language
//   grammar/construct              building the expression grammar (what the first parse of a
//                                  process pays); the time is per construction, the
//                                  destruction is not timed
//   diagnose/..., parse/...        mf::core::diagnose on failing texts and on one that parses,
//                                  next to a plain Parse of the same texts (for a failing text
//                                  that Parse ends in its SyntaxError)
//
// Every case first checks that its text parses (or, for the failing ones, fails with a syntax
// error) and reports an error instead of a time otherwise. Run, for example:
//
//   mfparse-bench-shapes --benchmark_min_time=0.05
//   mfparse-bench-shapes --benchmark_filter='^chain/'
#include <benchmark/benchmark.h>

#include <boost/spirit/include/qi.hpp>

#include <chrono>
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "lang/core/Exceptions.hpp"
#include "mf/expr/parse/Parse.hpp"
#include "mf/expr/parse/impl/ExpressionGrammar.hpp"
#include "mf/expr/parse/impl/Nesting.hpp"

namespace {

using mf::core::Expression;
using mf::core::Parse;

// Empty when `text` parses as an expression; otherwise why it does not.
std::string parse_error(std::string const& text) {
    try {
        Expression tree;
        Parse()(text, tree);
        return {};
    } catch (std::exception const& e) {
        return std::string("does not parse: ") + e.what();
    }
}

void set_rates(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["ns_per_byte"] = benchmark::Counter(
        static_cast<double>(bytes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The time of Parse on `text`, the tree kept across iterations as a caller reusing its
// Expression would.
void parse(benchmark::State& state, std::string const& text) {
    std::string const why = parse_error(text);
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    Expression tree;
    for (auto _ : state) {
        Parse()(text, tree);
        benchmark::DoNotOptimize(tree);
    }
    set_rates(state, text.size());
}

// --- Flat chains -------------------------------------------------------------------------

// One-letter operands a, b, ..., z, a, ... joined by the operators of `ops` in turn.
std::string chain(std::size_t operands, std::vector<std::string> const& ops) {
    std::string text;
    for (std::size_t i = 0; i < operands; ++i) {
        if (i > 0) text += " " + ops[(i - 1) % ops.size()] + " ";
        text += static_cast<char>('a' + i % 26);
    }
    return text;
}

void chain_names(benchmark::State& state) { parse(state, chain(static_cast<std::size_t>(state.range(0)), {"+"})); }

// Every binary operator of every precedence level, so that the chain keeps opening and
// closing levels.
void chain_mixed(benchmark::State& state) {
    static std::vector<std::string> const ops = {"+", "*",  "-",  "/",  "<",  "==", "&",  "|",  "&&", "||",
                                                 "^", ".*", "./", "\\", ">=", "!=", ".^", "<=", ">",  "-"};
    parse(state, chain(static_cast<std::size_t>(state.range(0)), ops));
}

// --- Wide constant matrices ------------------------------------------------------------

constexpr std::size_t matrix_rows = 10;

// matrix_rows rows of `columns` constants, the k-th (from 0) written by `element(k)`.
template <typename Element> std::string matrix(std::size_t columns, Element element) {
    std::string text = "[";
    for (std::size_t r = 0; r < matrix_rows; ++r) {
        if (r > 0) text += "; ";
        for (std::size_t c = 0; c < columns; ++c) {
            if (c > 0) text += ", ";
            text += element(r * columns + c);
        }
    }
    return text + "]";
}

// [1, 2, ..., N; N + 1, ...]: int32 constants.
std::string int_matrix(std::size_t columns) {
    return matrix(columns, [](std::size_t k) { return std::to_string(k + 1); });
}

// The same shape with double constants 0.5, 1.5, ...
std::string double_matrix(std::size_t columns) {
    return matrix(columns, [](std::size_t k) { return std::to_string(k) + ".5"; });
}

void matrix_int(benchmark::State& state) { parse(state, int_matrix(static_cast<std::size_t>(state.range(0)))); }
void matrix_double(benchmark::State& state) { parse(state, double_matrix(static_cast<std::size_t>(state.range(0)))); }

// --- Long names ------------------------------------------------------------------------

// An identifier of `length` characters: `first`, then "abc_x9" over and over, so that
// letters, digits and underscores are all read.
std::string identifier(std::size_t length, char first) {
    std::string id(1, first);
    while (id.size() < length) id += "abc_x9"[id.size() % 6];
    return id;
}

void name(benchmark::State& state) { parse(state, identifier(static_cast<std::size_t>(state.range(0)), 'n')); }

void name_sum(benchmark::State& state) {
    std::string text;
    for (std::size_t i = 0; i < 100; ++i) {
        if (i > 0) text += " + ";
        text += identifier(static_cast<std::size_t>(state.range(0)), static_cast<char>('a' + i % 26));
    }
    parse(state, text);
}

// "dir/sub dir/file.ext..." cut to `length` characters between the quotes; with `escaped`
// every tenth character is an escaped quote instead.
std::string quoted_name(std::size_t length, bool escaped) {
    static std::string const piece = "dir/sub dir/file.ext/";
    std::string text = "\"";
    for (std::size_t i = 0; i < length; ++i) {
        if (escaped && i % 10 == 9 && i + 1 < length) {
            text += "\\\"";
            ++i;
        } else {
            text += piece[i % piece.size()];
        }
    }
    return text + "\"";
}

void quoted(benchmark::State& state) { parse(state, quoted_name(static_cast<std::size_t>(state.range(0)), false)); }
void quoted_escaped(benchmark::State& state) {
    parse(state, quoted_name(static_cast<std::size_t>(state.range(0)), true));
}

BENCHMARK(chain_names)->Name("chain/names")->RangeMultiplier(10)->Range(1, 10000);
BENCHMARK(chain_mixed)->Name("chain/mixed")->RangeMultiplier(10)->Range(1, 10000);
BENCHMARK(matrix_int)->Name("matrix/int")->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(matrix_double)->Name("matrix/double")->Arg(10)->Arg(100)->Arg(1000);
BENCHMARK(name)->Name("name")->Arg(8)->Arg(63);
BENCHMARK(name_sum)->Name("name_sum")->Arg(8)->Arg(63);
BENCHMARK(quoted)->Name("quoted")->Arg(100)->Arg(10000);
BENCHMARK(quoted_escaped)->Name("quoted_escaped")->Arg(100)->Arg(10000);

// --- Every primary form ----------------------------------------------------------------

struct Form {
    char const* kind;
    char const* text;
};

Form const forms[] = {
    {"number", "2.5"},
    {"colon", "colon<1, 10>"},
    {"eye", "eye<int32, 3, 3>"},
    {"uniform", "uniform<0.5, 4, 4>"},
    {"concat", "concat<2>(a, b)"},
    {"join_braces", "{a, b}"},
    {"join", "join(a, b)"},
    {"reshape", "reshape<2, 3>(x)"},
    {"repmat", "repmat<1, 4>(x)"},
    {"cast", "cast<int32>(x)"},
    {"der", "der<1>(x)"},
    {"dot", "dot<x, 1>"},
    {"time", "$time"},
    {"starttime", "$starttime"},
    {"toarray_brackets", "[x]"},
    {"toarray", "toarray(x)"},
    {"function", "sin(x)"},
    {"reduction", "sum<1>(x)"},
    {"reduction_max", "max<1>(x)"},
    {"integ", "integ(x)"},
    {"delay", "delay(u, d, x0)"},
    {"tf", "tf<p, @(a)(a){}, @(a)(a){}>(x)"},
    {"edge", "edge(x)"},
    {"last", "last(x)"},
    {"initevent", "initevent"},
    {"update", "update<@(a)(a){}>(x, y)"},
    {"sample", "sample(0.1, 0)"},
    {"lambda_call", "@(a)(a + 1){}(2)"},
    {"assert", "assert x {}"},
    {"value_path", "a.b(2, 3, 4).c{1, 5}"},
    {"container_path", "<a.b>:c"},
    {"at_call", "@f.g(1)"},
    {"tag", "(x)$[noevent]"},
    {"parens", "(x)"},
    {"matrix", "[1, 2; 3, 4]"},
    {"array", "array<double, 2, 3>"},
};

void form(benchmark::State& state, char const* text) { parse(state, text); }

[[maybe_unused]] bool const forms_registered = [] {
    for (Form const& f : forms) benchmark::RegisterBenchmark((std::string("form/") + f.kind).c_str(), form, f.text);
    return true;
}();

// --- Grammar construction --------------------------------------------------------------

// Empty when a freshly built grammar reads `text` to the same tree as Parse does.
std::string fresh_grammar_error(mf::core::ExpressionGrammar const& grammar, std::string const& text) {
    namespace qi = boost::spirit::qi;
    Expression fresh, reference;
    try {
        Parse()(text, reference);
        mf::core::syntax::ParseState scope(text, mf::core::syntax::ParseOptions{});
        auto first = text.begin();
        if (!qi::phrase_parse(first, text.end(), grammar.mExpression, qi::ascii::space, qi::skip_flag::postskip,
                              fresh) ||
            first != text.end())
            return "a fresh grammar does not read " + text;
    } catch (std::exception const& e) {
        return std::string("a fresh grammar fails: ") + e.what();
    }
    std::ostringstream a, b;
    a << fresh;
    b << reference;
    if (a.str() != b.str()) return "a fresh grammar reads " + text + " as " + a.str() + ", not " + b.str();
    return {};
}

void grammar_construct(benchmark::State& state) {
    try {
        mf::core::ExpressionGrammar const grammar;
        std::string const why = fresh_grammar_error(grammar, "der<1>(a.b) + [1, 2; 3, 4] * sin(x)' ? c : d");
        if (!why.empty()) {
            state.SkipWithError(why.c_str());
            return;
        }
    } catch (std::exception const& e) {
        state.SkipWithError((std::string("the grammar cannot be built: ") + e.what()).c_str());
        return;
    }
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        auto grammar = std::make_unique<mf::core::ExpressionGrammar>();
        benchmark::DoNotOptimize(grammar.get());
        benchmark::ClobberMemory();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        grammar.reset();  // not timed
    }
}

BENCHMARK(grammar_construct)->Name("grammar/construct")->UseManualTime()->Unit(benchmark::kMicrosecond);

// --- Diagnostics -----------------------------------------------------------------------

std::string long_failing_chain() { return chain(1000, {"+"}) + " + "; }

struct Diagnosed {
    char const* kind;
    std::string text;
    bool fails;
};

std::vector<Diagnosed> const diagnosed = {
    {"unclosed_call", "der<1>(a.b + 2", true}, {"missing_operand", "a + ", true},
    {"missing_argument", "sin(x, ", true},     {"long_chain_missing_operand", long_failing_chain(), true},
    {"parses", "der<1>(a.b) + 2", false},
};

// mf::core::diagnose on a text; the diagnosis is checked once against `fails` and shown as
// the label.
void diagnose(benchmark::State& state, Diagnosed const* d) {
    std::string label;
    try {
        mf::core::SyntaxDiagnosis const first = mf::core::diagnose(d->text);
        if (first.failed != d->fails) {
            state.SkipWithError(d->fails ? "expected to fail, but parses" : "expected to parse, but fails");
            return;
        }
        label = first.message();
    } catch (std::exception const& e) {
        state.SkipWithError((std::string("diagnose raised: ") + e.what()).c_str());
        return;
    }
    for (auto _ : state) {
        mf::core::SyntaxDiagnosis result = mf::core::diagnose(d->text);
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(label);
    set_rates(state, d->text.size());
}

// A plain Parse of the same text: a tree for the text that parses, the SyntaxError for the
// failing ones (checked once to be a syntax error and nothing else).
void plain_parse(benchmark::State& state, Diagnosed const* d) {
    if (!d->fails) {
        parse(state, d->text);
        return;
    }
    try {
        Expression tree;
        Parse()(d->text, tree);
        state.SkipWithError("expected to fail, but parses");
        return;
    } catch (lang::core::SyntaxError const&) {
    } catch (std::exception const& e) {
        state.SkipWithError((std::string("fails with other than a syntax error: ") + e.what()).c_str());
        return;
    }
    Expression tree;
    for (auto _ : state) {
        try {
            Parse()(d->text, tree);
        } catch (lang::core::SyntaxError const& e) {
            benchmark::DoNotOptimize(&e);
        }
        benchmark::DoNotOptimize(tree);
    }
    set_rates(state, d->text.size());
}

[[maybe_unused]] bool const diagnostics_registered = [] {
    for (Diagnosed const& d : diagnosed) {
        benchmark::RegisterBenchmark((std::string("diagnose/") + d.kind).c_str(), diagnose, &d);
        benchmark::RegisterBenchmark((std::string("parse/") + d.kind).c_str(), plain_parse, &d);
    }
    return true;
}();

}  // namespace
