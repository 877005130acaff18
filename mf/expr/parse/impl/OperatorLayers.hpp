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
// With the parse's shortcuts off, the layered rules themselves read the expression
// (LayeredOperatorGrammar.hpp).
//
// A parse that fills a source map reads with a reader of its own (`Recording`), which records
// the range of every node it makes; the reader of the other parses has no trace of it. A read
// that makes no nodes (ParseOptions::nodes off) has a reader of its own too (`Building` off),
// which makes none of the operator, prefix and call nodes, nor those of plain numbers and
// bare names, and leaves the operand-count checks out with them.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "lang/core/Operator.hpp"
#include "lang/core/OperatorSyntax.hpp"
#include "mf/core/Expression.hpp"
#include "mf/expr/parse/impl/CharClasses.hpp"
#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/ConditionalGrammar.hpp"
#include "mf/expr/parse/impl/Diagnostics.hpp"
#include "mf/expr/parse/impl/Dispatch.hpp"
#include "mf/expr/parse/impl/FailureMemo.hpp"
#include "mf/expr/parse/impl/Nesting.hpp"
#include "mf/expr/parse/impl/Operators.hpp"
#include "mf/expr/parse/impl/ParseState.hpp"
#include "mf/expr/parse/impl/Punctuation.hpp"
#include "mf/expr/parse/impl/SourceRanges.hpp"
#include "mf/expr/parse/impl/Suffix.hpp"

namespace mf {
namespace core {
namespace syntax {

using OperatorTable = Symbols<lang::core::op::Id>;

// The infix levels of one precedence range, tightest first, as lists of their tables'
// spellings by first character: ordered by level, tightest first, and within a level
// longest first, so that the first spelling of a level that matches is the one its table
// would match (the longest). One table alone (the names of the operator calls) is one level.
class InfixLevels {
public:
    struct Spelling {
        unsigned char level;
        lang::core::op::Id id;
        std::string text;
        bool takesOne;    // the operator takes one operand (an operator call of one argument)
        bool takesTwo;    // the operator takes two operands: its nodes need no operand-count check
        bool foldsRight;  // a chain of its level folds from the right when it comes first
        // Whether the text at p, with `available` characters left, begins with this spelling,
        // which is listed under the character at p (starting_with): the first character is
        // known to match. (A loop: spellings are a few characters long, and most differ at
        // the first character compared, where a call of memcmp would cost more.)
        template <typename It> bool begins(It p, std::size_t available) const {
            std::size_t const length = text.size();
            if (length > available) return false;
            for (std::size_t i = 1; i < length; ++i)
                if (p[static_cast<std::ptrdiff_t>(i)] != text[i]) return false;
            return true;
        }
    };

    explicit InfixLevels(std::vector<OperatorTable const*> const& tables);

