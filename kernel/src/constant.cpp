// Constants: scalars, arrays and tuples, their comparison and their canonical text.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string_view>

#include "lang/core/Constant.hpp"
#include "lang/core/Keyword.hpp"
#include "nuvo/MessageException.hpp"
#include "scalar_chars.hpp"
#include "stream_text.hpp"

namespace lang {
namespace core {

type::Id ScalarConstant::type() const {
    switch (mValue.index()) {
        case 0: return type::Int32;
        case 1: return type::Double;
        case 2: return type::Uint64;
        default: return type::Boolean;
    }
}

ScalarConstant from_word(type::Id base, std::uint64_t w) {
    switch (base) {
        case type::Double: {
            double d;
            std::memcpy(&d, &w, sizeof d);
            return Scalar<double>(d);
        }
        case type::Int32: return Scalar<int>(static_cast<int>(static_cast<std::int64_t>(w)));
        case type::Uint64: return Scalar<unsigned long>(w);
        default: return Scalar<bool>(w != 0);
    }
}

ScalarConstant ArrayValue::element(unsigned long i) const { return from_word(mBase, word(i)); }

bool ArrayValue::all_zero() const {
    return std::all_of(mWords.begin(), mWords.end(), [](std::uint64_t w) { return w == 0; });
}

bool ArrayValue::operator==(ArrayValue const& other) const {
    if (mBase != other.mBase || mSize != other.mSize) return false;
    if (mWords.empty() && other.mWords.empty()) return true;
    for (unsigned long i = 0; i < mCount; ++i)
        if (word(i) != other.word(i)) return false;
    return true;
}

Tuple::Tuple(Constants items) : mItems(items.empty() ? nullptr : std::make_shared<Constants const>(std::move(items))) {}

Constants const& Tuple::items() const {
    static Constants const none;
    return mItems ? *mItems : none;
}

bool operator==(Tuple const& a, Tuple const& b) { return a.mItems == b.mItems || a.items() == b.items(); }

ArrayValue& Constant::mutable_array() {
    auto& held = std::get<1>(mValue);
    // Every ArrayValue is made non-const (see indexable::Create and to_array), so casting the
    // const away and writing is allowed; held alone, the write cannot be seen elsewhere.
    if (held.use_count() > 1) held = std::make_shared<ArrayValue>(*held);
    return const_cast<ArrayValue&>(*held);
}

bool operator==(Constant const& a, Constant const& b) {
    if (a.mValue.index() != b.mValue.index()) return false;
    switch (a.mValue.index()) {
        case 0: return a.scalar() == b.scalar();
        case 1: return std::get<1>(a.mValue) == std::get<1>(b.mValue) || a.array() == b.array();
        default: return a.tuple() == b.tuple();
    }
}

Constant to_constant(ScalarConstant const& scalar) { return Constant(scalar); }

std::uint64_t to_word(ScalarConstant const& s) {
    if (auto v = s.get_if<double>()) {
        std::uint64_t w;
        std::memcpy(&w, v, sizeof w);
        return w;
    }
    if (auto v = s.get_if<int>()) return static_cast<std::uint64_t>(static_cast<std::int64_t>(*v));
    if (auto v = s.get_if<unsigned long>()) return *v;
    return *s.get_if<bool>() ? 1 : 0;
}

Constant to_array(Constant const& constant) {
    if (constant.is_array()) return constant;
    if (constant.is_tuple()) throw nuvo::BadGet("a tuple is not an array");
    auto array = std::make_shared<ArrayValue>(constant.scalar().type(), ArraySize{1, 1}, 1);
    array->words()[0] = to_word(constant.scalar());
    return Constant(std::shared_ptr<ArrayValue const>(std::move(array)));
}

ArrayType array_type(Constant const& constant) {
    if (constant.is_array()) return ArrayType(constant.array().base(), constant.array().size());
    if (constant.is_scalar()) return ArrayType(constant.scalar().type(), ArraySize{1, 1});
    throw nuvo::BadGet("a tuple has no array type");
}

Type value_type(Constant const& constant) {
    if (constant.is_scalar()) return ScalarType(constant.scalar().type());
    if (constant.is_array()) return array_type(constant);
    Types items;
    for (auto const& item : constant.tuple().items()) items.push_back(value_type(item));
    return TupleType(std::move(items));
}

namespace {

// Numbers are written with std::to_chars, never with a stream's own number formatting, so
// that no locale (a digit grouping, say) changes the canonical text.
template <typename Number> void append_number(std::string& out, Number value) {
    char buffer[24];
    out.append(buffer, static_cast<std::size_t>(std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer));
}

// What std::to_chars writes for `value`, for the doubles that are decimals of at most 15
// digits with at most 4 after the point, and which it writes in fixed notation (such as 2.5,
// -0.125 or 42); null for any other double, which std::to_chars must write. Such a decimal
// is the shortest text that reads back to the double: decimals of at most 15 digits lie
// further apart than a double's rounding interval is wide, so no other one of at most as many
// digits reads back to it. std::to_chars writes the shortest digits in fixed notation, or in
// scientific notation where that is shorter.
// `point` tells whether the text has a decimal point.
char* short_decimal_chars(char* out, double value, bool& point) {
    static constexpr double powers[] = {1, 10, 100, 1000, 10000};
    constexpr double most = 1e15;  // the decimals of at most 15 digits are below
    double const magnitude = std::fabs(value);
    if (!(magnitude >= 1e-4 && magnitude < most)) return nullptr;  // NaN too
    std::uint64_t digits = 0;
    int after = 0;  // digits after the point
    for (;; ++after) {
        if (after == 5) return nullptr;
        double const scaled = magnitude * powers[after];
        if (scaled >= most) return nullptr;
        // 0 <= scaled < 10^15: converted to an integer and back, it stays itself exactly
        // when it is whole (std::floor, a call, would tell the same).
        digits = static_cast<std::uint64_t>(scaled);
        if (static_cast<double>(digits) != scaled) continue;
        // The decimal digits / 10^after rounds to the double nearest it: both are exact
        // doubles, and the division rounds correctly.
        if (static_cast<double>(digits) / powers[after] == magnitude) break;
    }
    while (after > 0 && digits % 10 == 0) {
        digits /= 10;
        --after;
    }
    // The digits (at most 15) are copied in pieces of a fixed size, beyond their end: `out` has
    // room for max_scalar_chars bytes, the text takes at most 17. The buffer has room for the
    // last piece too: the four bytes after a whole part of up to 14 digits.
    constexpr std::size_t most_after = 4;  // digits after the point
    char text[16 + most_after] = {};
    int length;
    if (digits < 1000) {  // most decimals: 2.5, 0.125, 42
        char const* const small = detail::small_number_texts.text[digits];
        std::memcpy(text, small, 4);
        length = small[3];
    } else {
        length = static_cast<int>(std::to_chars(text, text + sizeof text, digits).ptr - text);
    }
    int significant = length;
    while (significant > 1 && text[significant - 1] == '0') --significant;
    // d[.ddd]e+XX: the exponent has two digits here.
    int const scientific = significant + (significant > 1 ? 1 : 0) + 4;
    int const fixed = after == 0 ? length : after < length ? length + 1 : after + 2;
    if (fixed > scientific) return nullptr;
    if (value < 0) *out++ = '-';
    if (after == 0) {
        std::memcpy(out, text, sizeof text);
        return out + length;
    }
    point = true;
    if (after < length) {
        int const whole = length - after;
        std::memcpy(out, text, sizeof text);
        std::memcpy(out + whole + 1, text + whole, most_after);
        out[whole] = '.';
        return out + length + 1;
    }
    // "0.", the zeros that fill the places before the digits, then the digits (at most 4).
    std::memcpy(out, "0.000", 5);
    std::memcpy(out + 2 + (after - length), text, most_after);
    return out + 2 + after;
}

void append_double(std::string& out, double value) {
    char buffer[detail::max_scalar_chars];
    out.append(buffer, static_cast<std::size_t>(detail::double_chars(buffer, value) - buffer));
}

}  // namespace

char* detail::written_double_chars(char* out, double value) {
    bool point = false;
    char* end = short_decimal_chars(out, value, point);
    bool whole = end && !point;  // digits alone
    if (!end) {
        end = std::to_chars(out, out + max_scalar_chars - 2, value).ptr;
        char const marks[] = ".eni";
        whole = std::find_first_of(out, end, marks, marks + 4) == end;
    }
    if (whole) {
        *end++ = '.';
        *end++ = '0';
    }
    return end;
}

char* detail::RecentDoubleTexts::write_new(char* out, double value, Slot& slot, std::uint64_t bits) {
    char* const end = written_double_chars(out, value);
    std::size_t const length = static_cast<std::size_t>(end - out);
    if (length <= sizeof slot.text) {
        slot.bits = bits;
        std::memcpy(slot.text, out, length);
        slot.length = static_cast<unsigned char>(length);
    }
    return end;
}

char* detail::scalar_chars(char* out, ScalarConstant const& scalar) {
    char* const last = out + max_scalar_chars;
    if (auto v = scalar.get_if<int>()) return int_chars(out, *v);
    if (auto v = scalar.get_if<double>()) return double_chars(out, *v);
    if (auto v = scalar.get_if<unsigned long>()) {
        char* const end = std::to_chars(out, last - 1, *v).ptr;
        *end = 'i';
        return end + 1;
    }
    std::string_view const text = *scalar.get_if<bool>() ? "true" : "false";
    return std::copy(text.begin(), text.end(), out);
}

std::string format_double(double value) {
    std::string text;
    append_double(text, value);
    return text;
}

void append_text(std::string& out, ScalarConstant const& scalar) {
    char buffer[detail::max_scalar_chars];
    out.append(buffer, static_cast<std::size_t>(detail::scalar_chars(buffer, scalar) - buffer));
}

namespace {

void append_extents(std::string& out, ArraySize const& size) {
    for (unsigned long e : size) {
        out += ", ";
        append_number(out, e);
    }
}

// Rows by ";", elements by ",", of the page starting at linear index `offset`.
void append_page(std::string& out, ArrayValue const& array, unsigned long rows, unsigned long columns,
                 unsigned long offset) {
    out += '[';
    for (unsigned long r = 0; r < rows; ++r) {
        if (r) out += "; ";
        for (unsigned long c = 0; c < columns; ++c) {
            if (c) out += ", ";
            append_text(out, array.element(offset + r + rows * c));
        }
    }
    out += ']';
}

bool all_positive(ArraySize const& size) {
    for (unsigned long e : size)
        if (e == 0) return false;
    return true;
}

// Zero arrays of more elements than this print in the typed-array form, which reads back to
// the same array, so that a text of a few bytes cannot print as gigabytes.
constexpr unsigned long most_zeros_written = 16;

void append_array(std::string& out, ArrayValue const& array) {
    ArraySize const& size = array.size();
    bool const compact = array.count() > most_zeros_written && array.all_zero();
    if (size.size() == 2 && all_positive(size) && !compact) {
        append_page(out, array, size[0], size[1], 0);
        return;
    }
    // A single page would read back as a matrix, so only arrays of two or more pages are
    // written page by page.
    if (size.size() == 3 && all_positive(size) && size[2] > 1 && !compact) {
        out += '[';
        for (unsigned long p = 0; p < size[2]; ++p) {
            if (p) out += ", ";
            append_page(out, array, size[0], size[1], p * size[0] * size[1]);
        }
        out += ']';
        return;
    }
    // Large zero arrays, and arrays of other shapes, which only the typed-array form makes (all
    // zero).
    out += literal_keyword(keyword::Array);
    out += '<';
    out += type::name(array.base());
    append_extents(out, size);
    out += '>';
}

}  // namespace

void append_text(std::string& out, Constant const& constant) {
    if (constant.is_scalar()) {
        append_text(out, constant.scalar());
    } else if (constant.is_array()) {
        append_array(out, constant.array());
    } else {
        out += '{';
        bool first = true;
        for (auto const& item : constant.tuple().items()) {
            if (!first) out += ", ";
            append_text(out, item);
            first = false;
        }
        out += '}';
    }
}

void append_text(std::string& out, UniformArray const& value) {
    out += literal_keyword(keyword::Uniform);
    out += '<';
    append_text(out, value.value());
    append_extents(out, value.size());
    out += '>';
}

void append_text(std::string& out, Colon const& value) {
    out += literal_keyword(keyword::Colon);
    out += '<';
    bool first = true;
    for (unsigned long b : value.bounds()) {
        if (!first) out += ", ";
        append_number(out, b);
        first = false;
    }
    out += '>';
}

void append_text(std::string& out, Eye const& value) {
    out += literal_keyword(keyword::Eye);
    out += '<';
    out += type::name(value.base());
    append_extents(out, value.size());
    out += '>';
}

void print(std::ostream& out, ScalarConstant const& scalar) { detail::stream_text(out, scalar); }
void print(std::ostream& out, Constant const& constant) { detail::stream_text(out, constant); }
std::ostream& operator<<(std::ostream& out, ScalarConstant const& scalar) { return detail::stream_text(out, scalar); }
std::ostream& operator<<(std::ostream& out, Constant const& constant) { return detail::stream_text(out, constant); }
std::ostream& operator<<(std::ostream& out, UniformArray const& value) { return detail::stream_text(out, value); }
std::ostream& operator<<(std::ostream& out, Colon const& value) { return detail::stream_text(out, value); }
std::ostream& operator<<(std::ostream& out, Eye const& value) { return detail::stream_text(out, value); }

}  // namespace core
}  // namespace lang
