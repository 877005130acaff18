// A zero array of more than 16 elements prints as its typed array, which reads back to the
// same array; with 16 zeros, a negative zero or any other element, the elements are written.
// The texts are built here because they are long; the short cases are in the corpus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParseCheck.hpp"
#include "TestSupport.hpp"

namespace {

std::string zeros(char const* zero, std::size_t n) { return mftest::repeat(std::string(zero) + ", ", n - 1) + zero; }

struct Case {
    std::string text;
    std::string expected;
};

TEST(ZeroArrays, PrintAsTheirTypedArrayPastSixteenElements) {
    std::string const big = "array<double, 8192, 8192>";
    std::vector<Case> const cases = {
        {"array<double, 8192, 8192>", "array<double, 8192, 8192>"},
        {"array<int32, 5, 5>", "array<int32, 5, 5>"},
        {"array<boolean, 17, 1>", "array<boolean, 17, 1>"},
        {"array<uint64, 3, 3, 2>", "array<uint64, 3, 3, 2>"},
        {"array<double, 4, 4>", "[" + mftest::repeat(zeros("0.0", 4) + "; ", 3) + zeros("0.0", 4) + "]"},
        {"[" + zeros("0", 17) + "]", "array<int32, 1, 17>"},
        {"[" + zeros("false", 17) + "]", "array<boolean, 1, 17>"},
        {"[0i; " + mftest::repeat("0; ", 15) + "0]", "array<uint64, 17, 1>"},
        {"[[" + zeros("0", 9) + "], [" + zeros("0", 9) + "]]", "array<int32, 1, 9, 2>"},
        {"[" + zeros("0.0", 16) + ", -0.0]", "[" + zeros("0.0", 16) + ", -0.0]"},
        {"[" + zeros("0", 16) + ", 1]", "[" + zeros("0", 16) + ", 1]"},
        // 108 bytes that once printed 1.34 GB
        {"{" + big + ", " + big + ", " + big + ", " + big + "}",
         "{" + big + ", " + big + ", " + big + ", " + big + "}"},
    };
    for (auto const& c : cases) EXPECT_TRUE(mftest::parses_to(c.text, c.expected));
}

}  // namespace
