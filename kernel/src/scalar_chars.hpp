#pragma once
// The canonical text of a scalar constant written into a buffer of characters, for the
// printers, which write their text into a buffer of their own (text_out.hpp). append_text
// (lang/core/Constant.hpp) writes the same.
#include <charconv>
#include <cstddef>
#include <cstring>

#include "lang/core/Constant.hpp"

namespace lang {
namespace core {
namespace detail {

// The longest text of a scalar, and more: a double takes at most 26 bytes.
constexpr std::size_t max_scalar_chars = 64;

// Writes the text of `scalar` at `out`, which has room for max_scalar_chars bytes, and returns
// its end.
char* scalar_chars(char* out, ScalarConstant const& scalar);

// Writes `value` at `out`, which has room for max_scalar_chars bytes, as std::to_chars does, and
// returns its end. The numbers below 1000 that most texts hold take no call and no branch on
// their length: three digits are copied from where the number's first digit is.
inline char* int_chars(char* out, int value) {
    if (value < 0 || value >= 1000) return std::to_chars(out, out + max_scalar_chars, value).ptr;
    unsigned const v = static_cast<unsigned>(value);
    char const digits[6] = {char('0' + v / 100), char('0' + v / 10 % 10), char('0' + v % 10)};
    std::size_t const length = 1 + (v >= 10) + (v >= 100);
    std::memcpy(out, digits + 3 - length, 3);
    return out + length;
}

}  // namespace detail
}  // namespace core
}  // namespace lang
