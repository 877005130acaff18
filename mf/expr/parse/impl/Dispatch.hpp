#pragma once
// Ordered choice among rules, skipping those whose first piece cannot match the next text.
// Each alternative is listed with the characters at which it is always tried and the texts
// (keywords, names) at whose start it is tried as well; the rules that can start at the
// next character (after white space) are tried in their order, so the result is exactly
// that of trying every alternative in order, only without the attempts that would fail on
// their first piece. An alternative may have a fast reader for its commonest shape, tried
// in its place first; it notes what the rule would note where that can remain at the furthest
// point, so that diagnoses use it too.
// With the parse's shortcuts off, every alternative is tried in order, by its rule alone.
#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "mf/core/Expression.hpp"
#include "mf/expr/parse/impl/CharClasses.hpp"
#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/Diagnostics.hpp"
#include "mf/expr/parse/impl/FastOperands.hpp"
#include "mf/expr/parse/impl/ParseState.hpp"
#include "mf/expr/parse/impl/SourceRanges.hpp"

namespace mf {
namespace core {
namespace syntax {

using FirstChars = std::bitset<256>;

// A text the first piece of a rule can begin with, optionally in any letter case.
struct FirstPiece {
    std::string text;
    bool anyCase = false;
};

// Where a rule can start: at any of `chars`, or where one of `pieces` begins.
struct Starts {
    FirstChars chars;
    std::vector<FirstPiece> pieces;
};
Starts operator|(Starts a, Starts const& b);

FirstChars chars_in(CharClass const& set);
Starts at_chars(FirstChars chars);
// Where the text begins (in any letter case if asked).
Starts at_text(std::string const& text, bool anyCase = false);
// Where one of the texts begins.
Starts at_texts(std::vector<std::string> const& texts);

// The direct readers of a caller that has none of its own (see Dispatch::read), and which
// keeps no note of the white space a reader looked through.
struct NoCallReader {
    static constexpr bool reads_calls = false;
    static constexpr bool skips_before = false;  // the dispatch looks past white space itself
    static constexpr bool builds_nodes = true;
    template <typename It> bool operator_call(It&, Expression&) const { return false; }
    template <typename It> void skipped(It const&, It const&) const {}
};

struct Alternative {
    Starts starts;
    Rule<Expression()> const* rule;
    FastReader fast = FastReader::none;
};

class Dispatch : public qi::primitive_parser<Dispatch> {
public:
    template <typename Context, typename It> struct attribute { using type = Expression; };

    explicit Dispatch(std::vector<Alternative> const& alternatives);

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context& context, SkipperType const& skipper, Attribute& attr) const {
        return read(first, last, context, skipper, attr, state(), NoCallReader());
    }

    // The same, in the given parse (the caller has looked up the current one). A caller that
    // can read whole expressions reads operator calls itself, giving what their rule gives
    // (`calls.operator_call`); other callers leave them to the rule. Inlined into each reader
    // of the operator layers, the one caller on the path of every operand.
    template <typename It, typename Context, typename SkipperType, typename Attribute, typename CallReader>
    [[gnu::always_inline]] bool read(It& first, It const& last, Context& context, SkipperType const& skipper,
                                     Attribute& attr, ParseState const& parse, CallReader const& calls) const {
        if constexpr (!CallReader::skips_before) qi::skip_over(first, last, skipper);
        // The commonest operands: where the first alternative tried at this character has a
        // direct reader, and no form is known to fail anywhere, that reader is tried first,
        // without the look at the candidates.
        FastReader const direct = direct_reader(first, last, parse);
        if (direct != FastReader::none && read_fast(direct, first, last, attr, calls)) return true;
        char const* const at = memo_key(parse, first);
        std::size_t const skipped = known_failed_forms(parse, at);  // most parses make no memo
        if (skipped == every_form) return false;                    // noted when it failed first
        if (parse.shortcuts ? first != last && read_candidates(first, last, context, skipper, attr, parse, calls, at,
                                                               skipped, direct != FastReader::none)
                            : read_in_order(first, last, context, skipper, attr, parse, at, skipped))
            return true;
        note_expected(parse, first, Expected::operand);
        remember_no_primary(parse, at);
        return false;
    }

