#pragma once
// A reference to a rule read as one piece of a form: in a diagnosis, an error raised while
// its node is built is placed at the rule's text (as the dispatch places the errors of
// primary expressions), and, given what it stands for, a failure notes that as expected
// there ("a name", "a message id").
#include <functional>

#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/Diagnostics.hpp"
#include "mf/expr/parse/impl/Expected.hpp"

namespace mf {
namespace core {
namespace syntax {

template <typename RuleType> struct PlacedRule : qi::primitive_parser<PlacedRule<RuleType>> {
    template <typename Context, typename It> struct attribute { using type = typename RuleType::attr_type; };

    PlacedRule(RuleType const& rule, Expected what, bool noted) : mRule(rule), mWhat(what), mNoted(noted) {}

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context& context, SkipperType const& skipper, Attribute& attr) const {
        if (read_placed(first, [&] { return mRule.get().parse(first, last, context, skipper, attr); })) return true;
        if (mNoted) {
            It at = first;
            qi::skip_over(at, last, skipper);
            note_expected(at, mWhat);
        }
        return false;
    }

    template <typename Context> qi::info what(Context& context) const { return mRule.get().what(context); }

    std::reference_wrapper<RuleType const> mRule;
    Expected mWhat;
    bool mNoted;
};

template <typename RuleType> using PlacedTerminal = typename boost::proto::terminal<PlacedRule<RuleType>>::type;

template <typename RuleType> PlacedTerminal<RuleType> placed(RuleType const& rule) {
    return {PlacedRule<RuleType>(rule, Expected::operand, false)};
}
// The same, noting `what` as expected where the rule does not match.
template <typename RuleType> PlacedTerminal<RuleType> placed(RuleType const& rule, Expected what) {
    return {PlacedRule<RuleType>(rule, what, true)};
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
