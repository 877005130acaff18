// The root grammar: operator tables from the language core's formats, the suffix, prefix and
// infix layers, and the conditional on top.
#include <limits>
#include <stdexcept>

#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "lang/core/OperatorSyntax.hpp"
#include "mf/expr/parse/impl/ConditionalGrammar.hpp"
#include "mf/expr/parse/impl/ExpressionGrammar.hpp"
#include "mf/expr/parse/impl/FirstSets.hpp"
#include "mf/expr/parse/impl/LayeredOperatorGrammar.hpp"
#include "mf/expr/parse/impl/Nesting.hpp"
#include "mf/expr/parse/impl/OperatorLayers.hpp"
#include "mf/expr/parse/impl/PrimaryExpressionGrammar.hpp"
#include "mf/expr/parse/impl/Punctuation.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

using namespace syntax::punct;

namespace {

namespace op = lang::core::op;
using Expressions = lang::core::tmpl::Expressions<Expression>;

// Wraps what was read in one alternative as the common Suffix type, so that a single rule can
// return any kind of suffix.
struct BlockSuffixImpl {
    syntax::Suffix operator()(Expression const& index) const { return syntax::BlockIndexSuffix{index}; }
};
struct ArraySuffixImpl {
    syntax::Suffix operator()(Expressions const& indices) const { return syntax::ArrayIndexSuffix{indices}; }
};
struct ScalarSuffixImpl {
    syntax::Suffix operator()(Expressions const& indices) const { return syntax::ScalarIndexSuffix{indices}; }
};
struct ExtractSuffixImpl {
    syntax::Suffix operator()(unsigned long n) const { return syntax::ExtractSuffix{n}; }
};
struct PostfixOpSuffixImpl {
    syntax::Suffix operator()(op::Id id) const { return syntax::PostfixOpSuffix{id}; }
};

boost::phoenix::function<BlockSuffixImpl> const blockSuffix;
boost::phoenix::function<ArraySuffixImpl> const arraySuffix;
boost::phoenix::function<ScalarSuffixImpl> const scalarSuffix;
boost::phoenix::function<ExtractSuffixImpl> const extractSuffix;
boost::phoenix::function<PostfixOpSuffixImpl> const postfixOpSuffix;

// Marks the first characters of the spellings of a table.
template <typename Table> void mark_starts(Table const& table, std::array<bool, 256>& starts) {
    // Adds marks without clearing earlier ones, so several tables can share one array. An empty
    // spelling could match anywhere, hence it marks every byte.
    table.for_each([&](std::string const& spelling, auto const&) {
        if (spelling.empty())
            starts.fill(true);
        else
            starts[static_cast<unsigned char>(spelling[0])] = true;
    });
}

// The parser of the operator layers, as a terminal.
boost::proto::terminal<syntax::OperatorLayers>::type layers(syntax::OperatorParts const& parts) {
    return {syntax::OperatorLayers(parts)};
}

}  // namespace

// The order matters. The primary grammar is built on this object while mExpression is still
// undefined, which works because rules are referred to and not copied. The operator tables must be
// filled before define_layers, which builds its levels from them and also needs the dispatch of
// the primary grammar.
ExpressionGrammar::ExpressionGrammar() : ExpressionGrammar::base_type(mExpression) {
    mPrimary = std::make_unique<PrimaryExpressionGrammar>(*this);
    fill_operator_tables();
    define_suffixes();
    define_layers();
}

// Defined here, where the types held by the unique pointers are complete, as their deletion
// requires.
ExpressionGrammar::~ExpressionGrammar() = default;

// The postfix and prefix tables; then the levels: those binding tighter than the prefix
// operators over postfix expressions, the others over unary expressions.
void ExpressionGrammar::fill_operator_tables() {
    op::Syntax const& syntax = op::syntax();
    // An empty format means there is no such spelling to register; in the table it would match
    // without reading a character.
    if (std::string const& s = syntax.postfix[op::transpose]; !s.empty()) mPostfixOps.add(s, op::transpose);
    for (op::Id id : {op::uminus, op::uplus, op::not_})
        if (std::string const& s = syntax.prefix[id]; !s.empty()) mPrefixOps.add(s, id);

    // Fills one table per precedence in [low, high) and returns them, tightest first.
    auto levels = [&](std::uint64_t low, std::uint64_t high) {
        std::vector<syntax::OperatorTable const*> tables;
        // Nothing is sorted here: the result has the order of syntax.levels, which must already
        // run from tightest to loosest.
        for (op::InfixLevel const& level : syntax.levels) {
            // The range is half open, so a level exactly at the split is a low one. With the split
            // at 5, levels 3 and 4 are high, 5 and 9 low.
            if (level.precedence < low || level.precedence >= high) continue;
            // The count runs on over both calls of this lambda, so the limit is on high and low
            // levels together. It is tested before the next table is taken.
            if (mLevelCount == max_levels)
                throw std::length_error("the language has more precedence levels than the parser supports");
            auto& table = mInfixOps[mLevelCount++];
            // Within a level the first id keeps a shared spelling. Each level has its own table,
            // so the same spelling may appear again in another.
            for (op::Id id : level.ids)
                if (std::string const& s = syntax.infix[id]; !s.empty() && !table.find(s)) table.add(s, id);
            // Stores the address of a member table, so the tables must not move while the levels
            // and layers use them.
            tables.push_back(&table);
        }
        return tables;
    };
    mHighInfixTables = levels(0, syntax.split);
    mLowInfixTables = levels(syntax.split, std::numeric_limits<std::uint64_t>::max());
}

