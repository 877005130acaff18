#pragma once
// Appending a few bytes to a string. std::string::append is a call out of line, which costs
// more than the one to eight bytes of most pieces of a printed text (a name, a number, a
// comma); push_back is inline.
#include <cstddef>
#include <string>

namespace lang {
namespace core {
namespace detail {

inline void append_short(std::string& out, char const* text, std::size_t length) {
    if (length > 8) {
        out.append(text, length);
        return;
    }
    for (std::size_t i = 0; i < length; ++i) out.push_back(text[i]);
}

}  // namespace detail
}  // namespace core
}  // namespace lang
