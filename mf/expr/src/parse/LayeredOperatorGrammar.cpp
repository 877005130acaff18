// The operator layers rule for rule, for the reading with the shortcuts off.
#include <boost/fusion/include/std_pair.hpp>
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "mf/expr/parse/impl/CharClasses.hpp"
#include "mf/expr/parse/impl/LayeredOperatorGrammar.hpp"
#include "mf/expr/parse/impl/Nesting.hpp"
#include "mf/expr/parse/impl/Operators.hpp"
#include "mf/expr/parse/impl/ParseState.hpp"
#include "mf/expr/parse/impl/Punctuation.hpp"
#include "mf/expr/parse/impl/SourceRanges.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

namespace {

using Grammar = LayeredOperatorGrammar;

// Builds the operator layers as Qi rules, tightest first: a primary with its suffixes, the high
// infix levels, prefix operators, the low infix levels, then the conditional. A layer's V rule
// collects the raw parts, and its partner's action turns them into nodes through the function
// objects here, so nodes are made once the parts have matched. The custom parsers between the
// rules work on the state from syntax::state(): they keep a condition chain for a second reading,
// remember where no suffix starts and record source ranges.
struct ApplySuffixesImpl {
    Expression operator()(Grammar::PostfixV& v) const {
        syntax::ParseState const& parse = syntax::state();
        // Looked up before the base is moved away below, as the record belongs to that node. Every
        // wrapped node starts there too: in a[1][2] the inner node spans bytes 0 to 4 and the
        // outer one 0 to 7.
        std::size_t const begin = syntax::recorded_begin(parse, v.first);
        Expression r = std::move(v.first);
        for (auto& placed : v.second) {
            r = syntax::apply_suffix(std::move(r), std::move(placed.suffix));
            syntax::record_range_from(parse, r, begin, placed.end);
        }
        return r;
    }
};
struct FoldChainImpl {
    Expression operator()(Grammar::InfixLevelV& v) const {
        return syntax::fold_chain(std::move(v.first), v.second.data(), v.second.size(), syntax::state().ranges);
    }
};
struct ApplyPrefixImpl {
    Expression operator()(Grammar::PrefixOpV const& v) const { return syntax::make_prefix(v.first, v.second); }
};
struct BuildConditionalImpl {
    Expression operator()(Grammar::ConditionalV& v) const {
        Expression made = build_conditional(std::move(v.first), std::move(v.second));
        // The range pointer is null when no source map is being kept; the node is then returned
        // without a record.
        if (SourceMap* const ranges = syntax::state().ranges) syntax::record_spanning_operands(*ranges, made);
        return made;
    }
};
boost::phoenix::function<ApplySuffixesImpl> const applySuffixes;
boost::phoenix::function<FoldChainImpl> const foldChain;
boost::phoenix::function<ApplyPrefixImpl> const applyPrefix;
boost::phoenix::function<BuildConditionalImpl> const buildConditional;

// Reads the condition chain, keeping what it read at this position (`remember`), or takes
// what was kept there, reading the chain only when nothing was (`recall`).
struct KeptChain : qi::primitive_parser<KeptChain> {
    template <typename Context, typename It> struct attribute { using type = Expression; };

