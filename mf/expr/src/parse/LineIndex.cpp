// Line starts, and columns in code points.
#include "mf/expr/parse/LineIndex.hpp"

#include "nuvo/TextPlace.hpp"

#include <algorithm>

namespace mf {
namespace core {

// Turns a byte offset into a line and column by binary search over line starts gathered once from
// the text. Only a pointer to the text is kept, so the text must outlive the index and stay
// unchanged.
LineIndex::LineIndex(std::string const& text) : mText(&text) {
    mLineStarts.push_back(0);
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        mLineStarts.push_back(at + 1);
}

nuvo::LineColumn LineIndex::at(std::size_t offset) const {
    offset = nuvo::placed_byte(*mText, offset);
    auto const next = std::upper_bound(mLineStarts.begin(), mLineStarts.end(), offset);
    std::size_t const line = static_cast<std::size_t>(next - mLineStarts.begin());  // from 1
    auto const begin = mText->begin() + static_cast<std::ptrdiff_t>(mLineStarts[line - 1]);
    auto const end = mText->begin() + static_cast<std::ptrdiff_t>(offset);
    std::size_t const column = 1 + static_cast<std::size_t>(std::count_if(begin, end, nuvo::starts_code_point));
    return nuvo::LineColumn{line, column};
}

}  // namespace core
}  // namespace mf
