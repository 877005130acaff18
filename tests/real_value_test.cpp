// The value of a real-number text is the correctly rounded double, whichever way it is
// computed: short decimals take a quicker road than other texts, and both must agree with
// the standard library's correctly rounded conversion.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "mf/expr/parse/impl/RealNumber.hpp"

namespace {

double library_value(std::string const& text) {
    double value = 0;
    auto const result = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(result.ec, std::errc()) << text;
    return value;
}

double parser_value(std::string const& text) {
    return mf::core::syntax::real_value(text.data(), text.data() + text.size());
}

::testing::AssertionResult same_bits(std::string const& text) {
    double const a = parser_value(text);
    double const b = library_value(text);
    if (std::memcmp(&a, &b, sizeof a) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text << ": " << a << " instead of " << b;
}

TEST(RealValue, ShortAndLongDecimalsRoundAsTheLibraryRounds) {
    for (std::string const text :
         {"0", "0.0", "5.", ".5", "2.5", "0.125", "0.1", "0.3", "123456789012345", "1234567890.12345",
          "0.000000000000001", "999999999999999", "9999999999999999", "0.1000000000000000055511151231257827",
          "1.7976931348623157", "4.9406564584124654", "00000000000000000001.5", "3.14159265358979"})
        EXPECT_TRUE(same_bits(text));
}

// Random decimals of 1 to 18 digits with the point anywhere: those of up to 15 digits take
// the quick road, the others the library's.
TEST(RealValue, RandomDecimalsRoundAsTheLibraryRounds) {
    std::mt19937_64 random(7);
    int failures = 0;
    for (int i = 0; i < 200000 && failures < 10; ++i) {
        int const digits = 1 + static_cast<int>(random() % 18);
        std::string text;
        for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
        text.insert(random() % (text.size() + 1), ".");
        if (!same_bits(text)) ++failures;
    }
    EXPECT_EQ(failures, 0);
}

TEST(RealValue, SignsApplyToEitherRoad) {
    EXPECT_TRUE(std::signbit(parser_value("-0.0")));
    EXPECT_EQ(parser_value("-2.5"), -2.5);
    EXPECT_EQ(parser_value("+0.125"), 0.125);
    EXPECT_EQ(parser_value("-1234567890.123456789"), -1234567890.123456789);
}

}  // namespace
