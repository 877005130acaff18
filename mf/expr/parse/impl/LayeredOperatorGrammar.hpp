#pragma once
// The operator layers of an expression as one rule per layer and per infix level, tightest
// first: what syntax::OperatorLayers reads by precedence climbing, written as the grammar
// itself. It reads the expressions of a parse whose shortcuts are off, so that tests and the
// fuzz targets can compare the two readings.
//
//   mPostfixExpressionV   mPrimaryExpression mSuffix* (each suffix with the position after it)
//   mPostfixExpression    mPostfixExpressionV, the suffixes applied left to right
//   mInfixLevelV[k]       operand (infix table k, operand)*; the operand is the level before,
//                         the first high level's is mPostfixExpression, the first low level's
//                         mUnaryExpression
//   mInfixLevel[k]        mInfixLevelV[k], folded in the direction of its first operator
//   mHighInfixExpression  the outermost high level
//   mPrefixOpV            prefix operator, then mUnaryExpression (one more nesting level)
//   mPrefixOp             mPrefixOpV, evaluated at once on a scalar constant where allowed
//   mUnaryExpression      mPrefixOp (its node recorded with the text it matched) | mHighInfixExpression
//   mLowInfixChain        the outermost low level
//   mConditionalV         mLowInfixChain, then operator, value, ":", value
//   mConditional          mConditionalV | mLowInfixChain
//   mExpression           mConditional (one nesting level)
//
// The second alternative of mConditional takes the chain its first alternative has just read
// at the same position (ParseState::chains) instead of reading it again: the same result,
// without doubling the work at every level of nesting.
#include <array>
#include <utility>
#include <vector>

#include "lang/core/Operator.hpp"
#include "mf/core/Expression.hpp"
#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/ConditionalGrammar.hpp"
#include "mf/expr/parse/impl/Suffix.hpp"

namespace mf {
namespace core {

class LayeredOperatorGrammar : public syntax::Grammar<Expression()> {
public:
    static constexpr std::size_t max_levels = 10;

    using OperatorTable = syntax::Symbols<lang::core::op::Id>;
    // A suffix with the position after it, where the node it makes ends.
    struct PlacedSuffix {
        syntax::Suffix suffix;
        syntax::Iterator end;
    };
    using PostfixV = std::pair<Expression, std::vector<PlacedSuffix>>;
    using InfixLevelV = std::pair<Expression, std::vector<std::pair<lang::core::op::Id, Expression>>>;
    using PrefixOpV = std::pair<lang::core::op::Id, Expression>;
    using ConditionalV = std::pair<Expression, ConditionalTail>;

    // `high` and `low`: the infix tables of the levels tighter and looser than the prefix
    // operators, tightest first.
    LayeredOperatorGrammar(syntax::Rule<Expression()> const& primary, syntax::Rule<syntax::Suffix()> const& suffix,
                           OperatorTable const& prefixOps, std::vector<OperatorTable const*> const& high,
                           std::vector<OperatorTable const*> const& low,
                           syntax::Rule<ConditionalTail()> const& conditionalTail);
    LayeredOperatorGrammar(LayeredOperatorGrammar const&) = delete;
    LayeredOperatorGrammar& operator=(LayeredOperatorGrammar const&) = delete;

    syntax::Rule<PostfixV()> mPostfixExpressionV;
    syntax::Rule<Expression()> mPostfixExpression;
    std::array<syntax::Rule<InfixLevelV()>, max_levels> mInfixLevelV;
    std::array<syntax::Rule<Expression()>, max_levels> mInfixLevel;
    syntax::Rule<Expression()> mHighInfixExpression;
    syntax::Rule<PrefixOpV()> mPrefixOpV;
    syntax::Rule<Expression()> mPrefixOp;
    syntax::Rule<Expression()> mUnaryExpression;
    syntax::Rule<Expression()> mLowInfixChain;
    syntax::Rule<ConditionalV()> mConditionalV;
    syntax::Rule<Expression()> mConditional;
    syntax::Rule<Expression()> mExpression;

private:
    std::size_t mLevelCount = 0;
    // Defines the levels of `tables` over `operand`; returns the outermost (or `operand`).
    syntax::Rule<Expression()> const& defineLevels(syntax::Rule<Expression()> const& operand,
                                                   std::vector<OperatorTable const*> const& tables);
};

}  // namespace core
}  // namespace mf
