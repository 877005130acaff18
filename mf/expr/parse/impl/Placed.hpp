#pragma once
// A reference to a rule whose node may fail to be built outside any primary expression (a
// message id, a quoted text, a name of an assertion): in a diagnosis, such an error is placed
// at the rule's text, as the dispatch places the errors of primary expressions.
#include <functional>

#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/Diagnostics.hpp"

namespace mf {
namespace core {
namespace syntax {

template <typename RuleType> struct PlacedRule : qi::primitive_parser<PlacedRule<RuleType>> {
    template <typename Context, typename It> struct attribute { using type = typename RuleType::attr_type; };

    explicit PlacedRule(RuleType const& rule) : mRule(rule) {}

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context& context, SkipperType const& skipper, Attribute& attr) const {
        return read_placed(first, [&] { return mRule.get().parse(first, last, context, skipper, attr); });
    }

    template <typename Context> qi::info what(Context& context) const { return mRule.get().what(context); }

    std::reference_wrapper<RuleType const> mRule;
};

template <typename RuleType> typename boost::proto::terminal<PlacedRule<RuleType>>::type placed(RuleType const& rule) {
    return {PlacedRule<RuleType>(rule)};
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
