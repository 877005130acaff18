#pragma once
// Parsing a text as the parser does and with every shortcut standing aside (inside a
// diagnosis scope), to compare the direct readers with the rules.
#include <string>

#include <gtest/gtest.h>

namespace mftest {

// Success when both parses give equal trees, or exceptions of the same type and message.
::testing::AssertionResult same_as_rules(std::string const& text);

}  // namespace mftest
