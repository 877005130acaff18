#pragma once
// The operator layers of an expression, read by one parser: a primary expression and its
// suffixes, the infix levels tighter than the prefix operators, the prefix operators, the
// looser infix levels and the conditional. Each layer is a function of this parser that
// calls the next tighter layer directly, and the infix levels of a range are read together
// by precedence climbing: after an operand, the operator is looked up once among the
// levels whose spellings start with the next character, instead of once per level.
//
// The result is that of the layered grammar rule for rule:
//  - level k reads operand (table_k operand)*, taking an operator only if an operand
//    follows it; at each position the levels are tried tightest first, each with its own
//    longest spelling, and the first whose operator is followed by an operand wins;
//  - each level's chain folds in the direction of the binding of its first operator;
//  - a prefix operator applies to a whole unary expression (the innermost first), and when
//    no unary expression follows it the text is read as a high infix expression instead;
//  - suffixes apply left to right; a suffix that does not match in full is not taken;
//  - a conditional operator is taken only if the whole conditional follows.
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "lang/core/Operator.hpp"
#include "mf/core/Expression.hpp"
#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/ConditionalGrammar.hpp"
#include "mf/expr/parse/impl/Diagnostics.hpp"
#include "mf/expr/parse/impl/Nesting.hpp"
#include "mf/expr/parse/impl/Operators.hpp"
#include "mf/expr/parse/impl/Suffix.hpp"

namespace mf {
namespace core {
namespace syntax {

using OperatorTable = Symbols<lang::core::op::Id>;

// The infix levels of one precedence range, tightest first, and for every character the
// levels having a spelling that starts with it (in the same order).
class InfixLevels {
public:
    explicit InfixLevels(std::vector<OperatorTable const*> tables);

    std::size_t size() const { return mTables.size(); }
    OperatorTable const& table(std::size_t level) const { return *mTables[level]; }
    std::vector<unsigned char> const& starting_with(char c) const {
        return mStartingWith[static_cast<unsigned char>(c)];
    }

private:
    std::vector<OperatorTable const*> mTables;
    std::array<std::vector<unsigned char>, 256> mStartingWith;
};

// The layer at which a parse starts; each layer includes all tighter ones.
enum class Layer { postfix, high_infix, unary, low_infix, conditional, expression };

// The rules and tables the layers are read with.
struct OperatorParts {
    Rule<Expression()> const* primary;
    Rule<Suffix()> const* suffix;
    std::array<bool, 256> suffixStarts;  // the characters a suffix can start with
    OperatorTable const* prefixOps;
    std::array<bool, 256> prefixStarts;  // the first characters of the prefix spellings
    InfixLevels const* high;
    InfixLevels const* low;
    Rule<ConditionalTail()> const* conditionalTail;
    std::array<bool, 256> conditionalStarts;  // the first characters of the conditional operators
};

class OperatorLayers : public qi::primitive_parser<OperatorLayers> {
public:
    template <typename Context, typename It>
    struct attribute {
        using type = Expression;
    };

    // `expression`: the whole-expression layer, which counts one nesting level.
    OperatorLayers(OperatorParts const& parts, Layer start) : mParts(&parts), mStart(start) {}

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context& context, SkipperType const& skipper, Attribute& attr) const {
        Expression result;
        bool matched = false;
        switch (mStart) {
            case Layer::postfix: matched = postfix(first, last, context, skipper, result); break;
            case Layer::high_infix: matched = high_infix(first, last, context, skipper, result); break;
            case Layer::unary: matched = unary(first, last, context, skipper, result); break;
            case Layer::low_infix: matched = low_infix(first, last, context, skipper, result); break;
            case Layer::conditional: matched = conditional(first, last, context, skipper, result); break;
            case Layer::expression: {
                NestingLevel level;
                matched = conditional(first, last, context, skipper, result);
                break;
            }
        }
        if (matched) attr = std::move(result);
        return matched;
    }

    template <typename Context>
    qi::info what(Context&) const {
        return qi::info("operator-expression");
    }

private:
    template <typename It, typename Context, typename SkipperType>
    bool conditional(It& first, It const& last, Context& context, SkipperType const& skipper, Expression& out) const {
        if (!low_infix(first, last, context, skipper, out)) return false;
        It p = first;
        qi::skip_over(p, last, skipper);
        if (p == last || !mParts->conditionalStarts[static_cast<unsigned char>(*p)]) return true;
        ConditionalTail tail;
        if (mParts->conditionalTail->parse(p, last, context, skipper, tail)) {
            out = build_conditional(std::move(out), std::move(tail));
            first = p;
        }
        return true;
    }

    template <typename It, typename Context, typename SkipperType>
    bool low_infix(It& first, It const& last, Context& context, SkipperType const& skipper, Expression& out) const {
        return climb(*mParts->low, first, last, context, skipper, out, [&](It& at, Expression& operand) {
            return unary(at, last, context, skipper, operand);
        });
    }

