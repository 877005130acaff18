// Constant arrays, tuples, typed arrays and uniform arrays.
#include <gtest/gtest.h>

#include "ParseCheck.hpp"
#include "TestSupport.hpp"
#include "lang/core/Exceptions.hpp"

namespace {

using mftest::Case;
using mftest::parses_to;

// Each Case pairs an input text with the canonical text the parsed constant must print as. The
// three suites below share the single TEST_P body, so covering another literal takes only another
// Case.
class ConstantValue : public ::testing::TestWithParam<Case> {};

TEST_P(ConstantValue, ReadsAsItsValue) { EXPECT_TRUE(parses_to(GetParam().input, GetParam().expected)); }

// Later elements are converted to the first scalar's type: in "[1, 2.5]" the 2.5 becomes 3, in
// "[1, 1e300]" the value stops at int32's largest, 2147483647, and in "[1i, -1]" the -1 becomes
// 0i. Brackets that add no dimension vanish in print, so "[[5]]" comes back as "[5]".
INSTANTIATE_TEST_SUITE_P(
    Arrays, ConstantValue,
    ::testing::Values(
        Case{"[5]", "[5]"}, Case{"[1,2,3]", "[1, 2, 3]"}, Case{"[1;2;3]", "[1; 2; 3]"}, Case{"[1,2;3,4]", "[1, 2; 3, 4]"},
        Case{" [ 1 , 2 ; 3 , 4 ] ", "[1, 2; 3, 4]"}, Case{"[[1,2],[3,4]]", "[[1, 2], [3, 4]]"},
        Case{"[[[1,2]],[[3,4]]]", "[[1, 2], [3, 4]]"}, Case{"[[1,2;3,4],[5,6;7,8]]", "[[1, 2; 3, 4], [5, 6; 7, 8]]"},
        Case{"[[5]]", "[5]"},
        // the element type is the first scalar's
        Case{"[1, 2.5]", "[1, 3]"}, Case{"[1.0, 2]", "[1.0, 2.0]"}, Case{"[1i, -1]", "[1i, 0i]"},
        Case{"[true, 2]", "[true, true]"}, Case{"[1, true, false]", "[1, 1, 0]"}, Case{"[-0.5, nan]", "[-0.5, nan]"},
        Case{"[2.5, 1e300, nan]", "[2.5, 1e+300, nan]"}, Case{"[1, 1e300]", "[1, 2147483647]"}));

// A small typed array prints as its zeros when brackets can spell its shape, as array<int32, 2, 2,
// 2> does with two 2 by 2 pages. One dimension, a trailing 1 or a zero dimension keeps the
// array<...> form, and uniform<...> stays as written.
INSTANTIATE_TEST_SUITE_P(
    TuplesAndTypedArrays, ConstantValue,
    ::testing::Values(Case{"{}", "{}"}, Case{"{ }", "{}"}, Case{"{1, [2,3], {4}}", "{1, [2, 3], {4}}"},
                      Case{"{{{}}}", "{{{}}}"}, Case{"array<double, 2, 3>", "[0.0, 0.0, 0.0; 0.0, 0.0, 0.0]"},
                      Case{"array < int32 , 2 , 2 , 2 >", "[[0, 0; 0, 0], [0, 0; 0, 0]]"},
                      Case{"array<uint64, 1, 1>", "[0i]"}, Case{"array<boolean, 5>", "array<boolean, 5>"},
                      Case{"array<double, 2, 2, 1>", "array<double, 2, 2, 1>"},
                      Case{"array<double, 1, 1, 1, 1>", "array<double, 1, 1, 1, 1>"},
                      Case{"array<int32, 0, 4>", "array<int32, 0, 4>"},
                      Case{"uniform<0.5, 4, 4>", "uniform<0.5, 4, 4>"}, Case{"uniform<-5, 2>", "uniform<-5, 2>"},
                      Case{"uniform<5i, 2, 0>", "uniform<5i, 2, 0>"}, Case{"uniform<true, 3>", "uniform<true, 3>"}));

// Joins n zeros without a trailing separator: zeros("0", 3) is two copies of "0, " and then "0". n
// must be at least 1, because n - 1 is unsigned and would wrap.
std::string zeros(char const* zero, std::size_t n) { return mftest::repeat(std::string(zero) + ", ", n - 1) + zero; }

// A zero array of more than 16 elements prints as its typed array, which reads back to the
// same array; 16 zeros, a negative zero or any other element, and the zeros are written.
INSTANTIATE_TEST_SUITE_P(
    ZeroArrays, ConstantValue,
    ::testing::Values(Case{"array<double, 8192, 8192>", "array<double, 8192, 8192>"},
                      Case{"array<int32, 5, 5>", "array<int32, 5, 5>"},
                      Case{"array<boolean, 17, 1>", "array<boolean, 17, 1>"},
                      Case{"array<uint64, 3, 3, 2>", "array<uint64, 3, 3, 2>"},
                      Case{"array<double, 4, 4>", "[" + mftest::repeat(zeros("0.0", 4) + "; ", 3) + zeros("0.0", 4) + "]"},
                      Case{"[" + zeros("0", 17) + "]", "array<int32, 1, 17>"},
                      Case{"[" + zeros("false", 17) + "]", "array<boolean, 1, 17>"},
                      Case{"[0i; " + mftest::repeat("0; ", 15) + "0]", "array<uint64, 17, 1>"},
                      Case{"[[" + zeros("0", 9) + "], [" + zeros("0", 9) + "]]", "array<int32, 1, 9, 2>"},
                      Case{"[" + zeros("0.0", 16) + ", -0.0]", "[" + zeros("0.0", 16) + ", -0.0]"},
                      Case{"[" + zeros("0", 16) + ", 1]", "[" + zeros("0", 16) + ", 1]"},
                      // 108 bytes that once printed 1.34 GB
                      Case{"{array<double, 8192, 8192>, array<double, 8192, 8192>, array<double, 8192, 8192>, "
                           "array<double, 8192, 8192>}",
                           "{array<double, 8192, 8192>, array<double, 8192, 8192>, array<double, 8192, 8192>, "
                           "array<double, 8192, 8192>}"}));

// The parameter is a bare text, since a rejected input has no canonical form to compare with.
class NotAConstant : public ::testing::TestWithParam<std::string> {};

TEST_P(NotAConstant, IsASyntaxError) { EXPECT_TRUE(mftest::fails_with<lang::core::SyntaxError>(GetParam())); }

// A dimension is required and may be 0 but not negative, the value of uniform must be a constant,
// and "[]" is refused although the empty tuple "{}" is accepted.
INSTANTIATE_TEST_SUITE_P(Rejected, NotAConstant,
                         ::testing::Values("[]", "[1,]", "[,1]", "[1;]", "{1,}", "array<double>", "array<real, 2>",
                                           "uniform<x, 2>", "uniform<1>", "array<double, -1>"));

// These texts are well formed; it is the sizes they describe that are refused.
TEST(ConstantErrors, SizesThatDoNotFitRaiseTheKernelsException) {
    EXPECT_TRUE(mftest::fails_with<lang::core::DimensionMismatch>("[1, 2; 3]"));
    // The pages are 1 by 2 and 2 by 1. Both hold two elements, so comparing element counts alone
    // would miss the mismatch.
    EXPECT_TRUE(mftest::fails_with<lang::core::DimensionMismatch>("[[1, 2], [3; 4]]"));
    EXPECT_TRUE(mftest::fails_with<lang::core::ArrayTooLarge>("array<double, 100000, 100000>"));
    // 4294967296 is 2^32, so the first two dimensions already multiply to 2^64, which wraps to 0
    // in 64 bits. The size check must notice the overflow and not just compare the product.
    EXPECT_TRUE(mftest::fails_with<lang::core::ArrayTooLarge>("array<double, 4294967296, 4294967296, 2>"));
}

// A uniform array is kept as one value and its dimensions, so 2^96 elements are accepted here
// while a far smaller array<double, ...> is too large.
TEST(ConstantErrors, HugeUniformArraysAreOnlyDescribed) {
    EXPECT_TRUE(parses_to("uniform<1, 4294967296, 4294967296, 4294967296>",
                          "uniform<1, 4294967296, 4294967296, 4294967296>"));
}

}  // namespace
