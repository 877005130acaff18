#pragma once
// Constant values: scalars, arrays and tuples.
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "lang/core/Types.hpp"
#include "mf/kernel/Export.hpp"

namespace lang {
namespace core {

template <typename T> struct Scalar {
    T value{};
    Scalar() = default;
    explicit Scalar(T v) : value(v) {}
};

// Doubles compare by their bits: a NaN equals the same NaN, and -0.0 differs from 0.0.
inline bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline bool operator==(Scalar<double> const& a, Scalar<double> const& b) { return same_bits(a.value, b.value); }
template <typename T> bool operator==(Scalar<T> const& a, Scalar<T> const& b) { return a.value == b.value; }
template <typename T> bool operator!=(Scalar<T> const& a, Scalar<T> const& b) { return !(a == b); }

template <typename T> struct scalar_type_id;
template <> struct scalar_type_id<double> { static constexpr type::Id value = type::Double; };
template <> struct scalar_type_id<int> { static constexpr type::Id value = type::Int32; };
template <> struct scalar_type_id<unsigned long> { static constexpr type::Id value = type::Uint64; };
template <> struct scalar_type_id<bool> { static constexpr type::Id value = type::Boolean; };

// Exactly one of the four scalar kinds; the variant index equals the type::Id order below
// is not assumed anywhere: use type().
class MFKERNEL_EXPORT ScalarConstant {
public:
    using Value = std::variant<Scalar<int>, Scalar<double>, Scalar<unsigned long>, Scalar<bool>>;

    ScalarConstant() = default;  // the int 0
    template <typename T> ScalarConstant(Scalar<T> const& s) : mValue(s) {}
    template <typename T> ScalarConstant& operator=(Scalar<T> const& s) {
        mValue = s;
        return *this;
    }

    type::Id type() const;
    Value const& value() const { return mValue; }
    template <typename T> T const* get_if() const {
        auto p = std::get_if<Scalar<T>>(&mValue);
        return p ? &p->value : nullptr;
    }

    friend bool operator==(ScalarConstant const& a, ScalarConstant const& b) { return a.mValue == b.mValue; }
    friend bool operator!=(ScalarConstant const& a, ScalarConstant const& b) { return !(a == b); }

private:
    Value mValue;
};

// A scalar as the 64-bit word an array keeps it in (a double by its bits, an int sign-extended,
// a boolean as 0 or 1), and back for an element type.
MFKERNEL_EXPORT std::uint64_t to_word(ScalarConstant const& scalar);
MFKERNEL_EXPORT ScalarConstant from_word(type::Id base, std::uint64_t word);

class Constant;
using Constants = std::vector<Constant>;

// An array of one element type. Elements are kept as 64-bit words in column-major order
// (the first index runs fastest); an array that was never assigned to holds no storage and
// reads as all zeros, so large zero arrays cost nothing until written.
class MFKERNEL_EXPORT ArrayValue {
public:
    ArrayValue(type::Id base, ArraySize size, unsigned long count)
        : mBase(base), mSize(std::move(size)), mCount(count) {}

    type::Id base() const { return mBase; }
    ArraySize const& size() const { return mSize; }
    unsigned long count() const { return mCount; }
    std::uint64_t word(unsigned long i) const { return mWords.empty() ? 0 : mWords[i]; }
    // Every element is 0, 0i, 0.0 with its sign bit clear, or false: all words are zero.
    bool all_zero() const;
    ScalarConstant element(unsigned long i) const;
    std::vector<std::uint64_t>& words() {
        if (mWords.empty()) mWords.assign(mCount, 0);
        return mWords;
    }
    bool operator==(ArrayValue const& other) const;

private:
    type::Id mBase;
    ArraySize mSize;
    unsigned long mCount;
    std::vector<std::uint64_t> mWords;
};

class MFKERNEL_EXPORT Tuple {
public:
    Tuple() = default;
    explicit Tuple(Constants items);
    Constants const& items() const;
    friend MFKERNEL_EXPORT bool operator==(Tuple const& a, Tuple const& b);

private:
    std::shared_ptr<Constants const> mItems;  // null: the empty tuple
};

// A scalar, an array or a tuple. Copies share arrays and tuples, which never change once
// they are shared (indexable::Assign gives the array it writes storage of its own).
class MFKERNEL_EXPORT Constant {
public:
    Constant() : mValue(Tuple()) {}  // the empty tuple
    Constant(ScalarConstant scalar) : mValue(std::move(scalar)) {}
    // A scalar made in place from its value, without a scalar constant of its own to copy (a
    // copy of one just made loads its bytes at once after their narrower stores, which the
    // processor cannot hand on to the load).
    template <typename T> explicit Constant(Scalar<T> const& scalar) : mValue(std::in_place_index<0>, scalar) {}
    Constant(Tuple tuple) : mValue(std::move(tuple)) {}
    explicit Constant(std::shared_ptr<ArrayValue const> array) : mValue(std::move(array)) {}

