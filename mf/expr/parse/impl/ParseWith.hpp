#pragma once
// The parse entries with their options: Parse is parse_with(text, result, {}), a diagnosis
// runs with a tracker, and tests and fuzz targets read every text a second time with
// `shortcuts` off, the grammar rules alone, to compare (diagnoses too).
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

// As diagnose (diagnose_asserts with `asserts`), reading with the given options (their
// tracker is the diagnosis's own).
SyntaxDiagnosis diagnose_with(std::string const& text, bool asserts, ParseOptions options);

}  // namespace syntax
}  // namespace core
}  // namespace mf