    // With `remember` the chain is always read and its outcome stored, even a failure; without it
    // a stored outcome is used up. Where a primary leads back to a whole expression, reading the
    // chain twice per level would double the work with each level: 10 nested levels would mean
    // 1024 readings of the innermost one.
    KeptChain(syntax::Rule<Expression()> const& chain, bool remember) : mChain(&chain), mRemember(remember) {}

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context& context, SkipperType const& skipper, Attribute& attr) const {
        qi::skip_over(first, last, skipper);
        syntax::ParseState& parse = syntax::state();
        // Worked out from the offset and not by dereferencing `first`, which may stand at the end
        // of the text.
        char const* const at = parse.text.data() + (first - parse.text.begin());
        auto& chains = syntax::made(parse.made_memos().chains);
        if (!mRemember) {
            auto kept = chains.find(at);
            if (kept != chains.end()) {
                bool const matched = kept->second.matched;
                if (matched) {
                    // The entry is erased just below, so its expression can be moved out. A recall
                    // therefore works once; a second one at the same position reads the chain
                    // again.
                    attr = std::move(kept->second.expression);
                    first += kept->second.end - at;
                }
                chains.erase(kept);
                return matched;
            }
        }
        Expression chain;
        It p = first;
        bool const matched = mChain->parse(p, last, context, skipper, chain);
        // Stored after the reading, since nested expressions add their own entries meanwhile. The
        // chain is copied here because the caller still gets it through `attr`, while the entry
        // serves the other alternative if no conditional tail follows.
        if (mRemember) chains[at] = syntax::ParseState::Chain{matched, at + (p - first), chain};
        if (matched) {
            attr = std::move(chain);
            first = p;
        }
        return matched;
    }

    template <typename Context> qi::info what(Context&) const { return qi::info("condition-chain"); }

    syntax::Rule<Expression()> const* mChain;
    bool mRemember;
};

// A suffix, and the position after it.
struct PlacedSuffixParser : qi::primitive_parser<PlacedSuffixParser> {
    template <typename Context, typename It> struct attribute { using type = Grammar::PlacedSuffix; };

    explicit PlacedSuffixParser(syntax::Rule<syntax::Suffix()> const& suffix) : mSuffix(&suffix) {}

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context& context, SkipperType const& skipper, Attribute& attr) const {
        // Blanks are skipped on a copy, so that the memo key is the suffix's first character
        // however many blanks precede it, and a known failure returns with `first` unmoved.
        It at = first;
        qi::skip_over(at, last, skipper);
        syntax::ParseState const& parse = syntax::state();
        char const* const key = syntax::memo_key(parse, at);
        if (syntax::known_no_suffix(parse, key)) return false;  // as the operator layers remember
        if (!mSuffix->parse(first, last, context, skipper, attr.suffix)) {
            syntax::remember_no_suffix(parse, key);
            return false;
        }
        // Kept per suffix because applySuffixes runs after all of them are read, when the single
        // end positions could no longer be told.
        attr.end = first;
        return true;
    }

    template <typename Context> qi::info what(Context&) const { return qi::info("suffix"); }

    // Not owned: the rule must stay alive and in place as long as the grammar that uses this
    // parser. The same holds for the rule pointers of the other parsers here.
    syntax::Rule<syntax::Suffix()> const* mSuffix;
};

boost::proto::terminal<PlacedSuffixParser>::type placed(syntax::Rule<syntax::Suffix()> const& suffix) {
    return {PlacedSuffixParser(suffix)};
}

// A rule whose node is recorded with the text the rule matched, without the white space
// that the rule may have skipped at its end (no node's text ends in white space).
struct RecordedRule : qi::primitive_parser<RecordedRule> {
    template <typename Context, typename It> struct attribute { using type = Expression; };

    explicit RecordedRule(syntax::Rule<Expression()> const& rule) : mRule(&rule) {}

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context& context, SkipperType const& skipper, Attribute& attr) const {
        qi::skip_over(first, last, skipper);
        It const begin = first;
        if (!mRule->parse(first, last, context, skipper, attr)) return false;
        // Only the recorded range is trimmed; `first` stays where the rule left it. If the rule
        // took "-a " with its blank, the record ends at 2 and reading goes on at 3.
        It end = first;
        while (end != begin && syntax::is_blank(end[-1])) --end;
        syntax::record_range(syntax::state(), attr, begin, end);
        return true;
    }

    template <typename Context> qi::info what(Context&) const { return qi::info("recorded"); }

    syntax::Rule<Expression()> const* mRule;
};

