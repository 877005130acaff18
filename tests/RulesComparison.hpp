#pragma once
// Parsing a text as the parser does and with every shortcut standing aside (the rules-only
// reading of syntax::parse_with), to compare the shortcuts with the rules.
#include <string>

#include <gtest/gtest.h>

namespace mftest {

// Success when both parses give equal trees with the same node ranges, or exceptions of the
// same type and message.
::testing::AssertionResult same_as_rules(std::string const& text);

// Success when the diagnosis of the text (diagnose, or diagnose_asserts with `asserts`) says
// exactly what it says with the direct readers of numbers and names off: the same error,
// place, expectations and note; and when the diagnosis with every shortcut off finds the
// same error at the same byte.
::testing::AssertionResult same_diagnosis_without_direct_operands(std::string const& text, bool asserts);

// Success when the diagnosis of the text says exactly what it says making no nodes of the
// commonest kinds (ParseOptions::nodes off): the reading must not depend on the nodes. Texts
// whose diagnosis meets an error raised while a node is built are left out: the checks made
// with the nodes go with them.
::testing::AssertionResult same_diagnosis_without_nodes(std::string const& text, bool asserts);

// Success when Parse, for a text it cannot read, raises the SyntaxError that a diagnosis
// noting from the start of the text would place (the same offset, line, column and
// expectations), and when the diagnosis from where Parse's read stopped says exactly what the
// diagnosis from the start says. Parse places its errors from where its read stopped.
::testing::AssertionResult same_diagnosis_from_failed_read_stop(std::string const& text, bool asserts);

}  // namespace mftest
