// The source map as the parse fills it, and the look-ups of the map's users.
#include "mf/expr/parse/impl/SourceRanges.hpp"

#include <algorithm>
#include <cstdint>

#include "mf/core/Walk.hpp"

namespace mf {
namespace core {

std::optional<SourceRange> SourceMap::range(Expression const& node) const {
    if (mSlots.empty()) return std::nullopt;
    Slot const& slot = mSlots[syntax::SourceMapWriter::index_of(*this, &node.node())];
    if (!slot.key) return std::nullopt;
    return slot.range;
}

namespace syntax {

namespace {

// Nodes are aligned blocks: the low bits of an address say little, the middle ones much.
std::size_t hash_of(detail::Node const* key) {
    auto const bits = reinterpret_cast<std::uintptr_t>(key);
    return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 16);
}

}  // namespace

std::size_t SourceMapWriter::index_of(SourceMap const& map, detail::Node const* key) {
    std::size_t const mask = map.mSlots.size() - 1;
    for (std::size_t i = hash_of(key) & mask;; i = (i + 1) & mask)
        if (map.mSlots[i].key == key || !map.mSlots[i].key) return i;
}

void SourceMapWriter::reserve(SourceMap& map, std::size_t textSize) {
    // A node takes about two bytes of text (a + b), but a small first table is cheaper to make
    // and drop than one large enough for every line: it grows when a text needs more.
    std::size_t const guess = std::min<std::size_t>(textSize / 4 + 2, 4096);
    std::size_t slots = 8;
    while (3 * slots < 4 * guess) slots *= 2;
    if (slots > map.mSlots.size()) resize(map, slots);
}

void SourceMapWriter::resize(SourceMap& map, std::size_t slots) {
    std::vector<SourceMap::Slot> old(slots);
    old.swap(map.mSlots);
    for (SourceMap::Slot& slot : old)
        if (slot.key) map.mSlots[index_of(map, slot.key)] = std::move(slot);
}

void SourceMapWriter::record(SourceMap& map, Expression const& node, SourceRange range) {
    if (4 * (map.mSize + 1) > 3 * map.mSlots.size()) resize(map, map.mSlots.empty() ? 16 : 2 * map.mSlots.size());
    SourceMap::Slot& slot = map.mSlots[index_of(map, &node.node())];
    if (!slot.key) {
        slot.key = &node.node();
        slot.node = node;
        ++map.mSize;
    }
    slot.range = range;
}

void SourceMapWriter::record(ParseState const& parse, Expression const& node, Iterator begin, Iterator end) {
    record(*parse.ranges, node, {offset_in(parse, begin), offset_in(parse, end)});
}

void record_spanning_operands(SourceMap& map, Op const& op, Expression const& node) {
    SourceMapWriter::record(map, node,
                            {SourceMapWriter::recorded(map, op.operands().front()).begin,
                             SourceMapWriter::recorded(map, op.operands().back()).end});
}

void record_spanning_operands(SourceMap& map, Expression const& node) {
    if (auto const* op = node.get_if<Op>()) return record_spanning_operands(map, *op, node);
    Expression const* first = nullptr;
    Expression const* last = nullptr;
    for_each_child(node, [&](Expression const& child) {
        if (!first) first = &child;
        last = &child;
    });
    if (first)
        SourceMapWriter::record(
            map, node, {SourceMapWriter::recorded(map, *first).begin, SourceMapWriter::recorded(map, *last).end});
}

SourceRange SourceMapWriter::recorded(SourceMap const& map, Expression const& node) {
    if (map.mSlots.empty()) return {};
    return map.mSlots[index_of(map, &node.node())].range;
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
