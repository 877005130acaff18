// Running out of memory at any allocation of a parse: std::bad_alloc leaves Parse, the output
// holds what it held before, nothing leaks, and the next parse gives the right result.
//
// This program replaces the global operator new and delete (every form: plain, array,
// nothrow, aligned, sized). The replacements only count and, when armed, fail; the memory
// itself comes from malloc, posix_memalign and free. Under AddressSanitizer these
// replacements take the place of the sanitizer's own operator new, but malloc and free are
// still its, so leak and heap checking stay on; only the check that new pairs with delete
// (and new[] with delete[]) is lost.
//
// Three sweeps. First, each allocation of the call that builds a grammar (GrammarBuild, while
// no grammar is built yet). Then, with both grammars built, each allocation of a parse alone
// (AllocFailure). Last, each allocation of printing a tree in every form, as the library and
// the tool print it (PrintFailure): the text is whole, or std::bad_alloc, never shorter. A sweep arms the failure at
// allocation 1, 2, 3, ... until a call completes without reaching the armed allocation. Two kinds of failure: only the
// Nth allocation fails (a transient shortage), or the Nth and every later one fails (memory stays exhausted, so
// anything that allocates while the parse unwinds fails too; a std::bad_alloc escaping a
// destructor would end the program through std::terminate, which is reported).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

#include "kernel_nodes.hpp"
#include "mf/core/Pretty.hpp"
#include "mf/expr/parse/Parse.hpp"
#include "tools/Render.hpp"

namespace {

enum class Failing { Nothing, OnlyTheNth, FromTheNthOn };

std::atomic<Failing> failing{Failing::Nothing};
std::atomic<unsigned long> allocations{0};  // since armed
std::atomic<unsigned long> failAt{0};
std::atomic<bool> failedThrowing{false};  // a failure was thrown as std::bad_alloc
std::atomic<bool> failedNothrow{false};   // a nothrow allocation returned null

void* allocate(std::size_t size, std::size_t alignment, bool mayThrow) {
    Failing const mode = failing.load(std::memory_order_relaxed);
    if (mode != Failing::Nothing) {
        unsigned long const n = allocations.fetch_add(1, std::memory_order_relaxed) + 1;
        unsigned long const at = failAt.load(std::memory_order_relaxed);
        if (n == at || (mode == Failing::FromTheNthOn && n > at)) {
            if (!mayThrow) {
                failedNothrow = true;
                return nullptr;
            }
            failedThrowing = true;
            throw std::bad_alloc();
        }
    }
    if (size == 0) size = 1;
    void* p = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        p = std::malloc(size);
    } else if (posix_memalign(&p, alignment < sizeof(void*) ? sizeof(void*) : alignment, size) != 0) {
        p = nullptr;
    }
    if (!p && mayThrow) throw std::bad_alloc();
    return p;
}

std::size_t const plain = alignof(std::max_align_t);

}  // namespace

void* operator new(std::size_t size) { return allocate(size, plain, true); }
void* operator new[](std::size_t size) { return allocate(size, plain, true); }
void* operator new(std::size_t size, std::nothrow_t const&) noexcept { return allocate(size, plain, false); }
void* operator new[](std::size_t size, std::nothrow_t const&) noexcept { return allocate(size, plain, false); }
void* operator new(std::size_t size, std::align_val_t a) { return allocate(size, std::size_t(a), true); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocate(size, std::size_t(a), true); }
void* operator new(std::size_t size, std::align_val_t a, std::nothrow_t const&) noexcept {
    return allocate(size, std::size_t(a), false);
}
void* operator new[](std::size_t size, std::align_val_t a, std::nothrow_t const&) noexcept {
    return allocate(size, std::size_t(a), false);
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::nothrow_t const&) noexcept { std::free(p); }
void operator delete[](void* p, std::nothrow_t const&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, std::nothrow_t const&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, std::nothrow_t const&) noexcept { std::free(p); }

