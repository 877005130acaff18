#pragma once
// Text written to a std::ostream, as a string: the whole text or an exception. A plain string
// stream that cannot grow (memory ran out) only sets its bad flag and drops the rest, so that
// a printer would return a shorter text as if it were all; these raise std::bad_alloc instead.
//
//   std::string const text = nuvo::written_text([&](std::ostream& out) { out << a << b; });
//   std::string const same = nuvo::streamed_text(value);  // what `out << value` writes
#include <ios>
#include <new>
#include <ostream>
#include <sstream>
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

}  // namespace nuvo
