#pragma once
// Paths naming values inside nested containers: a.b(2, 3, 4).c{1, 5}.
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <boost/optional.hpp>

#include "lang/core/Types.hpp"
#include "mf/kernel/Export.hpp"
#include "nuvo/CountedBlock.hpp"
#include "nuvo/OrnId.hpp"

namespace lang {
namespace core {

// A path element's name; a quoted name and an identifier of the same text are the same name.
class MFKERNEL_EXPORT PathElementName {
public:
    PathElementName() = default;
    explicit PathElementName(std::u16string const& text) : mText(text) {}
    explicit PathElementName(std::u16string&& text) : mText(std::move(text)) {}
    explicit PathElementName(nuvo::OrnId const& id);
    // The name whose text is the bytes [first, last), one code unit each (as an identifier's).
    PathElementName(char const* first, char const* last) : mText(first, last) {}
    std::u16string const& text() const { return mText; }
    friend bool operator==(PathElementName const& a, PathElementName const& b) { return a.mText == b.mText; }
    friend bool operator!=(PathElementName const& a, PathElementName const& b) { return !(a == b); }

private:
    std::u16string mText;
};

// An index into an array of the given size.
class MFKERNEL_EXPORT PathElementIndex {
public:
    PathElementIndex() = default;
    PathElementIndex(unsigned long index, ArraySize const& size) : mIndex(index), mSize(size) {}
    unsigned long index() const { return mIndex; }
    ArraySize const& size() const { return mSize; }
    // Index 0 into the size of five extents 1: what a container element without index carries.
    static PathElementIndex const& none();
    bool is_none() const { return *this == none(); }
    friend bool operator==(PathElementIndex const& a, PathElementIndex const& b) {
        return a.mIndex == b.mIndex && a.mSize == b.mSize;
    }
    friend bool operator!=(PathElementIndex const& a, PathElementIndex const& b) { return !(a == b); }

private:
    unsigned long mIndex = 0;
    ArraySize mSize;
};

class ContainerPathElement {
public:
    ContainerPathElement() = default;
    ContainerPathElement(PathElementName const& name, PathElementIndex const& index) : mName(name), mIndex(index) {}
    PathElementName const& name() const { return mName; }
    PathElementIndex const& index() const { return mIndex; }
    friend bool operator==(ContainerPathElement const& a, ContainerPathElement const& b) {
        return a.mName == b.mName && a.mIndex == b.mIndex;
    }
    friend bool operator!=(ContainerPathElement const& a, ContainerPathElement const& b) { return !(a == b); }

private:
    PathElementName mName;
    PathElementIndex mIndex;
};

class ContainerPath {
public:
    using Elements = std::vector<ContainerPathElement>;
    ContainerPath() = default;
    explicit ContainerPath(Elements elements) : mElements(std::move(elements)) {}
    Elements const& elements() const { return mElements; }
    auto begin() const { return mElements.begin(); }
    auto end() const { return mElements.end(); }
    bool empty() const { return mElements.empty(); }
    friend bool operator==(ContainerPath const& a, ContainerPath const& b) { return a.mElements == b.mElements; }
    friend bool operator!=(ContainerPath const& a, ContainerPath const& b) { return !(a == b); }

private:
    Elements mElements;
};

class ValueTail {
public:
    ValueTail() = default;
    ValueTail(PathElementName const& name, boost::optional<PathElementIndex> const& index)
        : mName(name), mIndex(index) {}
    ValueTail(PathElementName&& name, boost::optional<PathElementIndex>&& index)
        : mName(std::move(name)), mIndex(std::move(index)) {}
    // The tail of a name whose text is the bytes [first, last), without index.
    ValueTail(char const* first, char const* last) : mName(first, last) {}
    PathElementName const& name() const { return mName; }
    boost::optional<PathElementIndex> const& index() const { return mIndex; }
    friend bool operator==(ValueTail const& a, ValueTail const& b) {
        return a.mName == b.mName && a.mIndex == b.mIndex;
    }
    friend bool operator!=(ValueTail const& a, ValueTail const& b) { return !(a == b); }

private:
    PathElementName mName;
    boost::optional<PathElementIndex> mIndex;
};

// A container path and a value tail. Copies share the (immutable) parts, except those of an
// embedded path (below), whose copies have parts of their own.
class MFKERNEL_EXPORT ValuePath {
    // The parts and their reference count, in one block from the block caches; the parts of
    // an embedded path count no references (their count is 0).
    struct Parts : nuvo::CountedBlock<Parts> {
        Parts() = default;
        Parts(ContainerPath const& c, ValueTail const& t) : container(c), tail(t) {}
        Parts(ContainerPath&& c, ValueTail&& t) : container(std::move(c)), tail(std::move(t)) {}
        explicit Parts(PathElementName&& name) : tail(std::move(name), boost::none) {}
        Parts(char const* first, char const* last) : tail(first, last) {}
        bool embedded() const noexcept { return refs.load(std::memory_order_relaxed) == 0; }
        ContainerPath container;
        ValueTail tail;
    };

public:
    // The bytes that the parts of an embedded path take, at an address aligned as a pointer.
    static constexpr std::size_t embedded_bytes = sizeof(Parts);

