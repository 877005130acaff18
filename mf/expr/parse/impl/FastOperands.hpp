#pragma once
// Direct readers for the two commonest operands, each giving exactly what its grammar rule
// gives for the shape it knows:
//  - a plain number, digits with an optional fraction of digits, not run on into a letter,
//    digit, "_" or ".": what the constant rule reads (an int, or a double);
//  - a bare name, an identifier followed by neither ".", "(" nor "{": what the value-path
//    rule reads (a value path of that one name).
// Anything else is left to the rule: a reader then returns false and moves nothing.
#include "lang/core/Constant.hpp"
#include "mf/core/Expression.hpp"
#include "mf/expr/parse/impl/Common.hpp"

namespace mf {
namespace core {
namespace syntax {

// Which direct reader an alternative of the primary dispatch has, if any.
enum class FastReader : unsigned char { none, plain_number, bare_name };

// A plain number, with a leading "+" or "-" when `sign` is set, as the scalar-literal rule
// reads it.
bool read_plain_scalar(Iterator& first, Iterator const& last, bool sign, lang::core::ScalarConstant& out);
bool read_plain_number(Iterator& first, Iterator const& last, Expression& out);
bool read_bare_name(Iterator& first, Iterator const& last, Expression& out);

}  // namespace syntax
}  // namespace core
}  // namespace mf
