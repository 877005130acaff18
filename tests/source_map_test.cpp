// The byte range of every node (Parse with a SourceMap) and the lines and columns of offsets.
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Corpus.hpp"
#include "RangeSupport.hpp"
#include "TestSupport.hpp"
#include "lang/core/Exceptions.hpp"
#include "mf/core/Walk.hpp"
#include "mf/expr/parse/Parse.hpp"
#include "nuvo/TextPlace.hpp"

namespace {

using mf::core::Expression;
using mf::core::SourceMap;
using mf::core::SourceRange;

std::string text_of(std::string const& text, SourceRange range) {
    return text.substr(range.begin, range.end - range.begin);
}

// Whether `text` reads, as a whole, to a tree equal to `node`.
bool reads_back_to(std::string const& text, Expression const& node) {
    try {
        Expression again;
        mf::core::Parse()(text, again);
        return again == node;
    } catch (std::exception const&) {
        return false;
    }
}

// Every node of `tree` has a range within the text, inside its parent's; its text reads back
// to an equal tree; no node is reached twice.
void check_ranges(std::string const& text, Expression const& tree, SourceMap const& map, std::string const& where) {
    std::unordered_set<void const*> seen;
    mf::core::walk(tree, [&](Expression const& node, std::size_t) {
        auto const range = map.range(node);
        if (!range) {
            ADD_FAILURE() << where << ": no range for " << mf::core::to_string(node);
            return false;
        }
        EXPECT_TRUE(seen.insert(&node.node()).second) << where << ": shared node " << mf::core::to_string(node);
        EXPECT_LE(range->begin, range->end) << where;
        EXPECT_LE(range->end, text.size()) << where;
        mf::core::for_each_child(node, [&](Expression const& child) {
            auto const inner = map.range(child);
            EXPECT_TRUE(inner && range->begin <= inner->begin && inner->end <= range->end)
                << where << ": " << mftest::describe(inner) << " of " << mf::core::to_string(child) << " not in "
                << mftest::describe(range) << " of " << mf::core::to_string(node);
        });
        EXPECT_TRUE(reads_back_to(text_of(text, *range), node))
            << where << ": '" << text_of(text, *range) << "' does not read back to " << mf::core::to_string(node);
        return true;
    });
}

TEST(SourceMap, EveryCorpusTreeHasNestedRangesThatReadBack) {
    mf::core::Parse const parse;
    for (auto const& c : mftest::corpus()) {
        if (!c.error.empty()) continue;
        std::string const where = c.file + ":" + std::to_string(c.line) + " " + c.name;
        SourceMap map;
        if (c.asserts) {
            mf::core::Vector<mf::core::Assert> asserts, plain;
            parse(c.input, asserts, map);
            parse(c.input, plain);
            EXPECT_TRUE(asserts == plain) << where;
            for (auto const& a : asserts) check_ranges(c.input, a.condition(), map, where);
        } else {
            Expression tree, plain;
            parse(c.input, tree, map);
            parse(c.input, plain);
            EXPECT_TRUE(tree == plain) << where;
            check_ranges(c.input, tree, map, where);
        }
    }
}

// Equal leaves are nodes of their own, each with its own place.
TEST(SourceMap, EqualLeavesAreDistinctNodes) {
    for (std::string const text : {"{} ? {} : {}", "sin({}) + {}", "x + x * x", "-5 + -5"}) {
        Expression tree;
        SourceMap map;
        mf::core::Parse()(text, tree, map);
        check_ranges(text, tree, map, text);
    }
}

// The text of each node's range, in the order of walk.
std::vector<std::string> range_texts(std::string const& text) {
    Expression tree;
    SourceMap map;
    mf::core::Parse()(text, tree, map);
    std::vector<std::string> texts;
    for (auto const& range : mftest::ranges_in_walk_order(tree, map))
        texts.push_back(range ? text_of(text, *range) : "none");
    return texts;
}

TEST(SourceMap, RangesSpanWhatEachNodeWasReadFrom) {
    std::vector<std::pair<std::string, std::vector<std::string>>> const cases = {
        // operators span their operands; white space around a node is not in its range
        {"  a + b * c  ", {"a + b * c", "a", "b * c", "b", "c"}},
        {"a - b - c", {"a - b - c", "a - b", "a", "b", "c"}},
        {"a ^ b ^ c", {"a ^ b ^ c", "a", "b ^ c", "b", "c"}},
        // parentheses are in the range of the expression they enclose
        {"(a + 1) * 2", {"(a + 1) * 2", "(a + 1)", "a", "1", "2"}},
        {"((a))", {"((a))"}},
        {"sin((x))", {"sin((x))", "(x)"}},
        // a folded constant spans its minus; a prefix operator its operand
        {"-5", {"-5"}},
        {"- (5)", {"- (5)"}},
        {"--x", {"--x", "-x", "x"}},
        {"2 * -5", {"2 * -5", "2", "-5"}},
        // suffixes extend their base's range
        {"x' [1]{2}", {"x' [1]{2}", "x' [1]", "x'", "x", "1"}},
        {"a ? b : c ? d : e", {"a ? b : c ? d : e", "a", "b", "c ? d : e", "c", "d", "e"}},
        {"der<1>(a.b) + 2", {"der<1>(a.b) + 2", "der<1>(a.b)", "a.b", "2"}},
    };
    for (auto const& [text, expected] : cases) EXPECT_EQ(range_texts(text), expected) << text;
}

TEST(SourceMap, AssertionConditionsHaveRanges) {
    std::string const text = "{x > 0 error \"lim:low\" \"low\"\n (y) < 2 error \"lim:high\" \"high\"}";
    mf::core::Vector<mf::core::Assert> asserts;
    SourceMap map;
    mf::core::Parse()(text, asserts, map);
    ASSERT_EQ(asserts.size(), 2u);
    EXPECT_EQ(text_of(text, *map.range(asserts[0].condition())), "x > 0");
    EXPECT_EQ(text_of(text, *map.range(asserts[1].condition())), "(y) < 2");
}

TEST(SourceMap, KnowsOnlyTheNodesOfItsTree) {
    mf::core::Parse const parse;
    Expression tree, other;
    SourceMap map;
    parse("a + b", tree, map);
    parse("a + b", other);
    EXPECT_FALSE(map.range(other).has_value());
    EXPECT_EQ(map.size(), 3u);
}

TEST(SourceMap, FailedParseLeavesTreeAndMapAsTheyWere) {
    mf::core::Parse const parse;
    Expression tree;
    SourceMap map;
    parse("x * 2", tree, map);
    EXPECT_THROW(parse("x * (2", tree, map), lang::core::SyntaxError);
    EXPECT_THROW(parse("colon<1, 2, 3, 4>(x)", tree, map), nuvo::MessageException);
    EXPECT_EQ(mf::core::to_string(tree), "mtimes(x, 2)");
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map.range(tree), (SourceRange{0, 5}));
}

