#pragma once
// The checks every grammar test uses: a text parses to a tree whose canonical text is the
// expected one, and that canonical text reads back to an equal tree that prints the same,
// and so does its pretty text (to an equal tree); or a text raises the expected exception
// and leaves the output untouched.
#include <gtest/gtest.h>

#include <string>

#include "mf/expr/parse/Parse.hpp"

namespace mftest {

// Parses, then checks the canonical text and the round trip.
::testing::AssertionResult parses_to(std::string const& text, std::string const& expected);
::testing::AssertionResult asserts_parse_to(std::string const& text, std::string const& expected);

// The canonical text of the tree the text parses to (throws what Parse throws).
std::string canonical(std::string const& text);
// Every text that a test parses successfully goes through this round-trip check: of the
// canonical text, then of the pretty text.
::testing::AssertionResult round_trips(mf::core::Expression const& tree);
::testing::AssertionResult round_trips(mf::core::Vector<mf::core::Assert> const& asserts);

// The text raises an exception of type E from both parse calls that apply, and the output
// still holds what it held before.
template <typename E>::testing::AssertionResult fails_with(std::string const& text) {
    mf::core::Expression before;
    mf::core::Parse()("sentinel", before);
    mf::core::Expression out = before;
    try {
        mf::core::Parse()(text, out);
    } catch (E const&) {
        if (!(out == before)) return ::testing::AssertionFailure() << "output changed after the exception";
        return ::testing::AssertionSuccess();
    } catch (std::exception const& e) {
        return ::testing::AssertionFailure() << "'" << text << "' raised another exception: " << e.what();
    }
    return ::testing::AssertionFailure() << "'" << text << "' parsed to " << mf::core::to_string(out);
}

template <typename E>::testing::AssertionResult asserts_fail_with(std::string const& text) {
    mf::core::Vector<mf::core::Assert> out;
    try {
        mf::core::Parse()(text, out);
    } catch (E const&) {
        if (!out.empty()) return ::testing::AssertionFailure() << "output changed after the exception";
        return ::testing::AssertionSuccess();
    } catch (std::exception const& e) {
        return ::testing::AssertionFailure() << "'" << text << "' raised another exception: " << e.what();
    }
    return ::testing::AssertionFailure() << "'" << text << "' parsed to " << mf::core::to_string(out);
}

// The same for an exception named by its qualified type, as mf::tools::error_type_name names
// it (e.g. "lang::core::SyntaxError"); the type must match exactly, not only as a base.
::testing::AssertionResult fails_with_type(std::string const& text, std::string const& type);
::testing::AssertionResult asserts_fail_with_type(std::string const& text, std::string const& type);

// Parses, then checks the pretty text and the round trip.
::testing::AssertionResult pretty_is(std::string const& text, std::string const& expected);
::testing::AssertionResult asserts_pretty_is(std::string const& text, std::string const& expected);

}  // namespace mftest
