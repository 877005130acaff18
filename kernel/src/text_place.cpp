// Lines and columns of byte offsets.
#include <algorithm>

#include "nuvo/TextPlace.hpp"

namespace nuvo {

LineColumn place_of(std::string const& text, std::size_t offset) {
    auto const end = text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text.size()));
    LineColumn place{1, 1};
    for (auto p = text.begin(); p != end; ++p) {
        if (*p == '\n') {
            ++place.line;
            place.column = 1;
        } else if (starts_code_point(*p)) {
            ++place.column;
        }
    }
    return place;
}

}  // namespace nuvo
