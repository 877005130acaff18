#pragma once
// The root grammar: an expression with its operators, suffixes and conditionals. Every
// sub-expression written anywhere (in parentheses, arguments, assertions) is read with this
// grammar's own mExpression.
#include <memory>

#include "mf/core/Expression.hpp"
#include "mf/expr/parse/impl/Common.hpp"

namespace mf {
namespace core {

class PrimaryExpressionGrammar;

class ExpressionGrammar : public syntax::Grammar<Expression()> {
public:
    ExpressionGrammar();
    ~ExpressionGrammar();
    ExpressionGrammar(ExpressionGrammar const&) = delete;
    ExpressionGrammar& operator=(ExpressionGrammar const&) = delete;

    PrimaryExpressionGrammar const& primary() const { return *mPrimary; }

    std::unique_ptr<PrimaryExpressionGrammar> mPrimary;
    syntax::Rule<Expression()> mExpression;
};

}  // namespace core
}  // namespace mf