TEST(SourceMap, FailedParseLeavesAnEmptyMapEmpty) {
    mf::core::Parse const parse;
    for (std::string const& text : {std::string("x * (2"), std::string("colon<1, 2, 3, 4>(x)"),
                                    "y + " + mftest::repeat("(1 + x) * ", 40) + ")"}) {
        Expression tree;
        SourceMap map;
        EXPECT_ANY_THROW(parse(text, tree, map)) << text;
        EXPECT_TRUE(map.empty()) << text;
        EXPECT_EQ(map.size(), 0u) << text;
        parse("a - b", tree, map);  // still usable afterwards
        EXPECT_EQ(map.range(tree), (SourceRange{0, 5})) << text;
    }
}

// Maps of a few nodes and of many (more than a map holds in itself) copy, move and swap whole.
TEST(SourceMap, CopiesMovesAndSwapsWithEveryRange) {
    mf::core::Parse const parse;
    for (std::string const& text : {std::string("a + b"), "x" + mftest::repeat(" * (y - 2)", 300)}) {
        Expression tree;
        SourceMap map;
        parse(text, tree, map);
        auto const expected = mftest::ranges_in_walk_order(tree, map);
        ASSERT_TRUE(expected.front().has_value()) << text;

        SourceMap copy(map);
        EXPECT_EQ(mftest::ranges_in_walk_order(tree, copy), expected) << text;
        EXPECT_EQ(copy.size(), map.size()) << text;
        SourceMap moved(std::move(copy));
        EXPECT_EQ(mftest::ranges_in_walk_order(tree, moved), expected) << text;
        EXPECT_TRUE(copy.empty()) << text;
        EXPECT_FALSE(copy.range(tree).has_value()) << text;

        Expression other;
        SourceMap otherMap;
        parse("sin(1)", other, otherMap);
        swap(moved, otherMap);
        EXPECT_EQ(mftest::ranges_in_walk_order(tree, otherMap), expected) << text;
        EXPECT_EQ(moved.range(other), (SourceRange{0, 6})) << text;
        EXPECT_FALSE(moved.range(tree).has_value()) << text;

        SourceMap assigned;
        assigned = otherMap;
        assigned = assigned;
        EXPECT_EQ(mftest::ranges_in_walk_order(tree, assigned), expected) << text;
        assigned.clear();
        EXPECT_TRUE(assigned.empty()) << text;
        EXPECT_FALSE(assigned.range(tree).has_value()) << text;
        parse(text, other, assigned);  // a cleared map fills again
        EXPECT_EQ(mftest::ranges_in_walk_order(other, assigned), expected) << text;
    }
}