    // Prefix operators in front of a high infix expression, applied innermost first.
    template <typename It, typename Context, typename SkipperType>
    bool unary(It& first, It const& last, Context& context, SkipperType const& skipper, Expression& out) const {
        It p = first;
        qi::skip_over(p, last, skipper);
        lang::core::op::Id id;
        if (p != last && mParts->prefixStarts[static_cast<unsigned char>(*p)] &&
            mParts->prefixOps->parse(p, last, context, skipper, id)) {
            NestingLevel level;
            Expression operand;
            if (unary(p, last, context, skipper, operand)) {
                out = make_prefix(id, operand);
                first = p;
                return true;
            }
        }
        return high_infix(first, last, context, skipper, out);
    }

    template <typename It, typename Context, typename SkipperType>
    bool high_infix(It& first, It const& last, Context& context, SkipperType const& skipper, Expression& out) const {
        return climb(*mParts->high, first, last, context, skipper, out, [&](It& at, Expression& operand) {
            return postfix(at, last, context, skipper, operand);
        });
    }

    template <typename It, typename Context, typename SkipperType>
    bool postfix(It& first, It const& last, Context& context, SkipperType const& skipper, Expression& out) const {
        if (!mParts->primary->parse(first, last, context, skipper, out)) return false;
        for (;;) {
            It p = first;
            qi::skip_over(p, last, skipper);
            if (p == last || !mParts->suffixStarts[static_cast<unsigned char>(*p)]) return true;
            Suffix suffix;
            if (!mParts->suffix->parse(p, last, context, skipper, suffix)) return true;
            out = apply_suffix(std::move(out), std::move(suffix));
            first = p;
        }
    }

    // An operator found after an operand, with the operand that follows it.
    struct Pending {
        bool found = false;
        unsigned char level = 0;
        lang::core::op::Id id{};
        Expression operand;
    };

    // The levels of `levels` over operands read by `operand`, by precedence climbing.
    template <typename It, typename Context, typename SkipperType, typename Operand>
    bool climb(InfixLevels const& levels, It& first, It const& last, Context& context, SkipperType const& skipper,
               Expression& out, Operand const& operand) const {
        if (!operand(first, out)) return false;
        if (levels.size() == 0) return true;
        Pending pending;
        next_operator(levels, first, last, context, skipper, operand, pending);
        extend(levels, first, last, context, skipper, operand, out, levels.size(), pending);
        return true;
    }

    // Makes `left` the first operand of the chains of the levels tighter than `limit`, for
    // as long as the pending operator belongs to one of them; a looser operator stays
    // pending for the caller. Each operand first takes the tighter operators after it.
    template <typename It, typename Context, typename SkipperType, typename Operand>
    static void extend(InfixLevels const& levels, It& first, It const& last, Context& context,
                       SkipperType const& skipper, Operand const& operand, Expression& left, std::size_t limit,
                       Pending& pending) {
        while (pending.found && pending.level < limit) {
            unsigned char const level = pending.level;
            if (lang::core::op::binding(pending.id) == 2) {
                extend_from_right(levels, first, last, context, skipper, operand, left, pending);
                continue;
            }
            // Folds from the left as the chain is read.
            do {
                lang::core::op::Id const id = pending.id;
                Expression right = std::move(pending.operand);
                next_operator(levels, first, last, context, skipper, operand, pending);
                extend(levels, first, last, context, skipper, operand, right, level, pending);
                left = make_binary(id, std::move(left), std::move(right));
            } while (pending.found && pending.level == level);
        }
    }

    // A chain whose first operator binds to the right: read in full, then folded.
    template <typename It, typename Context, typename SkipperType, typename Operand>
    static void extend_from_right(InfixLevels const& levels, It& first, It const& last, Context& context,
                                  SkipperType const& skipper, Operand const& operand, Expression& left,
                                  Pending& pending) {
        unsigned char const level = pending.level;
        boost::container::small_vector<std::pair<lang::core::op::Id, Expression>, 4> rest;
        do {
            lang::core::op::Id const id = pending.id;
            Expression right = std::move(pending.operand);
            next_operator(levels, first, last, context, skipper, operand, pending);
            extend(levels, first, last, context, skipper, operand, right, level, pending);
            rest.emplace_back(id, std::move(right));
        } while (pending.found && pending.level == level);
        left = fold_chain(std::move(left), rest.data(), rest.size());
    }

    // After an operand: the operator of the tightest level whose spelling there is followed
    // by an operand, with that operand; `first` moves past both. Nothing found: `first`
    // stays after the operand.
    template <typename It, typename Context, typename SkipperType, typename Operand>
    static void next_operator(InfixLevels const& levels, It& first, It const& last, Context& context,
                              SkipperType const& skipper, Operand const& operand, Pending& pending) {
        pending.found = false;
        It p = first;
        qi::skip_over(p, last, skipper);
        note_expected(p, "an operator");
        if (p == last) return;
        for (unsigned char candidate : levels.starting_with(*p)) {
            It q = p;
            if (!levels.table(candidate).parse(q, last, context, skipper, pending.id)) continue;
            if (!operand(q, pending.operand)) continue;
            pending.found = true;
            pending.level = candidate;
            first = q;
            return;
        }
    }

    OperatorParts const* mParts;
    Layer mStart;
};

}  // namespace syntax
}  // namespace core
}  // namespace mf
