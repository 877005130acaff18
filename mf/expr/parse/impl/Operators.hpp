#pragma once
// Making operator nodes, with the operand-count check.
#include <cstddef>
#include <utility>

#include "mf/core/Expression.hpp"

namespace mf {
namespace core {
class SourceMap;

namespace syntax {

// The node of operator id over the operands, in order. An operator without an accumulation
// form needs exactly its arity of operands, else lang::core::InvalidOpArity is thrown.
Expression make_operator(lang::core::op::Id id, lang::core::tmpl::Expressions1<Expression> operands);

// The operands of an operator call as they are read: one or two are kept as they are, as the
// node holds that many in itself, more go to a shared list.
class CallArguments {
public:
    [[gnu::always_inline]] void push(Expression&& value) {
        if (mCount == 0)
            mFirst = std::move(value);
        else if (mCount == 1)
            mSecond = std::move(value);
        else
            push_more(std::move(value));
        ++mCount;
    }
    std::size_t size() const { return mCount; }
    // The operands, moved out; at least one was pushed.
    lang::core::tmpl::Expressions1<Expression> take() {
        using Operands = lang::core::tmpl::Expressions1<Expression>;
        if (mCount == 1) return Operands(std::move(mFirst));
        if (mCount == 2) return Operands(std::move(mFirst), std::move(mSecond));
        return Operands(std::move(mMore));
    }

private:
    [[gnu::noinline]] void push_more(Expression&& value) {
        if (mCount == 2) {
            mMore.push_back(std::move(mFirst));
            mMore.push_back(std::move(mSecond));
        }
        mMore.push_back(std::move(value));
    }

    std::size_t mCount = 0;
    Expression mFirst, mSecond;
    nuvo::SharedVector<Expression> mMore;
};

// The node of a two-operand operator, with the operand-count check; the operands are moved in.
Expression make_binary(lang::core::op::Id id, Expression left, Expression right);

// Whether operator id takes two operands: the operand-count check of make_binary never throws
// for it. The same for one operand.
bool takes_two_operands(lang::core::op::Id id);
bool takes_one_operand(lang::core::op::Id id);

// The node of operator id over operands whose count it takes, without the check.
inline Expression make_operator_node(lang::core::op::Id id, lang::core::tmpl::Expressions1<Expression> operands) {
    return Expression::make<Op>(std::move(operands), id);
}

// The node of a two-operand operator that takes two operands (takes_two_operands), without
// the check: made in place, the operands moved into the node itself.
inline Expression make_two_operand_node(lang::core::op::Id id, Expression left, Expression right) {
    return Expression::make<Op>(std::move(left), std::move(right), id);
}

// A prefix operator: evaluated at once when the language core allows it and the operand is
// a scalar constant, else an operator node of one operand.
Expression make_prefix(lang::core::op::Id id, Expression const& operand);

// Folds e0 op1 e1 ... opn en (`first`, then the `count` pairs of `rest`) into operator
// nodes, from the right when the first operator binds to the right (binding 2), else from
// the left. The operands are moved out of `rest`. With a source map, each node made is
// recorded as spanning its operands.
Expression fold_chain(Expression first, std::pair<lang::core::op::Id, Expression>* rest, std::size_t count,
                      SourceMap* ranges);

}  // namespace syntax
}  // namespace core
}  // namespace mf