// The map keeps the nodes it knows, so that no later node takes the address of one of them
// and answers with its range.
TEST(SourceMap, NoLaterNodeTakesTheAddressOfAMappedOne) {
    mf::core::Parse const parse;
    SourceMap map;
    {
        Expression tree;
        parse("a + b * 2 - (c)", tree, map);
    }
    for (int i = 0; i < 50; ++i) {
        Expression later;
        parse("a + b * 2 - (c)", later);
        mf::core::walk(later, [&](Expression const& node, std::size_t) {
            EXPECT_FALSE(map.range(node).has_value()) << mf::core::to_string(node);
            return true;
        });
    }
}

TEST(SourceMap, LongChainsAndDeepNestingHaveRanges) {
    mf::core::Parse const parse;
    std::string const chain = "x" + mftest::repeat(" + x", 200000);
    Expression tree;
    SourceMap map;
    parse(chain, tree, map);
    EXPECT_EQ(map.range(tree), (SourceRange{0, chain.size()}));
    EXPECT_EQ(map.size(), 400001u);

    std::size_t const depth = mf::core::Parse::max_nesting - 100;
    std::string const nested = mftest::repeat("(", depth) + "-x" + mftest::repeat(")", depth);
    parse(nested, tree, map);
    EXPECT_EQ(map.range(tree), (SourceRange{0, nested.size()}));
    EXPECT_EQ(map.range(tree.get<mf::core::Op>().operands()[0]), (SourceRange{depth + 1, depth + 2}));
}

TEST(LineIndex, GivesLinesAndColumnsInCodePoints) {
    std::string const text = "a +\n\tb \xC3\xA9 c\n\xE2\x82\xAC\n";
    mf::core::LineIndex const lines(text);
    struct Case {
        std::size_t offset;
        unsigned long line, column;
    };
    std::vector<Case> const cases = {
        {0, 1, 1},  {2, 1, 3},  {3, 1, 4},   // the line feed ends line 1
        {4, 2, 1},  {5, 2, 2},               // a tab counts one column
        {7, 2, 4},  {9, 2, 5},  {10, 2, 6},  // é is two bytes, one column
        {12, 3, 1}, {15, 3, 2},              // the last line feed ends line 3
        {16, 3, 2}, {99, 3, 2}               // the end, and past it: the end of the last line, not a line after it
    };
    for (auto const& c : cases) {
        nuvo::LineColumn const at = lines.at(c.offset);
        EXPECT_EQ(at.line, c.line) << "offset " << c.offset;
        EXPECT_EQ(at.column, c.column) << "offset " << c.offset;
    }
    EXPECT_EQ(lines.line_count(), 4u);
}

// The place of an error (nuvo::place_of, counted from the start each time) is the place the
// index gives, at every byte of texts with line feeds first, last, doubled, and code points of
// every length; long texts too, which place_of counts in blocks: many lines before the
// place, and code points across the ends of the blocks.
TEST(LineIndex, AgreesWithThePlaceOfAnErrorEverywhere) {
    auto const repeated = [](std::string const& piece, std::size_t times) {
        std::string text;
        for (std::size_t i = 0; i < times; ++i) text += piece;
        return text;
    };
    for (std::string const& text :
         {std::string(), std::string("\n"), std::string("ab"), std::string("\n\na\n"),
          std::string("a +\n\tb \xC3\xA9 c\n\xE2\x82\xAC\n"), std::string("x\r\n\xF0\x9F\x98\x80y\n\n\xC3z"),
          std::string(300, 'q') + "\n" + "r", repeated("a\xC3\xA9\n\xE2\x82\xAC xy\n\n", 70),
          "x" + repeated("\xE2\x82\xAC", 200) + "\n" + repeated("\xF0\x9F\x98\x80 ", 150)}) {
        mf::core::LineIndex const lines(text);
        for (std::size_t offset = 0; offset <= text.size() + 1; ++offset) {
            nuvo::LineColumn const indexed = lines.at(offset);
            nuvo::LineColumn const counted = nuvo::place_of(text, offset);
            EXPECT_EQ(counted.line, indexed.line) << "offset " << offset;
            EXPECT_EQ(counted.column, indexed.column) << "offset " << offset;
        }
    }
}

}  // namespace
