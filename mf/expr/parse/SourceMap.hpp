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
// A map holds the nodes of a short text in itself (it takes about 1.4 KB) and allocates only
// for more.
#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include <boost/container/small_vector.hpp>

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
    SourceMap() noexcept { mOwnKeys.fill(nullptr); }
    SourceMap(SourceMap const& other);
    SourceMap(SourceMap&& other) noexcept : SourceMap() { take(other); }
    SourceMap& operator=(SourceMap const& other);
    SourceMap& operator=(SourceMap&& other) noexcept;
    ~SourceMap() = default;

    // The range of `node`, if it is a node of the tree this map was filled for.
    std::optional<SourceRange> range(Expression const& node) const;
    // How many nodes the map knows: those of its tree, and any the parse dropped.
    std::size_t size() const noexcept { return mKept.size(); }
    bool empty() const noexcept { return mKept.empty(); }
    void clear() noexcept;
    friend void swap(SourceMap& a, SourceMap& b) noexcept {
        SourceMap held(std::move(a));
        a = std::move(b);
        b = std::move(held);
    }

private:
    friend struct syntax::SourceMapWriter;
    // A range as the table keeps it: plain data, left as it is in free slots.
    struct Span {
        std::size_t begin;
        std::size_t end;
    };
    // The map of a short text, the common case, fits in slots of the map's own: filling it
    // allocates nothing.
    static constexpr std::size_t own_slots = 32;
    static constexpr unsigned own_shift = 59;  // 64 - log2(own_slots)
    static_assert(std::size_t{1} << (64 - own_shift) == own_slots, "the shift that indexes the own slots");
    // The slots fill up to seven eighths: growing costs more than probing longer.
    static constexpr std::size_t own_room = own_slots / 8 * 7;
    // After the first few nodes the density of the text so far tells whether the own slots will
    // do: a text that needs more leaves them early, before many nodes must move.
    static constexpr std::size_t own_check = 8;

    // A block of `slots` spans followed by as many keys, which are null.
    struct FreeBlock {
        void operator()(void* block) const noexcept { ::operator delete(block); }
    };
    using HeapSlots = std::unique_ptr<void, FreeBlock>;
    static HeapSlots heap_slots(std::size_t slots, Span*& spans, detail::Node const**& keys);

    // The keys and spans of `from` into the slots of `to`, which has as many.
    static void copy_slots(SourceMap const& from, SourceMap& to) noexcept;
    // Moves the content of `other` into this empty map, leaving `other` empty.
    void take(SourceMap& other) noexcept;
    bool uses_own_slots() const noexcept { return mKeys == mOwnKeys.data(); }

    // An open-addressing table of the nodes by address (linear probing): the keys, where a
    // free slot has none, and beside them the spans. Its slots are the map's own until they
    // are outgrown.
    std::array<detail::Node const*, own_slots> mOwnKeys;
    std::array<Span, own_slots> mOwnSpans;
    HeapSlots mHeap;  // the slots once they outgrow the map's own
    detail::Node const** mKeys = mOwnKeys.data();
    Span* mSpans = mOwnSpans.data();
    std::size_t mCapacity = own_slots;  // a power of two
    unsigned mShift = own_shift;        // 64 - log2(mCapacity): the hash's top bits index the slots
    std::size_t mRoom = own_check;      // how many nodes the slots take before they grow
    std::size_t mText = 0;              // the length of the text the map is filled for
    // The nodes of the table, in the order they were recorded: the map keeps them, and so their
    // addresses, for as long as it lives. Room for more than the own slots take, so that the
    // first growth of the table does not move them too.
    boost::container::small_vector<Expression, 2 * own_slots> mKept;
};

}  // namespace core
}  // namespace mf
