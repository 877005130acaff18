// Assertion lists beyond the cases of tests/corpus/assertions.txt: the identifier length limit,
// both operators reading the same list, and the order in which they build their grammars.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ParseCheck.hpp"
#include "lang/core/Exceptions.hpp"
#include "nuvo/MessageException.hpp"

namespace {

using mftest::asserts_fail_with;
using mftest::asserts_parse_to;

TEST(AssertChecks, IdentifiersAreChecked) {
    std::string const longest(63, 'i');
    EXPECT_TRUE(asserts_parse_to("{a error \"\" \"\" #" + longest + "}", "{a error \"\" \"\" #" + longest + "}"));
    EXPECT_TRUE(asserts_fail_with<nuvo::InvalidOrnId>("{a error \"\" \"\" #" + longest + "i}"));
}

// The same list read by the assertion operator and inside an assertion expression.
TEST(AssertOperators, BothOperatorsReadTheSameAssertions) {
    std::string const list = "{x > 0 error \"m:id\" \"a\\tb\" #x #y z warning \"\" \"\"}";
    mf::core::Vector<mf::core::Assert> direct;
    mf::core::Parse()(list, direct);
    mf::core::Expression inside;
    mf::core::Parse()("assert q " + list, inside);
    EXPECT_EQ(mf::core::to_string(inside), "assert q " + mf::core::to_string(direct));
    EXPECT_EQ(mf::core::to_string(direct), "{gt(x, 0) error \"m:id\" \"a\\tb\" #x #y z warning \"\" \"\"}");
}

// Each operator builds its own grammar on its first call. In a fresh process, the first call
// of one operator and then of the other give the expected results whichever comes first.
char const listText[] = "{x > 0 error \"m:id\" \"t\" #x}";
char const listCanonical[] = "{gt(x, 0) error \"m:id\" \"t\" #x}";
char const exprText[] = "assert y {x info \"\" \"\"} + der<1>(z)";
char const exprCanonical[] = "plus(assert y {x info \"\" \"\"}, der<1>(z))";

void read_list() {
    mf::core::Vector<mf::core::Assert> out;
    mf::core::Parse()(listText, out);
    if (mf::core::to_string(out) != listCanonical) {
        std::fprintf(stderr, "list read as %s\n", mf::core::to_string(out).c_str());
        std::exit(1);
    }
}

void read_expression() {
    mf::core::Expression out;
    mf::core::Parse()(exprText, out);
    if (mf::core::to_string(out) != exprCanonical) {
        std::fprintf(stderr, "expression read as %s\n", mf::core::to_string(out).c_str());
        std::exit(1);
    }
}

TEST(AssertOperatorOrderDeathTest, AssertionOperatorFirst) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // re-runs the binary, so no grammar is built yet
    EXPECT_EXIT(
        {
            read_list();
            read_expression();
            read_list();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(AssertOperatorOrderDeathTest, ExpressionOperatorFirst) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            read_expression();
            read_list();
            read_expression();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
