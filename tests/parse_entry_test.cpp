// The expression entry point: output exchanged only on success, the input kept in the error.
// The whole-input cases are in tests/corpus/entry.txt.
#include <gtest/gtest.h>

#include "ParseCheck.hpp"
#include "lang/core/Exceptions.hpp"

namespace {

using mf::core::Expression;
using mf::core::Parse;

TEST(Parse, OutputHoldsTheNewTreeOnSuccess) {
    Expression out;
    Parse()("5", out);
    Parse()(" 7i ", out);
    EXPECT_EQ(mf::core::to_string(out), "7i");
}

TEST(Parse, SyntaxErrorCarriesTheWholeInput) {
    std::string const text = "1 + 2 " + std::string(300, '!');
    try {
        Expression out;
        Parse()(text, out);
        FAIL() << "no exception";
    } catch (lang::core::SyntaxError const& e) {
        EXPECT_EQ(e.input(), text);
        EXPECT_NE(std::string(e.what()).find(text.substr(0, 200)), std::string::npos);
        EXPECT_EQ(std::string(e.what()).find(text.substr(0, 201)), std::string::npos);
    }
}

}  // namespace
