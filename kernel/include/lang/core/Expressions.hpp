#pragma once
// Shared lists of expressions (or other items): Expressions may be empty, Expressions1 never is.
#include <cstddef>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "lang/core/Exceptions.hpp"
#include "nuvo/SharedVector.hpp"

namespace lang {
namespace core {
namespace tmpl {

template <typename T> class Expressions : public nuvo::SharedVector<T> {
public:
    using nuvo::SharedVector<T>::SharedVector;
    Expressions() = default;
    Expressions(nuvo::SharedVector<T> const& items) : nuvo::SharedVector<T>(items) {}
};

namespace detail {
// Items no larger than a pointer (expression handles) are kept in the list itself, up to two.
template <typename T>
constexpr bool items_inline = sizeof(T) <= sizeof(void*) && std::is_nothrow_copy_constructible<T>::value &&
                              std::is_nothrow_move_constructible<T>::value &&
                              std::is_nothrow_default_constructible<T>::value;
}  // namespace detail

template <typename T, bool Inline = detail::items_inline<T>> class Expressions1;

// A list of larger items: a shared list.
template <typename T> class Expressions1<T, false> : public nuvo::SharedVector<T> {
public:
    // One default item, so that the list is never empty. Every default list of a thread
    // shares one allocation.
    Expressions1() : nuvo::SharedVector<T>(one_default()) {}
    // Throws InvalidExpressions1 when items is empty.
    Expressions1(nuvo::SharedVector<T> const& items) : nuvo::SharedVector<T>(items) { check(); }
    Expressions1(nuvo::SharedVector<T>&& items) : nuvo::SharedVector<T>(std::move(items)) { check(); }
    Expressions1(std::vector<T> items) : nuvo::SharedVector<T>(std::move(items)) { check(); }
    Expressions1(std::initializer_list<T> items) : nuvo::SharedVector<T>(items) { check(); }

private:
    static nuvo::SharedVector<T> const& one_default() {
        static thread_local nuvo::SharedVector<T> const list(std::vector<T>(1));
        return list;
    }
    void check() const {
        if (this->empty()) throw InvalidExpressions1();
    }
};

// A list of handles: one or two items live in the list itself (the operands of most operator
// nodes, which so take no block of their own), more in a shared list. Copies of a list of
// one or two items copy the handles; longer lists share their items.
template <typename T> class Expressions1<T, true> {
public:
    using value_type = T;
    using const_iterator = T const*;
    using iterator = const_iterator;
    using size_type = std::size_t;
    using reference = T const&;
    using const_reference = T const&;
    using difference_type = std::ptrdiff_t;

    // One default item, so that the list is never empty.
    Expressions1() noexcept : mInline(1) { new (&mItems[0]) T(); }
    explicit Expressions1(T only) noexcept : mInline(1) { new (&mItems[0]) T(std::move(only)); }
    Expressions1(T first, T second) noexcept : mInline(2) {
        new (&mItems[0]) T(std::move(first));
        new (&mItems[1]) T(std::move(second));
    }
    // Throw InvalidExpressions1 when items is empty.
    Expressions1(nuvo::SharedVector<T> const& items) {
        if (keep_inline(items.size()))
            copy_in(items.begin());
        else
            new (&mShared) nuvo::SharedVector<T>(items);
    }
    Expressions1(nuvo::SharedVector<T>&& items) {
        if (!keep_inline(items.size()))
            new (&mShared) nuvo::SharedVector<T>(std::move(items));
        else if (T* own = items.unshared_items())
            move_in(own);
        else
            copy_in(items.begin());
    }
    Expressions1(std::vector<T> items) {
        if (keep_inline(items.size()))
            move_in(items.data());
        else
            new (&mShared) nuvo::SharedVector<T>(std::move(items));
    }
    Expressions1(std::initializer_list<T> items) {
        if (keep_inline(items.size()))
            copy_in(items.begin());
        else
            new (&mShared) nuvo::SharedVector<T>(items);
    }

    Expressions1(Expressions1 const& other) noexcept : mInline(other.mInline) {
        if (mInline == 0) new (&mShared) nuvo::SharedVector<T>(other.mShared);
        for (std::size_t i = 0; i < mInline; ++i) new (&mItems[i]) T(other.mItems[i]);
    }
    // The list moved from keeps its items (moved from) or, when they were shared, is empty.
    Expressions1(Expressions1&& other) noexcept : mInline(other.mInline) {
        if (mInline == 0) new (&mShared) nuvo::SharedVector<T>(std::move(other.mShared));
        for (std::size_t i = 0; i < mInline; ++i) new (&mItems[i]) T(std::move(other.mItems[i]));
    }
    Expressions1& operator=(Expressions1 const& other) noexcept {
        if (this != &other) {
            Expressions1 copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Expressions1& operator=(Expressions1&& other) noexcept {
        if (this != &other) {
            destroy();
            new (this) Expressions1(std::move(other));
        }
        return *this;
    }
    ~Expressions1() { destroy(); }

    std::size_t size() const noexcept { return mInline != 0 ? mInline : mShared.size(); }
    bool empty() const noexcept { return size() == 0; }
    T const* begin() const noexcept { return mInline != 0 ? mItems : mShared.data(); }
    T const* end() const noexcept { return begin() + size(); }
    T const& operator[](std::size_t i) const noexcept { return begin()[i]; }
    T const& front() const noexcept { return *begin(); }
    T const& back() const noexcept { return end()[-1]; }

    // Whether the items live in the list itself (one or two) rather than in a shared list.
    bool items_inline() const noexcept { return mInline != 0; }
    // The items, to move from, when no other list shares them (items kept inline never are
    // shared), else nullptr; what is left of a moved item is for the list's own destruction.
    T* unshared_items() noexcept { return mInline != 0 ? mItems : mShared.unshared_items(); }

    friend bool operator==(Expressions1 const& a, Expressions1 const& b) {
        if (a.begin() == b.begin()) return a.size() == b.size();
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!(a[i] == b[i])) return false;
        return true;
    }
    friend bool operator!=(Expressions1 const& a, Expressions1 const& b) { return !(a == b); }

private:
    // Whether a list of count items keeps them inline (else they go to a shared list).
    bool keep_inline(std::size_t count) {
        if (count == 0) throw InvalidExpressions1();
        mInline = count <= 2 ? count : 0;
        return mInline != 0;
    }
    template <typename It> void copy_in(It from) noexcept {
        for (std::size_t i = 0; i < mInline; ++i, ++from) new (&mItems[i]) T(*from);
    }
    void move_in(T* from) noexcept {
        for (std::size_t i = 0; i < mInline; ++i) new (&mItems[i]) T(std::move(from[i]));
    }
    void destroy() noexcept {
        if (mInline == 0) mShared.~SharedVector();
        for (std::size_t i = 0; i < mInline; ++i) mItems[i].~T();
    }

    std::size_t mInline;  // the items kept inline (1 or 2), or 0 for a shared list
    union {
        T mItems[2];
        nuvo::SharedVector<T> mShared;
    };
};

}  // namespace tmpl
}  // namespace core
}  // namespace lang
