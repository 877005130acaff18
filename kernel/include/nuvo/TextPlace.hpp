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

// The place of the byte at `offset` (offsets past the end count as the end of the text).
MFKERNEL_EXPORT LineColumn place_of(std::string const& text, std::size_t offset);

}  // namespace nuvo