namespace {

using mf::core::Assert;
using mf::core::Expression;
using mf::core::Parse;
using mf::core::to_string;
using mf::core::Vector;

// What one armed parse saw.
struct Outcome {
    bool failedThrowing;
    bool failedNothrow;
    unsigned long allocations;
};

void arm(unsigned long n, Failing mode) {
    allocations = 0;
    failAt = n;
    failedThrowing = false;
    failedNothrow = false;
    failing = mode;
}

Outcome disarm() {
    failing = Failing::Nothing;
    return {failedThrowing.load(), failedNothrow.load(), allocations.load()};
}

// Should a std::bad_alloc escape a destructor (or a noexcept function) while the parse
// unwinds, say at which allocation before the program ends.
void report_terminate() {
    Failing const mode = failing.load();
    char line[160];
    int const length = mode == Failing::Nothing
                           ? std::snprintf(line, sizeof line, "std::terminate with no allocation armed to fail\n")
                           : std::snprintf(line, sizeof line, "std::terminate with allocation %lu armed to fail (%s)\n",
                                           failAt.load(),
                                           mode == Failing::FromTheNthOn ? "and every later one" : "only that one");
    if (length > 0) (void)!write(2, line, static_cast<std::size_t>(length));
    std::abort();
}
[[maybe_unused]] std::terminate_handler const previousHandler = std::set_terminate(report_terminate);

// Every kind of form in one text: constants, arrays, tuples, typed and uniform arrays, paths,
// operators of every level, prefix and postfix, indices, conditionals, keyword forms,
// calls, function literals, assertions, quoted strings with escapes and tags with origins.
std::string const rich_expression =
    "-2.5e3 + 5i * [1, 2; 3, 4] .* [[1, 2], [3, 4]] - {1, true, {nan, \"q\"}} + {1.5, [1i, 2i], {}} + "
    "array<int32, 2, 0> + uniform<1.5, 2, 3> + eye<boolean, 2> + colon<1, 5, 2> ^ x' .^ y + -z + !w + -(5) + "
    "a.b(2, 3, 4).c{1, 5} + \"my block\".x#[1] + <a.b>:c@[1, 2] + z[1, 2]{3} == (p ? q : r .? s : t) && "
    "concat<2>(u, v) || join(u, [w]) & reshape<2, 3>(k) | repmat<1, 2>(k) < cast<uint64>(k) + toarray(k) + "
    "sum<1>(k) + cumprod<2>(k) + max<1>(k) + der<1>(a.b) + dot<<s>:v, 2> + $time + $starttime + integ(x, 0) + "
    "delay(a, b, c, d) + edge(e) + last(l) + initevent + sample(0.1, 0) + sin(x) + atan2(y, x) + plus(1, 2, 3) + "
    "@(a, b)(a + b){c}(3, 4) + @lib.f(x) + update<@(a)(a){}>(x, y) + tf<p, @(u)(u){}, @(v)(v){}>(e) + "
    "(assert x {x > 0 error \"lim:low\" \"x \\\"must\\\" be\\tpositive\\u00e9\" #x #y}) + "
    "(x)$[{1, 2, 3, [{4, 5}, {6, 7})}] + (y)$[<{null}, {1, 2, 3, [{4, 5}, {6, 7})}>] + (z)$[noevent] + "
    "(w)$[require<continuous>] + (v)$[noasserts<single>] + (t)$[timerep] + (s)$[transition] + (r)$[{null}]";

std::string const rich_asserts = "{" + rich_expression +
                                 " error \"lim:low\" \"text\" #x  y > 0 warning \"\" \"w\\n\" #a #b  "
                                 "[1, 2] ? \"quoted name\".v : 2 info \"m:n:o\" \"\\u0041\\0\"}";

// What the outputs hold before each armed parse.
std::string const expression_before = "plus(a.b{1, 2}, [1, 2; 3, 4])";
std::string const asserts_before = "{gt(x, 0) error \"lim:low\" \"x must be positive\" #x}";

// Identity of what an output holds: the same nodes, not only equal ones.
bool same(Expression const& a, Expression const& b) { return a.same_node(b) && a == b; }
bool same(Vector<Assert> const& a, Vector<Assert> const& b) {
    return a.size() == b.size() && (a.empty() || &*a.begin() == &*b.begin()) && a == b;
}

template <typename Out> Out parsed(std::string const& text) {
    Out out;
    Parse()(text, out);
    return out;
}

struct Sweep {
    unsigned long failures = 0;     // armed parses that reached the armed allocation
    unsigned long allocations = 0;  // of the parse that completed
};

// Arms allocation 1, 2, 3, ... of parses of `text` into an output holding `before`, until a
// parse completes without reaching the armed one. Stops at the first fault it finds.
template <typename Out> Sweep sweep(std::string const& text, std::string const& before, Failing mode) {
    std::string const expected = to_string(parsed<Out>(text));  // unarmed
    Out const initial = parsed<Out>(before);
    Sweep result;
    for (unsigned long n = 1;; ++n) {
        Out out = initial;
        bool badAlloc = false;
        arm(n, mode);
        try {
            Parse()(text, out);
        } catch (std::bad_alloc const&) {
            badAlloc = true;
        } catch (std::exception const& e) {
            disarm();
            ADD_FAILURE() << "allocation " << n << " failed: Parse raised " << typeid(e).name() << " (" << e.what()
                          << "), not std::bad_alloc";
            return result;
        } catch (...) {
            disarm();
            ADD_FAILURE() << "allocation " << n << " failed: Parse raised something that is no std::exception";
            return result;
        }
        Outcome const outcome = disarm();
        bool const failed = outcome.failedThrowing || outcome.failedNothrow;
        if (!failed) {
            EXPECT_FALSE(badAlloc) << "std::bad_alloc with no failed allocation, at " << n;
            EXPECT_EQ(to_string(out), expected);
            result.allocations = outcome.allocations;
            return result;
        }
        ++result.failures;
        if (badAlloc) {
            if (!same(out, initial)) {
                ADD_FAILURE() << "allocation " << n << " failed: the output changed to " << to_string(out);
                return result;
            }
        } else if (outcome.failedThrowing) {
            ADD_FAILURE() << "allocation " << n << " threw std::bad_alloc, yet Parse returned normally with "
                          << to_string(out);
            return result;
        } else if (to_string(out) != expected) {
            // Only a nothrow allocation failed, and the parse carried on without it.
            ADD_FAILURE() << "allocation " << n << " (nothrow) failed: the parse gave " << to_string(out);
            return result;
        }
        Out again = initial;
        Parse()(text, again);
        if (to_string(again) != expected) {
            ADD_FAILURE() << "after allocation " << n << " failed, the next parse gave " << to_string(again);
            return result;
        }
    }
}

// Building a grammar fails at each of its allocations in turn: the failed build is undone
// (without leaks, under LeakSanitizer), the output is untouched, and the next call builds the
// grammar afresh and parses right. Each allocation is tried in a child process of its own,
// forked while no grammar is built: a build that absorbs a failure and completes (Boost.Regex
// does, for a failure inside std::collate::transform while it sets up its traits) leaves no
// unbuilt grammar for the next allocation to fail in. This suite runs first (gtest runs suites
// in the order they are declared); run after a grammar is built, it skips.
enum BuildResult : int {
    Failed = 0,      // std::bad_alloc left Parse, output untouched, the next call parsed right
    NotReached = 3,  // the build and parse made fewer allocations
    Absorbed = 4,    // the failure was handled inside the build, and the parse was right
    OtherException = 10,
    OutputChanged = 11,
    RetryWrong = 12,
    AbsorbedWrong = 13,
    // A sanitizer that found an error at exit (a leak) exits with 1 (AddressSanitizer) or
    // 23 (LeakSanitizer alone); its report is on standard error.
};

template <typename Out>
int build_child(std::string const& text, Out const& initial, std::string const& expected, unsigned long n) {
    Out out = initial;
    bool badAlloc = false;
    arm(n, Failing::OnlyTheNth);
    try {
        Parse()(text, out);
    } catch (std::bad_alloc const&) {
        badAlloc = true;
    } catch (...) {
        disarm();
        return OtherException;
    }
    Outcome const outcome = disarm();
    if (!outcome.failedThrowing && !outcome.failedNothrow) return NotReached;
    if (!badAlloc) return to_string(out) == expected ? Absorbed : AbsorbedWrong;
    if (!same(out, initial)) return OutputChanged;
    try {
        Parse()(text, out);
    } catch (...) {
        return RetryWrong;
    }
    return to_string(out) == expected ? Failed : RetryWrong;
}

// Starts `child` in a forked process.
template <typename Child> pid_t start_child(Child const& child) {
    std::fflush(nullptr);
    pid_t const pid = fork();
    if (pid == 0) std::exit(child());  // exit(), not _exit(), so that LeakSanitizer checks
    return pid;
}

// The child's exit status, or 128 + the signal that ended it.
int wait_child(pid_t pid) {
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

template <typename Out> void sweep_build(std::string const& text, Out const& initial) {
    // The text as a grammar built without failures reads it; the parent builds no grammar.
    std::string expected;
    {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t const child = start_child([&] {
            close(fds[0]);
            Out out = initial;
            Parse()(text, out);
            std::string const printed = to_string(out);
            return write(fds[1], printed.data(), printed.size()) == static_cast<ssize_t>(printed.size()) ? 0 : 1;
        });
        close(fds[1]);
        char buffer[4096];
        for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) expected.append(buffer, got);
        close(fds[0]);
        ASSERT_EQ(wait_child(child), 0);
        ASSERT_FALSE(expected.empty());
    }
    // A few children at a time; a child that does not reach its allocation ends the sweep.
    constexpr unsigned long batch = 4;
    unsigned long absorbed = 0, n = 1;
    for (bool done = false; !done;) {
        std::array<pid_t, batch> children;
        for (unsigned long k = 0; k < batch; ++k)
            children[k] = start_child([&] { return build_child(text, initial, expected, n + k); });
        std::array<int, batch> statuses;
        for (unsigned long k = 0; k < batch; ++k) statuses[k] = wait_child(children[k]);
        for (unsigned long k = 0; k < batch && !done; ++k, ++n) {
            int const status = statuses[k];
            if (status == NotReached) {
                done = true;
                break;
            }
            if (status == Absorbed) {
                ++absorbed;
                continue;
            }
            ASSERT_EQ(status, Failed) << "allocation " << n << ": " << [&] {
                switch (status) {
                    case OtherException: return "Parse raised something other than std::bad_alloc";
                    case OutputChanged: return "the output changed";
                    case RetryWrong: return "the next call did not parse right";
                    case AbsorbedWrong: return "Parse returned normally, with a wrong result";
                    case 1:
                    case 23: return "a sanitizer found an error, a leak? (see its report above)";
                    case 128 + SIGABRT: return "the child aborted (std::terminate?)";
                    default: return "the child ended otherwise";
                }
            }();
        }
    }
    // The sweep covered a build only if the call made more allocations than a parse alone.
    unsigned long const parseAllocations = [&] {
        Out out = initial;
        arm(~0ul, Failing::OnlyTheNth);
        Parse()(text, out);  // builds the grammar here, in the parent, if no test did before
        arm(~0ul, Failing::OnlyTheNth);
        Parse()(text, out);
        return disarm().allocations;
    }();
    if (n - 1 <= parseAllocations) GTEST_SKIP() << "the grammar was built before this test ran";
    std::printf("%lu allocations of the first call (build and parse), each made to fail; %lu failures absorbed\n",
                n - 1, absorbed);
}

TEST(GrammarBuild, ExpressionGrammarAfterEachFailedAllocation) {
    sweep_build<Expression>(rich_expression,
                            kerneltest::op(lang::core::op::plus, {kerneltest::var("a.b"), kerneltest::i(1)}));
}

TEST(GrammarBuild, AssertListGrammarAfterEachFailedAllocation) {
    Vector<Assert> initial;
    initial.push_back(kerneltest::assertion(kerneltest::var("x"), lang::core::AssertType::Warning, "m:n", u"t", {"x"}));
    sweep_build<Vector<Assert>>(rich_asserts, initial);
}

class AllocFailure : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Builds both grammars and this thread's parse state, unarmed.
        parsed<Expression>(rich_expression);
        parsed<Vector<Assert>>(rich_asserts);
    }
};

