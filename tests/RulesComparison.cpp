/*
 * Runs one text through differently configured readings and compares the results, naming the text
 * and both outcomes on failure. same_as_rules captures each parse as a tree or an error and goes
 * on to the node ranges only when these agree. The diagnosis checks call diagnose_with under
 * changed options and compare the results field by field, or by fewer fields against the
 * rules-only reading. The last check compares the error Parse raises with one placed from the
 * start of the text, then a full diagnosis with one begun at the stop offset.
 */
#include "RulesComparison.hpp"

#include <optional>
#include <typeinfo>
#include <vector>

#include "RangeSupport.hpp"
#include "lang/core/Exceptions.hpp"
#include "mf/core/Assert.hpp"
#include "mf/expr/parse/Parse.hpp"
#include "mf/expr/parse/impl/ParseWith.hpp"

namespace mftest {

namespace {

using mf::core::Expression;

// The tree a text parses to, or the exception it raises; with a map, the ranges of its nodes.
struct Outcome {
    // Set only after the parse has returned, so an exception from the parse leaves it empty.
    std::optional<Expression> tree;
    std::string error;  // type and message
    // Filled only when a map was passed and the parse succeeded; entry i belongs to the i-th node
    // of the walk.
    std::vector<std::optional<mf::core::SourceRange>> ranges;
};

Outcome parse(std::string const& text, bool rulesOnly, mf::core::SourceMap* map = nullptr) {
    Outcome outcome;
    try {
        Expression tree;
        // The first option is the reverse of rulesOnly: true lets the shortcuts run.
        mf::core::syntax::parse_with(text, tree, mf::core::syntax::ParseOptions{!rulesOnly, nullptr, map});
        outcome.tree = tree;
        if (map) outcome.ranges = ranges_in_walk_order(tree, *map);
    } catch (std::exception const& e) {
        // The name typeid gives depends on the compiler. It serves to compare two errors within
        // one run, not to be matched against a fixed text.
        outcome.error = std::string(typeid(e).name()) + ": " + e.what();
    }
    return outcome;
}

// The node ranges of both readings, node by node.
::testing::AssertionResult same_ranges_as_rules(std::string const& text) {
    // Each reading records into a map of its own, so the ranges of one cannot stand in for those
    // of the other.
    mf::core::SourceMap fastMap, rulesMap;
    Outcome const fast = parse(text, false, &fastMap);
    Outcome const rules = parse(text, true, &rulesMap);
    // The loop below indexes both lists by the length of the first, so the lengths must agree
    // before it runs. If both parses fail, both lists are empty and the check succeeds.
    if (fast.ranges.size() != rules.ranges.size())
        return ::testing::AssertionFailure()
               << "'" << text << "': " << fast.ranges.size() << " nodes, rules " << rules.ranges.size();
    for (std::size_t i = 0; i < fast.ranges.size(); ++i)
        if (fast.ranges[i] != rules.ranges[i])
            return ::testing::AssertionFailure() << "'" << text << "': node " << i << " at " << describe(fast.ranges[i])
                                                 << ", rules " << describe(rules.ranges[i]);
    return ::testing::AssertionSuccess();
}

// Whether two diagnoses say the same: error, place, expectations and note.
bool same_diagnosis(mf::core::SyntaxDiagnosis const& a, mf::core::SyntaxDiagnosis const& b) {
    // The fields are listed by hand, so a field added to SyntaxDiagnosis takes no part in the
    // comparison until it is named here.
    return a.failed == b.failed && a.construction == b.construction && a.offset == b.offset && a.line == b.line &&
           a.column == b.column && a.begin == b.begin && a.end == b.end && a.expected == b.expected &&
           a.note == b.note && a.error_type == b.error_type && a.error_message == b.error_message;
}

}  // namespace

::testing::AssertionResult same_as_rules(std::string const& text) {
    Outcome const fast = parse(text, false);
    Outcome const rules = parse(text, true);
    // This comes first because it settles that both sides have a tree or neither has; the tests
    // below then look at fast.tree alone before using both.
    if (fast.tree.has_value() != rules.tree.has_value())
        return ::testing::AssertionFailure()
               << "'" << text << "': direct " << (fast.tree ? mf::core::to_string(*fast.tree) : fast.error)
               << ", rules " << (rules.tree ? mf::core::to_string(*rules.tree) : rules.error);
    if (fast.tree && !(*fast.tree == *rules.tree))
        return ::testing::AssertionFailure() << "'" << text << "': direct " << mf::core::to_string(*fast.tree)
                                             << ", rules " << mf::core::to_string(*rules.tree);
    if (!fast.tree && fast.error != rules.error)
        return ::testing::AssertionFailure() << "'" << text << "': direct " << fast.error << ", rules " << rules.error;
    // The parses above ran without a map. This step parses the text twice more with one, so
    // reading with and without ranges are both covered.
    return same_ranges_as_rules(text);
}

::testing::AssertionResult same_diagnosis_without_direct_operands(std::string const& text, bool asserts) {
    using mf::core::syntax::ParseOptions;
    mf::core::SyntaxDiagnosis const fast = mf::core::syntax::diagnose_with(text, asserts, ParseOptions{});
    // The options are set by position: the first member keeps the shortcuts on while the fourth
    // turns the direct readers off. A member inserted between them would shift these values.
    mf::core::SyntaxDiagnosis const slow = mf::core::syntax::diagnose_with(text, asserts,
                                                                           ParseOptions{true, nullptr, nullptr, false});
    mf::core::SyntaxDiagnosis const rules = mf::core::syntax::diagnose_with(text, asserts, ParseOptions{false});
    if (!same_diagnosis(fast, slow))
        return ::testing::AssertionFailure()
               << "'" << text << "': " << fast.message() << ", without direct readers " << slow.message();
    // Against the rules only the failure, its byte and its type are compared; expectations and
    // notes may differ without failing the check.
    if (fast.failed != rules.failed || fast.offset != rules.offset || fast.error_type != rules.error_type)
        return ::testing::AssertionFailure() << "'" << text << "': " << fast.message() << ", rules " << rules.message();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult same_diagnosis_without_nodes(std::string const& text, bool asserts) {
    using mf::core::syntax::ParseOptions;
    mf::core::SyntaxDiagnosis const made = mf::core::syntax::diagnose_with(text, asserts, ParseOptions{});
    if (made.construction) return ::testing::AssertionSuccess();  // the checks left out with the nodes decide it
    ParseOptions noNodes;
    noNodes.nodes = false;
    mf::core::SyntaxDiagnosis const none = mf::core::syntax::diagnose_with(text, asserts, noNodes);
    if (!same_diagnosis(made, none))
        return ::testing::AssertionFailure()
               << "'" << text << "': " << made.message() << ", making no nodes " << none.message();
    return ::testing::AssertionSuccess();
}

namespace {

std::string place_of(lang::core::SyntaxError const& error) {
    std::string text = std::to_string(error.offset()) + " (" + std::to_string(error.line()) + ":" +
                       std::to_string(error.column()) + ")";
    for (std::string const& word : error.expected()) text += " " + word;
    return text;
}

// The SyntaxError Parse raises for the text, if it raises one.
std::optional<lang::core::SyntaxError> raised_by_parse(std::string const& text, bool asserts) {
    try {
        if (asserts) {
            mf::core::Vector<mf::core::Assert> result;
            mf::core::Parse()(text, result);
        } else {
            Expression result;
            mf::core::Parse()(text, result);
        }
    } catch (lang::core::SyntaxError const& error) {
        return error;
    } catch (std::exception const&) {}
    // Reached when the parse succeeds or raises something else than a SyntaxError. The caller
    // already knows that the read failed, so it reports both alike.
    return std::nullopt;
}

}  // namespace

::testing::AssertionResult same_diagnosis_from_failed_read_stop(std::string const& text, bool asserts) {
    using mf::core::SyntaxDiagnosis;
    using mf::core::syntax::ParseOptions;
    std::optional<std::size_t> stop;
    try {
        stop = mf::core::syntax::failed_read_stop(text, asserts);
    } catch (std::exception const&) {
        return ::testing::AssertionSuccess();  // Parse raises what its read raised, placing nothing
    }
    if (!stop) return ::testing::AssertionSuccess();  // the text parses: no diagnosis follows
    std::optional<lang::core::SyntaxError> const raised = raised_by_parse(text, asserts);
    if (!raised) return ::testing::AssertionFailure() << "'" << text << "': Parse raised no SyntaxError";
    lang::core::SyntaxError const fromStart = mf::core::syntax::placed_syntax_error(text, asserts, 0);
    // Wrapping one what() in a string makes this a comparison of characters; two bare pointers
    // would be compared by address.
    if (raised->offset() != fromStart.offset() || raised->line() != fromStart.line() ||
        raised->column() != fromStart.column() || raised->expected() != fromStart.expected() ||
        std::string(raised->what()) != fromStart.what())
        return ::testing::AssertionFailure() << "'" << text << "': Parse raised at " << place_of(*raised)
                                             << ", from the start at " << place_of(fromStart);
    SyntaxDiagnosis const whole = mf::core::syntax::diagnose_with(text, asserts, ParseOptions{});
    // The stop offset is the only difference from the call above, so any disagreement comes from
    // starting later in the text.
    SyntaxDiagnosis const floored = mf::core::syntax::diagnose_with(text, asserts, ParseOptions{}, *stop);
    if (!same_diagnosis(whole, floored))
        return ::testing::AssertionFailure()
               << "'" << text << "': " << whole.message() << ", from byte " << *stop << " " << floored.message();
    return ::testing::AssertionSuccess();
}

}  // namespace mftest
