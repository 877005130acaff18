// Temporal forms: der, dot, $time, $starttime, integ, delay, edge, last, initevent, sample.
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "lang/core/Exceptions.hpp"
#include "lang/core/Keyword.hpp"
#include "mf/expr/parse/impl/PrimaryExpressionGrammar.hpp"
#include "mf/expr/parse/impl/Placed.hpp"
#include "mf/expr/parse/impl/Punctuation.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

using namespace syntax::punct;

namespace {

using lang::core::literal_keyword;
namespace kw = lang::core::keyword;
using Operands = std::vector<Expression>;

struct MakeDerImpl {
    Der operator()(unsigned long n, Expression const& e) const { return Der(n, e); }
};
template <typename Path> struct GeneralPathImpl {
    GeneralValuePath operator()(Path const& path) const { return GeneralValuePath(path); }
};
struct MakeDotImpl {
    Dot operator()(GeneralValuePath const& path, unsigned long n) const { return Dot(path, n); }
};
// The nodes exist with one or two operands (integ) and three or four (delay) only.
struct MakeIntegImpl {
    Integ operator()(Operands const& x) const {
        if (x.size() == 1) return Integ(x[0]);
        if (x.size() == 2) return Integ(x[0], x[1]);
        throw lang::core::InvalidArgumentCount(literal_keyword(kw::Integ), "1 or 2", x.size());
    }
};
struct MakeDelayImpl {
    Delay operator()(Operands const& x) const {
        if (x.size() == 3) return Delay(x[0], x[1], x[2]);
        if (x.size() == 4) return Delay(x[0], x[1], x[2], x[3]);
        throw lang::core::InvalidArgumentCount(literal_keyword(kw::Delay), "3 or 4", x.size());
    }
};
struct MakeEdgeImpl {
    Edge operator()(Expression const& e) const { return Edge(e); }
};
struct MakeLastImpl {
    Last operator()(Expression const& e) const { return Last(e); }
};
// The period must be greater than zero (NaN is not).
struct MakeSampleImpl {
    Sample operator()(double period, double offset) const { return Sample(nuvo::Positive<double>(period), offset); }
};

boost::phoenix::function<MakeDerImpl> const makeDer;
boost::phoenix::function<GeneralPathImpl<lang::core::ValuePath>> const fromValuePath;
boost::phoenix::function<GeneralPathImpl<SubsystemValuePath>> const fromSubsystemPath;
boost::phoenix::function<MakeDotImpl> const makeDot;
boost::phoenix::function<MakeIntegImpl> const makeInteg;
boost::phoenix::function<MakeDelayImpl> const makeDelay;
boost::phoenix::function<MakeEdgeImpl> const makeEdge;
boost::phoenix::function<MakeLastImpl> const makeLast;
boost::phoenix::function<MakeSampleImpl> const makeSample;

}  // namespace

void PrimaryExpressionGrammar::define_temporal_forms() {
    using qi::_1;
    using qi::_2;
    using qi::_val;
    using qi::lit;
    qi::uint_parser<unsigned long> const uint;
    auto& e = mExpression;

    // der<n>(x)
    mDer = (lit(literal_keyword(kw::Der)) >> openAngle >> uint >> closeAngle >> openParen >> e >>
            closeParen)[_val = makeDer(_1, _2)];
    // dot<path, n>, the path a value path or a subsystem value path
    mDotPath = mValuePaths.mValuePath[_val = fromValuePath(_1)] |
               mSubsystemValuePaths.mSubsystemValuePath[_val = fromSubsystemPath(_1)];
    mDot = (lit(literal_keyword(kw::Dot)) >> openAngle >> mDotPath >> comma >>
            syntax::expecting(syntax::Expected::number) >> uint >> closeAngle)[_val = makeDot(_1, _2)];
    // $time, $starttime: the keyword is matched as a mark, which notes itself where it goes wrong
    mTime = '$' >> timeWord >> qi::attr(Time());
    mStartTime = '$' >> startTimeWord >> qi::attr(StartTime());
    // integ(x), integ(x, y); delay(a, b, c), delay(a, b, c, d)
    mInteg = (lit(literal_keyword(kw::Integ)) >> openParen >> (e % comma) >> closeParen)[_val = makeInteg(_1)];
    mDelay = (lit(literal_keyword(kw::Delay)) >> openParen >> (e % comma) >> closeParen)[_val = makeDelay(_1)];
    // edge(x), last(x)
    mEdge = (lit(literal_keyword(kw::Edge)) >> openParen >> e >> closeParen)[_val = makeEdge(_1)];
    mLast = (lit(literal_keyword(kw::Last)) >> openParen >> e >> closeParen)[_val = makeLast(_1)];
    // initevent
    mInitialEvent = lit(literal_keyword(kw::InitEvent)) >> qi::attr(InitialEvent());
    // sample(period, offset)
    auto const number = syntax::placed(mReal, syntax::Expected::number);
    mSample = (lit(literal_keyword(kw::Sample)) >> openParen >> qi::lexeme[number] >> comma >> qi::lexeme[number] >>
               closeParen)[_val = makeSample(_1, _2)];
}

}  // namespace core
}  // namespace mf
