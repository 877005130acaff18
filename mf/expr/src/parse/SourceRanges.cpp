// The source map as the parse fills it, and the look-ups of the map's users.
#include "mf/expr/parse/impl/SourceRanges.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

#include "mf/core/Walk.hpp"

namespace mf {
namespace core {

std::optional<SourceRange> SourceMap::range(Expression const& node) const {
    std::size_t const i = syntax::SourceMapWriter::index_of(*this, &node.node());
    if (!mKeys[i]) return std::nullopt;
    return SourceRange{mSpans[i].begin, mSpans[i].end};
}

SourceMap::SourceMap(SourceMap const& other) : SourceMap() {
    if (!other.uses_own_slots()) {
        mHeap = heap_slots(other.mCapacity, mSpans, mKeys);
        mCapacity = other.mCapacity;
        mShift = other.mShift;
    }
    mRoom = other.mRoom;
    mText = other.mText;
    copy_slots(other, *this);
    mKept = other.mKept;
}

SourceMap::HeapSlots SourceMap::heap_slots(std::size_t slots, Span*& spans, detail::Node const**& keys) {
    static_assert(alignof(Span) >= alignof(detail::Node const*), "keys follow the spans");
    std::size_t const spanBytes = slots * sizeof(Span);
    HeapSlots block(::operator new(spanBytes + slots * sizeof(detail::Node const*)));
    auto* const bytes = static_cast<unsigned char*>(block.get());
    std::uninitialized_default_construct_n(reinterpret_cast<Span*>(bytes), slots);
    spans = std::launder(reinterpret_cast<Span*>(bytes));
    std::uninitialized_fill_n(reinterpret_cast<detail::Node const**>(bytes + spanBytes), slots, nullptr);
    keys = std::launder(reinterpret_cast<detail::Node const**>(bytes + spanBytes));
    return block;
}

void SourceMap::copy_slots(SourceMap const& from, SourceMap& to) noexcept {
    // A free slot's span was never written: only the spans of keys are read.
    for (std::size_t i = 0; i < from.mCapacity; ++i)
        if ((to.mKeys[i] = from.mKeys[i])) to.mSpans[i] = from.mSpans[i];
}

SourceMap& SourceMap::operator=(SourceMap const& other) {
    if (this != &other) *this = SourceMap(other);
    return *this;
}

SourceMap& SourceMap::operator=(SourceMap&& other) noexcept {
    if (this != &other) {
        clear();
        take(other);
    }
    return *this;
}

void SourceMap::take(SourceMap& other) noexcept {
    if (other.uses_own_slots()) {
        copy_slots(other, *this);
        mRoom = std::exchange(other.mRoom, own_check);
        other.mOwnKeys.fill(nullptr);
    } else {
        mHeap = std::move(other.mHeap);
        mKeys = other.mKeys;
        mSpans = other.mSpans;
        mCapacity = other.mCapacity;
        mShift = other.mShift;
        mRoom = other.mRoom;
        other.mKeys = other.mOwnKeys.data();
        other.mSpans = other.mOwnSpans.data();
        other.mCapacity = own_slots;
        other.mShift = own_shift;
        other.mRoom = own_check;
    }
    mText = std::exchange(other.mText, 0);
    mKept = std::move(other.mKept);
    other.mKept.clear();
}

void SourceMap::clear() noexcept {
    if (uses_own_slots()) {
        mOwnKeys.fill(nullptr);
    } else {
        mHeap.reset();
        mKeys = mOwnKeys.data();
        mSpans = mOwnSpans.data();
        mCapacity = own_slots;
        mShift = own_shift;
    }
    mRoom = own_check;
    mText = 0;
    mKept.clear();
}

namespace syntax {

void SourceMapWriter::grow_on(SourceMap& map, std::size_t reached) {
    // Most texts are about as dense in nodes throughout as in the part read so far: the slots
    // grow at once to what the whole text needs at that density, but at most 64-fold, so
    // that a dense start of a long text of few nodes (a long string, say) takes no large table.
    std::size_t const nodes = map.mKept.size();
    double const projected = reached ? static_cast<double>(nodes) * static_cast<double>(map.mText) / reached : 0;
    double const wanted = std::min(1.125 * projected + 16, 64.0 * static_cast<double>(nodes));
    if (map.uses_own_slots() && nodes < SourceMap::own_room && 1.125 * projected <= SourceMap::own_room) {
        map.mRoom = SourceMap::own_room;  // the own slots will do
        return;
    }
    std::size_t slots = 2 * map.mCapacity;
    while (static_cast<double>(room_in(slots)) < wanted) slots *= 2;
    grow(map, slots);
    map.mKept.reserve(std::min(room_in(slots), static_cast<std::size_t>(wanted)));
}

void SourceMapWriter::grow(SourceMap& map, std::size_t slots) {
    SourceMap::Span* spans = nullptr;
    detail::Node const** keys = nullptr;
    SourceMap::HeapSlots grown = SourceMap::heap_slots(slots, spans, keys);
    detail::Node const* const* const oldKeys = map.mKeys;
    SourceMap::Span const* const oldSpans = map.mSpans;
    std::size_t const oldCapacity = map.mCapacity;
    map.mKeys = keys;
    map.mSpans = spans;
    while (map.mCapacity < slots) {
        map.mCapacity *= 2;
        --map.mShift;
    }
    map.mRoom = room_in(map.mCapacity);
    // Every key is new to the table: its slot is the first free one from its home.
    std::size_t const mask = map.mCapacity - 1;
    for (std::size_t k = 0; k < oldCapacity; ++k) {
        detail::Node const* const key = oldKeys[k];
        if (!key) continue;
        std::size_t i = home(key, map.mShift);
        while (map.mKeys[i]) i = (i + 1) & mask;
        map.mKeys[i] = key;
        map.mSpans[i] = oldSpans[k];
    }
    // Frees the old slots, unless they were the map's own: those are free again.
    if (oldKeys == map.mOwnKeys.data()) map.mOwnKeys.fill(nullptr);
    map.mHeap = std::move(grown);
}

void record_spanning_children(SourceMap& map, Expression const& node) {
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

}  // namespace syntax
}  // namespace core
}  // namespace mf