boost::proto::terminal<RecordedRule>::type recorded(syntax::Rule<Expression()> const& rule) {
    return {RecordedRule(rule)};
}

boost::proto::terminal<KeptChain>::type kept_chain(syntax::Rule<Expression()> const& chain, bool remember) {
    return {KeptChain(chain, remember)};
}

// The spellings of the operators of a table.
std::vector<std::string> spellings(Grammar::OperatorTable const& table) {
    std::vector<std::string> texts;
    table.for_each([&](std::string const& text, auto const&) { texts.push_back(text); });
    return texts;
}

}  // namespace

LayeredOperatorGrammar::LayeredOperatorGrammar(syntax::Rule<Expression()> const& primary,
                                               syntax::Rule<syntax::Suffix()> const& suffix,
                                               OperatorTable const& prefixOps,
                                               std::vector<OperatorTable const*> const& high,
                                               std::vector<OperatorTable const*> const& low,
                                               syntax::Rule<ConditionalTail()> const& conditionalTail)
    : LayeredOperatorGrammar::base_type(mExpression) {
    using qi::_1;
    using qi::_val;
    using syntax::guarded;

    mPostfixExpressionV = primary >> *placed(suffix);
    mPostfixExpression = mPostfixExpressionV[_val = applySuffixes(_1)];
    mPostfixExpression.name("mPostfixExpression");

    // Operands of the high levels are postfix expressions, so a prefix operator can't stand
    // directly to the right of a high operator.
    mHighInfixExpression = defineLevels(mPostfixExpression, high);
    mHighInfixExpression.name("mHighInfixExpression");

    // The operand is again a unary expression, so prefix operators stack, with one more recursion
    // for each. With ^ in a high table and + in a low one, -a^b + c groups as (-(a^b)) + c.
    mPrefixOpV = prefixOps >> guarded(mUnaryExpression);
    mPrefixOp = mPrefixOpV[_val = applyPrefix(_1)];
    mPrefixOp.name("mPrefixOp");
    mUnaryExpression = recorded(mPrefixOp) | mHighInfixExpression;
    mUnaryExpression.name("mUnaryExpression");

    mLowInfixChain = defineLevels(mUnaryExpression, low);
    mLowInfixChain.name("mLowInfixChain");

    mConditionalV = kept_chain(mLowInfixChain, true) >> conditionalTail;
    mConditionalV.name("mConditionalV");
    // The order matters: the first alternative stores the chain and the second takes it back when
    // no tail follows. Swapped, the bare chain would match first and the tail would never be
    // tried.
    mConditional = mConditionalV[_val = buildConditional(_1)] | kept_chain(mLowInfixChain, false)[_val = _1];
    mConditional.name("mConditional");
    mExpression = guarded(mConditional);
    mExpression.name("mExpression");
}

// Makes one rule per table, each using the rule before it as operand, so earlier tables bind
// tighter. With no tables `first` itself is returned.
syntax::Rule<Expression()> const& LayeredOperatorGrammar::defineLevels(
    syntax::Rule<Expression()> const& first, std::vector<OperatorTable const*> const& tables) {
    using qi::_1;
    using qi::_val;
    syntax::Rule<Expression()> const* operand = &first;
    for (OperatorTable const* table : tables) {
        // The counter runs on across calls, so the levels don't overwrite each other: two high
        // tables take 0 and 1, and three low ones 2 to 4. The rules live in member arrays because
        // Qi expressions refer to rules by reference.
        std::size_t const k = mLevelCount++;
        // Operator and operand repeat as a pair, so an operator with no matching operand after it
        // is left unread.
        mInfixLevelV[k] = *operand >>
                          *(syntax::begun_words(spellings(*table), syntax::Expected::operator_) >> *table >> *operand);
        mInfixLevel[k] = mInfixLevelV[k][_val = foldChain(_1)];
        operand = &mInfixLevel[k];
    }
    return *operand;
}

}  // namespace core
}  // namespace mf
