// The real-number lexeme and its correctly rounded value.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "mf/expr/parse/impl/CharClasses.hpp"
#include "mf/expr/parse/impl/Diagnostics.hpp"
#include "mf/expr/parse/impl/RealNumber.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {
namespace syntax {

namespace {

// For a decimal text the double range cannot hold: whether its magnitude is above one
// (then it overflows to infinity) rather than below (then it is zero).
bool overflows(char const* p, char const* last) {
    long long position = 0;  // decimal exponent of the first significant digit, plus one
    bool seenSignificant = false, inFraction = false;
    for (; p != last && (is_digit(*p) || *p == '.'); ++p) {
        if (*p == '.') {
            inFraction = true;
            continue;
        }
        if (!seenSignificant && *p == '0') {
            if (inFraction) --position;
            continue;
        }
        if (!seenSignificant) seenSignificant = true;
        if (!inFraction) ++position;
    }
    long long exponent = 0;
    if (p != last && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negative = p != last && *p == '-';
        if (p != last && (*p == '-' || *p == '+')) ++p;
        for (; p != last && is_digit(*p); ++p)
            if (exponent < 1000000000LL) exponent = exponent * 10 + (*p - '0');
        if (negative) exponent = -exponent;
    }
    return position + exponent > 0;
}

// Digits with at most one ".", no exponent, at most 15 digits (see short_decimal_value).
bool short_decimal(char const* p, char const* last, double& value) {
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fraction = -1;  // digits after the ".", once one is seen
    for (; p != last; ++p) {
        if (*p == '.') {
            if (fraction >= 0) return false;
            fraction = 0;
            continue;
        }
        if (!is_digit(*p) || ++digits > 15) return false;
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
        if (fraction >= 0) ++fraction;
    }
    if (digits == 0) return false;
    return short_decimal_value(mantissa, digits, fraction, value);
}

struct RealValueImpl {
    template <typename Range> double operator()(Range const& text) const {
        char const* first = &*text.begin();
        return real_value(first, first + text.size());
    }
};
boost::phoenix::function<RealValueImpl> const realValue;

}  // namespace

double real_value(char const* first, char const* last) {
    bool negative = first != last && *first == '-';
    if (first != last && (*first == '-' || *first == '+')) ++first;
    double value;
    if (first != last && (*first == 'n' || *first == 'N')) {
        value = std::numeric_limits<double>::quiet_NaN();
    } else if (first != last && (*first == 'i' || *first == 'I')) {
        value = std::numeric_limits<double>::infinity();
    } else if (!short_decimal(first, last, value)) {
        auto result = std::from_chars(first, last, value);
        if (result.ec == std::errc::result_out_of_range)
            value = overflows(first, last) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

// Where a real number begun at `p` but left unfinished goes wrong, or nothing if it is
// finished or not begun: after a sign or a lone ".", after an "e" (and its sign) without
// digits, or inside a word begun (nan, inf, infinity). "5e" can still go on to "5e3".
std::optional<Iterator> unfinished_real(Iterator p, Iterator const last) {
    bool const sign = p != last && CharClass(sign_set)(*p);
    if (sign) ++p;
    for (char const* word : {nan_word, inf_word, "infinity"}) {
        Iterator q = p;
        char const* w = word;
        for (; *w != '\0' && q != last && to_lower(*q) == *w; ++q) ++w;
        if (*w != '\0' && w != word) return q;
    }
    Iterator q = std::find_if(p, last, [](char c) { return !is_digit(c); });
    bool const whole = q != p;
    if (q != last && *q == '.') {
        Iterator const fraction = q + 1;
        q = std::find_if(fraction, last, [](char c) { return !is_digit(c); });
        if (!whole && q == fraction) return fraction;  // "." or "-." alone
    } else if (!whole) {
        if (sign) return p;  // a sign alone
        return std::nullopt;
    }
    if (q == last || (*q != 'e' && *q != 'E')) return std::nullopt;
    ++q;
    if (q != last && CharClass(sign_set)(*q)) ++q;
    if (q == last || !is_digit(*q)) return q;
    return std::nullopt;
}

// Matches, reading nothing, where a real number may begin; a diagnosis notes a number as
// expected where one begun there is left unfinished.
struct BegunReal : qi::primitive_parser<BegunReal> {
    template <typename Context, typename It> struct attribute { using type = qi::unused_type; };

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context&, SkipperType const&, Attribute&) const {
        ParseState const& parse = state();
        if (!parse.tracker) return true;
        if (std::optional<Iterator> const stop = unfinished_real(first, last))
            note_expected(parse, *stop, Expected::number);
        return true;
    }

    template <typename Context> qi::info what(Context&) const { return qi::info("begun-real"); }
};

void define_real(LexemeRule<double()>& real) {
    using qi::_1;
    using qi::_val;
    using qi::lit;
    using qi::no_case;
    using qi::standard::char_;

    // A nan tag must be closed, else the nan is no number at all.
    auto const digit = qi::copy(char_(digit_set));
    auto nan = qi::copy(no_case[lit(nan_word)] >> (('(' >> *(char_ - ')') >> ')') | !lit('(')));
    auto inf = qi::copy(no_case[lit(inf_word)] >> -no_case[lit("inity")]);
    auto exponent = qi::copy((lit('e') | 'E') >> -char_(sign_set) >> +digit);
    auto mantissa = qi::copy((+digit >> -('.' >> *digit)) | ('.' >> +digit));
    boost::proto::terminal<BegunReal>::type const begun{BegunReal()};
    real = begun >> qi::raw[-char_(sign_set) >> (mantissa >> -exponent | nan | inf)][_val = realValue(_1)];
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
