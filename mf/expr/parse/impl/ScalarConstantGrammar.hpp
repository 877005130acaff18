#pragma once
// Scalar literals: 5i (unsigned), 5 and -5 (int), 2.5, .5, 5., 1e3, nan, inf (double),
// true and false. A literal that runs on into an identifier character is none at all.
#include <cstdint>
#include <limits>
#include <string>

#include "lang/core/Constant.hpp"
#include "mf/expr/parse/impl/Common.hpp"

namespace lang {
namespace core {

// The value of an int literal (an optional sign, then digits): outside the 32-bit range it
// is -2147483648, however many digits.
Scalar<int> int_scalar(char const* first, char const* last);
// The same for the digits' value, `magnitude`, where it is exact (at most 19 digits).
// Inline: the direct reader of numbers gives every int to it.
inline Scalar<int> int_scalar(std::uint64_t magnitude, bool negative) {
    if (magnitude > 2147483648U) return Scalar<int>(std::numeric_limits<int>::min());
    auto value = static_cast<long long>(magnitude);
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) return Scalar<int>(std::numeric_limits<int>::min());
    return Scalar<int>(static_cast<int>(value));
}

struct ScalarConstantGrammar : mf::core::syntax::Grammar<ScalarConstant()> {
    ScalarConstantGrammar();
    mf::core::syntax::LexemeRule<double()> mReal;
    mf::core::syntax::LexemeRule<Scalar<double>()> mRealScalar;
    mf::core::syntax::LexemeRule<std::string()> mIntText;
    mf::core::syntax::LexemeRule<Scalar<int>()> mIntScalar;
    mf::core::syntax::LexemeRule<std::string()> mUnsignedText;
    mf::core::syntax::LexemeRule<Scalar<unsigned long>()> mUnsignedScalar;
    mf::core::syntax::Symbols<Scalar<bool>> mBooleanScalar;
    mf::core::syntax::Rule<ScalarConstant()> mScalarConstant;
};

}  // namespace core
}  // namespace lang
