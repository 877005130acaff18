// The pretty text of assertion lists, of trees built without the parser and of long chains
// (the cases of parsed expressions are in tests/corpus/pretty.txt).
#include <gtest/gtest.h>

#include <string>

#include "ParseCheck.hpp"
#include "TestSupport.hpp"
#include "kernel_nodes.hpp"
#include "mf/core/Pretty.hpp"

namespace {

using mf::core::Expression;
using mf::core::Parse;
using mf::core::to_pretty_string;
using mftest::repeat;

TEST(PrettyText, AssertionListsWriteTheirConditionsInPrettyText) {
    mf::core::Vector<mf::core::Assert> asserts;
    Parse()("{gt(x, 0) error \"lim:low\" \"x must be positive\" #x (a ? b : c) warning \"\" \"say \\\"hi\\\"\"}",
            asserts);
    EXPECT_EQ(to_pretty_string(asserts),
              "{x > 0 error \"lim:low\" \"x must be positive\" #x a ? b : c warning \"\" \"say \\\"hi\\\"\"}");
    EXPECT_TRUE(mftest::round_trips(asserts));
    EXPECT_EQ(to_pretty_string(mf::core::Vector<mf::core::Assert>()), "{}");
}

// Trees made with the kernel's constructors rather than parsed.
TEST(PrettyText, BuiltTreesReadBack) {
    using namespace kerneltest;
    namespace opid = lang::core::op;
    Expression const a = var("a"), b = var("b");
    struct Row {
        Expression tree;
        std::string pretty;
    };
    Row const rows[] = {
        {op(opid::plus, {a, b, a}), "plus(a, b, a)"},
        {op(opid::minus, {op(opid::plus, {a, b}), op(opid::minus, {a, b})}), "a + b - (a - b)"},
        {op(opid::uminus, {i(5)}), "uminus(5)"},
        {op(opid::uminus, {d(-0.0)}), "uminus(-0.0)"},
        {op(opid::mpower, {i(-1), op(opid::mpower, {i(-2), i(-3)})}), "(-1) ^ -2 ^ -3"},
        {op(opid::transpose, {op(opid::uminus, {a})}), "(-a)'"},
        {mf::core::Conditional({mf::core::Conditional({a, b, a}), a, mf::core::ArrayConditional({a, b, a})}),
         "(a ? b : a) ? a : a .? b : a"},
        {mf::core::ScalarIndex(d(-2.5), Exprs1({op(opid::plus, {a, b})})), "(-2.5)[a + b]"},
    };
    for (auto const& row : rows) {
        EXPECT_EQ(to_pretty_string(row.tree), row.pretty);
        EXPECT_TRUE(mftest::round_trips(row.tree)) << row.pretty;
    }
}

// A node built in code with an operator id outside the table is refused by both printers,
// not read past the end of their tables.
TEST(PrettyText, UnknownOperatorIdsAreRefused) {
    using namespace kerneltest;
    auto const bad = static_cast<lang::core::op::Id>(lang::core::op::count + 7);
    for (std::size_t operands : {1u, 2u, 3u}) {
        Expression const tree = op(bad, std::vector<Expression>(operands, var("a")));
        EXPECT_THROW(to_pretty_string(tree), std::out_of_range) << operands;
        EXPECT_THROW(mf::core::to_string(tree), std::out_of_range) << operands;
    }
}

// A chain folds into a tree as deep as it is long; its pretty text is the chain again.
TEST(PrettyText, MillionOperandChainsPrintWithoutRecursion) {
    std::size_t const n = 1000000;
    for (std::string op : {" + ", " ^ ", " - "}) {
        std::string const text = "1" + repeat(op + "1", n - 1);
        Expression tree;
        Parse()(text, tree);
        std::string const pretty = to_pretty_string(tree);
        EXPECT_EQ(pretty.size(), text.size()) << op;
        EXPECT_TRUE(pretty == text) << op;
        Expression again;
        Parse()(pretty, again);
        EXPECT_TRUE(again == tree) << op;
    }
    Expression suffixes;
    Parse()("x" + repeat("'", n), suffixes);
    EXPECT_TRUE(to_pretty_string(suffixes) == "x" + repeat("'", n));
}

}  // namespace
