// Parsing from many threads at once, starting with a fresh process: the threads wait for one
// another, make the first calls of both call operators at the same moment (so both grammars
// are built while other threads already wait for them), then each parses its own mix of texts
// many times. Every result is compared with its expected canonical text, written out below,
// and read back; failures must raise the expected exception, carry this thread's own text and
// leave the output as it was; diagnoses of failing texts run among the parses and must point
// at this thread's own text. Run under ThreadSanitizer (scripts/test-sanitized), this also
// catches data races in building or using the grammars.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "lang/core/Exceptions.hpp"
#include "mf/expr/parse/Parse.hpp"
#include "tools/ErrorName.hpp"

namespace {

using mf::core::Assert;
using mf::core::Expression;
using mf::core::Parse;
using mf::core::Vector;

constexpr std::size_t thread_count = 16;
constexpr std::size_t rounds = 40;

struct Case {
    char const* input;
    char const* expected;
};

Case const expression_cases[] = {
    {"a + b * c ^ d ^ e", "plus(a, mtimes(b, mpower(c, mpower(d, e))))"},
    {"[1, 2; 3, 4]", "[1, 2; 3, 4]"},
    {"[[1, 2], [3, 4]]", "[[1, 2], [3, 4]]"},
    {"der<1>(a.b) + 2", "plus(der<1>(a.b), 2)"},
    {"a ? b : c ? d : e", "(a ? b : (c ? d : e))"},
    {"@(a)(a + 1){}(3)", "@(a)(plus(a, 1)){}(3)"},
    {"(x)$[noevent]", "(x)$[noevent]"},
    {"-(5)", "-5"},
    {"a.b(2, 3, 4).c{1, 5}", "a.b(2, 3, 4).c{1, 5}"},
    {"sin(x) + cast<int32>(y)", "plus(sin(x), cast<int32>(y))"},
    {"{1, [2, 3], {}}", "{1, [2, 3], {}}"},
    {"<a.b>:c", "<a.b>:c"},
    {"-x'", "uminus(transpose(x))"},
    {"x{1}[2]", "x{1}[2]"},
    {"sum<1>(x) .* 3", "times(sum<1>(x), 3)"},
    {"5i", "5i"},
    {"2.5", "2.5"},
};

Case const assert_cases[] = {
    {"{x > 0 error \"lim:low\" \"x must be positive\" #x}", "{gt(x, 0) error \"lim:low\" \"x must be positive\" #x}"},
    {"{a error \"\" \"\"b warning \"\" \"\"}", "{a error \"\" \"\" b warning \"\" \"\"}"},
    {"{}", "{}"},
    {"{a + 1 > b ? c : d error \"\" \"\"}", "{(gt(plus(a, 1), b) ? c : d) error \"\" \"\"}"},
    {"{a error \"\" \"\" #p#q b info \"\" \"\" # r}", "{a error \"\" \"\" #p #q b info \"\" \"\" #r}"},
};

constexpr std::size_t expression_case_count = sizeof expression_cases / sizeof expression_cases[0];
constexpr std::size_t assert_case_count = sizeof assert_cases / sizeof assert_cases[0];

// What one thread saw go wrong.
class Problems {
public:
    explicit Problems(std::size_t thread) : mThread(thread) {}
    void add(std::string const& what) { mList.push_back("thread " + std::to_string(mThread) + ": " + what); }
    std::vector<std::string> const& list() const { return mList; }

private:
    std::size_t mThread;
    std::vector<std::string> mList;
};

// Parses `input` into a fresh output and checks the canonical text and the round trip.
template <typename Result>
void expect_parse(std::string const& input, std::string const& expected, Problems& problems) {
    Result result;
    try {
        Parse()(input, result);
    } catch (...) {
        problems.add("'" + input + "' raised " + mf::tools::describe_error(std::current_exception()));
        return;
    }
    std::string const printed = mf::core::to_string(result);
    if (printed != expected) {
        problems.add("'" + input + "' gave '" + printed + "', expected '" + expected + "'");
        return;
    }
    Result again;
    try {
        Parse()(printed, again);
    } catch (...) {
        problems.add("'" + printed + "' does not read back: " + mf::tools::describe_error(std::current_exception()));
        return;
    }
    if (!(again == result) || mf::core::to_string(again) != printed)
        problems.add("'" + printed + "' reads back to another tree");
}

// Parses `input`, which must raise E carrying the whole input, into an output holding `start`.
template <typename E, typename Result>
void expect_failure(std::string const& input, std::string const& start, Problems& problems) {
    Result out;
    try {
        Parse()(start, out);
    } catch (...) {
        problems.add("'" + start + "' raised " + mf::tools::describe_error(std::current_exception()));
        return;
    }
    Result const before = out;
    try {
        Parse()(input, out);
        problems.add("'" + input.substr(0, 40) + "...' parsed");
    } catch (E const& e) {
        if (e.input() != input) problems.add("the exception for '" + input.substr(0, 40) + "...' holds another text");
        if (!(out == before)) problems.add("the output changed after '" + input.substr(0, 40) + "...' failed");
    } catch (...) {
        problems.add("'" + input.substr(0, 40) + "...' raised " + mf::tools::describe_error(std::current_exception()));
    }
}

// Diagnoses `input`, which must fail with `expected` as the message.
void expect_diagnosis(std::string const& input, std::string const& expected, Problems& problems) {
    std::string const message = mf::core::diagnose(input).message();
    if (message != expected)
        problems.add("'" + input + "' is diagnosed as '" + message + "', expected '" + expected + "'");
}

// Nests one level more than the parser allows, around a name of this thread's own.
std::string too_deep(std::size_t thread) {
    std::size_t const levels = Parse::max_nesting;  // opening parentheses; the whole text adds one
    return std::string(levels, '(') + "t" + std::to_string(thread) + std::string(levels, ')');
}

void run_thread(std::size_t thread, std::atomic<std::size_t>& waiting, Problems& problems) {
    // Everyone arrives before anyone parses.
    waiting.fetch_add(1);
    while (waiting.load() < thread_count) std::this_thread::yield();

    // The first calls: half the threads start with expressions, half with assertion lists.
    Case const& firstExpression = expression_cases[thread % expression_case_count];
    Case const& firstAsserts = assert_cases[thread % assert_case_count];
    if (thread % 2 == 0) {
        expect_parse<Expression>(firstExpression.input, firstExpression.expected, problems);
        expect_parse<Vector<Assert>>(firstAsserts.input, firstAsserts.expected, problems);
    } else {
        expect_parse<Vector<Assert>>(firstAsserts.input, firstAsserts.expected, problems);
        expect_parse<Expression>(firstExpression.input, firstExpression.expected, problems);
    }

    // Then this thread's own mix, in its own order, many times.
    std::string const name = "t" + std::to_string(thread);
    std::string const own = name + " + " + std::to_string(thread);
    std::string const ownExpected = "plus(" + name + ", " + std::to_string(thread) + ")";
    std::string const ownAsserts = "{" + name + " > 0 info \"id:" + name + "\" \"" + name + "\" #" + name + "}";
    std::string const ownAssertsExpected = "{gt(" + name + ", 0) info \"id:" + name + "\" \"" + name + "\" #" + name +
                                           "}";
    std::string const deep = too_deep(thread);
    for (std::size_t round = 0; round < rounds && problems.list().empty(); ++round) {
        for (std::size_t i = 0; i < expression_case_count; i += 3) {
            Case const& c = expression_cases[(thread + round + i) % expression_case_count];
            expect_parse<Expression>(c.input, c.expected, problems);
        }
        Case const& a = assert_cases[(thread + round) % assert_case_count];
        expect_parse<Vector<Assert>>(a.input, a.expected, problems);
        expect_parse<Expression>(own, ownExpected, problems);
        expect_parse<Vector<Assert>>(ownAsserts, ownAssertsExpected, problems);
        expect_failure<lang::core::SyntaxError, Expression>(name + " +* 1", own, problems);
        expect_diagnosis(name + " +* 1",
                         "syntax error at byte " + std::to_string(name.size() + 2) + ": expected an operand", problems);
        expect_failure<lang::core::SyntaxError, Vector<Assert>>("{" + name + " error \"\" \"\"", ownAsserts, problems);
        if (round % 8 == thread % 8) expect_failure<lang::core::NestingTooDeep, Expression>(deep, own, problems);
    }
}

TEST(Concurrency, ThreadsBuildTheGrammarsTogetherAndParseAtTheSameTime) {
    std::atomic<std::size_t> waiting{0};
    std::vector<Problems> problems;
    for (std::size_t i = 0; i < thread_count; ++i) problems.emplace_back(i);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < thread_count; ++i)
        threads.emplace_back(run_thread, i, std::ref(waiting), std::ref(problems[i]));
    for (auto& thread : threads) thread.join();

    for (auto const& list : problems)
        for (auto const& problem : list.list()) ADD_FAILURE() << problem;
}

}  // namespace