    std::size_t size() const { return mSize; }
    std::vector<Spelling> const& starting_with(char c) const { return mStartingWith[static_cast<unsigned char>(c)]; }
    // Whether a spelling starts with c: one look at a table.
    bool starts(char c) const { return mStarts[static_cast<unsigned char>(c)]; }
    // The length of the longest spelling, at least 1.
    std::size_t longest() const { return mLongest; }
    // The longest spelling of the first level that begins at p, if any: what that level's
    // table matches there.
    template <typename It> Spelling const* longest_at(It p, It const& last) const {
        if (p == last) return nullptr;
        auto const available = static_cast<std::size_t>(last - p);
        for (auto const& spelling : starting_with(*p)) {
            if (spelling.level != 0) break;
            if (spelling.begins(p, available)) return &spelling;
        }
        return nullptr;
    }

private:
    std::size_t mSize;
    std::size_t mLongest = 1;
    std::array<std::vector<Spelling>, 256> mStartingWith;
    std::array<bool, 256> mStarts{};
};

// The rules and tables the layers are read with.
struct OperatorParts {
    Dispatch const* primary;
    Rule<Suffix()> const* suffix;
    std::array<bool, 256> suffixStarts;  // the characters a suffix can start with
    OperatorTable const* prefixOps;
    std::array<bool, 256> prefixStarts;  // the first characters of the prefix spellings
    InfixLevels const* high;
    InfixLevels const* low;
    Rule<ConditionalTail()> const* conditionalTail;
    Symbols<lang::core::ConditionalId> const* conditionalOps;  // what the tail's rule begins with
    std::array<bool, 256> conditionalStarts;                   // the first characters of the conditional operators
    Rule<Expression()> const* rulesOnly;                       // the same layers, rule for rule
    // "(" starts the parenthesized form alone, which is then read here directly; its tag,
    // as in (x)$[noevent], is read with its rule.
    bool parenthesizedAlone;
    // "[" starts the constant form and then the form [x] alone; where no array constant can
    // follow, the constant fails at once, and [x] is read here directly.
    bool bracketFormsAlone;
    Rule<TagData()> const* tagData;
    InfixLevels const* operatorNames;  // the names of the operator calls, as one level
};

// The node of a tagged expression, (x)$[tag].
Expression make_tag(Expression const& operand, TagData const& data);
// The node of [x], which takes the operand over.
Expression make_to_array(Expression&& operand);

// Reads the layers of one expression; holds what every layer needs, so that the layers pass
// only the position and the result between them.
template <typename It, typename Context, typename SkipperType, bool Recording, bool Building = true> class LayerReader {
public:
    LayerReader(OperatorParts const& parts, It const& last, Context& context, SkipperType const& skipper,
                ParseState& parse)
        : mParts(parts), mLast(last), mContext(context), mSkipper(skipper), mState(parse) {}

    static constexpr bool reads_calls = true;
    static constexpr bool skips_before = true;  // the dispatch reads from after white space
    static constexpr bool builds_nodes = Building;

    // A direct reader of the dispatch looked through the white space [from, to).
    void skipped(It const& from, It const& to) const {
        if (grammar_skipper) {
            mSkippedFrom = from;
            mSkippedTo = to;
        }
    }

    // What the rule of the operator calls reads at `first`: an operator's name (the longest
    // that begins there), "(", one or more expressions separated by ",", ")". The arguments
    // are read once each, as the rule reads them; on failure nothing moves. It notes what the
    // rule notes, and in a diagnosis an error raised on the way is placed as the dispatch
    // places that of the rule.
    bool operator_call(It& first, Expression& out) const {
        return read_placed(first, [&] { return read_operator_call(first, out); });
    }

    bool conditional(It& first, Expression& out) const {
        if (!low_infix(first, out)) return false;
        It p = skip(first);
        if (p == mLast || !mParts.conditionalStarts[static_cast<unsigned char>(*p)]) return true;
        conditional_tail(p, first, out);
        return true;
    }

private:
    bool read_operator_call(It& first, Expression& out) const {
        auto const* name = mParts.operatorNames->longest_at(first, mLast);
        if (!name) return false;
        lang::core::op::Id const id = name->id;
        It p = skip(first + static_cast<std::ptrdiff_t>(name->text.size()));
        if (p == mLast || *p != '(') return noted(p, Expected::open_paren);
        ++p;
        CallArguments arguments;
        if (!argument(p, arguments)) return false;
        for (;;) {
            It q = skip(p);
            if (q == mLast || *q != ',') {
                note_expected(mState, q, Expected::comma);
                break;
            }
            ++q;
            if (!argument(q, arguments)) break;  // the "," is not taken then
            p = q;
        }
        p = skip(p);
        if (p == mLast || *p != ')') return noted(p, Expected::close_paren);
        first = p + 1;  // the node is made with the text read, as by the rule's action
        if constexpr (!Building) return true;
        std::size_t const count = arguments.size();
        bool const taken = count == 1 ? name->takesOne : count == 2 && name->takesTwo;
        out = taken ? make_operator_node(id, arguments.take()) : make_operator(id, arguments.take());
        return true;
    }

    // Fails, noting `what` as expected at `at`, as the rule's punctuation does.
    bool noted(It const& at, Expected what) const {
        note_expected(mState, at, what);
        return false;
    }

    // The layers below are inlined into one another: an operand passes from the precedence
    // climb to its primary form without a call of its own, and what most operands never meet
    // (a prefix operator, parentheses, a suffix, a conditional operator) is read by functions
    // kept out of that path.
    [[gnu::always_inline]] bool low_infix(It& first, Expression& out) const { return climb<true>(first, out); }

    // Prefix operators in front of a high infix expression, applied innermost first.
    [[gnu::always_inline]] bool unary(It& first, Expression& out) const {
        It const p = skip(first);
        if (p != mLast && mParts.prefixStarts[static_cast<unsigned char>(*p)]) return prefixed(first, out);
        return high_infix(first, out);
    }

    [[gnu::noinline]] bool prefixed(It& first, Expression& out) const {
        It p = skip(first);
        It const at = p;
        lang::core::op::Id id;
        if (mParts.prefixOps->parse(p, mLast, mContext, mSkipper, id)) {
            NestingLevel level(p, mState);
            Expression operand;
            if (unary(p, operand)) {
                if constexpr (Building) out = make_prefix(id, operand);
                if constexpr (Recording) record_range(mState, out, at, p);
                first = p;
                return true;
            }
        }
        return high_infix(first, out);
    }

    [[gnu::always_inline]] bool high_infix(It& first, Expression& out) const { return climb<false>(first, out); }

    [[gnu::always_inline]] bool postfix(It& first, Expression& out) const {
        It start = skip(first);
        It const begin = start;
        if (start != mLast && *start == '(' && mParts.parenthesizedAlone && mState.fastOperands) {
            if (!parenthesized_once(start, out)) return false;
        } else if (start != mLast && *start == '[' && mParts.bracketFormsAlone && mState.fastReaders &&
                   to_array_alone(start)) {
            if (!to_array_once(start, out)) return false;
        } else if (!mParts.primary->read(start, mLast, mContext, mSkipper, out, mState, *this)) {
            return false;
        }
        if constexpr (Recording) record_range(mState, out, begin, start);
        first = start;
        It const p = skip(first);
        if (p != mLast && mParts.suffixStarts[static_cast<unsigned char>(*p)]) suffixes(first, out, begin);
        return true;
    }

    // The suffixes after a primary expression at `begin` that ends at `first`.
    [[gnu::noinline]] void suffixes(It& first, Expression& out, It const begin) const {
        for (;;) {
            It p = skip(first);
            if (p == mLast || !mParts.suffixStarts[static_cast<unsigned char>(*p)]) return;
            Suffix suffix;
            char const* const at = memo_key(mState, p);
            if (known_no_suffix(mState, at)) return;
            if (!mParts.suffix->parse(p, mLast, mContext, mSkipper, suffix)) {
                remember_no_suffix(mState, at);
                return;
            }
            out = apply_suffix(std::move(out), std::move(suffix));
            if constexpr (Recording) record_range(mState, out, begin, p);
            first = p;
        }
    }

    // The conditional after its condition `out`, whose operator starts at `p`; taken only in
    // full, `first` then moving past it. Read directly, unless noting (a diagnosis reads it
    // with its rule).
    [[gnu::noinline]] void conditional_tail(It p, It& first, Expression& out) const {
        ConditionalTail tail;
        if (mState.fastReaders ? read_conditional_tail(p, tail)
                               : mParts.conditionalTail->parse(p, mLast, mContext, mSkipper, tail)) {
            out = build_conditional(std::move(out), std::move(tail));
            if constexpr (Recording) record_spanning_operands(*mState.ranges, out);
            first = p;
        }
    }

    // What the rule of the conditional tail reads at `p`: its operator, an expression, ":",
    // an expression, each expression at a nesting level of its own; `p` moves past it only
    // when all of it is read.
    bool read_conditional_tail(It& p, ConditionalTail& tail) const {
        It q = p;
        if (!mParts.conditionalOps->parse(q, mLast, mContext, mSkipper, tail.id)) return false;
        if (!nested_expression(q, tail.whenTrue)) return false;
        if (!boost::proto::value(punct::colon).parse(q, mLast, mContext, mSkipper, qi::unused)) return false;
        if (!nested_expression(q, tail.whenFalse)) return false;
        p = q;
        return true;
    }

    // A whole expression at `at`, at a nesting level of its own, as the expression rule reads it.
    [[gnu::always_inline]] bool nested_expression(It& at, Expression& value) const {
        NestingLevel level(at, mState);
        return conditional(at, value);
    }

    // The parentheses at `start`, with what the dispatch notes and remembers of its failures
    // and where it places an error.
    [[gnu::noinline]] bool parenthesized_once(It& start, Expression& out) const {
        char const* const at = memo_key(mState, start);
        if (known_no_primary(mState, at)) return false;
        if (read_placed(start, [&] { return parenthesized(start, out); })) return true;
        note_expected(mState, start, Expected::operand);
        remember_no_primary(mState, at);
        return false;
    }

    // Whether the dispatch, at the "[" at `start`, would fail the constant at once (the bracket
    // pre-check finds that no array constant can follow) and go on to [x], its one other form
    // there: so it would, unless a form is known to fail there.
    [[gnu::noinline]] bool to_array_alone(It const& start) const {
        char const* const at = memo_key(mState, start);
        return known_failed_forms(mState, at) == 0 && !array_constant_may_follow(mState, at + 1, at + (mLast - start));
    }

    // The form [x] at `start`, with what the dispatch notes and remembers of its failure and
    // where it places an error.
    [[gnu::noinline]] bool to_array_once(It& start, Expression& out) const {
        if (read_placed(start, [&] { return to_array(start, out); })) return true;
        note_expected(mState, start, Expected::operand);
        remember_no_primary(mState, memo_key(mState, start));
        return false;
    }

    // What the form [x] reads at the "[" at `first`: "[" expression "]", the expression at
    // its own nesting level.
    bool to_array(It& first, Expression& out) const {
        Expression inner;
        It close;
        if (!enclosed(first, ']', Expected::close_bracket, inner, close)) return false;
        out = make_to_array(std::move(inner));
        first = close + 1;
        return true;
    }

    // The expression after the opening mark at `first`, at its own nesting level, and the
    // closing `mark` after it, at `close`; where that is missing, `what` is noted as expected.
    [[gnu::always_inline]] bool enclosed(It const& first, char mark, Expected what, Expression& inner,
                                         It& close) const {
        It p = first + 1;
        if (!nested_expression(p, inner)) return false;
        close = skip(p);
        if (close == mLast || *close != mark) return noted(close, what);
        return true;
    }

    // One argument of an operator call, a whole expression at its own nesting level.
    bool argument(It& at, CallArguments& arguments) const {
        Expression value;
        if (!nested_expression(at, value)) return false;
        if constexpr (Building) arguments.push(std::move(value));
        return true;
    }

    // What the parenthesized form reads at the "(" at `first`: "(" expression ")", or
    // "(" expression ")$[" tag "]". The expression is read once, as one nesting level, and
    // the closing part then decides; without a whole tag the ")" alone closes it.
    bool parenthesized(It& first, Expression& out) const {
        Expression inner;
        It close;
        if (!enclosed(first, ')', Expected::close_paren, inner, close)) return false;
        if (mLast - close >= 3 && close[1] == '$' && close[2] == '[') {
            if (tagged(close, inner, first, out)) return true;
        } else {
            note_tag_mark(close);
        }
        out = std::move(inner);
        first = close + 1;
        return true;
    }

    // The tag after the ")" at `close`: "$[" tag "]" makes the tagged node of `inner`, `first`
    // moving past it; anything else fails. Out of line, so that its parts take no room in
    // the frame of every level of parentheses.
    [[gnu::noinline]] bool tagged(It const& close, Expression const& inner, It& first, Expression& out) const {
        It q = close + 3;
        TagData data;
        if (!mParts.tagData->parse(q, mLast, mContext, mSkipper, data)) return false;
        q = skip(q);
        if (q == mLast || *q != ']') return noted(q, Expected::close_bracket);
        out = make_tag(inner, data);
        first = q + 1;
        return true;
    }

    // Where ")$[" goes wrong after its ")" at `close`, noted as the rule's mark notes it.
    void note_tag_mark(It const& close) const {
        It const next = close + 1;
        note_expected(mState, next != mLast && *next == '$' ? next + 1 : next, Expected::open_bracket);
    }

    // An operator found after an operand, with the operand that follows it.
    // In a parse with a map, where the operator nodes being made begin and end: the chain of
    // operands being folded begins at `chainBegin`, the pending operand at `operandBegin`, and
    // the operands folded so far end where the latest look for an operator started (`from`).
    // The other readers' frames have no room for them.
    struct NoPlaces {};
    struct Places {
        std::size_t chainBegin = 0;
        std::size_t operandBegin = 0;
        It from{};
    };
    struct Pending : std::conditional_t<Recording, Places, NoPlaces> {
        bool found = false;
        unsigned char level = 0;
        lang::core::op::Id id{};
        bool takesTwo = false;
        bool foldsRight = false;
        Expression operand;
    };

    // The low levels over unary expressions, or the high levels over postfix expressions.
    template <bool Low> InfixLevels const& levels() const { return Low ? *mParts.low : *mParts.high; }
    template <bool Low> [[gnu::always_inline]] bool operand(It& first, Expression& out) const {
        return Low ? unary(first, out) : postfix(first, out);
    }

    // The levels over their operands, by precedence climbing.
    template <bool Low> [[gnu::always_inline]] bool climb(It& first, Expression& out) const {
        if (!operand<Low>(first, out)) return false;
        if (may_follow<Low>(first)) climb_on<Low>(first, out);
        return true;
    }
    // After the first operand `out`, where an operator of the levels may follow.
    template <bool Low> [[gnu::noinline]] void climb_on(It& first, Expression& out) const {
        Pending pending;
        if constexpr (Recording) pending.chainBegin = recorded_begin(mState, out);
        next_operator<Low>(first, pending);
        extend<Low>(first, out, levels<Low>().size(), pending);
    }

    // Whether an operator of the levels can start after an operand (most often none can:
    // the answer costs one look at the next character).
    template <bool Low> [[gnu::always_inline]] bool may_follow(It const& first) const {
        It p = skip(first);
        if (p != mLast && levels<Low>().starts(*p)) return true;
        note_operator<Low>(p);
        return false;
    }

    // In a diagnosis, notes an operator as expected at `p`, and where a spelling of the levels
    // begun at `p` goes wrong before its end ("a =" can still go on to "a == b"). Only a
    // diagnosis notes, and nothing before its floor: these notes lie within a spelling's
    // length of `p`.
    template <bool Low> [[gnu::always_inline]] void note_operator(It p) const {
        if (mState.tracker && mState.noteFrom - p < static_cast<std::ptrdiff_t>(levels<Low>().longest()))
            note_operator_slowly<Low>(p);
    }
    template <bool Low> [[gnu::noinline]] void note_operator_slowly(It p) const {
        note_expected(mState, p, Expected::operator_);
        if (p == mLast) return;
        for (auto const& spelling : levels<Low>().starting_with(*p))
            note_begun_word(mState, spelling.text, p, mLast, Expected::operator_);
    }

    // Makes `left` the first operand of the chains of the levels tighter than `limit`, for
    // as long as the pending operator belongs to one of them; a looser operator stays
    // pending for the caller. Each operand first takes the tighter operators after it.
    template <bool Low> void extend(It& first, Expression& left, std::size_t limit, Pending& pending) const {
        while (pending.found && pending.level < limit) {
            unsigned char const level = pending.level;
            if (pending.foldsRight) {
                extend_from_right<Low>(first, left, pending);
                continue;
            }
            // Folds from the left as the chain is read.
            do {
                lang::core::op::Id const id = pending.id;
                bool const takesTwo = pending.takesTwo;
                Expression right = std::move(pending.operand);
                std::size_t rightBegin = 0;
                if constexpr (Recording) rightBegin = pending.operandBegin;
                next_operator<Low>(first, pending);
                if (pending.found && pending.level < level)
                    extend_operand<Low>(first, right, rightBegin, level, pending);
                if constexpr (!Building) continue;
                left = takesTwo ? make_two_operand_node(id, std::move(left), std::move(right))
                                : make_binary(id, std::move(left), std::move(right));
                if constexpr (Recording) record_range_from(mState, left, pending.chainBegin, pending.from);
            } while (pending.found && pending.level == level);
        }
    }

    // Makes the operand `right`, which begins at `rightBegin`, the first operand of the chains
    // of the levels tighter than `limit`.
    template <bool Low> void extend_operand(It& first, Expression& right, std::size_t rightBegin, std::size_t limit,
                                            Pending& pending) const {
        if constexpr (Recording) {
            std::size_t const chainBegin = std::exchange(pending.chainBegin, rightBegin);
            extend<Low>(first, right, limit, pending);
            pending.chainBegin = chainBegin;
        } else {
            extend<Low>(first, right, limit, pending);
        }
    }

    // A chain whose first operator binds to the right: read in full, then folded.
    template <bool Low> void extend_from_right(It& first, Expression& left, Pending& pending) const {
        unsigned char const level = pending.level;
        boost::container::small_vector<std::pair<lang::core::op::Id, Expression>, 4> rest;
        do {
            lang::core::op::Id const id = pending.id;
            Expression right = std::move(pending.operand);
            std::size_t rightBegin = 0;
            if constexpr (Recording) rightBegin = pending.operandBegin;
            next_operator<Low>(first, pending);
            if (pending.found && pending.level < level) extend_operand<Low>(first, right, rightBegin, level, pending);
            if constexpr (Building) rest.emplace_back(id, std::move(right));
        } while (pending.found && pending.level == level);
        if constexpr (Building)
            left = fold_chain(std::move(left), rest.data(), rest.size(), Recording ? mState.ranges : nullptr);
    }

    // After an operand: the operator of the tightest level whose spelling there is followed
    // by an operand, with that operand; `first` moves past both. Nothing found: `first`
    // stays after the operand.
    template <bool Low> void next_operator(It& first, Pending& pending) const {
        pending.found = false;
        if constexpr (Recording) pending.from = first;
        It p = skip(first);
        note_operator<Low>(p);
        if (p == mLast) return;
        std::size_t const available = static_cast<std::size_t>(mLast - p);
        int triedLevel = -1;  // a level whose longest spelling here was taken and failed
        for (auto const& spelling : levels<Low>().starting_with(*p)) {
            if (spelling.level == triedLevel || !spelling.begins(p, available)) continue;
            triedLevel = spelling.level;
            It q = p + static_cast<std::ptrdiff_t>(spelling.text.size());
            if constexpr (Recording) pending.operandBegin = offset_in(mState, skip(q));
            if (!operand<Low>(q, pending.operand)) continue;
            pending.found = true;
            pending.level = spelling.level;
            pending.id = spelling.id;
            pending.takesTwo = spelling.takesTwo;
            pending.foldsRight = spelling.foldsRight;
            first = q;
            return;
        }
    }

    // The position after the white space at `from`. The layers look past the same white
    // space one after another (suffix, operator, conditional); the last answer is kept.
    [[gnu::always_inline]] It skip(It const& from) const {
        if (from == mSkippedFrom) return mSkippedTo;
        return skip_anew(from);
    }
    It skip_anew(It const& from) const {
        It to = from;
        skip_white(to);
        mSkippedFrom = from;
        mSkippedTo = to;
        return to;
    }

    // The skipper of the grammar, white space, tested directly; any other skipper is run
    // as it is.
    static constexpr bool grammar_skipper = std::is_same<SkipperType, SkipParser>::value;
    void skip_white(It& at) const {
        if (grammar_skipper) {
            while (at != mLast && is_blank(*at)) ++at;
        } else {
            qi::skip_over(at, mLast, mSkipper);
        }
    }

    OperatorParts const& mParts;
    It const mLast;  // a copy: the end is compared at every step, and does not change
    Context& mContext;
    SkipperType const& mSkipper;
    ParseState& mState;               // looked up once per expression, not once per layer
    mutable It mSkippedFrom = mLast;  // at the end there is nothing to skip
    mutable It mSkippedTo = mLast;
};

class OperatorLayers : public qi::primitive_parser<OperatorLayers> {
public:
    template <typename Context, typename It> struct attribute { using type = Expression; };

