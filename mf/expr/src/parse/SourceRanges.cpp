// The source map as the parse fills it, and the look-ups of the map's users.
#include "mf/expr/parse/impl/SourceRanges.hpp"

#include "mf/core/Walk.hpp"

namespace mf {
namespace core {

std::optional<SourceRange> SourceMap::range(Expression const& node) const {
    auto const entry = mRanges.find(&node.node());
    if (entry == mRanges.end()) return std::nullopt;
    return entry->second.range;
}

namespace syntax {

void SourceMapWriter::record(SourceMap& map, Expression const& node, SourceRange range) {
    auto& entry = map.mRanges[&node.node()];
    entry.node = node;
    entry.range = range;
}

SourceRange SourceMapWriter::recorded(SourceMap const& map, Expression const& node) {
    auto const entry = map.mRanges.find(&node.node());
    return entry == map.mRanges.end() ? SourceRange{} : entry->second.range;
}

void SourceMapWriter::keep_reachable(SourceMap& from, Expression const& tree, SourceMap& kept) {
    walk(tree, [&](Expression const& node, std::size_t) {
        auto entry = from.mRanges.extract(&node.node());
        if (!entry.empty()) kept.mRanges.insert(std::move(entry));
        return true;
    });
}

void SourceMapWriter::keep_reachable(SourceMap& from, Vector<Assert> const& asserts, SourceMap& kept) {
    for (Assert const& a : asserts) keep_reachable(from, a.condition(), kept);
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
