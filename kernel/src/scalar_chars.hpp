#pragma once
// The canonical text of a scalar constant written into a buffer of characters, for the
// printers, which write their text into a buffer of their own (text_out.hpp). append_text
// (lang/core/Constant.hpp) writes the same.
#include <cstddef>

#include "lang/core/Constant.hpp"

namespace lang {
namespace core {
namespace detail {

// The longest text of a scalar, and more: a double takes at most 26 bytes.
constexpr std::size_t max_scalar_chars = 64;

// Writes the text of `scalar` at `out`, which has room for max_scalar_chars bytes, and returns
// its end.
char* scalar_chars(char* out, ScalarConstant const& scalar);

}  // namespace detail
}  // namespace core
}  // namespace lang
