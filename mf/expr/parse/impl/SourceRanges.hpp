#pragma once
// The hooks that fill the source map of a parse that asked for one (ParseOptions::ranges).
// Each node is recorded where it is made, with the bytes it was read from; a node recorded
// again takes the later range (a parenthesised expression, recorded inside its parentheses
// and then as the primary form with them). The operator layers call them only in the reader
// of a parse with a map (OperatorLayers.hpp); elsewhere a parse without one pays a test.
#include <cstddef>

#include "mf/core/Assert.hpp"
#include "mf/core/Expression.hpp"
#include "mf/expr/parse/SourceMap.hpp"
#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/ParseState.hpp"

namespace mf {
namespace core {
namespace syntax {

// The writer of a SourceMap's table, which the parse fills.
struct SourceMapWriter {
    static void record(SourceMap& map, Expression const& node, SourceRange range);
    static void record(ParseState const& parse, Expression const& node, Iterator begin, Iterator end);
    static SourceRange recorded(SourceMap const& map, Expression const& node);
    // The slot of `key`, or the free slot where it would go; the table is not empty.
    static std::size_t index_of(SourceMap const& map, detail::Node const* key);
    // Room for the nodes of a text of `textSize` bytes, as far as a guess goes.
    static void reserve(SourceMap& map, std::size_t textSize);
    // `slots` slots (a power of two, at most three quarters full), the entries moved in.
    static void resize(SourceMap& map, std::size_t slots);
};

inline std::size_t offset_in(ParseState const& parse, Iterator at) {
    return static_cast<std::size_t>(at - parse.text.begin());
}

// `node` was read from [begin, end).
inline void record_range(ParseState const& parse, Expression const& node, Iterator begin, Iterator end) {
    if (parse.ranges) SourceMapWriter::record(parse, node, begin, end);
}

// `node` was read from where `first` begins to `end`.
inline void record_range_from(ParseState const& parse, Expression const& node, std::size_t first, Iterator end) {
    if (parse.ranges) SourceMapWriter::record(*parse.ranges, node, {first, offset_in(parse, end)});
}

// An operator or conditional node, from the start of its first operand to the end of its last.
void record_spanning_operands(SourceMap& map, Expression const& node);

// Where the recorded `node` begins (0 without a map).
inline std::size_t recorded_begin(ParseState const& parse, Expression const& node) {
    return parse.ranges ? SourceMapWriter::recorded(*parse.ranges, node).begin : 0;
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
