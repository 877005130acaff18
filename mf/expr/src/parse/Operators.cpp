// Operator nodes and the folding of operator chains.
#include <array>
#include <cstdint>

#include "lang/core/Exceptions.hpp"
#include "lang/core/OperatorSyntax.hpp"
#include "mf/expr/parse/impl/Operators.hpp"
#include "mf/expr/parse/impl/SourceRanges.hpp"

namespace mf {
namespace core {
namespace syntax {

using lang::core::op::Id;

namespace {

// For every operator: whether its operand count is checked (it has no accumulation form),
// and the count it needs; asked of the language core once.
struct Arities {
    std::array<bool, lang::core::op::count> checked{};
    std::array<std::uint64_t, lang::core::op::count> needed{};
    Arities() {
        for (unsigned k = 0; k < lang::core::op::count; ++k) {
            Id const id = static_cast<Id>(k);
            // An operator with an accumulation form takes any number of operands, so its entry in
            // `needed` is not consulted.
            checked[k] = lang::core::accum::from_base(id) == -1;
            needed[k] = lang::core::op::arity(id);
        }
    }
};

// The tables are filled on the first call and shared by later ones. An id beyond their end is
// asked of the language core directly.
bool accepts_count(Id id, std::size_t count) {
    static Arities const arities;
    auto const k = static_cast<std::size_t>(id);
    bool const checked = k < arities.checked.size() ? arities.checked[k] : lang::core::accum::from_base(id) == -1;
    std::uint64_t const needed = k < arities.needed.size() ? arities.needed[k] : lang::core::op::arity(id);
    return !checked || count == needed;
}

void check_arity(Id id, std::size_t count) {
    if (!accepts_count(id, count)) throw lang::core::InvalidOpArity(id, count);
}

}  // namespace

Expression make_operator(Id id, lang::core::tmpl::Expressions1<Expression> operands) {
    check_arity(id, operands.size());
    return make_operator_node(id, std::move(operands));
}

Expression make_prefix(Id id, Expression const& operand) {
    // A scalar constant operand is evaluated now: -5 is the constant -5, not uminus(5).
    if (lang::core::ambiguous_op(id) && operand.kind() == Kind::Constant) {
        auto const& constant = operand.get<lang::core::Constant>();
        if (lang::core::value_type(constant).id() == lang::core::Type::Scalar)
            return Expression(lang::core::apply(id, constant));
    }
    return make_operator(id, lang::core::tmpl::Expressions1<Expression>(operand));
}

Expression make_binary(Id id, Expression left, Expression right) {
    check_arity(id, 2);
    return make_two_operand_node(id, std::move(left), std::move(right));
}

// An operator may take one operand as well as two: with an accumulation form both questions are
// answered yes.
bool takes_two_operands(Id id) { return accepts_count(id, 2); }

bool takes_one_operand(Id id) { return accepts_count(id, 1); }

// Each element of `rest` is an operator with the operand to its right, and operands are moved out,
// so the caller can't use them afterwards. The first operator alone sets the direction, so all
// operators in a chain must fold the same way.
Expression fold_chain(Expression first, std::pair<Id, Expression>* rest, std::size_t count, SourceMap* ranges) {
    // Must come first, since with an empty chain there is no rest[0] to look at.
    if (count == 0) return first;
    if (lang::core::op::folds_right(rest[0].first)) {
        Expression r = std::move(rest[count - 1].second);
        // Runs from the last operator back. For a^b^c, if ^ folds right, r starts as c, becomes
        // b^c at i = 1 and a^(b^c) at i = 0, where the left operand is `first`.
        for (std::size_t i = count; i-- > 0;) {
            Expression& left = i == 0 ? first : rest[i - 1].second;
            r = make_binary(rest[i].first, std::move(left), std::move(r));
            if (ranges) record_spanning_operands(*ranges, r);
        }
        return r;
    }
    Expression r = std::move(first);
    // Folds from the front: a-b-c becomes a-b, then (a-b)-c. Each node is recorded before it
    // becomes the left operand of the next.
    for (std::size_t i = 0; i < count; ++i) {
        r = make_binary(rest[i].first, std::move(r), std::move(rest[i].second));
        if (ranges) record_spanning_operands(*ranges, r);
    }
    return r;
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
