#pragma once
// Remembers, for one parse, the positions where no constant can start. A bracket or brace
// that holds a non-constant is first tried as a constant, which fails only at the first
// non-constant inside; the same brackets are then read as expressions, and each nested
// bracket would be tried as a constant again. Remembering the failures keeps the work
// linear in the length of the text however deep the brackets nest.
#include <cstring>
#include <functional>

#include <boost/optional.hpp>

#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/Nesting.hpp"
#include "mf/expr/parse/impl/ParseState.hpp"

namespace mf {
namespace core {
namespace syntax {

// Whether a constant is known not to start at `position` in this parse, and recording that
// it does not. Kept in both readings: it changes no result, only keeps the work linear.
bool known_no_constant(ParseState const& state, char const* position);
void remember_no_constant(ParseState& state, char const* position);

// Whether an array constant can go on after its "[" at `p`: an array constant is a run of
// "[" (and white space) ending in a scalar literal, which starts with a digit, a sign, ".",
// or the t, f, n or i of true, false, nan and inf (in any case). Where it cannot go on,
// trying the constant would fail before its first element. Each run of brackets is looked
// through once per parse, however deep it nests. A shortcut: the rules alone try the constant.
bool array_constant_may_follow_anew(ParseState& state, char const* p, char const* last);
inline bool array_constant_may_follow(ParseState& state, char const* p, char const* last) {
    // Inside the run looked through last (brackets and white space only), what follows the
    // blanks from `p` is a bracket of that run or the character that ends it: the run's answer.
    if (p >= state.runBegin && p < state.runEnd) return state.runEndsInScalar;
    return array_constant_may_follow_anew(state, p, last);
}

// A rule reading a constant; fails at once where it failed before during this parse.
template <typename RuleType> struct MemoizedConstant : qi::primitive_parser<MemoizedConstant<RuleType>> {
    template <typename Context, typename It> struct attribute { using type = typename RuleType::attr_type; };

    // `openers` are the characters at which the rule can fail late: "[{" for a whole constant,
    // "[" for an array constant (at "{" an array fails at once but a tuple may follow).
    // `nested`: the rule is entered recursively, so each entry counts one nesting level.
    MemoizedConstant(RuleType const& rule, char const* openers, bool nested)
        : mRule(rule), mOpeners(openers), mNested(nested) {}

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context& context, SkipperType const& skipper, Attribute& attr) const {
        boost::optional<NestingLevel> level;
        if (mNested) level.emplace(first);
        qi::skip_over(first, last, skipper);
        // Only brackets and braces can fail late; anything else fails or succeeds at once.
        if (first == last || !std::strchr(mOpeners, *first) || *first == '\0')
            return mRule.get().parse(first, last, context, skipper, attr);
        char const* position = &*first;
        ParseState& parse = state();
        if (*first == '[' && parse.fastReaders &&
            !array_constant_may_follow(parse, position + 1, &*first + (last - first)))
            return false;
        if (known_no_constant(parse, position)) return false;
        if (mRule.get().parse(first, last, context, skipper, attr)) return true;
        remember_no_constant(parse, position);
        return false;
    }

    template <typename Context> qi::info what(Context&) const { return qi::info("constant"); }

    std::reference_wrapper<RuleType const> mRule;
    char const* mOpeners;
    bool mNested;
};

template <typename RuleType>
typename boost::proto::terminal<MemoizedConstant<RuleType>>::type memoized(RuleType const& rule, char const* openers) {
    return {MemoizedConstant<RuleType>(rule, openers, false)};
}

// The same for a rule entered recursively: also counts one nesting level.
template <typename RuleType>
typename boost::proto::terminal<MemoizedConstant<RuleType>>::type nested_memoized(RuleType const& rule,
                                                                                  char const* openers) {
    return {MemoizedConstant<RuleType>(rule, openers, true)};
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
