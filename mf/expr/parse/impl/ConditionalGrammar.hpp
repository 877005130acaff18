#pragma once
// Conditionals: condition ? value : value, and the element-wise condition .? value : value.
// The condition is a chain of the loosest infix level, read by the operator layers; this
// grammar reads what follows it. Both values are full expressions, so conditionals nest in
// either value without parentheses.
#include "lang/core/Operator.hpp"
#include "mf/core/Expression.hpp"
#include "mf/expr/parse/impl/Common.hpp"

namespace mf {
namespace core {

// What follows the condition: the operator and the two values.
struct ConditionalTail {
    lang::core::ConditionalId id = lang::core::ConditionalId::Conditional;
    Expression whenTrue;
    Expression whenFalse;
};

// The conditional node of the tail's kind over the condition and the tail's values.
Expression build_conditional(Expression condition, ConditionalTail tail);

class ConditionalGrammar : public syntax::Grammar<ConditionalTail()> {
public:
    explicit ConditionalGrammar(syntax::Rule<Expression()> const& expression);
    ConditionalGrammar(ConditionalGrammar const&) = delete;
    ConditionalGrammar& operator=(ConditionalGrammar const&) = delete;

    syntax::Symbols<lang::core::ConditionalId> mConditionalOps;
    syntax::Rule<ConditionalTail()> mConditionalTail;  // operator, value, ":", value
};

}  // namespace core
}  // namespace mf
