// Two-operand operator nodes: the node made in place, without the operand-count check, is the
// node of the checked path, and the check is left out only for operators it cannot refuse.
#include <gtest/gtest.h>

#include <string>

#include "lang/core/Exceptions.hpp"
#include "lang/core/Operator.hpp"
#include "mf/core/Expression.hpp"
#include "mf/expr/parse/Parse.hpp"
#include "mf/expr/parse/impl/Operators.hpp"

namespace {

namespace syntax = mf::core::syntax;
using lang::core::op::Id;
using mf::core::Expression;
using Operands = lang::core::tmpl::Expressions1<Expression>;

Expression path(char const* name) {
    Expression e;
    mf::core::Parse()(name, e);
    return e;
}

// For every operator: the checked node over a list of two operands either is refused with
// InvalidOpArity, and then make_binary refuses too and takes_two_operands says no, or is made,
// and then both two-operand paths make an equal node.
TEST(TwoOperandNodes, AgreeWithTheCheckedListForEveryOperator) {
    Expression const a = path("a");
    Expression const b = path("b");
    for (unsigned k = 0; k < lang::core::op::count; ++k) {
        Id const id = static_cast<Id>(k);
        std::string const name = lang::core::op::name(id);
        bool listRefused = false;
        Expression listed;
        try {
            listed = syntax::make_operator(id, Operands(a, b));
        } catch (lang::core::InvalidOpArity const&) {
            listRefused = true;
        }
        EXPECT_EQ(syntax::takes_two_operands(id), !listRefused) << name;
        if (listRefused) {
            EXPECT_THROW(syntax::make_binary(id, a, b), lang::core::InvalidOpArity) << name;
            continue;
        }
        Expression const checked = syntax::make_binary(id, a, b);
        Expression const unchecked = syntax::make_two_operand_node(id, a, b);
        EXPECT_EQ(checked, listed) << name;
        EXPECT_EQ(unchecked, listed) << name;
        auto const& op = unchecked.get<mf::core::Op>();
        EXPECT_EQ(op.id(), id) << name;
        ASSERT_EQ(op.operands().size(), 2u) << name;
        EXPECT_TRUE(op.operands()[0].same_node(a)) << name;
        EXPECT_TRUE(op.operands()[1].same_node(b)) << name;
    }
    // Both answers occur: the infix operators take two, the one-operand functions do not.
    EXPECT_TRUE(syntax::takes_two_operands(lang::core::op::plus));
    EXPECT_FALSE(syntax::takes_two_operands(lang::core::op::sin));
}

}  // namespace
