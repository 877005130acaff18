#pragma once
// Where the nodes of a parsed tree come from: the byte range of the text each node was read
// from, found by node identity.
//
//   mf::core::Expression e;
//   mf::core::SourceMap map;
//   mf::core::Parse()("(a + 1) * -5", e, map);
//   map.range(e);                                   // [0, 12): the whole product
//   map.range(e.get<mf::core::Op>().operands()[0]); // [0, 7): "(a + 1)", parentheses included
//
// A node's range is the text it was read from: a primary form as written (a parenthesised
// expression with its parentheses), an operator from its first operand, or its prefix
// operator, to the end of its last operand or its suffix, a constant folded from a prefix
// operator (-5) with the operator. White space before and after a node is not in its range.
// The text of the range of any node that is an expression on its own reads back to an equal
// tree. The map holds a reference to every node it knows, so that no other node can take the
// address of one while the map lives; besides the nodes of the tree it may hold a few that the
// parse made and dropped again while it tried alternatives (no caller can ask for those).
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "mf/core/ExpressionHandle.hpp"
#include "mf/expr/parse/Export.hpp"

namespace mf {
namespace core {

namespace syntax {
struct SourceMapWriter;
}

// The bytes [begin, end) of a text.
struct SourceRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    friend bool operator==(SourceRange const& a, SourceRange const& b) { return a.begin == b.begin && a.end == b.end; }
    friend bool operator!=(SourceRange const& a, SourceRange const& b) { return !(a == b); }
};

class MFEXPRPARSE_EXPORT SourceMap {
public:
    // The range of `node`, if it is a node of the tree this map was filled for.
    std::optional<SourceRange> range(Expression const& node) const;
    // How many nodes the map knows: those of its tree, and any the parse dropped.
    std::size_t size() const noexcept { return mSize; }
    bool empty() const noexcept { return mSize == 0; }
    void clear() noexcept {
        mSlots.clear();
        mSize = 0;
    }
    friend void swap(SourceMap& a, SourceMap& b) noexcept {
        a.mSlots.swap(b.mSlots);
        std::swap(a.mSize, b.mSize);
    }

private:
    friend struct syntax::SourceMapWriter;
    // An open-addressing table of the nodes by address; a slot without a key is free.
    struct Slot {
        detail::Node const* key = nullptr;
        Expression node;  // keeps the node, and so its address, for as long as the map lives
        SourceRange range;
    };
    std::vector<Slot> mSlots;  // empty, or a power of two at most three quarters full
    std::size_t mSize = 0;
};

}  // namespace core
}  // namespace mf
