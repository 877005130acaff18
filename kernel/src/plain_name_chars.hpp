#pragma once
// The text of a path element's name that is written as it is, into a buffer of characters,
// for the printers, which write their text into a buffer of their own (text_out.hpp).
// append_name (lang/core/Path.hpp) writes the same, and quotes the other names.
#include <array>

#include "lang/core/Path.hpp"
#include "nuvo/OrnId.hpp"

namespace lang {
namespace core {
namespace detail {

// Writes `name` at `out`, which has room for nuvo::OrnId::max_length bytes, and returns its
// end, when the name is written without quotes (an identifier that, as the first element of
// a path, does not begin as a reserved word does); returns null when it is written quoted
// (the bytes at `out` then mean nothing).
char* plain_name_chars(char* out, PathElementName const& name, bool first);

// For each ASCII character c, whether the one-character name c, as the first element of a
// path, is written without quotes: what plain_name_chars tells, in a table made once (inline,
// so that a look costs no call).
std::array<bool, 128> make_plain_first_letters();
[[gnu::always_inline]] inline std::array<bool, 128> const& plain_first_letters() {
    static std::array<bool, 128> const letters = make_plain_first_letters();
    return letters;
}

}  // namespace detail
}  // namespace core
}  // namespace lang
