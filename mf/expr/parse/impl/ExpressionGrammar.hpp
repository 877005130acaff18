#pragma once
// The root grammar: an expression with its operators, suffixes and conditionals. Every
// sub-expression written anywhere (in parentheses, arguments, assertions) is read with this
// grammar's own mExpression.
//
// Layers, tightest first: a primary expression; postfix suffixes (x#[i], x@[i, j], x[i, j],
// x{n}, x'); the infix levels that bind tighter than the prefix operators; prefix operators;
// the looser infix levels; the conditional. The operator spellings, precedences and bindings
// all come from the language core's operator table. One parser reads all the layers
// (syntax::OperatorLayers) by precedence climbing; with the parse's shortcuts off, the same
// layers written rule for rule (LayeredOperatorGrammar) read them instead.
#include <array>
#include <memory>
#include <vector>

#include "lang/core/Operator.hpp"
#include "mf/core/Expression.hpp"
#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/OperatorLayers.hpp"
#include "mf/expr/parse/impl/Suffix.hpp"

namespace mf {
namespace core {

class PrimaryExpressionGrammar;
class ConditionalGrammar;
class LayeredOperatorGrammar;

class ExpressionGrammar : public syntax::Grammar<Expression()> {
public:
    static constexpr std::size_t max_levels = 10;  // as many as LayeredOperatorGrammar has

    ExpressionGrammar();
    ~ExpressionGrammar();
    ExpressionGrammar(ExpressionGrammar const&) = delete;
    ExpressionGrammar& operator=(ExpressionGrammar const&) = delete;

    PrimaryExpressionGrammar const& primary() const { return *mPrimary; }

    // What mExpression reads at `first`, in the given parse, without the rule's call: white
    // space, then an expression, into an empty `out` that the caller drops when this fails.
    // The entry of a parse reads with it.
    bool read(syntax::Iterator& first, syntax::Iterator const& last, Expression& out, syntax::ParseState& parse) const;

    syntax::Symbols<lang::core::op::Id> mPostfixOps;
    syntax::Symbols<lang::core::op::Id> mPrefixOps;
    std::unique_ptr<PrimaryExpressionGrammar> mPrimary;

    syntax::Rule<lang::core::tmpl::Expressions<Expression>()> mIndexExpressions;
    syntax::Rule<syntax::Suffix()> mSuffix;  // one suffix, before its base is known

    std::array<syntax::Symbols<lang::core::op::Id>, max_levels> mInfixOps;
    std::size_t mLevelCount = 0;

    std::unique_ptr<ConditionalGrammar> mConditionalGrammar;
    std::unique_ptr<LayeredOperatorGrammar> mLayers;  // the layers rule for rule
    syntax::Rule<Expression()> mExpression;

private:
    std::vector<syntax::Symbols<lang::core::op::Id> const*> mHighInfixTables, mLowInfixTables;
    std::unique_ptr<syntax::InfixLevels> mHighLevels, mLowLevels, mOperatorNames;
    syntax::OperatorParts mParts{};
    void fill_operator_tables();
    void define_suffixes();
    void define_layers();
};

}  // namespace core
}  // namespace mf
