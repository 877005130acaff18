// The state of one parse: a parse started inside another has a state of its own and leaves
// the outer one's depth, memos and tracker as they were; a diagnosis on one thread changes
// nothing for a parse on another.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "lang/core/Exceptions.hpp"
#include "mf/expr/parse/Parse.hpp"
#include "mf/expr/parse/impl/FailureMemo.hpp"
#include "mf/expr/parse/impl/Nesting.hpp"
#include "mf/expr/parse/impl/ParseWith.hpp"

namespace {

using mf::core::Expression;
namespace syntax = mf::core::syntax;

// Parses started while `outer` is current, of every kind: the shortcuts, the rules alone, a
// diagnosis, the assertion operator, texts that fail, texts that nest too deep, and texts
// whose brackets fill the memos.
void nested_parses() {
    Expression e;
    mf::core::Vector<mf::core::Assert> asserts;
    mf::core::Parse()("{[[1]], [x]} + {a, [[b]]}", e);
    syntax::parse_with("{[[1]], [x]} ? c : d", e, syntax::ParseOptions{false});
    mf::core::Parse()("{[x] > 0 error \"a:b\" \"c\"}", asserts);
    EXPECT_TRUE(mf::core::diagnose("[[1, x], [2").failed);
    EXPECT_THROW(mf::core::Parse()("(a + ", e), lang::core::SyntaxError);
    EXPECT_THROW(mf::core::Parse()(std::string(1500, '(') + "x" + std::string(1500, ')'), e),
                 lang::core::NestingTooDeep);
}

TEST(ParseState, ANestedParseLeavesTheOuterStateAsItWas) {
    std::string const text = "[[y]] + [[2], z]";
    syntax::Furthest furthest;
    furthest.offset = 3;
    furthest.expected.add(syntax::Expected::close_paren);
    for (bool shortcuts : {true, false}) {
        syntax::ParseState outer(text, syntax::ParseOptions{shortcuts, &furthest});
        syntax::NestingLevel level(text.begin());
        char const* const begin = text.data();
        syntax::remember_no_constant(outer, begin + 8);
        bool const mayFollow = syntax::array_constant_may_follow(outer, begin + 1, begin + text.size());
        char const* const runBegin = outer.runBegin;
        char const* const runEnd = outer.runEnd;
        syntax::made(outer.made_memos().chains)[begin] = syntax::ParseState::Chain{true, begin + 5, Expression()};

        nested_parses();

        EXPECT_EQ(&syntax::state(), &outer);
        EXPECT_EQ(&outer.text, &text);
        EXPECT_EQ(outer.depth, 1u);
        EXPECT_EQ(outer.shortcuts, shortcuts);
        EXPECT_EQ(outer.tracker, &furthest);
        ASSERT_TRUE(outer.memos && outer.memos->noConstantAt);
        EXPECT_EQ(outer.memos->noConstantAt->size(), 1u);
        EXPECT_TRUE(syntax::known_no_constant(outer, begin + 8));
        EXPECT_EQ(outer.runBegin, runBegin);
        EXPECT_EQ(outer.runEnd, runEnd);
        EXPECT_EQ(syntax::array_constant_may_follow(outer, begin + 1, begin + text.size()), mayFollow);
        ASSERT_TRUE(outer.memos->chains);
        EXPECT_EQ(outer.memos->chains->size(), 1u);
        // Nothing the nested parses expected was noted for the outer text.
        EXPECT_EQ(furthest.offset, 3u);
        EXPECT_EQ(std::vector<syntax::Expected>(furthest.expected.begin(), furthest.expected.end()),
                  std::vector<syntax::Expected>{syntax::Expected::close_paren});
    }
}

// The outer state's depth still counts where the nested parses left off: the nested ones
// start from zero, and the outer one reaches its own limit exactly.
TEST(ParseState, NestedParsesCountTheirOwnDepth) {
    std::string const text = "x";
    syntax::ParseState outer(text, syntax::ParseOptions{});
    std::vector<std::unique_ptr<syntax::NestingLevel>> levels;
    for (std::size_t i = 0; i + 1 < mf::core::Parse::max_nesting; ++i)
        levels.push_back(std::make_unique<syntax::NestingLevel>(text.begin()));
    Expression e;
    mf::core::Parse()("((((x))))", e);  // would be too deep on the outer count
    EXPECT_EQ(outer.depth, mf::core::Parse::max_nesting - 1);
    levels.push_back(std::make_unique<syntax::NestingLevel>(text.begin()));
    EXPECT_THROW(syntax::NestingLevel(text.begin()), lang::core::NestingTooDeep);
    EXPECT_EQ(outer.depth, mf::core::Parse::max_nesting);
}

// A diagnosis running on another thread neither notes what this thread's parses expect nor
// turns their shortcuts off, and this thread's parses note nothing into it.
TEST(ParseState, ADiagnosisIsSeenOnlyByItsOwnThread) {
    std::atomic<bool> diagnosing{false}, done{false};
    syntax::Furthest furthest;
    std::string const diagnosed = "a +";
    std::thread other([&] {
        syntax::ParseState state(diagnosed, syntax::ParseOptions{true, &furthest});
        diagnosing = true;
        while (!done) std::this_thread::yield();
    });
    while (!diagnosing) std::this_thread::yield();
    std::string const text = "(1 + 2";
    {
        syntax::ParseState mine(text, syntax::ParseOptions{});
        EXPECT_EQ(mine.tracker, nullptr);
        EXPECT_TRUE(mine.fastReaders);
    }
    Expression e;
    EXPECT_THROW(mf::core::Parse()(text, e), lang::core::SyntaxError);
    EXPECT_EQ(mf::core::diagnose(text).message(), "syntax error at byte 6: expected \")\" or an operator");
    done = true;
    other.join();
    EXPECT_EQ(furthest.offset, 0u);
    EXPECT_TRUE(furthest.expected.empty());
}

}  // namespace
