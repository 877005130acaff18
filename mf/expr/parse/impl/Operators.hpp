#pragma once
// Making operator nodes, with the operand-count check.
#include "mf/core/Expression.hpp"

namespace mf {
namespace core {
namespace syntax {

// The node of operator id over the operands, in order. An operator without an accumulation
// form needs exactly its arity of operands, else lang::core::InvalidOpArity is thrown.
Op make_operator_node(lang::core::op::Id id, lang::core::tmpl::Expressions1<Expression> const& operands);
Expression make_operator(lang::core::op::Id id, lang::core::tmpl::Expressions1<Expression> const& operands);

// A prefix operator: evaluated at once when the language core allows it and the operand is
// a scalar constant, else an operator node of one operand.
Expression make_prefix(lang::core::op::Id id, Expression const& operand);

}  // namespace syntax
}  // namespace core
}  // namespace mf
