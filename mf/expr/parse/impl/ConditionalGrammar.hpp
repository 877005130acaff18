#pragma once
// Conditionals: condition ? value : value, and the element-wise condition .? value : value.
// The condition is a chain of the loosest infix level; both values are full expressions, so
// conditionals nest in either value without parentheses.
#include "lang/core/Operator.hpp"
#include "mf/core/Expression.hpp"
#include "mf/expr/parse/impl/Common.hpp"

namespace mf {
namespace core {

class ConditionalGrammar : public syntax::Grammar<Expression()> {
public:
    ConditionalGrammar(syntax::Rule<Expression()> const& condition, syntax::Rule<Expression()> const& expression);
    ConditionalGrammar(ConditionalGrammar const&) = delete;
    ConditionalGrammar& operator=(ConditionalGrammar const&) = delete;

    syntax::Symbols<lang::core::ConditionalId> mConditionalOps;
    syntax::Rule<Expression()> mConditional;
};

}  // namespace core
}  // namespace mf