    // Whether `rules` are the alternatives tried at the character c, in this order, each
    // wherever c is.
    bool tries_only(char c, std::vector<Rule<Expression()> const*> const& rules) const {
        auto const& candidates = mCandidates[static_cast<unsigned char>(c)];
        return std::equal(candidates.begin(), candidates.end(), rules.begin(), rules.end(),
                          [](Candidate const& candidate, Rule<Expression()> const* rule) {
                              return candidate.rule == rule && candidate.pieces == 0;
                          });
    }

    template <typename Context> qi::info what(Context&) const { return qi::info("primary-expression"); }

private:
    // The alternatives that can start at the next character, in order, each by its direct
    // reader first if it has one (not at the end of the text).
    template <typename It, typename Context, typename SkipperType, typename Attribute, typename CallReader>
    [[gnu::always_inline]] bool read_candidates(It& first, It const& last, Context& context, SkipperType const& skipper,
                                                Attribute& attr, ParseState const& parse, CallReader const& calls,
                                                char const* at, std::size_t skipped, bool directTried) const {
        bool const more = first + 1 != last;
        unsigned char const c = static_cast<unsigned char>(*first);
        unsigned char const second = more ? static_cast<unsigned char>(first[1]) : 0;
        // Where no piece can go on with the second character, or where the text ends after
        // this one and no piece is that short, only the alternatives tried at this character
        // always are left.
        bool const onlyAlways = more ? !mSeconds[c][second] : !mShortPieceAt[c];
        auto const& candidates = onlyAlways ? mAlways[c] : mCandidates[c];
        for (Candidate const& candidate : candidates) {
            if (candidate.order < skipped) continue;  // known to fail here
            bool const readsCall = candidate.fast == FastReader::operator_call && CallReader::reads_calls &&
                                   parse.fastOperands;
            if (candidate.pieces != 0) {
                PieceSet const& set = mPieceSets[candidate.pieces - 1];
                if (more && !set.seconds[second]) continue;
                // A call reader looks the operator's name up itself, and fails where none begins.
                if (!readsCall && !begins_with_any(first, last, set.pieces)) continue;
            }
            if (readsCall) {
                if (calls.operator_call(first, attr)) return true;
                failed_before(parse, at, candidate);
                continue;  // the rule would fail too
            }
            // (The first candidate's direct reader, if tried and failed already, is not tried again.)
            if (candidate.fast != FastReader::none && candidate.fast != FastReader::operator_call &&
                parse.fastOperands && !directTried && read_fast(candidate.fast, first, last, attr, calls))
                return true;
            directTried = false;
            if (read_rule(*candidate.rule, first, last, context, skipper, attr)) return true;
            failed_before(parse, at, candidate);
        }
        return false;
    }

    // Every alternative in order, by its rule alone.
    template <typename It, typename Context, typename SkipperType, typename Attribute>
    [[gnu::noinline]] bool read_in_order(It& first, It const& last, Context& context, SkipperType const& skipper,
                                         Attribute& attr, ParseState const& parse, char const* at,
                                         std::size_t skipped) const {
        It const begin = first;
        for (std::size_t order = skipped; order < mInOrder.size(); ++order)
            if (read_rule(*mInOrder[order], first, last, context, skipper, attr)) {
                record_range(parse, attr, begin, first);  // the operator layers record their own
                if (order > skipped) remember_failed_forms(parse, at, order);
                return true;
            }
        return false;
    }

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    [[gnu::noinline]] static bool read_rule(Rule<Expression()> const& rule, It& first, It const& last, Context& context,
                                            SkipperType const& skipper, Attribute& attr) {
        return read_placed(first, [&] { return rule.parse(first, last, context, skipper, attr); });
    }

