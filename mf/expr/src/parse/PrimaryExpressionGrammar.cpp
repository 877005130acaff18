// The dispatch among the primary forms.
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "mf/expr/parse/impl/PrimaryExpressionGrammar.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

namespace {
struct ScalarExpressionImpl {
    Expression operator()(lang::core::ScalarConstant const& value) const {
        return Expression(lang::core::to_constant(value));
    }
};
boost::phoenix::function<ScalarExpressionImpl> const scalarExpression;
}  // namespace

PrimaryExpressionGrammar::PrimaryExpressionGrammar(ExpressionGrammar const& expression)
    : PrimaryExpressionGrammar::base_type(mPrimaryExpression), mRoot(expression) {
    using qi::_1;
    using qi::_val;

    mPrimaryExpression = mScalars.mScalarConstant[_val = scalarExpression(_1)];
    mPrimaryExpression.name("mPrimaryExpression");
}

}  // namespace core
}  // namespace mf
