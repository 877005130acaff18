// Element type names and scalar literals.
#include <cstdint>
#include <limits>

#include <boost/lexical_cast.hpp>
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "mf/expr/parse/impl/CharClasses.hpp"
#include "mf/expr/parse/impl/Punctuation.hpp"
#include "mf/expr/parse/impl/RealNumber.hpp"
#include "mf/expr/parse/impl/ScalarConstantGrammar.hpp"
#include "mf/expr/parse/impl/WordEnd.hpp"

namespace qi = boost::spirit::qi;

namespace lang {
namespace core {

namespace {

// The text still has its sign, if one was written; int_scalar below takes it off.
struct IntValueImpl {
    Scalar<int> operator()(std::string const& text) const { return int_scalar(text.data(), text.data() + text.size()); }
};

// Digits taken modulo 2^64: a number too large for 64 bits wraps.
struct UnsignedValueImpl {
    Scalar<unsigned long> operator()(std::string const& digits) const {
        unsigned long value = 0;
        for (char c : digits) value = value * 10 + static_cast<unsigned long>(c - '0');
        return Scalar<unsigned long>(value);
    }
};

struct MakeRealImpl {
    Scalar<double> operator()(double value) const { return Scalar<double>(value); }
};

// Lazy wrappers: a call written in a semantic action runs only once its rule has matched.
boost::phoenix::function<IntValueImpl> const intValue;
boost::phoenix::function<MakeRealImpl> const makeReal;
boost::phoenix::function<UnsignedValueImpl> const unsignedValue;

}  // namespace

// After the sign the text must be digits only, as mIntText ensures: no character is checked here.
// Empty text gives zero.
Scalar<int> int_scalar(char const* first, char const* last) {
    bool const negative = first != last && *first == '-';
    if (first != last && (*first == '-' || *first == '+')) ++first;
    std::uint64_t magnitude = 0;
    for (; first != last; ++first) {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(*first - '0');
        // The bound is 2^31, not 2^31 - 1, so that "-2147483648" gets through. Leaving here also
        // keeps the sum far from 64-bit overflow. The sign plays no part: "+99999999999" gives the
        // minimum too.
        if (magnitude > 2147483648U) return Scalar<int>(std::numeric_limits<int>::min());
    }
    return int_scalar(magnitude, negative);
}

ScalarConstantGrammar::ScalarConstantGrammar() : ScalarConstantGrammar::base_type(mScalarConstant) {
    using qi::_1;
    using qi::_val;
    using qi::lit;
    auto const digit = qi::char_(mf::core::syntax::digit_set);

    mBooleanScalar.add(mf::core::syntax::true_word, Scalar<bool>(true))(mf::core::syntax::false_word,
                                                                        Scalar<bool>(false));

    mf::core::syntax::define_real(mReal);
    mRealScalar = mReal[_val = makeReal(_1)];
    // The look-aheads consume nothing; they refuse the "1" of "1.5" or "1e3", so that the real
    // rule reads the whole number.
    mIntText = -qi::char_(mf::core::syntax::sign_set) >> +digit >> !lit('.') >> !lit('e') >> !lit('E');
    mIntScalar = mIntText[_val = intValue(_1)];
    mUnsignedText = +digit >> lit('i');
    mUnsignedScalar = mUnsignedText[_val = unsignedValue(_1)];
    // The first alternative that matches is final, so the order matters. The integer rule would
    // take the "5" of "5i" and leave the "i"; the real rule also accepts a plain "12" and would
    // make it a double.
    mScalarConstant =
        mf::core::syntax::begun_words({mf::core::syntax::true_word, mf::core::syntax::false_word},
                                      mf::core::syntax::Expected::operand) >>
        qi::lexeme[(mUnsignedScalar | mIntScalar | mRealScalar | mBooleanScalar) >> mf::core::syntax::word_end];
}

}  // namespace core
}  // namespace lang
