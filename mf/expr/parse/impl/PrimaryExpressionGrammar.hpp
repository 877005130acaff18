#pragma once
// Primary expressions: constants, keyword forms, calls, paths, tags and parenthesised
// expressions, tried in a fixed order.
#include "mf/core/Expression.hpp"
#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/ScalarConstantGrammar.hpp"

namespace mf {
namespace core {

class ExpressionGrammar;

class PrimaryExpressionGrammar : public syntax::Grammar<Expression()> {
public:
    explicit PrimaryExpressionGrammar(ExpressionGrammar const& expression);
    PrimaryExpressionGrammar(PrimaryExpressionGrammar const&) = delete;
    PrimaryExpressionGrammar& operator=(PrimaryExpressionGrammar const&) = delete;

    ExpressionGrammar const& mRoot;
    lang::core::ScalarConstantGrammar mScalars;
    syntax::Rule<Vector<Assert>()> mAssertList;
    syntax::Rule<Expression()> mPrimaryExpression;
};

}  // namespace core
}  // namespace mf
