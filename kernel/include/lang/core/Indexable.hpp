#pragma once
// Index ranges, concatenation plans, and the creation and filling of array constants.
#include <cstddef>
#include <iterator>
#include <vector>

#include <boost/range/any_range.hpp>

#include "lang/core/Constant.hpp"
#include "mf/kernel/Export.hpp"

namespace lang {
namespace core {

// A forward range of linear (column-major) indices.
using IndexRange = boost::any_range<unsigned long, boost::forward_traversal_tag, unsigned long, std::ptrdiff_t>;

// The linear indices base + j * stride + t for j < runs and t < run: `runs` runs of `run`
// consecutive indices each.
class Indexer {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = unsigned long;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = unsigned long;

        iterator() = default;
        // Keeps its own copy of the owner's numbers, so that it stays valid after the Indexer
        // it came from is gone (an IndexRange made from a temporary Indexer holds only these).
        iterator(Indexer const* owner, unsigned long j, unsigned long t)
            : mBase(owner->mBase), mRun(owner->mRun), mStride(owner->mStride), mJ(j), mT(t) {}
        unsigned long operator*() const { return mBase + mJ * mStride + mT; }
        iterator& operator++() {
            if (++mT == mRun) {
                mT = 0;
                ++mJ;
            }
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(iterator const& o) const { return mJ == o.mJ && mT == o.mT; }
        bool operator!=(iterator const& o) const { return !(*this == o); }

    private:
        unsigned long mBase = 0, mRun = 0, mStride = 0;
        unsigned long mJ = 0, mT = 0;
    };
    // Also a Boost range (boost::begin on a const Indexer needs const_iterator), so that an
    // IndexRange can be made from an Indexer.
    using const_iterator = iterator;

    Indexer(unsigned long base, unsigned long run, unsigned long stride, unsigned long runs)
        : mBase(base), mRun(run), mStride(stride), mRuns(run == 0 ? 0 : runs) {}
    iterator begin() const { return iterator(this, 0, 0); }
    iterator end() const { return iterator(this, mRuns, 0); }
    unsigned long count() const { return mRun * mRuns; }

private:
    unsigned long mBase, mRun, mStride, mRuns;
};

// The plan for concatenating arrays of the given sizes along dimension d (counted from 0).
// Every size is padded with extents of 1 up to max(d + 1, the largest number of dimensions);
// all extents but the one at d must agree (else DimensionMismatch); the result sums the
// extents at d. A list of one size concatenates to that size unchanged, whatever d is.
class MFKERNEL_EXPORT Concatenator {
public:
    class Entry {
    public:
        Entry(std::size_t src, Indexer srcIndexer, Indexer dstIndexer)
            : mSrc(src), mSrcIndexer(srcIndexer), mDstIndexer(dstIndexer) {}
        std::size_t src() const { return mSrc; }
        Indexer const& srcIndexer() const { return mSrcIndexer; }
        Indexer const& dstIndexer() const { return mDstIndexer; }

    private:
        std::size_t mSrc;
        Indexer mSrcIndexer, mDstIndexer;
    };

    Concatenator(unsigned long d, std::vector<ArraySize> const& sizes);
    ArraySize const& size() const { return mSize; }
    auto begin() const { return mEntries.begin(); }
    auto end() const { return mEntries.end(); }

private:
    ArraySize mSize;
    std::vector<Entry> mEntries;
};

namespace indexable {

// Arrays may hold at most this many elements.
constexpr unsigned long max_elements = 1ul << 26;

template <typename T> T Create(ArrayType const& type);
template <typename T> void Assign(T& dst, IndexRange const& dstIndices, T const& src, IndexRange const& srcIndices);

// An array of the type, all zeros (false). Throws ArrayTooLarge when the element count
// overflows 64 bits or exceeds max_elements; nothing is allocated then.
template <> MFKERNEL_EXPORT Constant Create<Constant>(ArrayType const& type);

// Copies the elements of src at srcIndices to dst at dstIndices, pair by pair, converting
// each to dst's element type: to double the nearest double; to int32 and uint64 from double
// by rounding half away from zero and saturating, NaN giving 0; between integer types
// saturating; to boolean, non-zero (NaN included) is true. A scalar src is its one element.
template <> MFKERNEL_EXPORT void Assign<Constant>(Constant& dst, IndexRange const& dstIndices, Constant const& src,
                                                  IndexRange const& srcIndices);

}  // namespace indexable

// Converts one scalar to an element type, by the rules of indexable::Assign.
MFKERNEL_EXPORT ScalarConstant convert(ScalarConstant const& value, type::Id to);

}  // namespace core
}  // namespace lang
