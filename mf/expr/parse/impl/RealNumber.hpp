#pragma once
// Real numbers: an optional sign, digits with an optional fraction (".5" and "5." too), an
// optional exponent, or nan, inf and infinity in any letter case (nan may carry a
// parenthesised tag, "nan(...)"). The value is the correctly rounded double; a number
// beyond the double range is infinite, one below it zero.
#include "mf/expr/parse/impl/Common.hpp"

namespace mf {
namespace core {
namespace syntax {

// Defines `real` as the real-number lexeme above. Every grammar that reads real numbers
// holds a rule of its own and has it defined here.
void define_real(LexemeRule<double()>& real);

// The value of a text that the real-number syntax matched in full.
double real_value(char const* first, char const* last);

}  // namespace syntax
}  // namespace core
}  // namespace mf
