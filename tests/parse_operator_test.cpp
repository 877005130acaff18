// Operator levels, folding, prefix evaluation of constants, suffixes and conditionals.
#include <gtest/gtest.h>

#include "ParseCheck.hpp"
#include "lang/core/Exceptions.hpp"

namespace {

using mftest::Case;
using mftest::parses_to;

// The canonical form writes operators as nested calls, which makes the grouping chosen by the
// parser visible in the expected text.
class OperatorExpression : public ::testing::TestWithParam<Case> {};

TEST_P(OperatorExpression, FoldsAsExpected) { EXPECT_TRUE(parses_to(GetParam().input, GetParam().expected)); }

// From loosest to tightest the levels are ||, &&, |, &, equality, comparison, additive,
// multiplicative and power; the long "a || b && c ..." case passes through all nine. Operators of
// one level may be mixed and fold in the order they stand.
INSTANTIATE_TEST_SUITE_P(
    Precedence, OperatorExpression,
    ::testing::Values(
        Case{"a + b * c ^ d ^ e", "plus(a, mtimes(b, mpower(c, mpower(d, e))))"},
        Case{"a - b - c", "minus(minus(a, b), c)"},          // left fold
        Case{"a ^ b .^ c", "mpower(a, power(b, c))"},        // right fold, each node keeps its operator
        Case{"a * b / c .* d ./ e \\ f", "mldivide(rdivide(times(mrdivide(mtimes(a, b), c), d), e), f)"},
        Case{"a < b <= c > d >= e", "ge(gt(le(lt(a, b), c), d), e)"},
        Case{"a == b != c", "ne(eq(a, b), c)"},
        Case{"a & b | c && d || e", "lor(land(or(and(a, b), c), d), e)"},
        Case{"a || b && c | d & e == f < g + h * i ^ j",
             "lor(a, land(b, or(c, and(d, eq(e, lt(f, plus(g, mtimes(h, mpower(i, j)))))))))"},
        Case{"a&&b", "land(a, b)"}, Case{"a<=b", "le(a, b)"}, Case{"a.*b", "times(a, b)"},
        Case{"(a + b) * c", "mtimes(plus(a, b), c)"}));

// A minus on a scalar constant is computed at once; on anything else it becomes uminus. The result
// wraps within its type: -5i is 2^64 - 5 = 18446744073709551611, and negating -2147483648 gives it
// back. Suffixes and "^" bind tighter than the sign, so "-5'" and "-2 ^ 2" keep a uminus, while
// "(-5)'" transposes the constant -5.
INSTANTIATE_TEST_SUITE_P(
    Prefix, OperatorExpression,
    ::testing::Values(
        Case{"-(5)", "-5"}, Case{"- 5", "-5"}, Case{"-(-2147483648)", "-2147483648"}, Case{"-5i", "18446744073709551611i"},
        Case{"-(5i)", "18446744073709551611i"}, Case{"-(2.5)", "-2.5"}, Case{"-(nan)", "-nan"}, Case{"-true", "-1"},
        Case{"-false", "0"}, Case{"+(5)", "5"}, Case{"- - 5", "5"}, Case{"-(-(5))", "5"}, Case{"!true", "not(true)"},
        Case{"-x", "uminus(x)"}, Case{"- - - x", "uminus(uminus(uminus(x)))"}, Case{"-[1, 2]", "uminus([1, 2])"},
        Case{"-{}", "uminus({})"}, Case{"-2 ^ 2", "uminus(mpower(2, 2))"}, Case{"2 ^ -2", "mpower(2, -2)"},
        Case{"-x'", "uminus(transpose(x))"}, Case{"-5'", "uminus(transpose(5))"}, Case{"(-5)'", "transpose(-5)"},
        Case{"a - -b", "minus(a, uminus(b))"}, Case{"a * -b", "mtimes(a, uminus(b))"}, Case{"!-x", "not(uminus(x))"}));

// Suffixes apply from left to right. A negative constant is printed in parentheses before a
// suffix, because "-5[1]" would read back as uminus(5[1]).
INSTANTIATE_TEST_SUITE_P(
    Suffixes, OperatorExpression,
    ::testing::Values(Case{"x' [1]{2}", "transpose(x)[1]{2}"}, Case{"x[1, 2]", "x[1, 2]"},
                      Case{"x@[1, a + 1]", "x@[1, plus(a, 1)]"}, Case{"x#[i]", "x#[i]"},
                      Case{"x #[i]", "x#[i]"}, Case{"x{3}", "x{3}"}, Case{"x[1]{2}", "x[1]{2}"},
                      Case{"x''", "transpose(transpose(x))"}, Case{"5'", "transpose(5)"}, Case{"-5[1]", "uminus(5[1])"}, Case{"(-5)[1]", "(-5)[1]"}, Case{"(-2.5){1}", "(-2.5){1}"},
                      Case{"(a ? b : c)[1]", "(a ? b : c)[1]"}, Case{"[1, 2][1]", "[1, 2][1]"},
                      Case{"x ^ y'", "mpower(x, transpose(y))"}));

// Conditionals bind loosest and group to the right, and print with parentheses of their own. In "a
// ? b ? c : d : e" the first colon closes the inner conditional.
INSTANTIATE_TEST_SUITE_P(
    Conditionals, OperatorExpression,
    ::testing::Values(Case{"a ? b : c", "(a ? b : c)"}, Case{"a .? b : c", "(a .? b : c)"},
                      Case{"a ? b : c ? d : e", "(a ? b : (c ? d : e))"},
                      Case{"a ? b ? c : d : e", "(a ? (b ? c : d) : e)"},
                      Case{"a + 1 < b ? x * 2 : -y", "(lt(plus(a, 1), b) ? mtimes(x, 2) : uminus(y))"},
                      Case{"(a ? b : c) ? d : e", "((a ? b : c) ? d : e)"}, Case{"a?b:c", "(a ? b : c)"},
                      Case{"a ? b : c .? d : e", "(a ? b : (c .? d : e))"}));

class NotAnOperatorExpression : public ::testing::TestWithParam<std::string> {};

TEST_P(NotAnOperatorExpression, IsASyntaxError) {
    EXPECT_TRUE(mftest::fails_with<lang::core::SyntaxError>(GetParam()));
}

// "a ^ -b" fails although "2 ^ -2" parses: a signed number can be the right operand of "^", a
// prefix operator cannot. "#[" and ".?" must not be split by blanks. A field index is unsigned and
// must fit 64 bits, so 18446744073709551616, which is 2^64, is one too many.
INSTANTIATE_TEST_SUITE_P(Rejected, NotAnOperatorExpression,
                         ::testing::Values("a +", "+", "a + * b", "a ? b", "a ? b :", "a . ? b : c", "a ?? b : c",
                                           "x # [1]", "x[]", "x@[]", "x{}", "x{-1}", "x{18446744073709551616}",
                                           "a ^ !b", "a ^ -b", "(a", "a)", "()", "x @[1]x", "a ==", "a = b"));

}  // namespace
