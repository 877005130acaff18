#pragma once
// The hooks that fill the source map of a parse that asked for one (ParseOptions::ranges).
// Each node is recorded where it is made, with the bytes it was read from; a node recorded
// again takes the later range (a parenthesised expression, recorded inside its parentheses
// and then as the primary form with them). The operator layers call them only in the reader
// of a parse with a map (OperatorLayers.hpp); elsewhere a parse without one pays a test.
#include <cstddef>
#include <cstdint>

#include "mf/core/Assert.hpp"
#include "mf/core/Expression.hpp"
#include "mf/expr/parse/SourceMap.hpp"
#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/ParseState.hpp"

namespace mf {
namespace core {
namespace syntax {

// The writer of a SourceMap's table, which the parse fills. Recording and looking up are
// inline: a parse with a map does one or the other for every node.
struct SourceMapWriter {
    [[gnu::always_inline]] static void record(SourceMap& map, Expression const& node, SourceRange range) {
        if (map.mKept.size() == map.mRoom) grow_on(map, range.end);
        detail::Node const* const key = &node.node();
        std::size_t const i = index_of(map, key);
        if (!map.mKeys[i]) {
            map.mKept.push_back(node);  // first, so that running out of memory leaves no key unkept
            map.mKeys[i] = key;
        }
        map.mSpans[i] = {range.begin, range.end};
    }
    // The range recorded for `node`, or an empty one.
    static SourceRange recorded(SourceMap const& map, Expression const& node) {
        std::size_t const i = index_of(map, &node.node());
        if (!map.mKeys[i]) return {};
        return {map.mSpans[i].begin, map.mSpans[i].end};
    }
    // The slot of `key`, or the free slot where it would go.
    static std::size_t index_of(SourceMap const& map, detail::Node const* key) {
        std::size_t const mask = map.mCapacity - 1;
        std::size_t i = home(key, map.mShift);
        while (map.mKeys[i] != key && map.mKeys[i]) i = (i + 1) & mask;
        return i;
    }
    // Prepares the map for the nodes of a text of `textSize` bytes.
    static void start(SourceMap& map, std::size_t textSize) { map.mText = textSize; }
    // More slots, once the nodes read up to the byte `reached` fill them.
    static void grow_on(SourceMap& map, std::size_t reached);
    // `slots` slots (a power of two, larger than the map's), the entries moved in.
    static void grow(SourceMap& map, std::size_t slots);
    // How many nodes `slots` slots take, as many as the map's own take: seven eighths of them.
    // A table is made for the nodes the text is expected to have, so it seldom fills that far.
    static constexpr std::size_t room_in(std::size_t slots) { return slots / 8 * 7; }

private:
    // Fibonacci hashing, the top bits of the product: nodes made one after another, the
    // common keys, land far apart.
    static std::size_t home(detail::Node const* key, unsigned shift) {
        auto const bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift);
    }
};

inline std::size_t offset_in(ParseState const& parse, Iterator at) {
    return static_cast<std::size_t>(at - parse.text.begin());
}

// `node` was read from [begin, end).
inline void record_range(ParseState const& parse, Expression const& node, Iterator begin, Iterator end) {
    if (parse.ranges) SourceMapWriter::record(*parse.ranges, node, {offset_in(parse, begin), offset_in(parse, end)});
}

// `node` was read from where `first` begins to `end`.
inline void record_range_from(ParseState const& parse, Expression const& node, std::size_t first, Iterator end) {
    if (parse.ranges) SourceMapWriter::record(*parse.ranges, node, {first, offset_in(parse, end)});
}

// A node of another kind than an operator, from the start of its first child to the end of its
// last.
void record_spanning_children(SourceMap& map, Expression const& node);

// An operator or conditional node, from the start of its first operand to the end of its last.
inline void record_spanning_operands(SourceMap& map, Expression const& node) {
    Op const* const op = node.get_if<Op>();
    if (!op) return record_spanning_children(map, node);
    SourceMapWriter::record(map, node,
                            {SourceMapWriter::recorded(map, op->operands().front()).begin,
                             SourceMapWriter::recorded(map, op->operands().back()).end});
}

// Where the recorded `node` begins (0 without a map).
inline std::size_t recorded_begin(ParseState const& parse, Expression const& node) {
    return parse.ranges ? SourceMapWriter::recorded(*parse.ranges, node).begin : 0;
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
