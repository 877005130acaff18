// Parses on every kind of stack: thread stacks of 64 KiB and more, stacks given with
// pthread_attr_setstack, coroutine stacks made with makecontext, Boost.Context fibers and
// a signal handler on sigaltstack. Deep texts raise lang::core::NestingTooDeep, shallow ones
// parse; nothing overflows. A process of its own, because the signal test changes this
// process's signal handling.
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <ucontext.h>

#include <boost/context/fiber.hpp>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "TestSupport.hpp"
#include "lang/core/Exceptions.hpp"
#include "mf/expr/parse/Parse.hpp"
#include "mf/expr/parse/impl/StackCheck.hpp"

namespace {

using mf::core::Expression;
using mf::core::Parse;
using mf::core::syntax::frame_scale;
using mftest::repeat;

constexpr std::size_t KiB = 1024;

// AddressSanitizer follows a switch to another stack only when told of it, which neither
// makecontext nor Boost.Context does here, and then reports errors that are not there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_sanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool address_sanitizer = true;
#else
constexpr bool address_sanitizer = false;
#endif
#else
constexpr bool address_sanitizer = false;
#endif
#define SKIP_STACK_SWITCHES_UNDER_ASAN() \
    if (address_sanitizer) GTEST_SKIP() << "AddressSanitizer cannot follow these stack switches"

// Texts nesting `levels` deep in each way a text can nest.
struct Shape {
    char const* name;
    std::string (*make)(std::size_t levels);
};
Shape const shapes[] = {
    {"parentheses", [](std::size_t n) { return repeat("(", n - 1) + "x" + repeat(")", n - 1); }},
    {"brackets", [](std::size_t n) { return repeat("[", n - 1) + "x" + repeat("]", n - 1); }},
    {"braces", [](std::size_t n) { return repeat("{", n - 1) + "1" + repeat("}", n - 1); }},
    {"prefixes", [](std::size_t n) { return repeat("-", n - 1) + "x"; }},
    {"calls", [](std::size_t n) { return repeat("sin(", n - 1) + "x" + repeat(")", n - 1); }},
    {"conditionals", [](std::size_t n) { return repeat("a ? b : ", n - 1) + "c"; }},
    {"indices", [](std::size_t n) { return repeat("x[", n - 1) + "1" + repeat("]", n - 1); }},
    {"assertions",
     [](std::size_t n) { return repeat("assert x {", n - 1) + "x" + repeat(" error \"\" \"\"}", n - 1); }},
    {"function calls", [](std::size_t n) { return repeat("@(a)(", n - 1) + "1" + repeat("){}(1)", n - 1); }},
    {"syntax error inside", [](std::size_t n) { return repeat("(", n - 1) + "x +" + repeat(")", n - 1); }},
};

enum class Result { Parsed, TooDeep, OtherSyntaxError, Other };

Result parse(std::string const& text, std::string* message = nullptr) {
    try {
        Expression e;
        Parse()(text, e);
        return Result::Parsed;
    } catch (lang::core::NestingTooDeep const& e) {
        if (message) *message = e.what();
        return Result::TooDeep;
    } catch (lang::core::SyntaxError const&) {
        return Result::OtherSyntaxError;
    } catch (...) {
        return Result::Other;
    }
}

// Every shape at a few depths: the shallow texts parse (a syntax error stays one), the deep
// ones parse or raise NestingTooDeep. Returns the problems found.
std::vector<std::string> try_every_shape(std::size_t shallow) {
    std::vector<std::string> problems;
    for (Shape const& shape : shapes) {
        bool const bad = std::string(shape.name) == "syntax error inside";
        Result const fine = bad ? Result::OtherSyntaxError : Result::Parsed;
        for (std::size_t levels :
             {std::size_t(1), shallow, std::size_t(200), Parse::max_nesting - 1, Parse::max_nesting + 1}) {
            if (levels == 1 && bad) continue;
            Result const r = parse(shape.make(levels));
            bool const ok = levels <= shallow ? r == fine : r == fine || r == Result::TooDeep;
            if (!ok) problems.push_back(std::string(shape.name) + " at " + std::to_string(levels) + " levels");
        }
    }
    return problems;
}

std::string joined(std::vector<std::string> const& problems) {
    std::string text;
    for (auto const& p : problems) text += p + "; ";
    return text;
}

// A stack of its own, for makecontext, pthread_attr_setstack and sigaltstack.
struct OwnStack {
    explicit OwnStack(std::size_t bytes) : size(bytes), memory(static_cast<char*>(std::aligned_alloc(4096, bytes))) {}
    ~OwnStack() { std::free(memory); }
    std::size_t size;
    char* memory;
};

// Runs `body` on a coroutine on `stack`.
void on_coroutine(OwnStack const& stack, std::function<void()> body) {
    static thread_local std::function<void()>* run = nullptr;
    run = &body;
    ucontext_t caller, coroutine;
    ASSERT_EQ(getcontext(&coroutine), 0);
    coroutine.uc_stack.ss_sp = stack.memory;
    coroutine.uc_stack.ss_size = stack.size;
    coroutine.uc_link = &caller;
    makecontext(
        &coroutine, [] { (*run)(); }, 0);
    ASSERT_EQ(swapcontext(&caller, &coroutine), 0);
}

class Stacks : public ::testing::Test {
protected:
    static void SetUpTestSuite() { parse("1"); }  // builds the grammar on the main thread
};

// The grammar is built, so what each stack must hold is the parse alone.
TEST_F(Stacks, ShallowTextsParseOnA64KiBThreadAndDeepOnesStop) {
    for (std::size_t kib : {64, 128, 256, 1024}) {
        std::vector<std::string> problems;
        mftest::on_stack_of(kib * KiB * frame_scale, [&] { problems = try_every_shape(10); });
        EXPECT_TRUE(problems.empty()) << kib << " KiB: " << joined(problems);
    }
}

TEST_F(Stacks, ThreadsWithAStackOfTheirOwn) {
    for (std::size_t kib : {64, 256}) {
        OwnStack stack(kib * KiB * frame_scale);
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        ASSERT_EQ(pthread_attr_setstack(&attr, stack.memory, stack.size), 0);
        std::vector<std::string> problems;
        pthread_t thread;
        auto run = [](void* p) -> void* {
            *static_cast<std::vector<std::string>*>(p) = try_every_shape(10);
            return nullptr;
        };
        ASSERT_EQ(pthread_create(&thread, &attr, run, &problems), 0);
        pthread_join(thread, nullptr);
        pthread_attr_destroy(&attr);
        EXPECT_TRUE(problems.empty()) << kib << " KiB: " << joined(problems);
    }
}

// A coroutine's stack lies outside the thread's: the parse takes only a small budget of it,
// which holds a few levels.
TEST_F(Stacks, CoroutinesOf64KiBTo1MiB) {
    SKIP_STACK_SWITCHES_UNDER_ASAN();
    for (std::size_t kib : {64, 128, 256, 1024}) {
        std::vector<std::string> problems;
        on_coroutine(OwnStack(kib * KiB * frame_scale), [&] { problems = try_every_shape(5); });
        EXPECT_TRUE(problems.empty()) << kib << " KiB: " << joined(problems);
    }
}

// The reproducers: 999 parentheses on 256 KiB and 999 calls of sin on 1 MiB once overflowed.
TEST_F(Stacks, DeepTextsOnACoroutineStopWithTheStackNamed) {
    SKIP_STACK_SWITCHES_UNDER_ASAN();
    for (auto const& [text, kib] : {std::pair{shapes[0].make(999), 256}, std::pair{shapes[4].make(999), 1024}}) {
        Result r = Result::Other;
        std::string message;
        on_coroutine(OwnStack(kib * KiB * frame_scale), [&] { r = parse(text, &message); });
        EXPECT_EQ(r, Result::TooDeep);
        EXPECT_NE(message.find("nesting deeper than the stack can hold: level "), std::string::npos) << message;
        EXPECT_NE(message.find(" bytes of stack left"), std::string::npos) << message;
    }
}

// Declared, the coroutine's whole stack is used.
TEST_F(Stacks, ADeclaredCoroutineStackIsUsedInFull) {
    SKIP_STACK_SWITCHES_UNDER_ASAN();
    std::size_t const bytes = 1024 * KiB * frame_scale;
    OwnStack stack(bytes);
    Result undeclared = Result::Other, declared = Result::Other, deepest = Result::Other, after = Result::Other;
    std::string const text = shapes[4].make(200);
    on_coroutine(stack, [&] {
        undeclared = parse(text);
        {
            mf::core::ParseStack const own(stack.memory, stack.size);
            declared = parse(text);
            deepest = parse(shapes[4].make(Parse::max_nesting + 1));
        }
        after = parse(text);  // the declaration ended with its scope
    });
    EXPECT_EQ(undeclared, Result::TooDeep);
    EXPECT_EQ(declared, Result::Parsed);
    EXPECT_EQ(deepest, Result::TooDeep);
    EXPECT_EQ(after, Result::TooDeep);
}

// A stack declared inside the thread's own stack counts from the declaration on, right after
// parses on the whole own stack, and the whole own stack again once the declaration ends.
TEST_F(Stacks, ADeclarationInsideTheOwnStackCountsAtOnce) {
    std::string const text = shapes[4].make(200);
    Result const before = parse(text);
    auto* const here = static_cast<char*>(__builtin_frame_address(0));
    std::size_t const bytes = 48 * KiB * frame_scale;  // below this frame, unused until the parse
    Result inside = Result::Other;
    {
        mf::core::ParseStack const declared(here - bytes, bytes);
        inside = parse(text);
    }
    Result const after = parse(text);
    EXPECT_EQ(before, Result::Parsed);
    EXPECT_EQ(inside, Result::TooDeep);
    EXPECT_EQ(after, Result::Parsed);
}

TEST_F(Stacks, BoostContextFibers) {
    SKIP_STACK_SWITCHES_UNDER_ASAN();
    namespace ctx = boost::context;
    for (std::size_t kib : {64, 256, 1024}) {
        std::vector<std::string> problems;
        ctx::fiber fiber(std::allocator_arg, ctx::fixedsize_stack(kib * KiB * frame_scale), [&](ctx::fiber&& back) {
            problems = try_every_shape(5);
            return std::move(back);
        });
        fiber = std::move(fiber).resume();
        EXPECT_TRUE(problems.empty()) << kib << " KiB: " << joined(problems);
    }
}

std::vector<std::string> signalProblems;

TEST_F(Stacks, ASignalHandlerOnAnAlternateStack) {
    OwnStack stack(128 * KiB * frame_scale);
    stack_t alternate{};
    alternate.ss_sp = stack.memory;
    alternate.ss_size = stack.size;
    ASSERT_EQ(sigaltstack(&alternate, nullptr), 0);
    struct sigaction action {};
    action.sa_handler = [](int) { signalProblems = try_every_shape(10); };
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &action, nullptr), 0);
    signalProblems = {"the handler did not run"};
    raise(SIGUSR1);
    EXPECT_TRUE(signalProblems.empty()) << joined(signalProblems);
    alternate.ss_flags = SS_DISABLE;
    sigaltstack(&alternate, nullptr);
}

TEST_F(Stacks, TheLevelLimitIsNamedAsSuch) {
    std::string message;
    EXPECT_EQ(parse(shapes[0].make(Parse::max_nesting + 1), &message), Result::TooDeep);
    EXPECT_NE(message.find("nesting deeper than 1000 levels in: "), std::string::npos) << message;
}

}  // namespace
