#pragma once
// The stream forms of the kernel's text writers: what append_text(text, value) adds, written
// to a stream in one piece.
#include <ostream>
#include <string>

namespace lang {
namespace core {
namespace detail {

template <typename Value> std::ostream& stream_text(std::ostream& out, Value const& value) {
    std::string text;
    append_text(text, value);
    return out << text;
}

}  // namespace detail
}  // namespace core
}  // namespace lang
