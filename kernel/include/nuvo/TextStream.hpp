#pragma once
// Text written to a std::ostream, as a string: the whole text or an exception. A plain string
// stream that cannot grow (memory ran out) only sets its bad flag and drops the rest, so that
// a printer would return a shorter text as if it were all; these raise std::bad_alloc instead.
//
//   std::string const text = nuvo::written_text([&](std::ostream& out) { out << a << b; });
//   std::string const same = nuvo::streamed_text(value);  // what `out << value` writes
//   std::string const built = nuvo::built_text([&](std::string& out) { out += "a"; });
#include <ios>
#include <new>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace nuvo {

template <typename Write> std::string written_text(Write&& write) {
    std::ostringstream out;
    // A write that fails raises what made it fail (std::bad_alloc from the string), or
    // std::ios_base::failure when the string is at its largest size.
    out.exceptions(std::ios::badbit);
    try {
        write(static_cast<std::ostream&>(out));
    } catch (std::ios_base::failure const&) {
        throw std::bad_alloc();
    }
    return out.str();
}

template <typename T> std::string streamed_text(T const& value) {
    return written_text([&](std::ostream& out) { out << value; });
}

// Text appended to a string: the whole text or std::bad_alloc. A string that would outgrow its
// largest size raises std::length_error, which is turned into std::bad_alloc as well.
template <typename Write> std::string built_text(Write&& write) {
    std::string text;
    try {
        write(text);
    } catch (std::length_error const&) {
        throw std::bad_alloc();
    }
    return text;
}

}  // namespace nuvo