TEST_F(AllocFailure, EachSingleAllocationOfAnExpressionParse) {
    Sweep const s = sweep<Expression>(rich_expression, expression_before, Failing::OnlyTheNth);
    // The sweep must have failed something, else the replaced operator new is not in use.
    EXPECT_GT(s.failures, 0u);
    std::printf("%lu allocations, each made to fail\n", s.allocations);
}

TEST_F(AllocFailure, EveryAllocationFromTheNthOnOfAnExpressionParse) {
    Sweep const s = sweep<Expression>(rich_expression, expression_before, Failing::FromTheNthOn);
    EXPECT_GT(s.failures, 0u);
}

TEST_F(AllocFailure, EachSingleAllocationOfAnAssertListParse) {
    Sweep const s = sweep<Vector<Assert>>(rich_asserts, asserts_before, Failing::OnlyTheNth);
    EXPECT_GT(s.failures, 0u);
    std::printf("%lu allocations, each made to fail\n", s.allocations);
}

TEST_F(AllocFailure, EveryAllocationFromTheNthOnOfAnAssertListParse) {
    Sweep const s = sweep<Vector<Assert>>(rich_asserts, asserts_before, Failing::FromTheNthOn);
    EXPECT_GT(s.failures, 0u);
}

// Failing texts allocate too (the exception's message, the copy of the input it keeps): a
// shortage there gives std::bad_alloc or the parser's own exception, never anything else.
TEST_F(AllocFailure, WhileRaisingTheParsersOwnException) {
    for (std::string const text : {"1 + ", "sin(1, 2)", "[1, 2; 3]", "array<double, 100000, 100000>", "\"a\\qb\""}) {
        std::type_info const* own = nullptr;
        try {
            parsed<Expression>(text);
        } catch (std::exception const& e) {
            own = &typeid(e);
        }
        ASSERT_NE(own, nullptr) << text << " parses";
        for (unsigned long n = 1;; ++n) {
            Expression const initial = parsed<Expression>(expression_before);
            Expression out = initial;
            std::type_info const* raised = nullptr;  // recorded without allocating
            arm(n, Failing::OnlyTheNth);
            try {
                Parse()(text, out);
            } catch (std::exception const& e) {
                raised = &typeid(e);
            }
            Outcome const outcome = disarm();
            ASSERT_TRUE(same(out, initial)) << text << ", allocation " << n;
            ASSERT_NE(raised, nullptr) << text << " parsed, allocation " << n;
            if (!outcome.failedThrowing && !outcome.failedNothrow) {
                EXPECT_EQ(*raised, *own) << text << ": " << raised->name();
                break;
            }
            ASSERT_TRUE(*raised == *own || *raised == typeid(std::bad_alloc))
                << text << ", allocation " << n << ": raised " << raised->name();
        }
    }
}

