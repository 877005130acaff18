// The root grammar: operator tables from the language core's formats, the suffix, prefix and
// infix layers, and the conditional on top.
#include <map>
#include <stdexcept>

#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/regex.hpp>
#include <boost/spirit/include/qi.hpp>

#include "mf/expr/parse/impl/Diagnostics.hpp"
#include "mf/expr/parse/impl/ConditionalGrammar.hpp"
#include "mf/expr/parse/impl/ExpressionGrammar.hpp"
#include "mf/expr/parse/impl/InfixChain.hpp"
#include "mf/expr/parse/impl/Nesting.hpp"
#include "mf/expr/parse/impl/PrimaryExpressionGrammar.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {


// Punctuation that notes itself as expected where it is missing (for diagnoses).
auto const closeBrace = syntax::punctuation("}");
auto const closeBracket = syntax::punctuation("]");
auto const comma = syntax::punctuation(",");

namespace {

namespace op = lang::core::op;
using Expressions = lang::core::tmpl::Expressions<Expression>;
using Expressions1 = lang::core::tmpl::Expressions1<Expression>;

// The three shapes of an operator format, compiled once per process.
boost::regex const& infix_format() {
    static boost::regex const pattern("%0 *(\\S*) *%1", boost::regex::perl);
    return pattern;
}
boost::regex const& prefix_format() {
    static boost::regex const pattern("(.*)%0", boost::regex::perl);
    return pattern;
}
boost::regex const& postfix_format() {
    static boost::regex const pattern("%0(.*)", boost::regex::perl);
    return pattern;
}

// Group 1 of the pattern when it matches the whole format, else the empty text.
std::string spelling(op::Id id, boost::regex const& pattern) {
    boost::smatch match;
    std::string const& format = op::format(id);
    return boost::regex_match(format, match, pattern) ? match.str(1) : std::string();
}

struct BlockIndexImpl {
    Expression operator()(Expression const& base, Expression const& index) const {
        return Expression(BlockIndex(Expressions1{base, index}));
    }
};
struct ArrayIndexImpl {
    Expression operator()(Expression const& base, Expressions const& indices) const {
        return Expression(ArrayIndex(base, Expressions1(indices)));
    }
};
struct ScalarIndexImpl {
    Expression operator()(Expression const& base, Expressions const& indices) const {
        return Expression(ScalarIndex(base, Expressions1(indices)));
    }
};
struct ExtractImpl {
    Expression operator()(Expression const& base, unsigned long n) const { return Expression(Extract(base, n)); }
};
// A postfix operator is never evaluated on a constant operand.
struct PostfixOpImpl {
    Expression operator()(Expression const& operand, op::Id id) const { return syntax::make_operator(id, {operand}); }
};
struct PrefixOpImpl {
    Expression operator()(op::Id id, Expression const& operand) const { return syntax::make_prefix(id, operand); }
};

boost::phoenix::function<BlockIndexImpl> const blockIndex;
boost::phoenix::function<ArrayIndexImpl> const arrayIndex;
boost::phoenix::function<ScalarIndexImpl> const scalarIndex;
boost::phoenix::function<ExtractImpl> const extract;
boost::phoenix::function<PostfixOpImpl> const postfixOp;
boost::phoenix::function<PrefixOpImpl> const prefixOp;

}  // namespace

ExpressionGrammar::ExpressionGrammar() : ExpressionGrammar::base_type(mExpression) {
    mPrimary = std::make_unique<PrimaryExpressionGrammar>(*this);
    fillOperatorTables();
    defineSuffixes();
    definePrefixes();
    mLowInfixExpression = syntax::guarded(mConditionalGrammar->mConditional);
    mLowInfixExpression.name("mLowInfixExpression");
    mExpression = mLowInfixExpression;
    mExpression.name("mExpression");
}

ExpressionGrammar::~ExpressionGrammar() = default;

// Infix spellings grouped by precedence; the prefix and postfix tables; then the levels:
// those binding tighter than the prefix operators over postfix expressions, the others over
// unary expressions.
void ExpressionGrammar::fillOperatorTables() {
    std::array<std::string, op::count> infix;
    std::map<std::uint64_t, std::vector<op::Id>> byPrecedence;
    for (unsigned k = 0; k < op::count; ++k) {
        op::Id id = static_cast<op::Id>(k);
        boost::smatch match;
        if (boost::regex_match(op::format(id), match, infix_format())) {
            infix[k] = match.str(1);
            byPrecedence[op::precidence(id)].push_back(id);
        }
    }
    if (std::string s = spelling(op::transpose, postfix_format()); !s.empty()) mPostfixOps.add(s, op::transpose);
    for (op::Id id : {op::uminus, op::uplus, op::not_})
        if (std::string s = spelling(id, prefix_format()); !s.empty() && !mPrefixOps.find(s)) mPrefixOps.add(s, id);

    // Fills one table per precedence in [low, high) and returns them, tightest first.
    auto levels = [&](std::uint64_t low, std::uint64_t high) {
        std::vector<syntax::OperatorTable const*> tables;
        for (auto const& [precedence, ids] : byPrecedence) {
            if (precedence < low || precedence >= high) continue;
            if (mLevelCount == max_levels) throw std::length_error("the language has more precedence levels than the parser supports");
            auto& table = mInfixOps[mLevelCount++];
            for (op::Id id : ids)
                if (!infix[id].empty() && !table.find(infix[id])) table.add(infix[id], id);
            tables.push_back(&table);
        }
        return tables;
    };
    std::uint64_t const split = op::precidence(op::uminus);
    mHighInfixTables = levels(0, split);
    mLowInfixTables = levels(split, std::numeric_limits<std::uint64_t>::max());
}

void ExpressionGrammar::defineSuffixes() {
    using qi::_1;
    using qi::_val;
    using qi::lit;
    qi::uint_parser<unsigned long> const uint;
    auto& primary = mPrimary->mPrimaryExpression;

    mIndexExpressions = mExpression % comma;
    // Suffixes apply left to right, each wrapping what came before.
    mPostfixExpression = primary[_val = _1] >>
                         *((lit("#[") >> mExpression >> closeBracket)[_val = blockIndex(_val, _1)] |
                           (lit("@[") >> mIndexExpressions >> closeBracket)[_val = arrayIndex(_val, _1)] |
                           ('[' >> mIndexExpressions >> closeBracket)[_val = scalarIndex(_val, _1)] |
                           ('{' >> uint >> closeBrace)[_val = extract(_val, _1)] |
                           mPostfixOps[_val = postfixOp(_val, _1)]);
    mPostfixExpression.name("mPostfixExpression");
}

void ExpressionGrammar::definePrefixes() {
    using qi::_1;
    using qi::_2;
    using qi::_val;

    mHighInfixExpression = syntax::InfixChain(mPostfixExpression, mHighInfixTables);
    mHighInfixExpression.name("mHighInfixExpression");
    // Stacked prefix operators apply right to left, each seeing the result of the inner one.
    mPrefixOp = (mPrefixOps >> syntax::guarded(mUnaryExpression))[_val = prefixOp(_1, _2)];
    mPrefixOp.name("mPrefixOp");
    mUnaryExpression = mPrefixOp | mHighInfixExpression;
    mUnaryExpression.name("mUnaryExpression");
    mLowInfixChain = syntax::InfixChain(mUnaryExpression, mLowInfixTables);
    mConditionalGrammar = std::make_unique<ConditionalGrammar>(mLowInfixChain, mExpression);
}

}  // namespace core
}  // namespace mf
