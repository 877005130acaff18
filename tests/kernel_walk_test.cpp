// Walking trees (mf/core/Walk.hpp): the kinds of nodes, their children in the order of the
// canonical text, pre- and post-order walks that take constant stack, the hash of
// expressions, and the UTF-8 texts of names and messages.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "TestSupport.hpp"
#include "mf/core/Walk.hpp"
#include "mf/expr/parse/Parse.hpp"

namespace {

using mf::core::Expression;
using mf::core::Kind;

// Parse fills an expression passed by reference; returning it by value lets a test build its tree
// inside a larger expression.
Expression parsed(std::string const& text) {
    Expression e;
    mf::core::Parse()(text, e);
    return e;
}

// The pointers refer to nodes held by the tree of e, so they stay usable just as long as that tree
// does. Callers therefore keep the parent in a named variable or use them inside a visitor.
std::vector<Expression const*> children_of(Expression const& e) {
    std::vector<Expression const*> children;
    mf::core::for_each_child(e, [&](Expression const& child) { children.push_back(&child); });
    return children;
}

TEST(Walk, KindsAreTheNodeTypes) {
    struct Row {
        char const* text;
        Kind kind;
        char const* name;
    };
    Row const rows[] = {
        {"5", Kind::Constant, "Constant"},
        {"a.b", Kind::ValuePath, "ValuePath"},
        {"a + b", Kind::Op, "Op"},
        {"(a ? b : c)", Kind::Conditional, "Conditional"},
        {"x[1]", Kind::ScalarIndex, "ScalarIndex"},
        {"x{1}", Kind::Extract, "Extract"},
        {"<a>:b", Kind::SubsystemValuePath, "SubsystemValuePath"},
        {"@(a)(a){}(1)", Kind::FunctionCall, "FunctionCall"},
    };
    for (Row const& row : rows) {
        Expression const e = parsed(row.text);
        EXPECT_EQ(e.kind(), row.kind) << row.text;
        // The number of a kind has to equal the node's id(), so adding or reordering node types
        // must keep the two numberings in step.
        EXPECT_EQ(static_cast<std::size_t>(e.kind()), e.id()) << row.text;
        EXPECT_STREQ(mf::core::kind_name(e.kind()), row.name);
    }
    EXPECT_EQ(Expression().kind(), Kind::Constant);  // the empty tuple
    // kind_count names no node type, so its name falls back to a question mark.
    EXPECT_STREQ(mf::core::kind_name(mf::core::kind_count), "?");
}

// Each child's canonical text stands in its parent's text after the one before it: the
// children come in the order of the canonical text.
TEST(Walk, ChildrenComeInTheOrderOfTheCanonicalText) {
    for (char const* text : mftest::every_kind_texts()) {
        // The check runs at each node of the tree, not just the root, because the visitor returns
        // true throughout.
        mf::core::walk(parsed(text), [&](Expression const& node, std::size_t) {
            std::string const whole = mf::core::to_string(node);
            std::size_t at = 0;
            for (Expression const* child : children_of(node)) {
                std::string const part = mf::core::to_string(*child);
                // The search starts where the previous child's text ended. For plus(a, b), a is
                // found at 5, at becomes 6, and b is found at 8; visiting b first would leave a
                // nowhere to be found.
                std::size_t const found = whole.find(part, at);
                EXPECT_NE(found, std::string::npos) << part << " is not in order in " << whole;
                // After a miss the position stays put, so the remaining children are still
                // checked.
                if (found != std::string::npos) at = found + part.size();
            }
            return true;
        });
    }
}

TEST(Walk, WhatIsAChild) {
    struct Row {
        char const* text;
        std::vector<std::string> children;  // canonical texts
    };
    // Indices, constants inside a constant tuple or matrix, parameter names and assertion messages
    // are not children. Where a node has a function inside it, the function's body comes first,
    // then the values in its braces, then the arguments of the call. Subtraction groups to the
    // left, so a - b - c has two children and not three.
    Row const rows[] = {
        {"a.b(2, 3).c{1, 5}", {}},
        {"[1, 2; 3, 4]", {}},
        {"{1, {2}}", {}},        // a tuple constant, a leaf
        {"{1, a}", {"1", "a"}},  // a join
        {"dot<a, 1>", {}},
        {"sample(0.1, 0)", {}},
        {"(x)$[noevent]", {"x"}},
        {"a - b - c", {"minus(a, b)", "c"}},
        {"x@[i, j]", {"x", "i", "j"}},
        {"x#[i]", {"x", "i"}},
        {"(a ? b : c)", {"a", "b", "c"}},
        {"@(p)(plus(p, q)){r, s}(1, 2)", {"plus(p, q)", "r", "s", "1", "2"}},
        {"@lib.f(x)", {"x"}},
        {"update<@(a)(b){c}>(d, e)", {"b", "c", "d", "e"}},
        {"tf<p, @(s)(n){}, @(s)(d){e}>(u)", {"n", "d", "e", "u"}},
        {"assert x {y > 0 error \"a:b\" \"t\" z < 1 info \"c:d\" \"u\"}", {"x", "gt(y, 0)", "lt(z, 1)"}},
        {"delay(a, b, c, d)", {"a", "b", "c", "d"}},
        {"cast<int32>(x)", {"x"}},
    };
    for (Row const& row : rows) {
        Expression const e = parsed(row.text);
        std::vector<std::string> children;
        for (Expression const* child : children_of(e)) children.push_back(mf::core::to_string(*child));
        // Comparing whole vectors checks the number of children and their order as well as their
        // texts.
        EXPECT_EQ(children, row.children) << row.text;
    }
}

TEST(Walk, PreOrderVisitsParentsFirstAndCanSkip) {
    Expression const e = parsed("a + b * c");
    std::size_t nodes = 0;
    // The comma expression counts the node and then yields true, which lets the walk go on into
    // its children. The five nodes are two operators and three paths.
    mf::core::walk(e, [&](Expression const&, std::size_t) { return ++nodes, true; });
    EXPECT_EQ(nodes, 5u);

    std::vector<std::pair<std::string, std::size_t>> seen;
    auto const record = [&](Expression const& node, std::size_t depth) {
        seen.emplace_back(mf::core::to_string(node), depth);
        // False comes back for mtimes(b, c) alone. The kind is tested first because get<Op>() is
        // meant for operator nodes; the root passes at the size test, having three operands.
        return node.kind() != Kind::Op || node.get<mf::core::Op>().operands().size() != 2 ||
               mf::core::to_string(node) != "mtimes(b, c)";
    };
    mf::core::walk(parsed("plus(a, mtimes(b, c), d)"), record);
    std::vector<std::pair<std::string, std::size_t>> const expected{
        {"plus(a, mtimes(b, c), d)", 0}, {"a", 1}, {"mtimes(b, c)", 1}, {"d", 1}};
    EXPECT_EQ(seen, expected);  // no b and c: their parent returned false
}

TEST(Walk, PostOrderFoldsChildrenBeforeParents) {
    for (char const* text : mftest::every_kind_texts()) {
        Expression const e = parsed(text);
        // The height of each node from its children's, kept on a stack of values.
        std::vector<std::size_t> heights;
        std::size_t visits = 0;
        mf::core::walk_postorder(e, [&](Expression const& node, std::size_t) {
            std::size_t const n = children_of(node).size();
            // Guards the unsigned subtraction below against wrapping. A failure here leaves just
            // the lambda, not the test, so the walk continues and the checks after it still run.
            ASSERT_GE(heights.size(), n);
            std::size_t height = 0;
            // The last n heights belong to this node's children, since their subtrees are already
            // folded. In sin(a) + b, a pushes 0, sin(a) replaces it with 1, b pushes 0, and the
            // sum replaces both with 2.
            for (std::size_t k = 0; k < n; ++k) height = std::max(height, heights[heights.size() - 1 - k] + 1);
            heights.resize(heights.size() - n);
            heights.push_back(height);
            ++visits;
        });
        // Each node removes its children's values and adds its own, so a complete fold leaves the
        // root's height alone.
        ASSERT_EQ(heights.size(), 1u) << text;
        std::size_t nodes = 0, deepest = 0;
        mf::core::walk(e, [&](Expression const&, std::size_t depth) {
            ++nodes;
            deepest = std::max(deepest, depth);
            return true;
        });
        EXPECT_EQ(visits, nodes) << text;
        // The two walks check each other: the height built from the leaves up must match the
        // greatest depth counted from the root down.
        EXPECT_EQ(heights[0], deepest) << text;
    }
    std::vector<std::pair<std::string, std::size_t>> seen;
    mf::core::walk_postorder(parsed("sin(a) + b"), [&](Expression const& node, std::size_t depth) {
        seen.emplace_back(mf::core::to_string(node), depth);
    });
    // Depth still counts from the root in post-order, so the first node visited can be the
    // deepest.
    std::vector<std::pair<std::string, std::size_t>> const expected{
        {"a", 2}, {"sin(a)", 1}, {"b", 1}, {"plus(sin(a), b)", 0}};
    EXPECT_EQ(seen, expected);
}

// A chain of operands is a tree as deep as it is long; walking it, hashing it and reading
// its kinds take constant stack, here less than 256 KiB.
TEST(Walk, ChainsOfMillionsOfOperandsWalkOnASmallStack) {
    std::size_t const n = 2000000;
    // Parsing happens before the switch to the small stack, so the limit applies to the walks and
    // the hash, not to the parser.
    Expression const e = parsed("a" + mftest::repeat(" + a", n - 1));
    // 256 KiB is 262144 bytes and the tree is 1999999 levels deep, so recursion along the chain
    // could not fit even at one byte per level.
    mftest::on_stack_of(256 * 1024, [&] {
        std::size_t nodes = 0, deepest = 0;
        mf::core::walk(e, [&](Expression const&, std::size_t depth) {
            ++nodes;
            deepest = std::max(deepest, depth);
            return true;
        });
        // Grouping to the left gives n paths and n - 1 additions, 3999999 nodes in all, with the
        // first operand at the bottom.
        EXPECT_EQ(nodes, 2 * n - 1);
        EXPECT_EQ(deepest, n - 1);
        std::size_t paths = 0, ops = 0;
        mf::core::walk_postorder(e, [&](Expression const& node, std::size_t) {
            paths += node.kind() == Kind::ValuePath;
            ops += node.kind() == Kind::Op;
        });
        EXPECT_EQ(paths, n);
        EXPECT_EQ(ops, n - 1);
        // The main point is that hashing finishes on this stack; the comparison also shows that it
        // is repeatable.
        EXPECT_EQ(std::hash<Expression>()(e), std::hash<Expression>()(e));
    });
}

TEST(Walk, HashIsConsistentWithEquality) {
    // Pairs of texts that make equal trees.
    std::pair<char const*, char const*> const equal[] = {
        {"a + b * c", "plus(a, mtimes(b, c))"},
        {"-(5)", "-5"},
        {"\"x\".y", "x.y"},
        {"@(a)(a + 1){}(3)", "@(a)(plus(a, 1)){}(3)"},
        {"[1,2;3,4] + 2.50", "plus([1, 2; 3, 4], 2.5)"},
        {"sum<1>(x) * 1e2", "mtimes(sum<1>(x), 100.0)"},
    };
    for (auto const& [left, right] : equal) {
        Expression const a = parsed(left), b = parsed(right);
        // Equal hashes are required just for equal trees, so equality is established first.
        ASSERT_EQ(a, b);
        EXPECT_EQ(std::hash<Expression>()(a), std::hash<Expression>()(b)) << left;
    }
    // Trees that differ in one value only hash apart.
    std::pair<char const*, char const*> const different[] = {
        {"a + b", "a + c"},
        {"a + b", "a - b"},
        {"0.0", "-0.0"},
        {"0", "0i"},
        {"x[1]", "x{1}"},
        {"der<1>(x)", "der<2>(x)"},
        {"sum<1>(x)", "sum<2>(x)"},
        {"plus(a, b)", "plus(a, b, c)"},
        {"x{1}", "x{2}"},
        {"plus(plus(a, b), c)", "plus(a, plus(b, c))"},
    };
    // A hash may in general collide for unequal values, so these pairs ask more than the contract
    // of std::hash does. A change to the mixing has to keep them apart.
    for (auto const& [left, right] : different)
        EXPECT_NE(std::hash<Expression>()(parsed(left)), std::hash<Expression>()(parsed(right)))
            << left << ", " << right;
    std::unordered_set<Expression> distinct;
    for (char const* text : {"a + b", "a + c", "{}", "{{}}", "[1, 2]", "[1, 3]"}) distinct.insert(parsed(text));
    EXPECT_EQ(distinct.size(), 6u);
    // Both texts are new spellings of trees already in the set, a + b and [1, 2]. Hash and
    // equality must agree for the insertions to be dropped and the size to stay at 6.
    distinct.insert(parsed("plus(a, b)"));
    distinct.insert(parsed("[1,2]"));
    EXPECT_EQ(distinct.size(), 6u);
}

TEST(Walk, NamesAndMessagesInUtf8) {
    Expression const e = parsed("\"my caf\xc3\xa9\".\"\\uD800\".x");
    auto const& path = e.get<lang::core::ValuePath>();
    ASSERT_EQ(path.container().elements().size(), 2u);
    EXPECT_EQ(mf::core::to_utf8(path.container().elements()[0].name()), "my caf\xc3\xa9");
    // The escape leaves a lone surrogate in the name, which has no UTF-8 form, so to_utf8 writes
    // U+FFFD, the bytes EF BF BD, instead.
    EXPECT_EQ(mf::core::to_utf8(path.container().elements()[1].name()), "\xef\xbf\xbd");
    EXPECT_EQ(mf::core::to_utf8(path.tail().name()), "x");

    mf::core::Vector<mf::core::Assert> asserts;
    mf::core::Parse()("{x > 0 error \"a:b\" \"say \\\"hi\\\" \\uD83D\\uDE00\"}", asserts);
    // Two escapes that form a surrogate pair become one character of four bytes, not two
    // replacements, and the escaped quotes come out bare.
    EXPECT_EQ(mf::core::to_utf8(asserts[0].text()), "say \"hi\" \xf0\x9f\x98\x80");
}

}  // namespace