// Arms allocation 1, 2, 3, ... of `print()` until a call completes without reaching the armed
// one: each call gives the whole text or std::bad_alloc. Returns the number of failures.
template <typename Print> unsigned long sweep_printing(std::string const& what, Print const& print, Failing mode) {
    std::string const expected = print();
    unsigned long failures = 0;
    for (unsigned long n = 1;; ++n) {
        std::string text;
        bool badAlloc = false;
        arm(n, mode);
        try {
            text = print();
        } catch (std::bad_alloc const&) {
            badAlloc = true;
        } catch (...) {
            disarm();
            ADD_FAILURE() << what << ", allocation " << n << ": an exception other than std::bad_alloc";
            return failures;
        }
        Outcome const outcome = disarm();
        if (!outcome.failedThrowing && !outcome.failedNothrow) {
            EXPECT_EQ(text, expected) << what;
            return failures;
        }
        ++failures;
        if (!badAlloc && text != expected) {
            ADD_FAILURE() << what << ", allocation " << n << " failed: " << text.size() << " bytes came out instead of "
                          << expected.size() << ", without an exception";
            return failures;
        }
    }
}

// The trees printed, parsed while nothing fails.
Expression const& printed_expression() {
    static Expression const e = parsed<Expression>(rich_expression);
    return e;
}
Vector<Assert> const& printed_asserts() {
    static Vector<Assert> const a = parsed<Vector<Assert>>(rich_asserts);
    return a;
}

