// Scalar literals too long to write in tests/corpus/scalars.txt.
#include <gtest/gtest.h>

#include <string>

#include "ParseCheck.hpp"

namespace {

using mftest::parses_to;

TEST(ScalarLiteral, ManyDigitsReadExactly) {
    // A real with a thousand digits is still correctly rounded.
    EXPECT_TRUE(parses_to("1" + std::string(1000, '0') + ".0", "inf"));
    EXPECT_TRUE(parses_to("0." + std::string(1000, '0') + "1", "0.0"));
    EXPECT_TRUE(parses_to("3." + std::string(1000, '3'), "3.3333333333333335"));
}

}  // namespace
