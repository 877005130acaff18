#pragma once
// Element types, array sizes and the types of values.
#include <cstddef>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <memory>
#include <vector>

#include "mf/kernel/Export.hpp"

namespace lang {
namespace core {

namespace type {
// The element types of Scalar<double>, Scalar<int>, Scalar<unsigned long> and Scalar<bool>.
enum Id : unsigned { Double = 0, Int32 = 1, Uint64 = 2, Boolean = 3 };
constexpr unsigned count = 4;
MFKERNEL_EXPORT std::string const& name(Id id);  // "double", "int32", "uint64", "boolean"
MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, Id id);
}  // namespace type

// The extents of an array, kept exactly as given (no trimming of trailing ones). Copies share
// the (immutable) extents.
class MFKERNEL_EXPORT ArraySize {
public:
    using Extents = std::vector<unsigned long>;

    ArraySize() = default;
    ArraySize(unsigned long const* extents, unsigned long count)
        : mShared(count == 0 ? nullptr : std::make_shared<Extents const>(extents, extents + count)) {}
    explicit ArraySize(Extents extents)
        : mShared(extents.empty() ? nullptr : std::make_shared<Extents const>(std::move(extents))) {}
    ArraySize(std::initializer_list<unsigned long> extents)
        : mShared(extents.size() == 0 ? nullptr : std::make_shared<Extents const>(extents)) {}

    // The number of dimensions.
    std::size_t size() const { return extents().size(); }
    unsigned long operator[](std::size_t i) const { return extents()[i]; }
    Extents const& extents() const { return mShared ? *mShared : none(); }
    auto begin() const { return extents().begin(); }
    auto end() const { return extents().end(); }

    // The number of elements, or false when that number does not fit in 64 bits.
    bool element_count(unsigned long& count) const;

    friend bool operator==(ArraySize const& a, ArraySize const& b) {
        return a.mShared == b.mShared || a.extents() == b.extents();
    }
    friend bool operator!=(ArraySize const& a, ArraySize const& b) { return !(a == b); }

private:
    static Extents const& none() {
        static Extents const empty;
        return empty;
    }
    std::shared_ptr<Extents const> mShared;
};

// Writes the extents joined by "x": "2x3".
MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, ArraySize const& size);

class ScalarType {
public:
    explicit ScalarType(type::Id base = type::Double) : mBase(base) {}
    type::Id base() const { return mBase; }
    friend bool operator==(ScalarType const& a, ScalarType const& b) { return a.mBase == b.mBase; }

private:
    type::Id mBase;
};

class ArrayType {
public:
    ArrayType() = default;
    ArrayType(type::Id base, ArraySize const& size) : mBase(base), mSize(size) {}
    type::Id base() const { return mBase; }
    ArraySize const& size() const { return mSize; }
    friend bool operator==(ArrayType const& a, ArrayType const& b) { return a.mBase == b.mBase && a.mSize == b.mSize; }

private:
    type::Id mBase = type::Double;
    ArraySize mSize;
};

class Type;
using Types = std::vector<Type>;

class TupleType {
public:
    TupleType() = default;
    explicit TupleType(Types items);
    Types const& items() const;

private:
    std::vector<Type> mItems;
};

// The type of a value: its kind (0 array, 1 scalar, 2 tuple) and the details of that kind.
class Type {
public:
    enum Kind : unsigned { Array = 0, Scalar = 1, Tuple = 2 };

    Type(ScalarType scalar) : mKind(Scalar), mScalar(scalar) {}
    Type(ArrayType array) : mKind(Array), mArray(std::move(array)) {}
    Type(TupleType tuple) : mKind(Tuple), mItems(tuple.items()) {}

    unsigned id() const { return mKind; }
    ScalarType const& scalar() const { return mScalar; }
    ArrayType const& array() const { return mArray; }
    Types const& items() const { return mItems; }

private:
    Kind mKind;
    ScalarType mScalar;
    ArrayType mArray;
    Types mItems;
};

inline TupleType::TupleType(Types items) : mItems(std::move(items)) {}
inline Types const& TupleType::items() const { return mItems; }

}  // namespace core
}  // namespace lang