void sweep_library_printers(Failing mode) {
    Expression const& e = printed_expression();
    Vector<Assert> const& a = printed_asserts();
    EXPECT_GT(sweep_printing(
                  "to_string", [&] { return to_string(e); }, mode),
              0u);
    EXPECT_GT(sweep_printing(
                  "to_string of asserts", [&] { return to_string(a); }, mode),
              0u);
    EXPECT_GT(sweep_printing(
                  "to_pretty_string", [&] { return mf::core::to_pretty_string(e); }, mode),
              0u);
    EXPECT_GT(sweep_printing(
                  "to_pretty_string of asserts", [&] { return mf::core::to_pretty_string(a); }, mode),
              0u);
}

// The texts added to a string that holds some already: on a failure the string is as it was.
void sweep_appending_printers(Failing mode) {
    std::string const held(40, '*');  // longer than a short string: it has memory of its own
    auto appended = [&](auto append) {
        return [&held, append] {
            std::string out = held;
            try {
                append(out);
            } catch (std::bad_alloc const&) {
                if (out != held) return std::string("changed on a failure: ") + out;
                throw;
            }
            return out;
        };
    };
    Expression const& e = printed_expression();
    Vector<Assert> const& a = printed_asserts();
    EXPECT_GT(sweep_printing("append_text", appended([&](std::string& out) { mf::core::append_text(out, e); }), mode),
              0u);
    EXPECT_GT(sweep_printing(
                  "append_text of asserts", appended([&](std::string& out) { mf::core::append_text(out, a); }), mode),
              0u);
    EXPECT_GT(sweep_printing("append_pretty_text",
                             appended([&](std::string& out) { mf::core::append_pretty_text(out, e); }), mode),
              0u);
    EXPECT_GT(sweep_printing("append_pretty_text of asserts",
                             appended([&](std::string& out) { mf::core::append_pretty_text(out, a); }), mode),
              0u);
}

