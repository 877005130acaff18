#pragma once
// Reads the infix levels of one precedence range in a single pass. Level k is
//     operand_k ( table_k operand_k )*
// with operand_k the level below it and operand_0 the given operand rule. An operator is
// taken only if an operand follows it; otherwise the position goes back to just after the
// last operand and the enclosing levels try their own tables there. Each chain folds in the
// direction of the binding of its first operator (2: from the right).
#include <bitset>
#include <string>
#include <vector>

#include "lang/core/Operator.hpp"
#include "mf/core/Expression.hpp"
#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/Diagnostics.hpp"
#include "mf/expr/parse/impl/Operators.hpp"

namespace mf {
namespace core {
namespace syntax {

using OperatorTable = Symbols<lang::core::op::Id>;

// Folds e0 op1 e1 ... opn en into operator nodes.
Expression fold_chain(Expression first, std::vector<std::pair<lang::core::op::Id, Expression>>& rest);

class InfixChain : public qi::primitive_parser<InfixChain> {
public:
    template <typename Context, typename It>
    struct attribute {
        using type = Expression;
    };

    // `tables` lists the level tables, tightest first.
    InfixChain(Rule<Expression()> const& operand, std::vector<OperatorTable const*> tables)
        : mOperand(&operand), mTables(std::move(tables)) {
        for (auto const* table : mTables) {
            std::bitset<256> starts;
            table->for_each([&](std::string const& spelling, lang::core::op::Id) {
                if (spelling.empty()) starts.set();
                else starts.set(static_cast<unsigned char>(spelling[0]));
            });
            mStarts.push_back(starts);
        }
    }

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context& context, SkipperType const& skipper, Attribute& attr) const {
        Expression result;
        if (!level(mTables.size(), first, last, context, skipper, result)) return false;
        attr = std::move(result);
        return true;
    }

    template <typename Context>
    qi::info what(Context&) const {
        return qi::info("infix-chain");
    }

private:
    // Reads the `count` tightest levels.
    template <typename It, typename Context, typename SkipperType>
    bool level(std::size_t count, It& first, It const& last, Context& context, SkipperType const& skipper,
               Expression& out) const {
        if (count == 0) return mOperand->parse(first, last, context, skipper, out);
        if (!level(count - 1, first, last, context, skipper, out)) return false;
        OperatorTable const& table = *mTables[count - 1];
        std::bitset<256> const& starts = mStarts[count - 1];
        std::vector<std::pair<lang::core::op::Id, Expression>> rest;
        for (;;) {
            It const afterOperand = first;
            qi::skip_over(first, last, skipper);
            // Most positions start no operator of this level: skip the table lookup there.
            if (first == last || !starts[static_cast<unsigned char>(*first)]) {
                note_expected(first, "an operator");
                first = afterOperand;
                break;
            }
            lang::core::op::Id id;
            Expression operand;
            if (!table.parse(first, last, context, skipper, id) ||
                !level(count - 1, first, last, context, skipper, operand)) {
                first = afterOperand;
                break;
            }
            rest.emplace_back(id, std::move(operand));
        }
        if (!rest.empty()) out = fold_chain(std::move(out), rest);
        return true;
    }

    Rule<Expression()> const* mOperand;
    std::vector<OperatorTable const*> mTables;
    std::vector<std::bitset<256>> mStarts;  // the first characters of each level's spellings
};

}  // namespace syntax
}  // namespace core
}  // namespace mf
