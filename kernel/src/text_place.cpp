// Lines and columns of byte offsets.
#include <algorithm>
#include <cstring>

#include "nuvo/TextPlace.hpp"

namespace nuvo {

namespace {

// How many bytes of [begin, end) `counts` holds for. In blocks of a fixed length, each counted
// in a byte-wide sum, a loop the compiler turns into vector code at -O2 (it leaves one with a
// wide sum or an open length as it is); the bytes after the last block one by one.
template <typename Counts> std::size_t count_bytes(char const* begin, char const* end, Counts counts) {
    constexpr std::size_t block = 128;  // a sum of one byte holds a block's count
    std::size_t total = 0;
    for (; static_cast<std::size_t>(end - begin) >= block; begin += block) {
        unsigned char inBlock = 0;
        for (std::size_t i = 0; i < block; ++i) inBlock += counts(begin[i]) ? 1 : 0;
        total += inBlock;
    }
    return total + static_cast<std::size_t>(std::count_if(begin, end, counts));
}

}  // namespace

// The line feeds before the byte, then the code points from the last of them, found from the
// end.
LineColumn place_of(std::string const& text, std::size_t offset) {
    char const* const begin = text.data();
    std::size_t const length = placed_byte(text, offset);
    char const* const end = begin + length;
    void const* const lastFeed = length == 0 ? nullptr : ::memrchr(begin, '\n', length);
    char const* const lineBegin = lastFeed ? static_cast<char const*>(lastFeed) + 1 : begin;
    LineColumn place{1, 1};
    place.line += count_bytes(begin, lineBegin, [](char c) { return c == '\n'; });
    place.column += count_bytes(lineBegin, end, starts_code_point);
    return place;
}

}  // namespace nuvo
