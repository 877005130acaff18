// The source map as the parse fills it, and the look-ups of the map's users.
#include "mf/expr/parse/impl/SourceRanges.hpp"

#include <algorithm>
#include <cstdint>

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
        mHeapKeys.reset(new detail::Node const*[other.mCapacity]);
        mHeapSpans.reset(new Span[other.mCapacity]);
        mKeys = mHeapKeys.get();
        mSpans = mHeapSpans.get();
        mCapacity = other.mCapacity;
        mShift = other.mShift;
    }
    std::copy(other.mKeys, other.mKeys + mCapacity, mKeys);
    std::copy(other.mSpans, other.mSpans + mCapacity, mSpans);
    mKept = other.mKept;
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
        mOwnKeys = other.mOwnKeys;
        mOwnSpans = other.mOwnSpans;
        other.mOwnKeys.fill(nullptr);
    } else {
        mHeapKeys = std::move(other.mHeapKeys);
        mHeapSpans = std::move(other.mHeapSpans);
        mKeys = mHeapKeys.get();
        mSpans = mHeapSpans.get();
        mCapacity = other.mCapacity;
        mShift = other.mShift;
        other.mKeys = other.mOwnKeys.data();
        other.mSpans = other.mOwnSpans.data();
        other.mCapacity = own_slots;
        other.mShift = own_shift;
    }
    mKept = std::move(other.mKept);
    other.mKept.clear();
}

void SourceMap::clear() noexcept {
    if (uses_own_slots()) {
        mOwnKeys.fill(nullptr);
    } else {
        mHeapKeys.reset();
        mHeapSpans.reset();
        mKeys = mOwnKeys.data();
        mSpans = mOwnSpans.data();
        mCapacity = own_slots;
        mShift = own_shift;
    }
    mKept.clear();
}

namespace syntax {

void SourceMapWriter::reserve(SourceMap& map, std::size_t textSize) {
    // A node takes about two bytes of text (a + b), but the map's own slots are cheaper to use
    // than a table large enough for every line: the table grows when a text needs more.
    std::size_t const guess = std::min<std::size_t>(textSize / 4 + 2, 4096);
    std::size_t slots = map.mCapacity;
    while (7 * slots < 8 * guess) slots *= 2;
    if (slots > map.mCapacity) grow(map, slots);
}

void SourceMapWriter::grow(SourceMap& map, std::size_t slots) {
    std::unique_ptr<detail::Node const*[]> keys(new detail::Node const*[slots]());
    std::unique_ptr<SourceMap::Span[]> spans(new SourceMap::Span[slots]);
    detail::Node const* const* const oldKeys = map.mKeys;
    SourceMap::Span const* const oldSpans = map.mSpans;
    std::size_t const oldCapacity = map.mCapacity;
    map.mKeys = keys.get();
    map.mSpans = spans.get();
    while (map.mCapacity < slots) {
        map.mCapacity *= 2;
        --map.mShift;
    }
    for (std::size_t k = 0; k < oldCapacity; ++k)
        if (oldKeys[k]) {
            std::size_t const i = index_of(map, oldKeys[k]);
            map.mKeys[i] = oldKeys[k];
            map.mSpans[i] = oldSpans[k];
        }
    // Frees the old slots, unless they were the map's own: those are free again.
    if (oldKeys == map.mOwnKeys.data()) map.mOwnKeys.fill(nullptr);
    map.mHeapKeys = std::move(keys);
    map.mHeapSpans = std::move(spans);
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