// What mfparse writes on standard output, in each form.
void sweep_tool_output(Failing mode) {
    using mf::tools::Form;
    for (Form form : {Form::Canonical, Form::Pretty, Form::Tree, Form::Json}) {
        std::string const what = "form " + std::to_string(static_cast<int>(form));
        EXPECT_GT(sweep_printing(
                      what, [&] { return mf::tools::render(printed_expression(), form); }, mode),
                  0u);
        EXPECT_GT(sweep_printing(
                      what + " of asserts", [&] { return mf::tools::render(printed_asserts(), form); }, mode),
                  0u);
    }
}

TEST(PrintFailure, EachSingleAllocationOfTheLibrarysPrinters) { sweep_library_printers(Failing::OnlyTheNth); }
TEST(PrintFailure, EveryAllocationFromTheNthOnOfTheLibrarysPrinters) { sweep_library_printers(Failing::FromTheNthOn); }
TEST(PrintFailure, EachSingleAllocationOfTheAppendingPrinters) { sweep_appending_printers(Failing::OnlyTheNth); }
TEST(PrintFailure, EveryAllocationFromTheNthOnOfTheAppendingPrinters) {
    sweep_appending_printers(Failing::FromTheNthOn);
}
TEST(PrintFailure, EachSingleAllocationOfTheToolsOutput) { sweep_tool_output(Failing::OnlyTheNth); }
TEST(PrintFailure, EveryAllocationFromTheNthOnOfTheToolsOutput) { sweep_tool_output(Failing::FromTheNthOn); }

}  // namespace
