#pragma once
// The line and column of a byte of a text, as compilers give them: both from 1, lines ending
// at line feeds, columns counted in code points of UTF-8 (a byte that continues a sequence
// does not count; any other byte, a tab or an invalid one included, counts one).
#include <cstddef>
#include <string>

#include "mf/kernel/Export.hpp"
#include "nuvo/LineColumnRange.hpp"

namespace nuvo {

// Whether the byte begins a code point, and so a column: every byte but those that continue
// a UTF-8 sequence.
constexpr bool starts_code_point(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// The byte whose place an offset is given: the byte itself, and for an offset at or past the
// end of the text, the end; the end of a text that ends in a line feed is placed at that line
// feed, at the end of the last line, as compilers place an error at the end of their input,
// not at the start of a line after it.
inline std::size_t placed_byte(std::string const& text, std::size_t offset) {
    if (offset < text.size()) return offset;
    return !text.empty() && text.back() == '\n' ? text.size() - 1 : text.size();
}

// The place of the byte at `offset` (see placed_byte for the end of the text).
MFKERNEL_EXPORT LineColumn place_of(std::string const& text, std::size_t offset);

}  // namespace nuvo