    // The direct reader of the first alternative the candidates below would try at `first`,
    // where that alternative has one and is tried there always, the direct readers are on and
    // no form is known to fail in this parse (none at the end of the text).
    [[gnu::always_inline]] FastReader direct_reader(Iterator const& first, Iterator const& last,
                                                    ParseState const& parse) const {
        if (first == last) return FastReader::none;
        unsigned char const c = static_cast<unsigned char>(*first);
        Direct const direct = mDirect[c];
        if (direct.reader == FastReader::none || !parse.fastOperands || parse.failedFormsAt) return FastReader::none;
        // One look at a table, whatever the kind of operand: a test of `first` here would set
        // numbers apart from names, which the reader's own call does again.
        bool const leads = first + 1 != last ? mDirectLeads[c][static_cast<unsigned char>(first[1])]
                                             : direct.leadsAtEnd;
        return leads ? direct.reader : FastReader::none;
    }

    // The texts an alternative is tried at, for one first character.
    struct PieceSet {
        std::vector<FirstPiece> pieces;
        FirstChars seconds;  // the characters that can follow the first in one of the pieces
    };
    // An alternative that can start at one character; with pieces, only where one begins.
    struct Candidate {
        Rule<Expression()> const* rule;
        FastReader fast;
        std::uint16_t pieces;  // 1 + its index in mPieceSets, or 0: tried at this character always
        std::uint16_t order;   // its index in mInOrder
    };

    // A candidate failed in full at `at`: so does every form before it (those not tried
    // cannot start there, or were known to fail).
    static void failed_before(ParseState const& parse, char const* at, Candidate const& candidate) {
        remember_failed_forms(parse, at, candidate.order + 1u);
    }

    // A direct reader; the white space it looked through after what it read is handed to
    // the caller (`calls.skipped`), so that it is not looked through again. A caller that
    // makes no nodes gets none (`out` stays as it is).
    template <typename CallReader> static bool read_fast(FastReader reader, Iterator& first, Iterator const& last,
                                                         Expression& out, CallReader const& calls) {
        constexpr bool nodes = CallReader::builds_nodes;
        if (reader == FastReader::plain_number)
            return nodes ? read_plain_number(first, last, out) : pass_plain_number(first, last);
        Iterator blanksEnd;
        if (!(nodes ? read_bare_name(first, last, out, blanksEnd) : pass_bare_name(first, last, blanksEnd)))
            return false;
        calls.skipped(first, blanksEnd);
        return true;
    }
    static bool begins_with_any(Iterator first, Iterator const& last, std::vector<FirstPiece> const& pieces);

    // For each first character: the direct reader of the first of mAlways, if it has one
    // (an operator call's is read by the caller, and is never tried always), and whether it
    // is the first alternative tried where the text ends after that character: where that
    // alternative is the first of mCandidates too, or no piece is that short.
    struct Direct {
        FastReader reader = FastReader::none;
        bool leadsAtEnd = false;
    };
    std::array<Direct, 256> mDirect;
    // The same for each second character: where the alternative is the first of mCandidates,
    // or no piece can go on with that character.
    std::array<FirstChars, 256> mDirectLeads;
    std::array<std::vector<Candidate>, 256> mCandidates;
    std::array<std::vector<Candidate>, 256> mAlways;  // those of mCandidates without pieces
    std::array<FirstChars, 256> mSeconds;             // what can follow in any of the pieces
    FirstChars mShortPieceAt;                         // where a piece of at most one character begins
    std::vector<PieceSet> mPieceSets;
    std::vector<Rule<Expression()> const*> mInOrder;  // every alternative, for the rules alone
};

// A parser that reads with a dispatch held elsewhere (by the grammar that built it), so that
// both the rule of the primary expressions and the operator layers read with the same one.
struct DispatchRef : qi::primitive_parser<DispatchRef> {
    template <typename Context, typename It> struct attribute { using type = Expression; };

    explicit DispatchRef(Dispatch const& dispatch) : mDispatch(&dispatch) {}

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context& context, SkipperType const& skipper, Attribute& attr) const {
        return mDispatch->parse(first, last, context, skipper, attr);
    }

    template <typename Context> qi::info what(Context&) const { return qi::info("primary-expression"); }

    Dispatch const* mDispatch;
};

}  // namespace syntax
}  // namespace core
}  // namespace mf
