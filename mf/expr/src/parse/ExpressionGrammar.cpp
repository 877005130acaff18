// The root grammar.
#include <boost/spirit/include/qi.hpp>

#include "mf/expr/parse/impl/ExpressionGrammar.hpp"
#include "mf/expr/parse/impl/PrimaryExpressionGrammar.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

ExpressionGrammar::ExpressionGrammar() : ExpressionGrammar::base_type(mExpression) {
    mPrimary = std::make_unique<PrimaryExpressionGrammar>(*this);
    mExpression = mPrimary->mPrimaryExpression;
    mExpression.name("mExpression");
}

ExpressionGrammar::~ExpressionGrammar() = default;

}  // namespace core
}  // namespace mf
