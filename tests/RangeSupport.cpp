/*
 * Collects the source range of each node of a tree by walking it, and writes a range as a
 * half-open interval for failure messages.
 */
#include "RangeSupport.hpp"

#include "mf/core/Walk.hpp"

namespace mftest {

std::vector<std::optional<mf::core::SourceRange>> ranges_in_walk_order(mf::core::Expression const& tree,
                                                                       mf::core::SourceMap const& map) {
    std::vector<std::optional<mf::core::SourceRange>> ranges;
    mf::core::walk(tree, [&](mf::core::Expression const& node, std::size_t) {
        // A node without a range still adds an entry, so positions stay aligned between two lists.
        ranges.push_back(map.range(node));
        return true;
    });
    return ranges;
}

std::string describe(std::optional<mf::core::SourceRange> const& range) {
    if (!range) return "none";
    return "[" + std::to_string(range->begin) + ", " + std::to_string(range->end) + ")";
}

}  // namespace mftest
