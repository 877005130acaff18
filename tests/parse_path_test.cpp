// Value paths and subsystem value paths as expressions.
#include <gtest/gtest.h>

#include "ParseCheck.hpp"
#include "lang/core/Exceptions.hpp"
#include "nuvo/MessageException.hpp"

namespace {

using mftest::Case;
using mftest::parses_to;

class PathExpression : public ::testing::TestWithParam<Case> {};

TEST_P(PathExpression, ReadsAsThePath) { EXPECT_TRUE(parses_to(GetParam().input, GetParam().expected)); }

INSTANTIATE_TEST_SUITE_P(
    ValuePaths, PathExpression,
    ::testing::Values(Case{"x", "x"}, Case{"x1", "x1"}, Case{"a_b_2", "a_b_2"}, Case{"a.b.c", "a.b.c"},
                      Case{"a . b", "a.b"}, Case{"a(2,3,4).b{1,5}", "a(2, 3, 4).b{1, 5}"},
                      Case{"a . b ( 1 , 2 ) . c", "a.b(1, 2).c"}, Case{"a(0,1,1,1,1,1).b", "a.b"},
                      Case{"\"my block\".x", "\"my block\".x"}, Case{"\"x\"", "x"}, Case{"\"\"", "\"\""},
                      Case{"\"a\\\"b\"", "\"a\\\"b\""}, Case{"\"a\\nb\\u0001\"", "\"a\\nb\\u0001\""},
                      Case{"\"a\\\\\\\"\"", "\"a\\\\\\\"\""}, Case{"\"a\\\\b\"", "\"a\\\\b\""},
                      Case{"\"tab\\there\"", "\"tab\\there\""}, Case{"\"\xC3\xA9t\xC3\xA9\"", "\"\xC3\xA9t\xC3\xA9\""},
                      Case{"\"\\uD83D\\uDE00\"", "\"\xF0\x9F\x98\x80\""}, Case{"\"\\uD800\"", "\"\\uD800\""},
                      Case{"\"end\\u005C\".x", "\"end\\u005C\".x"}, Case{"b{3}", "b{3}"}, Case{"a.time", "a.time"},
                      Case{"Inflow", "\"Inflow\""}, Case{"sinx.y", "\"sinx\".y"}, Case{"a.\"b c\"", "a.\"b c\""}));

INSTANTIATE_TEST_SUITE_P(SubsystemPaths, PathExpression,
                         ::testing::Values(Case{"< a.b>:c", "<a.b>:c"}, Case{"<>:x", "<>:x"},
                                           Case{"< a(1,2) . b >: c.d{0,3}", "<a(1, 2).b>:c.d{0, 3}"},
                                           Case{"< a>: b", "<a>:b"}, Case{"< a>:b.c", "<a>:b.c"}));

class NotAPath : public ::testing::TestWithParam<std::string> {};

TEST_P(NotAPath, IsASyntaxError) { EXPECT_TRUE(mftest::fails_with<lang::core::SyntaxError>(GetParam())); }

// What follows the path is left unread, so the whole text is rejected.
INSTANTIATE_TEST_SUITE_P(Rejected, NotAPath,
                         ::testing::Values("_x", "1x", "a.", "a.5", "a(3)", "a(1,2)", "a{1,2}.b", "a(-1,2).b", "\"end\\\\\".x",
                                           "< a> :b", "< a.>:b", "\"a\\\"", "\"unterminated", "a . "));

TEST(PathErrors, ChecksOfTheKernelReachTheCaller) {
    EXPECT_TRUE(mftest::fails_with<nuvo::InvalidOrnId>(std::string(64, 'a')));
    EXPECT_TRUE(parses_to(std::string(63, 'a'), std::string(63, 'a')));
    EXPECT_TRUE(mftest::fails_with<lang::core::InvalidQuotedString>("\"a\\qb\""));
    EXPECT_TRUE(mftest::fails_with<lang::core::InvalidQuotedString>("\"\xC3\""));
    EXPECT_TRUE(mftest::fails_with<lang::core::InvalidQuotedString>("\"\\u12\""));
}

}  // namespace
