#pragma once
// The line and column of a byte of a text, as compilers give them: both from 1, lines ending
// at line feeds, columns counted in code points of UTF-8 (a byte that continues a sequence
// does not count; any other byte, a tab or an invalid one included, counts one).
#include <cstddef>
#include <string>

#include "mf/kernel/Export.hpp"
#include "nuvo/LineColumnRange.hpp"

namespace nuvo {

// The place of the byte at `offset` (offsets past the end count as the end of the text).
MFKERNEL_EXPORT LineColumn place_of(std::string const& text, std::size_t offset);

}  // namespace nuvo
