#pragma once
// Direct readers for the two commonest operands, each giving exactly what its grammar rule
// gives for the shape it knows:
//  - a plain number, digits with an optional fraction of digits, where the scalar rule
//    would not go on (FirstSets.hpp): what the constant rule reads (an int, or a double);
//  - a bare name, an identifier after which no path goes on (FirstSets.hpp): what the
//    value-path rule reads (a value path of that one name).
// Anything else is left to the rule: a reader then returns false and moves nothing.
#include "lang/core/Constant.hpp"
#include "mf/core/Expression.hpp"
#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/FirstSets.hpp"

namespace mf {
namespace core {
namespace syntax {

// A plain number, with a leading "+" or "-" when `sign` is set, as the scalar-literal rule
// reads it.
bool read_plain_scalar(Iterator& first, Iterator const& last, bool sign, lang::core::ScalarConstant& out);
bool read_plain_number(Iterator& first, Iterator const& last, Expression& out);
// `blanksEnd` is set to the end of the white space after the name, which the reader looks
// through to see whether a path goes on.
bool read_bare_name(Iterator& first, Iterator const& last, Expression& out, Iterator& blanksEnd);
// The same readers making nothing: where each would read, they move `first` as it would.
bool pass_plain_number(Iterator& first, Iterator const& last);
bool pass_bare_name(Iterator& first, Iterator const& last, Iterator& blanksEnd);

}  // namespace syntax
}  // namespace core
}  // namespace mf
