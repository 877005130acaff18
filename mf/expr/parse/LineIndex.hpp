#pragma once
// Lines and columns of byte offsets in a text, for messages about a multi-line text:
//
//   mf::core::LineIndex const lines(text);
//   nuvo::LineColumn const at = lines.at(range->begin);   // at.line, at.column, from 1
//
// Lines end at line feeds. A column counts Unicode code points from the start of its line:
// every byte that does not continue a UTF-8 sequence begins one (a tab counts one, and so
// does any byte of text that is not UTF-8). The index keeps a pointer to the text, which
// must outlive it; building it reads the text once, and a look-up costs a search among the
// lines and a count along its own line.
#include <cstddef>
#include <string>
#include <vector>

#include "mf/expr/parse/Export.hpp"
#include "mf/expr/parse/SourceMap.hpp"
#include "nuvo/LineColumnRange.hpp"

namespace mf {
namespace core {

class MFEXPRPARSE_EXPORT LineIndex {
public:
    explicit LineIndex(std::string const& text);

    // The line and column of the byte at `offset` (an offset past the end: the end, which in
    // a text ending in a line feed is the end of its last line, as for errors).
    nuvo::LineColumn at(std::size_t offset) const;
    nuvo::LineColumnRange at(SourceRange const& range) const { return {at(range.begin), at(range.end)}; }
    std::size_t line_count() const noexcept { return mLineStarts.size(); }

private:
    std::string const* mText;
    std::vector<std::size_t> mLineStarts;  // the offset of each line's first byte
};

}  // namespace core
}  // namespace mf
