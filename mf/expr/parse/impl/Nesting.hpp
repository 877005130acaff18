#pragma once
// Bounds the nesting of a parse. Every recursive path of the grammar passes through a
// guarded rule; entering one counts a level. Deeper than max_nesting levels, or with less
// than level_stack_need bytes of stack left (StackCheck.hpp), the parse stops with
// lang::core::NestingTooDeep instead of overflowing the stack.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "mf/expr/parse/Parse.hpp"
#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/ParseState.hpp"
#include "mf/expr/parse/impl/StackCheck.hpp"

namespace mf {
namespace core {
namespace syntax {

constexpr std::size_t max_nesting = Parse::max_nesting;

// One level of nesting of the current parse, for as long as it lives; throws NestingTooDeep when there is no room,
// placed at the first byte after white space from `at`, where the level begins.
class NestingLevel {
public:
    explicit NestingLevel(Iterator at) : NestingLevel(at, state()) {}
    // In the given parse (the caller has looked up the current one). Inlined: a level costs
    // a count and a comparison with the stack floor, which the first level finds.
    [[gnu::always_inline]] NestingLevel(Iterator at, ParseState& parse) : mState(parse) {
        auto const frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        std::size_t const depth = ++parse.depth;
        if (depth == 1) parse.stackFloor = stack_floor(frame);
        if (depth > max_nesting || stack_room(frame, parse.stackFloor) < level_stack_need) refuse(at, frame);
    }
    ~NestingLevel() { --mState.depth; }
    NestingLevel(NestingLevel const&) = delete;
    NestingLevel& operator=(NestingLevel const&) = delete;

private:
    // A level beyond the limit or without room: NestingTooDeep, the level not entered.
    [[noreturn]] void refuse(Iterator at, std::uintptr_t frame);

    ParseState& mState;
};

// A reference to a rule that counts one nesting level while the rule runs.
template <typename RuleType> struct GuardedRule : qi::primitive_parser<GuardedRule<RuleType>> {
    template <typename Context, typename It> struct attribute { using type = typename RuleType::attr_type; };

    explicit GuardedRule(RuleType const& rule) : mRule(rule) {}

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context& context, SkipperType const& skipper, Attribute& attr) const {
        NestingLevel level(first);
        return mRule.get().parse(first, last, context, skipper, attr);
    }

    template <typename Context> qi::info what(Context&) const { return qi::info("nested"); }

    std::reference_wrapper<RuleType const> mRule;
};

// As a terminal, so that it combines with other parsers and takes semantic actions.
template <typename RuleType>
typename boost::proto::terminal<GuardedRule<RuleType>>::type guarded(RuleType const& rule) {
    return {GuardedRule<RuleType>(rule)};
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
