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

// The text of each number below 1000 in four bytes: its digits, then their count.
struct SmallNumberTexts {
    char text[1000][4];
    constexpr SmallNumberTexts() : text{} {
        for (unsigned v = 0; v < 1000; ++v) {
            unsigned const length = 1 + (v >= 10) + (v >= 100);
            for (unsigned k = 0, rest = v; k < length; ++k, rest /= 10) text[v][length - 1 - k] = char('0' + rest % 10);
            text[v][3] = char(length);
        }
    }
};
inline constexpr SmallNumberTexts small_number_texts{};

// Writes `value` at `out`, which has room for max_scalar_chars bytes, as std::to_chars does, and
// returns its end. The numbers below 1000 that most texts hold are copied from a table, four
// bytes at once.
[[gnu::always_inline]] inline char* int_chars(char* out, int value) {
    if (value < 0 || value >= 1000) return std::to_chars(out, out + max_scalar_chars, value).ptr;
    char const* const text = small_number_texts.text[value];
    std::memcpy(out, text, 4);
    return out + text[3];
}

}  // namespace detail
}  // namespace core
}  // namespace lang