    ValuePath() noexcept = default;
    ValuePath(ContainerPath const& container, ValueTail const& tail);
    ValuePath(ContainerPath&& container, ValueTail&& tail);
    // The path of one name, without container elements or index.
    explicit ValuePath(PathElementName name);
    // An embedded path: its parts are made in `storage` (embedded_bytes), which its owner frees
    // after the path is destroyed. An expression node of a path keeps them in its own block.
    ValuePath(void* storage, ContainerPath container, ValueTail tail);
    // The same parts as `path`'s, embedded; moved from it when it is their only owner.
    ValuePath(void* storage, ValuePath path);
    // The embedded path of one name.
    ValuePath(void* storage, PathElementName&& name) { embed(::new (storage) Parts(std::move(name))); }
    // The embedded path of one name whose text is the bytes [first, last), one code unit each
    // (an identifier's), made in place.
    ValuePath(void* storage, char const* first, char const* last) { embed(::new (storage) Parts(first, last)); }
    ValuePath(ValuePath const& other) : mParts(other.mParts) {
        if (mParts) share();
    }
    // Moving from an embedded path copies it (only its owner could move from it).
    ValuePath(ValuePath&& other) noexcept : mParts(std::exchange(other.mParts, nullptr)) {
        if (mParts && mParts->embedded()) {
            other.mParts = mParts;
            share();
        }
    }
    ValuePath& operator=(ValuePath other) noexcept {
        std::swap(mParts, other.mParts);
        return *this;
    }
    ~ValuePath() {
        if (!mParts) return;
        if (mParts->embedded())
            mParts->~Parts();
        else
            intrusive_ptr_release(mParts);
    }

    ContainerPath const& container() const { return parts().container; }
    ValueTail const& tail() const { return parts().tail; }
    friend bool operator==(ValuePath const& a, ValuePath const& b) {
        return a.mParts == b.mParts || (a.container() == b.container() && a.tail() == b.tail());
    }
    friend bool operator!=(ValuePath const& a, ValuePath const& b) { return !(a == b); }

private:
    Parts const& parts() const { return mParts ? *mParts : no_parts(); }
    static Parts const& no_parts() noexcept;
    void embed(Parts* parts) noexcept {
        parts->refs.store(0, std::memory_order_relaxed);
        mParts = parts;
    }
    // Makes this copy of mParts a reference of its own: counted, or a copy of embedded parts.
    void share();

    Parts const* mParts = nullptr;  // null: the empty path
};

// Canonical text. A name prints bare when it is an identifier of at most 63 characters;
// the first name of a path is also quoted when it begins with a word that the parser would
// read as something else there (a keyword, an operator, accumulation or extremum name,
// true, false, or nan or inf in any letter case).
// append_name and append_text add the text to the end of `out`; the stream forms write the same.
MFKERNEL_EXPORT void append_name(std::string& out, PathElementName const& name, bool first);
MFKERNEL_EXPORT void append_text(std::string& out, ContainerPathElement const& element, bool first);
MFKERNEL_EXPORT void append_text(std::string& out, ContainerPath const& path);  // elements joined by "."
MFKERNEL_EXPORT void append_text(std::string& out, ValuePath const& path);
MFKERNEL_EXPORT void print_name(std::ostream& out, PathElementName const& name, bool first);
MFKERNEL_EXPORT void print(std::ostream& out, ContainerPathElement const& element, bool first);
MFKERNEL_EXPORT void print(std::ostream& out, ContainerPath const& path);  // elements joined by "."
MFKERNEL_EXPORT void print(std::ostream& out, ValuePath const& path);
MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, ContainerPath const& path);
MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, ValuePath const& path);

}  // namespace core
}  // namespace lang
