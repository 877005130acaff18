// Plain numbers and bare names, read without the rules.
#include "mf/expr/parse/impl/FastOperands.hpp"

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

bool read_plain_scalar(Iterator& first, Iterator const& last, bool sign, lang::core::ScalarConstant& out) {
    Iterator p = first;
    if (sign && p != last && (*p == '-' || *p == '+')) ++p;
    Iterator const digits = p;
    while (p != last && is_digit(*p)) ++p;
    if (p == digits) return false;
    bool fraction = false;
    if (p != last && *p == '.' && p + 1 != last && is_digit(p[1])) {
        fraction = true;
        p += 2;
        while (p != last && is_digit(*p)) ++p;
    }
    // An exponent, an "i" suffix, a second "." or a run into a name: the rule decides.
    if (p != last && number_goes_on_after_digits(*p)) return false;
    char const* begin = &*first;
    char const* end = begin + (p - first);
    out = fraction ? lang::core::ScalarConstant(lang::core::Scalar<double>(real_value(begin, end)))
                   : lang::core::ScalarConstant(lang::core::int_scalar(begin, end));
    first = p;
    return true;
}

bool read_plain_number(Iterator& first, Iterator const& last, Expression& out) {
    lang::core::ScalarConstant scalar;
    if (!read_plain_scalar(first, last, false, scalar)) return false;
    out = Expression::make<lang::core::Constant>(scalar);  // what to_constant makes, built in place
    return true;
}

bool read_bare_name(Iterator& first, Iterator const& last, Expression& out) {
    if (first == last || !is_letter(*first)) return false;
    Iterator p = first + 1;
    while (p != last && is_identifier_char(*p)) ++p;
    Iterator next = p;
    while (next != last && is_blank(*next)) ++next;
    // A container step, an index of the name, or an extract suffix: the rule decides.
    if (next != last && path_goes_on_after_name(*next)) return false;
    // The identifier's own check: too long a name raises what the rule raises.
    auto const length = static_cast<std::size_t>(p - first);
    if (length > nuvo::OrnId::max_length) nuvo::detail::OrnIdCheck()(&*first, length);
    out = Expression::make<lang::core::ValuePath>(lang::core::PathElementName(&*first, &*first + length));
    first = p;
    return true;
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