    explicit OperatorLayers(OperatorParts const& parts) : mParts(&parts) {}

    // A whole expression, which counts one nesting level.
    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context& context, SkipperType const& skipper, Attribute& attr) const {
        return dispatch<false>(first, last, context, skipper, attr, state());
    }

    // The same, in the given parse (the caller has looked up the current one), into an empty
    // `attr` that the caller drops when this fails: read into it straight.
    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse_in(It& first, It const& last, Context& context, SkipperType const& skipper, Attribute& attr,
                  ParseState& parse) const {
        return dispatch<true>(first, last, context, skipper, attr, parse);
    }

    template <typename Context> qi::info what(Context&) const { return qi::info("operator-expression"); }

private:
    // The rules alone, or the layers, recording ranges, making no nodes, or neither.
    template <bool Fresh, typename It, typename Context, typename SkipperType, typename Attribute>
    [[gnu::always_inline]] bool dispatch(It& first, It const& last, Context& context, SkipperType const& skipper,
                                         Attribute& attr, ParseState& parse) const {
        if (!parse.shortcuts) return mParts->rulesOnly->parse(first, last, context, skipper, attr);
        if (parse.ranges) return read<true, Fresh>(first, last, context, skipper, attr, parse);
        if (!parse.buildsNodes) return read<false, Fresh, false>(first, last, context, skipper, attr, parse);
        return read<false, Fresh>(first, last, context, skipper, attr, parse);
    }

    // `attr` as it was when this fails, unless it is `Fresh` (empty, and dropped then).
    template <bool Recording, bool Fresh, bool Building = true, typename It, typename Context, typename SkipperType,
              typename Attribute>
    bool read(It& first, It const& last, Context& context, SkipperType const& skipper, Attribute& attr,
              ParseState& parse) const {
        LayerReader<It, Context, SkipperType, Recording, Building> const reader(*mParts, last, context, skipper, parse);
        NestingLevel level(first, parse);
        if constexpr (Fresh) {
            return reader.conditional(first, attr);
        } else {
            Expression result;
            if (!reader.conditional(first, result)) return false;
            attr = std::move(result);
            return true;
        }
    }

    OperatorParts const* mParts;
};

}  // namespace syntax
}  // namespace core
}  // namespace mf
