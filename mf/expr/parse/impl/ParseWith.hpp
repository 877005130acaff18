#pragma once
// The parse entries with their options: Parse is parse_with(text, result, {}), a diagnosis
// runs with a tracker, and tests and fuzz targets read every text a second time with
// `shortcuts` off, the grammar rules alone, to compare (diagnoses too).
#include <cstddef>
#include <optional>
#include <string>

#include "mf/core/Assert.hpp"
#include "lang/core/Exceptions.hpp"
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
// tracker is the diagnosis's own), noting nothing before `floor`.
SyntaxDiagnosis diagnose_with(std::string const& text, bool asserts, ParseOptions options, std::size_t floor = 0);

// Where a parse of a text that does not parse stopped, as Parse gives it to the diagnosis
// that places its SyntaxError; none for a text that parses.
std::optional<std::size_t> failed_read_stop(std::string const& text, bool asserts);

// The SyntaxError Parse raises for a text that does not parse, placed by a diagnosis that
// notes nothing before `floor`, and that makes every node (Parse's makes none of the commonest
// ones, ParseOptions::nodes: the two must agree).
lang::core::SyntaxError placed_syntax_error(std::string const& text, bool asserts, std::size_t floor);

}  // namespace syntax
}  // namespace core
}  // namespace mf
