#pragma once
// Real numbers: an optional sign, digits with an optional fraction (".5" and "5." too), an
// optional exponent, or nan, inf and infinity in any letter case (nan may carry a
// parenthesised tag, "nan(...)"). The value is the correctly rounded double; a number
// beyond the double range is infinite, one below it zero.
#include <cstdint>

#include "mf/expr/parse/impl/Common.hpp"

namespace mf {
namespace core {
namespace syntax {

// Defines `real` as the real-number lexeme above. Every grammar that reads real numbers
// holds a rule of its own and has it defined here.
void define_real(LexemeRule<double()>& real);

// The value of a text that the real-number syntax matched in full.
double real_value(char const* first, char const* last);

// The value real_value gives for `digits` decimal digits without sign and exponent, read as
// the integer `mantissa`, the last `fraction` of them after the "." (-1: no "."), where
// there are at most 15 digits; false, and nothing set, where there are more.
bool short_decimal_value(std::uint64_t mantissa, int digits, int fraction, double& value);

}  // namespace syntax
}  // namespace core
}  // namespace mf
