#pragma once
// Parsing a text as the parser does and with every shortcut standing aside (the rules-only
// reading of syntax::parse_with), to compare the shortcuts with the rules.
#include <string>

#include <gtest/gtest.h>

namespace mftest {

// Success when both parses give equal trees with the same node ranges, or exceptions of the
// same type and message.
::testing::AssertionResult same_as_rules(std::string const& text);

}  // namespace mftest
