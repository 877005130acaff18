#include "RulesComparison.hpp"

#include <optional>
#include <typeinfo>

#include "mf/expr/parse/Parse.hpp"
#include "mf/expr/parse/impl/ParseWith.hpp"

namespace mftest {

namespace {

using mf::core::Expression;

// The tree a text parses to, or the exception it raises.
struct Outcome {
    std::optional<Expression> tree;
    std::string error;  // type and message
};

Outcome parse(std::string const& text, bool rulesOnly) {
    Outcome outcome;
    try {
        Expression tree;
        mf::core::syntax::parse_with(text, tree, mf::core::syntax::ParseOptions{!rulesOnly});
        outcome.tree = tree;
    } catch (std::exception const& e) {
        outcome.error = std::string(typeid(e).name()) + ": " + e.what();
    }
    return outcome;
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
    return ::testing::AssertionSuccess();
}

}  // namespace mftest
