// Lines and columns of byte offsets.
#include <algorithm>
#include <cstring>

#include "nuvo/TextPlace.hpp"

namespace nuvo {

// Counted in runs that the compiler can vectorise: the line feeds before the byte, then the
// code points from the last of them, found from the end.
LineColumn place_of(std::string const& text, std::size_t offset) {
    char const* const begin = text.data();
    std::size_t const length = placed_byte(text, offset);
    char const* const end = begin + length;
    void const* const lastFeed = length == 0 ? nullptr : ::memrchr(begin, '\n', length);
    char const* const lineBegin = lastFeed ? static_cast<char const*>(lastFeed) + 1 : begin;
    LineColumn place{1, 1};
    place.line += static_cast<std::size_t>(std::count(begin, lineBegin, '\n'));
    place.column += static_cast<std::size_t>(std::count_if(lineBegin, end, starts_code_point));
    return place;
}

}  // namespace nuvo
