#include "RulesComparison.hpp"

#include <optional>
#include <typeinfo>
#include <vector>

#include "RangeSupport.hpp"
#include "mf/expr/parse/Parse.hpp"
#include "mf/expr/parse/impl/ParseWith.hpp"

namespace mftest {

namespace {

using mf::core::Expression;

// The tree a text parses to, or the exception it raises; with a map, the ranges of its nodes.
struct Outcome {
    std::optional<Expression> tree;
    std::string error;  // type and message
    std::vector<std::optional<mf::core::SourceRange>> ranges;
};

Outcome parse(std::string const& text, bool rulesOnly, mf::core::SourceMap* map = nullptr) {
    Outcome outcome;
    try {
        Expression tree;
        mf::core::syntax::parse_with(text, tree, mf::core::syntax::ParseOptions{!rulesOnly, nullptr, map});
        outcome.tree = tree;
        if (map) outcome.ranges = ranges_in_walk_order(tree, *map);
    } catch (std::exception const& e) {
        outcome.error = std::string(typeid(e).name()) + ": " + e.what();
    }
    return outcome;
}

// The node ranges of both readings, node by node.
::testing::AssertionResult same_ranges_as_rules(std::string const& text) {
    mf::core::SourceMap fastMap, rulesMap;
    Outcome const fast = parse(text, false, &fastMap);
    Outcome const rules = parse(text, true, &rulesMap);
    if (fast.ranges.size() != rules.ranges.size())
        return ::testing::AssertionFailure()
               << "'" << text << "': " << fast.ranges.size() << " nodes, rules " << rules.ranges.size();
    for (std::size_t i = 0; i < fast.ranges.size(); ++i)
        if (fast.ranges[i] != rules.ranges[i])
            return ::testing::AssertionFailure() << "'" << text << "': node " << i << " at " << describe(fast.ranges[i])
                                                 << ", rules " << describe(rules.ranges[i]);
    return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult same_as_rules(std::string const& text) {
    Outcome const fast = parse(text, false);
    Outcome const rules = parse(text, true);
    if (fast.tree.has_value() != rules.tree.has_value())
        return ::testing::AssertionFailure()
               << "'" << text << "': direct " << (fast.tree ? mf::core::to_string(*fast.tree) : fast.error)
               << ", rules " << (rules.tree ? mf::core::to_string(*rules.tree) : rules.error);
    if (fast.tree && !(*fast.tree == *rules.tree))
        return ::testing::AssertionFailure() << "'" << text << "': direct " << mf::core::to_string(*fast.tree)
                                             << ", rules " << mf::core::to_string(*rules.tree);
    if (!fast.tree && fast.error != rules.error)
        return ::testing::AssertionFailure() << "'" << text << "': direct " << fast.error << ", rules " << rules.error;
    return same_ranges_as_rules(text);
}

}  // namespace mftest
