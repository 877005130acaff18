// The operator syntax derived from the formats: spellings, levels, prefix and postfix texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "lang/core/OperatorSyntax.hpp"

namespace {

namespace op = lang::core::op;

// Keeps the order of the levels, so comparing the result with a list checks both which precedences
// occur and how they are sorted.
std::vector<std::uint64_t> precedences_of(op::Syntax const& s) {
    std::vector<std::uint64_t> result;
    for (auto const& level : s.levels) result.push_back(level.precedence);
    return result;
}

TEST(OperatorSyntax, OfTheLanguageCore) {
    op::Syntax const& s = op::syntax();
    EXPECT_EQ(s.infix[op::plus], "+");
    EXPECT_EQ(s.infix[op::le], "<=");
    EXPECT_EQ(s.infix[op::lor], "||");
    EXPECT_EQ(s.infix[op::mldivide], "\\");
    EXPECT_EQ(s.infix[op::sin], "");        // a call format
    EXPECT_EQ(s.infix[op::uminus], "");     // a prefix format
    EXPECT_EQ(s.infix[op::transpose], "");  // a postfix format
    // Precedence 2 has no level, though it is the value of split below: the levels list infix
    // operators, and none of them has it.
    EXPECT_EQ(precedences_of(s), (std::vector<std::uint64_t>{1, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(s.levels[0].ids, (std::vector<op::Id>{op::mpower, op::power}));
    EXPECT_EQ(s.split, 2u);
    EXPECT_EQ(s.prefix[op::uminus], "-");
    EXPECT_EQ(s.prefix[op::uplus], "+");
    EXPECT_EQ(s.prefix[op::not_], "!");
    EXPECT_EQ(s.prefix[op::plus], "");
    EXPECT_EQ(s.postfix[op::transpose], "'");
    EXPECT_EQ(s.postfix[op::sin], "");
    // Folding to the right groups a chain as x op (y op z). Minus must not do so: 9 - 3 - 2 is 4
    // grouped from the left but 8 grouped from the right.
    EXPECT_TRUE(op::folds_right(op::mpower));
    EXPECT_FALSE(op::folds_right(op::minus));
}

// The syntax of the language core's table with some formats changed.
op::Syntax with_formats(std::vector<std::pair<op::Id, std::string>> const& changes,
                        std::vector<std::pair<op::Id, std::uint64_t>> const& precedenceChanges = {}) {
    // Full working copies of the built-in tables, so a test's changes stay its own and do not
    // reach the other tests.
    std::array<std::string, op::count> formats;
    std::array<std::uint64_t, op::count> precedences;
    for (unsigned k = 0; k < op::count; ++k) {
        formats[k] = op::format(static_cast<op::Id>(k));
        precedences[k] = op::precidence(static_cast<op::Id>(k));
    }
    // Changes go in after the full copy, or the defaults would overwrite them. An id listed twice
    // keeps its last value.
    for (auto const& [id, format] : changes) formats[id] = format;
    for (auto const& [id, precedence] : precedenceChanges) precedences[id] = precedence;
    return op::derive_syntax(formats, precedences);
}

TEST(OperatorSyntax, SpacesAroundAnInfixSpellingDoNotCountButSpacesInsideIt) {
    op::Syntax const s = with_formats(
        {{op::plus, "%0+%1"}, {op::minus, "%0   -  %1"}, {op::lt, "%0 is less %1"}, {op::gt, "%0  %1"}});
    EXPECT_EQ(s.infix[op::plus], "+");
    EXPECT_EQ(s.infix[op::minus], "-");
    EXPECT_EQ(s.infix[op::lt], "");  // not infix: in no level
    EXPECT_EQ(s.infix[op::gt], "");  // infix, with no spelling: still in its level
    for (auto const& level : s.levels) {
        bool const hasLt = std::find(level.ids.begin(), level.ids.end(), op::lt) != level.ids.end();
        bool const hasGt = std::find(level.ids.begin(), level.ids.end(), op::gt) != level.ids.end();
        EXPECT_FALSE(hasLt);
        // One comparison asks for gt in the level of its own precedence and for its absence from
        // the others.
        EXPECT_EQ(hasGt, level.precedence == op::precidence(op::gt));
    }
}

TEST(OperatorSyntax, PrefixAndPostfixTextsKeepTheirSpacesAndTheFirstOfEqualPrefixesWins) {
    op::Syntax const s = with_formats(
        {{op::uminus, "neg %0"}, {op::uplus, "neg %0"}, {op::not_, "%0!"}, {op::transpose, "%0 .T"}});
    // The trailing space belongs to the text, unlike the spaces around an infix spelling.
    EXPECT_EQ(s.prefix[op::uminus], "neg ");
    EXPECT_EQ(s.prefix[op::uplus], "");  // uminus has the text
    EXPECT_EQ(s.prefix[op::not_], "");   // does not end in "%0"
    EXPECT_EQ(s.postfix[op::transpose], " .T");
}

TEST(OperatorSyntax, LevelsAreOrderedByPrecedenceWithTheirIdsInOrder) {
    // Both plus and mtimes move to 12, above the highest built-in level of 10, so together they
    // must form a new last level.
    op::Syntax const s = with_formats({}, {{op::plus, 12}, {op::mtimes, 12}, {op::uminus, 5}});
    // The split follows uminus: it is 2 with the built-in table and 5 once uminus has precedence
    // 5.
    EXPECT_EQ(s.split, 5u);
    ASSERT_FALSE(s.levels.empty());
    EXPECT_EQ(s.levels.back().precedence, 12u);
    // The change list names plus before mtimes, so the order expected here is not the order of the
    // changes.
    EXPECT_EQ(s.levels.back().ids, (std::vector<op::Id>{op::mtimes, op::plus}));
    // The strict comparison also rules out two levels of equal precedence. Starting at 1 gives
    // each level a predecessor to compare with.
    for (std::size_t k = 1; k < s.levels.size(); ++k) EXPECT_LT(s.levels[k - 1].precedence, s.levels[k].precedence);
}

}  // namespace
