// Concatenation plans, array creation, and element assignment with type conversion.
#include <cmath>
#include <cstring>
#include <limits>

#include "lang/core/Exceptions.hpp"
#include "lang/core/Indexable.hpp"

namespace lang {
namespace core {

// Works out the size of the result and, for each item, which positions of the item go to which
// positions of the result; no element is copied here. An entry holds the item's index, the Indexer
// over the item and the Indexer over the result. The arguments of an Indexer are the start, the
// length of a run, the distance between runs and the number of runs.
Concatenator::Concatenator(unsigned long d, std::vector<ArraySize> const& sizes) {
    if (sizes.empty()) throw InvalidExpressions1();
    // A single item keeps its size as it is, without padding to dimension d, and is mapped onto
    // itself as one run of n elements.
    if (sizes.size() == 1) {
        mSize = sizes[0];
        unsigned long n = 0;
        if (!mSize.element_count(n)) throw ArrayTooLarge(mSize);
        mEntries.emplace_back(0, Indexer(0, n, n, 1), Indexer(0, n, n, 1));
        return;
    }
    // Sizes are padded with ones to a common length that includes d, so items can be joined along
    // a dimension they do not have yet: two of 2x3 with d = 2 give 2x3x2.
    std::size_t dims = d + 1;
    for (auto const& s : sizes) dims = std::max(dims, s.size());
    auto padded = [dims](ArraySize const& s) {
        std::vector<unsigned long> e(s.begin(), s.end());
        e.resize(dims, 1);
        return e;
    };
    std::vector<unsigned long> result = padded(sizes[0]);
    // The loop adds the extent of every item, the first included, so the sum has to start from
    // zero.
    result[d] = 0;
    for (auto const& s : sizes) {
        auto e = padded(s);
        for (std::size_t k = 0; k < dims; ++k)
            if (k != d && e[k] != result[k]) throw DimensionMismatch(d, sizes[0], s);
        // A wrapped sum would pass for a small, valid extent, so the addition itself is checked.
        if (__builtin_add_overflow(result[d], e[d], &result[d])) throw ArrayTooLarge(ArraySize(padded(s)));
    }
    mSize = ArraySize(result);
    unsigned long total = 0;
    // Called for its check: total is not used further. The limit max_elements is not applied here
    // but in Create.
    if (!mSize.element_count(total)) throw ArrayTooLarge(mSize);

    // Column-major layout: along d each item fills a block of its extent in every slice.
    unsigned long inner = 1, outer = 1;
    // inner is the number of elements in one step along d, outer the number of slices that repeat
    // the pattern.
    for (std::size_t k = 0; k < d; ++k) inner *= result[k];
    for (std::size_t k = d + 1; k < dims; ++k) outer *= result[k];
    unsigned long offset = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        unsigned long extent = padded(sizes[i])[d];
        unsigned long run = extent * inner;
        // The item is read straight through, while its runs in the result lie one full extent of d
        // apart. For 2x3 and 1x3 with d = 0, the result is 3x3, inner is 1 and outer is 3: the
        // first item has runs of 2 and fills 0, 1, 3, 4, 6, 7; the second starts at offset 2 with
        // runs of 1 and fills 2, 5, 8.
        mEntries.emplace_back(i, Indexer(0, run * outer, run * outer, 1),
                              Indexer(offset * inner, run, result[d] * inner, outer));
        offset += extent;
    }
}

namespace {

std::uint64_t double_word(double d) {
    std::uint64_t w;
    std::memcpy(&w, &d, sizeof w);
    return w;
}

// Rounds half away from zero and saturates into [lo, hi]; NaN gives 0.
template <typename T> T from_double(double v) {
    // NaN has to go first: it fails both comparisons below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(v)) return 0;
    double r = std::round(v);
    if (r <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    // The test is >= because the largest unsigned long, made a double, rounds up to 2^64, a value
    // the cast cannot take.
    if (r >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(r);
}

// Gives the 64-bit word in which an ArrayValue stores an element of type `to`: the bits of a
// double, an Int32 with its sign extended, a Uint64 as it is. The default cases serve the
// remaining type as a truth value, 0 or 1.
std::uint64_t converted_word(ScalarConstant const& value, type::Id to) {
    if (auto v = value.get_if<double>()) {
        switch (to) {
            case type::Double: return double_word(*v);
            case type::Int32: return static_cast<std::uint64_t>(static_cast<std::int64_t>(from_double<int>(*v)));
            case type::Uint64: return from_double<unsigned long>(*v);
            // NaN counts as true here, although it becomes 0 in the integer types; -0.0 counts as
            // false.
            default: return *v != 0.0 || std::isnan(*v);
        }
    }
    if (auto v = value.get_if<int>()) {
        switch (to) {
            case type::Double: return double_word(*v);
            case type::Int32: return static_cast<std::uint64_t>(static_cast<std::int64_t>(*v));
            case type::Uint64: return *v < 0 ? 0 : static_cast<std::uint64_t>(*v);
            default: return *v != 0;
        }
    }
    if (auto v = value.get_if<unsigned long>()) {
        switch (to) {
            case type::Double: return double_word(static_cast<double>(*v));
            case type::Int32:
                // Saturates at the largest int: 3000000000 becomes 2147483647 instead of wrapping
                // to a negative number.
                return static_cast<std::uint64_t>(*v > 2147483647ul ? 2147483647 : static_cast<std::int64_t>(*v));
            case type::Uint64: return *v;
            default: return *v != 0;
        }
    }
    // What is left must be a bool, as the pointer is not tested; a further scalar type needs its
    // own branch above.
    bool b = *value.get_if<bool>();
    return to == type::Double ? double_word(b ? 1.0 : 0.0) : (b ? 1 : 0);
}

}  // namespace

// The word is put into an array of one element and read back, so that decoding it is left to
// ArrayValue and the result agrees with what Assign stores.
ScalarConstant convert(ScalarConstant const& value, type::Id to) {
    std::uint64_t w = converted_word(value, to);
    ArrayValue one(to, ArraySize{1, 1}, 1);
    one.words()[0] = w;
    return one.element(0);
}

namespace indexable {

template <> Constant Create<Constant>(ArrayType const& type) {
    unsigned long count = 0;
    // count is compared only when element_count succeeded.
    if (!type.size().element_count(count) || count > max_elements) throw ArrayTooLarge(type.size());
    // Made non-const: Constant::mutable_array writes through it once it is held alone.
    return Constant(std::make_shared<ArrayValue>(type.base(), type.size(), count));
}

// Walks both ranges in step and stops at the end of the shorter one. Each position is checked just
// before its use, so when one is out of range the elements before it have already been assigned.
template <>
void Assign<Constant>(Constant& dst, IndexRange const& dstIndices, Constant const& src, IndexRange const& srcIndices) {
    ArrayValue& target = dst.mutable_array();
    auto& words = target.words();
    auto d = dstIndices.begin();
    auto dEnd = dstIndices.end();
    auto s = srcIndices.begin();
    auto sEnd = srcIndices.end();
    for (; d != dEnd && s != sEnd; ++d, ++s) {
        unsigned long to = *d;
        if (to >= words.size()) throw std::out_of_range("array index out of range");
        ScalarConstant value;
        // A scalar source is repeated: the source positions are not looked at, but their number
        // still limits how many elements are written.
        if (src.is_scalar()) {
            value = src.scalar();
        } else {
            unsigned long from = *s;
            if (from >= src.array().count()) throw std::out_of_range("array index out of range");
            value = src.array().element(from);
        }
        words[to] = converted_word(value, target.base());
    }
}

}  // namespace indexable
}  // namespace core
}  // namespace lang
