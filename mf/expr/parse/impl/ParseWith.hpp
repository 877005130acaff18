#pragma once
// The parse entries with their options: Parse is parse_with(text, result, {}), a diagnosis
// runs with a tracker (diagnose_with), and tests and fuzz targets read every text a second
// time with `shortcuts` off, the grammar rules alone, to compare.
#include <string>

#include "mf/core/Assert.hpp"
#include "mf/core/Expression.hpp"
#include "mf/expr/parse/Parse.hpp"
#include "mf/expr/parse/impl/ParseState.hpp"

namespace mf {
namespace core {
namespace syntax {

// As the call operators of Parse: the whole text (trailing white space allowed), a
// SyntaxError otherwise, and `result` unchanged after any exception.
void parse_with(std::string const& text, Expression& result, ParseOptions options);
void parse_with(std::string const& text, Vector<Assert>& result, ParseOptions options);

// As diagnose (Entry::expression) and diagnose_asserts (Entry::asserts), with the shortcuts on
// or off: both readings must place an error alike.
enum class Entry { expression, asserts };
SyntaxDiagnosis diagnose_with(std::string const& text, Entry entry, bool shortcuts);

}  // namespace syntax
}  // namespace core
}  // namespace mf
