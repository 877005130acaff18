// Operator nodes and the folding of operator chains.
#include "lang/core/Exceptions.hpp"
#include "mf/expr/parse/impl/InfixChain.hpp"
#include "mf/expr/parse/impl/Operators.hpp"

namespace mf {
namespace core {
namespace syntax {

using lang::core::op::Id;

Op make_operator_node(Id id, lang::core::tmpl::Expressions1<Expression> const& operands) {
    if (lang::core::accum::from_base(id) == -1 && operands.size() != lang::core::op::arity(id))
        throw lang::core::InvalidOpArity(id, operands.size());
    return Op(operands, id);
}

Expression make_operator(Id id, lang::core::tmpl::Expressions1<Expression> const& operands) {
    return Expression(make_operator_node(id, operands));
}

Expression make_prefix(Id id, Expression const& operand) {
    if (lang::core::ambiguous_op(id) && operand.id() == 0) {
        auto const& constant = operand.get<lang::core::Constant>();
        if (lang::core::value_type(constant).id() == 1) return Expression(lang::core::apply(id, constant));
    }
    return make_operator(id, {operand});
}

Expression fold_chain(Expression first, std::vector<std::pair<Id, Expression>>& rest) {
    if (rest.empty()) return first;
    if (lang::core::op::binding(rest.front().first) == 2) {
        Expression r = std::move(rest.back().second);
        for (std::size_t i = rest.size(); i-- > 0;) {
            Expression& left = i == 0 ? first : rest[i - 1].second;
            r = make_operator(rest[i].first, {std::move(left), std::move(r)});
        }
        return r;
    }
    Expression r = std::move(first);
    for (auto& [id, operand] : rest) r = make_operator(id, {std::move(r), std::move(operand)});
    return r;
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
