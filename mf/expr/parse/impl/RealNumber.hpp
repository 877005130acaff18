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
// there are at most 15 digits; false, and nothing set, where there are more. The digits make
// an exact double, so does the power of ten, and their quotient is rounded once, correctly,
// as from_chars rounds. (Most numbers written in models are of this kind.) Inline: the
// direct reader of numbers gives every short decimal to it.
inline bool short_decimal_value(std::uint64_t mantissa, int digits, int fraction, double& value) {
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (digits > 15) return false;
    value = static_cast<double>(mantissa);
    if (fraction > 0) value /= powers[fraction];
    return true;
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
