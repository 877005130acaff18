// Nesting limits and deep trees: no input may overflow the stack.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ParseCheck.hpp"
#include "TestSupport.hpp"
#include "lang/core/Exceptions.hpp"

namespace {

using mf::core::Expression;
using mf::core::Parse;
using mftest::on_stack_of;
using mftest::repeat;

// Texts nesting `levels` deep, the whole expression counting as the first level.
std::string parens(std::size_t levels) { return repeat("(", levels - 1) + "x" + repeat(")", levels - 1); }
// brackets(3) is "[[x]]": two pairs plus the level of the whole expression. In all these makers
// levels must be at least 1, because levels - 1 is unsigned.
std::string brackets(std::size_t levels) { return repeat("[", levels - 1) + "x" + repeat("]", levels - 1); }
std::string braces(std::size_t levels) { return repeat("{", levels - 1) + "1" + repeat("}", levels - 1); }
// Nothing closes here: prefixes(3) is "--x", so the limit has to count prefix operators as well as
// brackets.
std::string prefixes(std::size_t levels) { return repeat("-", levels - 1) + "x"; }
std::string calls(std::size_t levels) { return repeat("sin(", levels - 1) + "x" + repeat(")", levels - 1); }
// Nests through the last branch: conditionals(3) is "a ? b : a ? b : c".
std::string conditionals(std::size_t levels) { return repeat("a ? b : ", levels - 1) + "c"; }

using Maker = std::string (*)(std::size_t);

// The stack a thread is given by default. Sanitizers make every frame several times larger,
// so their builds get more.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::size_t default_stack = 256u << 20;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// __has_feature is tested in an #if of its own, because a preprocessor without it could not parse
// the call even behind a defined() check in the same condition.
constexpr std::size_t default_stack = 256u << 20;
#else
constexpr std::size_t default_stack = 8u << 20;
#endif
#else
constexpr std::size_t default_stack = 8u << 20;
#endif

// The parameter is the function that makes the text, not the text, so each test picks its own
// depth. The plain TEST cases below do not use this fixture; the parameterised ones run as
// Kinds/Nesting, which keeps the suite names apart.
class Nesting : public ::testing::TestWithParam<Maker> {};

// The deepest text allowed parses on a thread with the default 8 MiB stack.
TEST_P(Nesting, ParsesUpToTheLimit) {
    std::string const text = GetParam()(Parse::max_nesting);
    bool parsed = false;
    on_stack_of(default_stack, [&] {
        // Declared inside the lambda, the tree is also destroyed on the limited stack, so the
        // destructor is put to the same test as the parser.
        Expression out;
        try {
            Parse()(text, out);
            parsed = true;
        } catch (std::exception const& e) {
            ADD_FAILURE() << e.what();
        }
    });
    EXPECT_TRUE(parsed);
}

// Together with the test above this pins the limit exactly: max_nesting passes and one more fails.
TEST_P(Nesting, OneLevelMoreIsNestingTooDeep) {
    EXPECT_TRUE(mftest::fails_with<lang::core::NestingTooDeep>(GetParam()(Parse::max_nesting + 1)));
}

// The depth check has to act during the descent; a check made once the text was read would come
// after the overflow.
TEST_P(Nesting, AMillionLevelsAreRejectedNotACrash) {
    EXPECT_TRUE(mftest::fails_with<lang::core::NestingTooDeep>(GetParam()(1000000)));
}

INSTANTIATE_TEST_SUITE_P(Kinds, Nesting, ::testing::Values(parens, brackets, braces, prefixes, calls, conditionals));

// Catching the base type shows that NestingTooDeep derives from SyntaxError and still carries the
// input.
TEST(Nesting, TooDeepIsASyntaxErrorWithTheInput) {
    std::string const text = parens(Parse::max_nesting + 1);
    try {
        Expression out;
        Parse()(text, out);
        FAIL() << "no exception";
    } catch (lang::core::SyntaxError const& e) {
        EXPECT_EQ(e.input(), text);
    }
}

// The first parse ends by exception, so its levels must be given back during unwinding: one left
// over would make the next parse, exactly at the limit, fail. The repeat checks the same after a
// successful parse.
TEST(Nesting, TheCountStartsAfreshForEachParse) {
    Expression out;
    EXPECT_THROW(Parse()(parens(Parse::max_nesting + 1), out), lang::core::NestingTooDeep);
    EXPECT_NO_THROW(Parse()(parens(Parse::max_nesting), out));
    EXPECT_NO_THROW(Parse()(parens(Parse::max_nesting), out));
}

TEST(Nesting, AssertionListsAreBoundedToo) {
    mf::core::Vector<mf::core::Assert> out;
    EXPECT_THROW(Parse()("{" + parens(100000) + " error \"\" \"\"}", out), lang::core::NestingTooDeep);
}

// After 900 levels are refused, the same 256 KiB stack must still parse two, so the refusal may
// leave nothing behind that blocks a shallow text.
TEST(Nesting, ASmallStackStopsTheParseInsteadOfOverflowing) {
    bool threw = false, shallowParsed = false;
    on_stack_of(256 * 1024, [&] {
        Expression out;
        try {
            Parse()(parens(900), out);
        } catch (lang::core::NestingTooDeep const&) {
            threw = true;
        }
        try {
            Parse()(parens(2), out);
            shallowParsed = mf::core::to_string(out) == "x";
        } catch (std::exception const& e) {
            ADD_FAILURE() << "a shallow text on the small stack: " << e.what();
        }
    });
    EXPECT_TRUE(threw);
    EXPECT_TRUE(shallowParsed);
}

// Trees can be deep without nesting: a chain folds into a tree as deep as it is long.
TEST(DeepTrees, MillionOperandChainsParsePrintAndCompare) {
    std::size_t const n = 1000000;
    // "+" folds to the left and "^" to the right, so the two trees are deep on opposite sides.
    for (std::string op : {" + ", " ^ "}) {
        std::string text = "1" + repeat(op + "1", n - 1);
        Expression a, b;
        Parse()(text, a);
        Parse()(text, b);
        EXPECT_TRUE(a == b);
        std::string printed = mf::core::to_string(a);
        std::string name = op == " + " ? "plus(" : "mpower(";
        // Each of the n - 1 operators adds its name with "(", then ", ", "1" and ")", which is
        // name.size() + 4, and one "1" is left over. For n = 3, "plus(plus(1, 1), 1)" has 2 * (5 +
        // 4) + 1 = 19 characters.
        EXPECT_EQ(printed.size(), (n - 1) * (name.size() + 4) + 1) << op;
        EXPECT_EQ(printed.compare(0, name.size(), name), 0);
    }
}

TEST(DeepTrees, MillionSuffixes) {
    Expression out;
    Parse()("x" + repeat("'", 1000000), out);
    std::string printed = mf::core::to_string(out);
    EXPECT_EQ(printed.size(), 1000000 * std::string("transpose()").size() + 1);
    // Reusing out means the million-level tree of the first parse has to be disposed of as well,
    // again without overflowing the stack.
    Parse()("x" + repeat("{1}", 1000000), out);
    EXPECT_EQ(mf::core::to_string(out).size(), 1000000 * 3 + 1);
}

}  // namespace
