/*
 * Turns parsing, printing and failing into googletest results whose failure messages quote the
 * texts involved. Success checks go through prints_as, which parses, compares one printed form and
 * hands the tree to round_trips; that reads the canonical text back and ends in
 * pretty_round_trips. Failure checks fill an output with a sentinel first and give it to fails_as,
 * which examines both the exception and the output. Trees and assertion lists share these
 * templates, and the type of the output object selects the operator of Parse.
 */
#include "ParseCheck.hpp"

#include "mf/core/Pretty.hpp"
#include "tools/ErrorName.hpp"

namespace mftest {

using mf::core::Expression;
using mf::core::Parse;
using mf::core::to_pretty_string;
using mf::core::to_string;

namespace {

// The pretty text of `tree` reads back to an equal tree.
template <typename Tree>::testing::AssertionResult pretty_round_trips(Tree const& tree) {
    std::string const pretty = to_pretty_string(tree);
    Tree again;
    try {
        Parse()(pretty, again);
    } catch (std::exception const& e) {
        return ::testing::AssertionFailure()
               << "pretty text '" << pretty << "' of '" << to_string(tree) << "' does not read back: " << e.what();
    }
    // Only equality of the trees is asked here. Unlike round_trips, this check does not print the
    // pretty text a second time.
    if (!(again == tree))
        return ::testing::AssertionFailure() << "pretty text '" << pretty << "' of '" << to_string(tree)
                                             << "' reads back as '" << to_string(again) << "'";
    return ::testing::AssertionSuccess();
}

// `text` raises an exception of the named type and `out`, which holds `before`, keeps it.
template <typename Tree>
::testing::AssertionResult fails_as(std::string const& text, std::string const& type, Tree const& before) {
    // The parse writes to a copy, so `before` stays intact as the reference for the comparison
    // after the exception.
    Tree out = before;
    try {
        Parse()(text, out);
    } catch (std::exception const& e) {
        std::string const raised = mf::tools::error_type_name(e);
        if (raised != type)
            return ::testing::AssertionFailure()
                   << "'" << text << "' raised " << raised << " (" << e.what() << "), expected " << type;
        if (!(out == before)) return ::testing::AssertionFailure() << "output changed after the exception";
        return ::testing::AssertionSuccess();
    }
    // Reached only when Parse returned without throwing, so `out` holds a tree that can be
    // printed.
    return ::testing::AssertionFailure() << "'" << text << "' parsed to " << to_string(out) << ", expected " << type;
}

// Parses `text`, then checks that `print` makes `expected` of the tree and that the tree
// round-trips.
template <typename Tree, typename Print>
::testing::AssertionResult prints_as(std::string const& text, std::string const& expected, Print print) {
    Tree tree;
    try {
        Parse()(text, tree);
    } catch (std::exception const& e) {
        return ::testing::AssertionFailure() << "'" << text << "' failed: " << e.what();
    }
    // The text is compared before the round trip, so a wrong expectation is reported as such and
    // not as a later reading error.
    std::string const printed = print(tree);
    if (printed != expected)
        return ::testing::AssertionFailure()
               << "'" << text << "' gave '" << printed << "', expected '" << expected << "'";
    // Overload resolution on Tree picks the expression or the assertion-list check; both are
    // declared in the header, ahead of this template.
    return round_trips(tree);
}

// to_string serves both tree types, so its bare name would not settle the Print parameter of
// prints_as; an instantiation of this wrapper does.
template <typename Tree> std::string canonical_text(Tree const& tree) { return to_string(tree); }

template <typename Tree> std::string pretty_text(Tree const& tree) { return to_pretty_string(tree); }

}  // namespace

::testing::AssertionResult fails_with_type(std::string const& text, std::string const& type) {
    Expression before;
    // A parsed name instead of a default tree, so that an output cleared or overwritten by the
    // failed parse compares unequal.
    Parse()("sentinel", before);
    return fails_as(text, type, before);
}

::testing::AssertionResult asserts_fail_with_type(std::string const& text, std::string const& type) {
    mf::core::Vector<mf::core::Assert> before;
    // A list of one assertion, so that a failed parse that empties the output or appends to it is
    // noticed.
    Parse()("{sentinel error \"\" \"\"}", before);
    return fails_as(text, type, before);
}

::testing::AssertionResult pretty_is(std::string const& text, std::string const& expected) {
    return prints_as<Expression>(text, expected, pretty_text<Expression>);
}

::testing::AssertionResult asserts_pretty_is(std::string const& text, std::string const& expected) {
    using Asserts = mf::core::Vector<mf::core::Assert>;
    return prints_as<Asserts>(text, expected, pretty_text<Asserts>);
}

::testing::AssertionResult round_trips(Expression const& tree) {
    std::string const printed = to_string(tree);
    Expression again;
    try {
        Parse()(printed, again);
    } catch (std::exception const& e) {
        return ::testing::AssertionFailure() << "canonical text '" << printed << "' does not read back: " << e.what();
    }
    if (!(again == tree)) return ::testing::AssertionFailure() << "'" << printed << "' reads back to another tree";
    // Equality alone would not show a difference that the tree comparison ignores but the printer
    // writes, so the texts are compared too.
    if (to_string(again) != printed)
        return ::testing::AssertionFailure() << "'" << printed << "' reprints as '" << to_string(again) << "'";
    return pretty_round_trips(tree);
}

::testing::AssertionResult round_trips(mf::core::Vector<mf::core::Assert> const& asserts) {
    std::string const printed = to_string(asserts);
    mf::core::Vector<mf::core::Assert> again;
    try {
        Parse()(printed, again);
    } catch (std::exception const& e) {
        return ::testing::AssertionFailure() << "canonical text '" << printed << "' does not read back: " << e.what();
    }
    if (!(again == asserts))
        return ::testing::AssertionFailure() << "'" << printed << "' reads back to other assertions";
    if (to_string(again) != printed)
        return ::testing::AssertionFailure() << "'" << printed << "' reprints as '" << to_string(again) << "'";
    return pretty_round_trips(asserts);
}

std::string canonical(std::string const& text) {
    Expression tree;
    Parse()(text, tree);
    return to_string(tree);
}

::testing::AssertionResult parses_to(std::string const& text, std::string const& expected) {
    return prints_as<Expression>(text, expected, canonical_text<Expression>);
}

::testing::AssertionResult asserts_parse_to(std::string const& text, std::string const& expected) {
    using Asserts = mf::core::Vector<mf::core::Assert>;
    return prints_as<Asserts>(text, expected, canonical_text<Asserts>);
}

}  // namespace mftest