void ExpressionGrammar::define_suffixes() {
    using qi::_1;
    using qi::_val;
    using qi::lit;
    qi::uint_parser<unsigned long> const uint;

    // At least one index is needed, so empty brackets match neither the array nor the scalar
    // suffix.
    mIndexExpressions = mExpression % comma;
    // clang-format off: one alternative a line
    // "#" and "@" begin only these suffixes: after them an "[" is the one way on.
    auto const block = syntax::spelled("#[", syntax::Expected::open_bracket);
    auto const array = syntax::spelled("@[", syntax::Expected::open_bracket);
    // Each bracketed alternative starts differently, so at most one of them can match at a given
    // place; the postfix operators come last. For example, {3} makes ExtractSuffix{3}, while [i,
    // j] makes one ScalarIndexSuffix with two indices.
    mSuffix = (block >> mExpression >> closeBracket)[_val = blockSuffix(_1)] |
              (array >> mIndexExpressions >> closeBracket)[_val = arraySuffix(_1)] |
              ('[' >> mIndexExpressions >> closeBracket)[_val = scalarSuffix(_1)] |
              ('{' >> syntax::expecting(syntax::Expected::number) >> uint >> closeBrace)[_val = extractSuffix(_1)] |
              mPostfixOps[_val = postfixOpSuffix(_1)];
    // clang-format on
    mSuffix.name("mSuffix");
}

// One parser reads all the layers; the layered rules stand by for the reading without
// shortcuts.
void ExpressionGrammar::define_layers() {
    static_assert(max_levels == LayeredOperatorGrammar::max_levels, "one level count for both readings");
    mHighLevels = std::make_unique<syntax::InfixLevels>(mHighInfixTables);
    mLowLevels = std::make_unique<syntax::InfixLevels>(mLowInfixTables);
    // Receives mExpression before it has its definition. The tail needs the full expression and
    // the full expression needs the tail, so one of the two has to come first.
    mConditionalGrammar = std::make_unique<ConditionalGrammar>(mExpression);
    mLayers = std::make_unique<LayeredOperatorGrammar>(mPrimary->mPrimaryExpression, mSuffix, mPrefixOps,
                                                       mHighInfixTables, mLowInfixTables,
                                                       mConditionalGrammar->mConditionalTail);

    // From here on mParts collects plain pointers to members of this object and to what its unique
    // pointers own. It owns nothing itself, so those objects must live as long as the parser does.
    mParts.primary = mPrimary->mDispatch.get();
    mParts.suffix = &mSuffix;
    mParts.suffixStarts.fill(false);
    for (char const* c = syntax::suffix_start_set; *c != '\0'; ++c)
        mParts.suffixStarts[static_cast<unsigned char>(*c)] = true;
    // Adds the postfix operators to the marks just set for the bracketed suffixes; clearing the
    // array at this point would lose those.
    mark_starts(mPostfixOps, mParts.suffixStarts);
    mParts.prefixOps = &mPrefixOps;
    mParts.prefixStarts.fill(false);
    mark_starts(mPrefixOps, mParts.prefixStarts);
    mParts.high = mHighLevels.get();
    mParts.low = mLowLevels.get();
    mParts.conditionalTail = &mConditionalGrammar->mConditionalTail;
    mParts.conditionalOps = &mConditionalGrammar->mConditionalOps;
    mParts.conditionalStarts.fill(false);
    mark_starts(mConditionalGrammar->mConditionalOps, mParts.conditionalStarts);
    mParts.rulesOnly = &mLayers->mExpression;
    auto const form = [&](syntax::Form which) { return &mPrimary->mForms[static_cast<std::size_t>(which)]; };
    // Both flags are worked out once from the dispatch, so a new primary form that starts with "("
    // or "[" can change them.
    mParts.parenthesizedAlone = mPrimary->mDispatch->tries_only('(', {form(syntax::Form::parenthesized)});
    mParts.bracketFormsAlone = mPrimary->mDispatch->tries_only(
        '[', {form(syntax::Form::constant), form(syntax::Form::to_array)});
    mParts.tagData = &mPrimary->mTagData;
    // Treats the table of operator names as a single level, so that it can be looked up in the
    // same way as the infix operators.
    mOperatorNames = std::make_unique<syntax::InfixLevels>(
        std::vector<syntax::OperatorTable const*>{&mPrimary->mOpNames});
    mParts.operatorNames = mOperatorNames.get();

    // Comes last, after every part above has been set: this gives the rule its definition, and
    // with it the recursive uses in the suffix, conditional and primary rules.
    mExpression = layers(mParts);
    mExpression.name("mExpression");
}

// Runs the layers directly, without going through the rule. The context refers to out, so the
// result is written there.
bool ExpressionGrammar::read(syntax::Iterator& first, syntax::Iterator const& last, Expression& out,
                             syntax::ParseState& parse) const {
    // The context and skipper the rule would hand to the layers, so that this reads with the
    // rule's own instance of them.
    syntax::Rule<Expression()>::context_type context(out);
    syntax::SkipParser const skipper = qi::compile<qi::domain>(qi::ascii::space);
    // Leading white space is skipped here, as parse_in is called directly. This moves first even
    // if the parse then fails, and blank input reaches parse_in with first equal to last.
    qi::skip_over(first, last, skipper);
    // The result says whether an expression was read, not whether the text is used up; the caller
    // can compare first with last for that.
    return syntax::OperatorLayers(mParts).parse_in(first, last, context, skipper, out, parse);
}

}  // namespace core
}  // namespace mf