    bool is_scalar() const { return mValue.index() == 0; }
    bool is_array() const { return mValue.index() == 1; }
    bool is_tuple() const { return mValue.index() == 2; }
    ScalarConstant const& scalar() const { return std::get<0>(mValue); }
    ArrayValue const& array() const { return *std::get<1>(mValue); }
    Tuple const& tuple() const { return std::get<2>(mValue); }
    // A writable array: shared storage is copied first.
    ArrayValue& mutable_array();

    friend MFKERNEL_EXPORT bool operator==(Constant const& a, Constant const& b);
    friend bool operator!=(Constant const& a, Constant const& b) { return !(a == b); }

private:
    std::variant<ScalarConstant, std::shared_ptr<ArrayValue const>, Tuple> mValue;
};

MFKERNEL_EXPORT Constant to_constant(ScalarConstant const& scalar);
// A scalar becomes a 1x1 array of its type; an array stays as it is; a tuple throws nuvo::BadGet.
MFKERNEL_EXPORT Constant to_array(Constant const& constant);
// The element type and size of an array (a scalar counts as 1x1); a tuple throws nuvo::BadGet.
MFKERNEL_EXPORT ArrayType array_type(Constant const& constant);
MFKERNEL_EXPORT Type value_type(Constant const& constant);

// One scalar repeated over a size.
class UniformArray {
public:
    UniformArray() = default;
    UniformArray(ScalarConstant const& value, ArraySize const& size) : mValue(value), mSize(size) {}
    ScalarConstant const& value() const { return mValue; }
    ArraySize const& size() const { return mSize; }
    friend bool operator==(UniformArray const& a, UniformArray const& b) {
        return a.mValue == b.mValue && a.mSize == b.mSize;
    }

private:
    ScalarConstant mValue;
    ArraySize mSize;
};

// The range of integers colon<a, b> or colon<a, b, c>.
class Colon {
public:
    Colon() = default;
    Colon(unsigned long a, unsigned long b) : mBounds{a, b} {}
    Colon(unsigned long a, unsigned long b, unsigned long c) : mBounds{a, b, c} {}
    std::vector<unsigned long> const& bounds() const { return mBounds; }
    friend bool operator==(Colon const& a, Colon const& b) { return a.mBounds == b.mBounds; }

private:
    std::vector<unsigned long> mBounds{0, 0};
};

// An identity matrix of an element type and size.
class Eye {
public:
    Eye() = default;
    Eye(type::Id base, ArraySize const& size) : mBase(base), mSize(size) {}
    type::Id base() const { return mBase; }
    ArraySize const& size() const { return mSize; }
    friend bool operator==(Eye const& a, Eye const& b) { return a.mBase == b.mBase && a.mSize == b.mSize; }

private:
    type::Id mBase = type::Double;
    ArraySize mSize;
};

// Canonical text of values (one line, valid input of the parser).
MFKERNEL_EXPORT std::string format_double(double value);
// append_text adds the text to the end of `out`; the stream forms write the same.
MFKERNEL_EXPORT void append_text(std::string& out, ScalarConstant const& scalar);
MFKERNEL_EXPORT void append_text(std::string& out, Constant const& constant);
MFKERNEL_EXPORT void append_text(std::string& out, UniformArray const& value);
MFKERNEL_EXPORT void append_text(std::string& out, Colon const& value);
MFKERNEL_EXPORT void append_text(std::string& out, Eye const& value);
MFKERNEL_EXPORT void print(std::ostream& out, ScalarConstant const& scalar);
MFKERNEL_EXPORT void print(std::ostream& out, Constant const& constant);
MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, ScalarConstant const& scalar);
MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, Constant const& constant);
MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, UniformArray const& value);
MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, Colon const& value);
MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, Eye const& value);

}  // namespace core
}  // namespace lang
