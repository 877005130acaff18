#pragma once
// A reference-counted list: copies share their elements; a change to a shared list first
// gives the changing copy elements of its own.
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include <boost/container/small_vector.hpp>
#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "nuvo/CountedBlock.hpp"

namespace nuvo {

// Up to two items live in the same allocation as the reference count (most lists of the
// parser are operand pairs); that block comes from the per-thread block caches.
template <typename T> class SharedVector {
    using Storage = boost::container::small_vector<T, 2>;

    struct Block : CountedBlock<Block> {
        template <typename... Args> explicit Block(Args&&... args) : items(std::forward<Args>(args)...) {}
        Storage items;
    };

public:
    using value_type = T;
    using const_iterator = typename Storage::const_iterator;
    using iterator = const_iterator;
    using size_type = std::size_t;
    using reference = T const&;
    using const_reference = T const&;
    using difference_type = std::ptrdiff_t;

    SharedVector() = default;
    SharedVector(std::vector<T> items)
        : mItems(items.empty()
                     ? nullptr
                     : make_storage(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()))) {}
    SharedVector(std::initializer_list<T> items)
        : mItems(items.size() == 0 ? nullptr : make_storage(items.begin(), items.end())) {}

    // A list of two items, moved in.
    static SharedVector pair(T first, T second) {
        SharedVector list;
        list.mItems = make_storage();
        list.mItems->items.reserve(2);
        list.mItems->items.push_back(std::move(first));
        list.mItems->items.push_back(std::move(second));
        return list;
    }

    std::size_t size() const { return mItems ? mItems->items.size() : 0; }
    bool empty() const { return size() == 0; }
    const_iterator begin() const { return mItems ? mItems->items.cbegin() : empty_items().cbegin(); }
    const_iterator end() const { return mItems ? mItems->items.cend() : empty_items().cend(); }
    T const* data() const { return mItems ? mItems->items.data() : nullptr; }
    T const& operator[](std::size_t i) const { return mItems->items[i]; }
    T const& front() const { return mItems->items.front(); }
    T const& back() const { return mItems->items.back(); }

    void push_back(T item) { own().push_back(std::move(item)); }
    // Appends; only insertion at the end is supported (what list-building parsers need).
    const_iterator insert(const_iterator, T item) {
        own().push_back(std::move(item));
        return std::prev(mItems->items.cend());
    }
    void reserve(std::size_t n) { own().reserve(n); }
    // The items, to move from, when no other list shares them (else nullptr); what is left
    // of a moved item is for the list's own destruction only.
    T* unshared_items() noexcept { return mItems && mItems->unshared() ? mItems->items.data() : nullptr; }
    void clear() { mItems.reset(); }

    friend bool operator==(SharedVector const& a, SharedVector const& b) {
        if (a.mItems == b.mItems) return true;
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!(a[i] == b[i])) return false;
        return true;
    }
    friend bool operator!=(SharedVector const& a, SharedVector const& b) { return !(a == b); }

private:
    template <typename... Args> static boost::intrusive_ptr<Block> make_storage(Args&&... args) {
        return boost::intrusive_ptr<Block>(new Block(std::forward<Args>(args)...), false);
    }

    static Storage const& empty_items() {
        static Storage const none;
        return none;
    }
    Storage& own() {
        if (!mItems)
            mItems = make_storage();
        else if (!mItems->unshared())
            mItems = make_storage(mItems->items);
        return mItems->items;
    }

    boost::intrusive_ptr<Block> mItems;
};

}  // namespace nuvo
