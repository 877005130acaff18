// Scalar literals and the whole-input rule.
#include <gtest/gtest.h>

#include "ParseCheck.hpp"
#include "lang/core/Exceptions.hpp"

namespace {

using mftest::Case;
using mftest::parses_to;

class ScalarLiteral : public ::testing::TestWithParam<Case> {};

TEST_P(ScalarLiteral, ReadsAsItsKind) { EXPECT_TRUE(parses_to(GetParam().input, GetParam().expected)); }

INSTANTIATE_TEST_SUITE_P(
    Literals, ScalarLiteral,
    ::testing::Values(
        // ints, with the sign and the 32-bit overflow rule
        Case{"5", "5"}, Case{"007", "7"}, Case{"-5", "-5"}, Case{"+5", "5"}, Case{"2147483647", "2147483647"},
        Case{"2147483648", "-2147483648"}, Case{"-2147483649", "-2147483648"},
        Case{"1234567890123456789012345", "-2147483648"}, Case{"-2147483648", "-2147483648"},
        // unsigned, wrapping modulo 2^64
        Case{"5i", "5i"}, Case{"007i", "7i"}, Case{"18446744073709551615i", "18446744073709551615i"},
        Case{"18446744073709551616i", "0i"}, Case{"36893488147419103237i", "5i"},
        // reals
        Case{"5.0", "5.0"}, Case{"5.", "5.0"}, Case{".5", "0.5"}, Case{"5e0", "5.0"}, Case{"5E0", "5.0"},
        Case{"-1.5", "-1.5"}, Case{"-2.5e3", "-2500.0"}, Case{"1e-300", "1e-300"}, Case{"0.1", "0.1"},
        Case{"nan", "nan"}, Case{"NaN", "nan"}, Case{"-nan", "-nan"}, Case{"nan(123)", "nan"}, Case{"inf", "inf"},
        Case{"Infinity", "inf"}, Case{"-inf", "-inf"}, Case{"-0.0", "-0.0"}, Case{"4.9e-324", "5e-324"},
        // beyond the double range: infinite, or zero below it
        Case{"1e400", "inf"}, Case{"-1e400", "-inf"}, Case{"1e-400", "0.0"}, Case{"1e99999999999999999999", "inf"},
        // booleans
        Case{"true", "true"}, Case{"false", "false"},
        // white space around the literal
        Case{" \t\n\v\f\r5 \t\n\v\f\r", "5"}));

// Words that only begin like a literal are names.
TEST(ScalarLiteral, WordsStartingLikeLiteralsAreNames) {
    EXPECT_TRUE(parses_to("nanx", "\"nanx\""));
    EXPECT_TRUE(parses_to("info", "\"info\""));
    EXPECT_TRUE(parses_to("True", "True"));
    EXPECT_TRUE(parses_to("truex", "\"truex\""));
    EXPECT_TRUE(parses_to("true_", "\"true_\""));
    // a negative unsigned literal is the negation of the unsigned literal
    EXPECT_TRUE(parses_to("-5i", "18446744073709551611i"));
}

TEST(ScalarLiteral, ManyDigitsReadExactly) {
    // A real with a thousand digits is still correctly rounded.
    EXPECT_TRUE(parses_to("1" + std::string(1000, '0') + ".0", "inf"));
    EXPECT_TRUE(parses_to("0." + std::string(1000, '0') + "1", "0.0"));
    EXPECT_TRUE(parses_to("3." + std::string(1000, '3'), "3.3333333333333335"));
}

class NoScalar : public ::testing::TestWithParam<std::string> {};

TEST_P(NoScalar, IsASyntaxError) { EXPECT_TRUE(mftest::fails_with<lang::core::SyntaxError>(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Rejected, NoScalar,
                         ::testing::Values("", " \t\n ", "12abc", "1e", "1_000", "0x1F", "5 x", "1.5.2", "nan(", "5\x80",
                                           std::string("5\0", 2), "\xff"));

}  // namespace
