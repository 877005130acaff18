// The memo of the forms that failed at a position: it holds at the nesting depth where they
// failed and above it, never deeper, where the same reading could reach the nesting limit; a
// failure seen again from deeper extends it to there.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mf/expr/parse/impl/Nesting.hpp"
#include "mf/expr/parse/impl/ParseState.hpp"

namespace {

namespace syntax = mf::core::syntax;

TEST(FailedFormsMemo, HoldsAtTheDepthItWasSeenAndAboveOnly) {
    std::string const text = "assert -2 ^ x";
    syntax::ParseState parse(text, syntax::ParseOptions{});
    char const* const at = text.data();
    std::vector<std::unique_ptr<syntax::NestingLevel>> levels;
    auto go_to_depth = [&](std::size_t depth) {
        while (parse.depth > depth) levels.pop_back();
        while (parse.depth < depth) levels.push_back(std::make_unique<syntax::NestingLevel>(text.begin()));
    };

    EXPECT_EQ(syntax::known_failed_forms(parse, at), 0u);
    go_to_depth(5);
    syntax::remember_failed_forms(parse, at, 26);
    struct Case {
        std::size_t depth;
        std::size_t known;
    };
    for (Case const c : {Case{5, 26}, Case{1, 26}, Case{6, 0}, Case{900, 0}}) {
        go_to_depth(c.depth);
        EXPECT_EQ(syntax::known_failed_forms(parse, at), c.known) << "at depth " << c.depth;
        EXPECT_EQ(syntax::known_failed_forms(parse, at + 1), 0u) << "elsewhere, at depth " << c.depth;
    }

    go_to_depth(7);
    syntax::remember_failed_forms(parse, at, 26);
    go_to_depth(3);
    syntax::remember_failed_forms(parse, at, 26);  // seen again from higher up: still holds down to 7
    for (Case const c : {Case{7, 26}, Case{6, 26}, Case{8, 0}}) {
        go_to_depth(c.depth);
        EXPECT_EQ(syntax::known_failed_forms(parse, at), c.known) << "at depth " << c.depth;
    }

    // More forms seen to fail from higher up hold from there up, and are not claimed below.
    go_to_depth(3);
    syntax::remember_failed_forms(parse, at, 30);
    EXPECT_EQ(syntax::known_failed_forms(parse, at), 30u);
    go_to_depth(2);
    EXPECT_EQ(syntax::known_failed_forms(parse, at), 30u);
    go_to_depth(7);
    EXPECT_LE(syntax::known_failed_forms(parse, at), 26u);

    // A position where every form failed: the same rule.
    char const* const other = text.data() + 7;
    go_to_depth(4);
    syntax::remember_no_primary(parse, other);
    EXPECT_TRUE(syntax::known_no_primary(parse, other));
    go_to_depth(2);
    EXPECT_TRUE(syntax::known_no_primary(parse, other));
    go_to_depth(5);
    EXPECT_FALSE(syntax::known_no_primary(parse, other));
    EXPECT_FALSE(syntax::known_no_primary(parse, at));
}

}  // namespace
