// Source origins.
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "mf/expr/parse/impl/OriginGrammar.hpp"
#include "mf/expr/parse/impl/Placed.hpp"
#include "mf/expr/parse/impl/Punctuation.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

namespace {
// The first three numbers keep their value modulo 2^32; the others all 64 bits.
struct MakeOriginImpl {
    Origin operator()(unsigned long a, unsigned long b, unsigned long c, unsigned long d, unsigned long e,
                      unsigned long f, unsigned long g) const {
        return Origin(static_cast<unsigned int>(a), static_cast<unsigned int>(b), static_cast<unsigned int>(c), d, e, f,
                      g);
    }
};
boost::phoenix::function<MakeOriginImpl> const makeOrigin;
}  // namespace

OriginGrammar::OriginGrammar() : OriginGrammar::base_type(mOrigin) {
    using qi::_1;
    using qi::_2;
    using qi::_3;
    using qi::_4;
    using qi::_5;
    using qi::_6;
    using qi::_7;
    using qi::_val;
    using qi::lit;
    using namespace syntax::punct;
    qi::uint_parser<unsigned long> const uint;

    // {a, b, c, [{d, e}, {f, g})}: "[{", "}," and "})}" are written without blanks inside.
    mNumber = uint;
    auto const number = syntax::placed(mNumber, syntax::Expected::number);
    mOriginV = ('{' >> number >> comma >> number >> comma >> number >> comma >> originOpenPair >> number >> comma >>
                number >> originNextPair >> openBrace >> number >> comma >> number >>
                originClose)[_val = makeOrigin(_1, _2, _3, _4, _5, _6, _7)];
    mNullOrigin = syntax::spelled("{null}", syntax::Expected::origin) >> qi::attr(Origin());
    mOrigin = mOriginV | mNullOrigin;
}

}  // namespace core
}  // namespace mf
