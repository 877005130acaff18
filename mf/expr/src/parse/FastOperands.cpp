// Plain numbers and bare names, read without the rules.
#include "mf/expr/parse/impl/FastOperands.hpp"

#include <cstdint>
#include <type_traits>
#include <vector>

#include "lang/core/Constant.hpp"
#include "lang/core/Path.hpp"
#include "mf/expr/parse/impl/CharClasses.hpp"
#include "mf/expr/parse/impl/FirstSets.hpp"
#include "mf/expr/parse/impl/RealNumber.hpp"
#include "mf/expr/parse/impl/ScalarConstantGrammar.hpp"
#include "nuvo/OrnId.hpp"

namespace mf {
namespace core {
namespace syntax {

namespace {

// What a reader of a number that makes nothing passes as its `made` below: the number's
// value is then not worked out.
struct NoValue {
    template <typename Scalar> void operator()(Scalar const&) const {}
};

// Inlined into both readers of numbers, which read one each time an operand is a number;
// `made` takes the scalar (a lang::core::Scalar) and makes what the reader gives.
template <typename Made>
[[gnu::always_inline]] inline bool read_scalar(Iterator& first, Iterator const& last, bool sign, Made const& made) {
    Iterator p = first;
    bool const negative = sign && p != last && *p == '-';
    if (sign && p != last && (*p == '-' || *p == '+')) ++p;
    // The digits go into the number's value as they are read (wrapping around past 19
    // digits: the conversions below take at most 19 for an int and 15 for a fraction, and
    // leave a longer number to the conversions of its text).
    std::uint64_t mantissa = 0;
    Iterator const digits = p;
    for (; p != last && is_digit(*p); ++p) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    if (p == digits) return false;
    std::ptrdiff_t fraction = -1;  // the digits after the ".", if there is one
    if (p != last && *p == '.' && p + 1 != last && is_digit(p[1])) {
        Iterator const fractionBegin = ++p;
        for (; p != last && is_digit(*p); ++p) mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        fraction = p - fractionBegin;
    }
    // An exponent, an "i" suffix, a second "." or a run into a name: the rule decides.
    if (p != last && number_goes_on_after_digits(*p)) return false;
    if constexpr (std::is_same<Made, NoValue>::value) {
        first = p;
        return true;
    }
    char const* begin = &*first;
    char const* end = begin + (p - first);
    std::ptrdiff_t const count = (p - digits) - (fraction < 0 ? 0 : 1);
    double value;
    if (fraction < 0)
        made(count <= 19 ? lang::core::int_scalar(mantissa, negative) : lang::core::int_scalar(begin, end));
    else if (count <= 15 && short_decimal_value(mantissa, static_cast<int>(count), static_cast<int>(fraction), value))
        made(lang::core::Scalar<double>(negative ? -value : value));
    else
        made(lang::core::Scalar<double>(real_value(begin, end)));
    first = p;
    return true;
}

}  // namespace

bool read_plain_scalar(Iterator& first, Iterator const& last, bool sign, lang::core::ScalarConstant& out) {
    return read_scalar(first, last, sign, [&out](auto const& scalar) { out = scalar; });
}

bool read_plain_number(Iterator& first, Iterator const& last, Expression& out) {
    // What to_constant makes, built in place from the scalar.
    return read_scalar(first, last, false,
                       [&out](auto const& scalar) { out = Expression::make<lang::core::Constant>(scalar); });
}

bool pass_plain_number(Iterator& first, Iterator const& last) { return read_scalar(first, last, false, NoValue()); }

namespace {

// Inlined into both readers of names; with `Make`, the path node is made into `out`.
template <bool Make> [[gnu::always_inline]] inline bool read_name(Iterator& first, Iterator const& last,
                                                                  Expression* out, Iterator& blanksEnd) {
    if (first == last || !is_letter(*first)) return false;
    Iterator p = first + 1;
    while (p != last && is_identifier_char(*p)) ++p;
    Iterator next = p;
    while (next != last && is_blank(*next)) ++next;
    // A container step, an index of the name, or an extract suffix: the rule decides.
    if (next != last && path_goes_on_after_name(*next)) return false;
    // Too long a name: the rule raises the identifier's error, placed in a diagnosis.
    auto const length = static_cast<std::size_t>(p - first);
    if (length > nuvo::OrnId::max_length) return false;
    if constexpr (Make) *out = Expression::make<lang::core::ValuePath>(&*first, &*first + length);  // made in place
    first = p;
    blanksEnd = next;
    return true;
}

}  // namespace

// Flattened: the path node is made here, without a call (a bare name is the commonest operand).
[[gnu::flatten]] bool read_bare_name(Iterator& first, Iterator const& last, Expression& out, Iterator& blanksEnd) {
    return read_name<true>(first, last, &out, blanksEnd);
}

bool pass_bare_name(Iterator& first, Iterator const& last, Iterator& blanksEnd) {
    return read_name<false>(first, last, nullptr, blanksEnd);
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
