// The dispatch among the primary forms.
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "lang/core/Keyword.hpp"
#include "mf/expr/parse/impl/ExpressionGrammar.hpp"
#include "mf/expr/parse/impl/PrimaryExpressionGrammar.hpp"
#include "mf/expr/parse/impl/ToExpression.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

namespace {
struct MakeUniformArrayImpl {
    lang::core::UniformArray operator()(lang::core::ScalarConstant const& value,
                                        std::vector<unsigned long> const& extents) const {
        return lang::core::UniformArray(value, lang::core::ArraySize(extents.data(), extents.size()));
    }
};
boost::phoenix::function<MakeUniformArrayImpl> const makeUniformArray;
}  // namespace

PrimaryExpressionGrammar::PrimaryExpressionGrammar(ExpressionGrammar const& expression)
    : PrimaryExpressionGrammar::base_type(mPrimaryExpression), mRoot(expression), mExpression(expression.mExpression) {
    using lang::core::literal_keyword;
    using qi::_1;
    using qi::_2;
    using qi::_val;
    using qi::lit;
    using syntax::toExpression;
    namespace kw = lang::core::keyword;
    qi::uint_parser<unsigned long> const uint;

    mDimensions = uint % ',';
    mUniformArray = (lit(literal_keyword(kw::Uniform)) >> '<' >> mScalars.mScalarConstant >> ',' >> mDimensions >>
                     '>')[_val = makeUniformArray(_1, _2)];
    // The expression is read once; then either the tag or the plain closing parenthesis.
    mParenthesized = '(' >> mExpression[_val = _1] >> ')';

    mPrimaryExpression = mConstants.mConstant[_val = toExpression(_1)]                      // 1
                         | mUniformArray[_val = toExpression(_1)]                           // 4
                         | mValuePaths.mValuePath[_val = toExpression(_1)]                  // 28
                         | mSubsystemValuePaths.mSubsystemValuePath[_val = toExpression(_1)]  // 29
                         | mParenthesized[_val = _1];                                       // 31, 32
    mPrimaryExpression.name("mPrimaryExpression");
}

}  // namespace core
}  // namespace mf
