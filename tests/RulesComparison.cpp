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

::testing::AssertionResult same_diagnosis_without_direct_operands(std::string const& text, bool asserts) {
    using mf::core::syntax::ParseOptions;
    mf::core::SyntaxDiagnosis const fast = mf::core::syntax::diagnose_with(text, asserts, ParseOptions{});
    mf::core::SyntaxDiagnosis const slow = mf::core::syntax::diagnose_with(text, asserts,
                                                                           ParseOptions{true, nullptr, nullptr, false});
    mf::core::SyntaxDiagnosis const rules = mf::core::syntax::diagnose_with(text, asserts, ParseOptions{false});
    if (fast.failed != slow.failed || fast.construction != slow.construction || fast.offset != slow.offset ||
        fast.begin != slow.begin || fast.end != slow.end || fast.expected != slow.expected || fast.note != slow.note ||
        fast.error_type != slow.error_type || fast.error_message != slow.error_message)
        return ::testing::AssertionFailure()
               << "'" << text << "': " << fast.message() << ", without direct readers " << slow.message();
    if (fast.failed != rules.failed || fast.offset != rules.offset || fast.error_type != rules.error_type)
        return ::testing::AssertionFailure() << "'" << text << "': " << fast.message() << ", rules " << rules.message();
    return ::testing::AssertionSuccess();
}

}  // namespace mftest
