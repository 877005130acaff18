// Operator nodes and the folding of operator chains.
#include "lang/core/Exceptions.hpp"
#include "mf/expr/parse/impl/Operators.hpp"

namespace mf {
namespace core {
namespace syntax {

using lang::core::op::Id;

namespace {

void check_arity(Id id, std::size_t count) {
    if (lang::core::accum::from_base(id) == -1 && count != lang::core::op::arity(id)) throw lang::core::InvalidOpArity(id, count);
}

}  // namespace

Op make_operator_node(Id id, lang::core::tmpl::Expressions1<Expression> operands) {
    check_arity(id, operands.size());
    return Op(std::move(operands), id);
}

Expression make_operator(Id id, lang::core::tmpl::Expressions1<Expression> operands) {
    check_arity(id, operands.size());
    return Expression::make<Op>(std::move(operands), id);
}

Expression make_prefix(Id id, Expression const& operand) {
    if (lang::core::ambiguous_op(id) && operand.id() == 0) {
        auto const& constant = operand.get<lang::core::Constant>();
        if (lang::core::value_type(constant).id() == 1) return Expression(lang::core::apply(id, constant));
    }
    return make_operator(id, {operand});
}

Expression make_binary(Id id, Expression left, Expression right) {
    return make_operator(id, nuvo::SharedVector<Expression>::pair(std::move(left), std::move(right)));
}

Expression fold_chain(Expression first, std::pair<Id, Expression>* rest, std::size_t count) {
    if (count == 0) return first;
    if (lang::core::op::binding(rest[0].first) == 2) {
        Expression r = std::move(rest[count - 1].second);
        for (std::size_t i = count; i-- > 0;) {
            Expression& left = i == 0 ? first : rest[i - 1].second;
            r = make_binary(rest[i].first, std::move(left), std::move(r));
        }
        return r;
    }
    Expression r = std::move(first);
    for (std::size_t i = 0; i < count; ++i) r = make_binary(rest[i].first, std::move(r), std::move(rest[i].second));
    return r;
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
