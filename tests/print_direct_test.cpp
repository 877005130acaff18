// The canonical printer writes operator calls, scalar constants and plain names straight into
// its text; every other node, and all of them when that way is not taken, goes through the
// node printer's pieces. Both ways must give the same text: here every tree is printed both
// ways, over the corpus, random trees of every kind, random arithmetic and trees made to
// reach each turn of the direct writer (a leaf or call first, last or in between, short and
// long operand lists, other nodes at any depth of a chain).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "Corpus.hpp"
#include "TreeGenerator.hpp"
#include "bench/ArithmeticGenerator.hpp"
#include "kernel/src/print_pieces.hpp"
#include "kernel_nodes.hpp"
#include "mf/expr/parse/Parse.hpp"

namespace {

using namespace mf::core;
using namespace kerneltest;
namespace lc = lang::core;

// The text of every node from the node printer's pieces alone.
void expand_every_node(detail::Piece const& piece, detail::Pieces& collect) {
    std::visit(detail::NodePrinter{collect}, piece.expression->node().value);
}
struct NoDirectNodes {
    bool operator()(detail::Piece const&, lc::detail::TextOut&, std::vector<detail::Piece>&) const { return false; }
};

std::string by_pieces(Expression const& e) {
    std::string text;
    detail::write(text, e, expand_every_node, NoDirectNodes());
    return text;
}
std::string by_pieces(Vector<Assert> const& asserts) {
    std::string text;
    detail::write(
        text, [&](detail::Pieces& pieces) { pieces.asserts(asserts); }, expand_every_node, NoDirectNodes());
    return text;
}

// Both ways, and appended to a string that holds text already.
template <typename Tree> void expect_same_text(Tree const& tree, std::string const& what) {
    std::string const expected = by_pieces(tree);
    EXPECT_EQ(to_string(tree), expected) << what;
    std::string appended = "x";
    append_text(appended, tree);
    EXPECT_EQ(appended, "x" + expected) << what;
}

TEST(DirectPrinting, GivesTheNodePrintersTextOnTheCorpus) {
    Parse const parse;
    for (auto const& c : mftest::corpus()) {
        if (!c.error.empty()) continue;
        if (c.asserts) {
            Vector<Assert> asserts;
            parse(c.input, asserts);
            expect_same_text(asserts, c.file + ": " + c.name);
        } else {
            Expression tree;
            parse(c.input, tree);
            expect_same_text(tree, c.file + ": " + c.name);
        }
    }
}

TEST(DirectPrinting, GivesTheNodePrintersTextOnRandomTrees) {
    for (std::uint64_t seed = 1; seed <= 1500; ++seed) {
        mftest::TreeGenerator generate(seed);
        expect_same_text(generate.expression(3 + static_cast<int>(seed % 4)), "seed " + std::to_string(seed));
        expect_same_text(generate.asserts(3), "asserts, seed " + std::to_string(seed));
    }
}

TEST(DirectPrinting, GivesTheNodePrintersTextOnRandomArithmetic) {
    Parse const parse;
    mfbench::Arithmetic generate(7);
    for (int k = 0; k < 3000; ++k) {
        std::string const text = generate.text();
        Expression tree;
        parse(text, tree);
        expect_same_text(tree, text);
    }
}

// Leaves of every kind the direct writer takes, or must leave to the node printer: names that
// are written plain or quoted (as the first element of a path, a name that begins as a reserved
// word is quoted), and scalars of every type and class.
std::vector<Expression> const& leaves() {
    double const inf = std::numeric_limits<double>::infinity();
    static std::vector<Expression> const all = [&] {
        std::vector<Expression> l;
        for (char const* name : {"a", "x1", "a_b", "e", "i", "n", "in", "na", "nan", "NaNa", "Inf", "info", "sin",
                                 "sinx", "si", "true", "truex", "false", "time", "der", "plus", "pl",
                                 "Z123456789012345678901234567890123456789012345678901234567890a"})
            l.push_back(var(name));
        for (std::u16string const& name : std::vector<std::u16string>{u"_a", u"1a", u"a b", u"", u"\u00e9t\u00e9", std::u16string(64, u'n')})
            l.push_back(Expression(lc::ValuePath(lc::PathElementName(name))));
        for (int v : {0, 7, -5, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) l.push_back(i(v));
        for (unsigned long v : {0ul, 5ul, std::numeric_limits<unsigned long>::max()}) l.push_back(u(v));
        for (double v : {2.5, 0.125, -0.0, 0.0, 5.0, 100000.0, 1e15, 1e-4, 1e-5, 0.1, 1.0 / 3, -731.272, 1e300,
                         4.9e-324, inf, -inf, std::numeric_limits<double>::quiet_NaN(), 123456789012345.0})
            l.push_back(d(v));
        l.push_back(b(true));
        l.push_back(b(false));
        l.push_back(var("a.b"));  // a container step: not a plain name
        return l;
    }();
    return all;
}

TEST(DirectPrinting, GivesTheNodePrintersTextOfEveryLeafInEveryPlace) {
    Expression const call = op(lc::op::sin, {var("b")});
    Expression const other = tag(var("c"), NoEvent());  // left to the node printer
    for (auto const& leaf : leaves()) {
        std::string const what = by_pieces(leaf);
        expect_same_text(leaf, what);
        for (std::size_t count : {1, 2, 3, 8, 9, 10, 17})
            for (std::size_t place = 0; place < count; ++place)
                for (Expression const& filler : {leaf, call, other}) {
                    std::vector<Expression> operands(count, filler);
                    operands[place] = leaf;
                    Expression const sum = op(lc::op::plus, operands);
                    expect_same_text(sum, what + " in " + std::to_string(count) + " at " + std::to_string(place));
                    expect_same_text(op(lc::op::minus, {sum, leaf}), what + " in the first of two");
                    expect_same_text(op(lc::op::minus, {leaf, sum}), what + " in the last of two");
                }
    }
}

// Chains nested to the left and to the right, with a node the node printer writes at each
// depth, so that the calls still open there are handed over at every depth.
TEST(DirectPrinting, GivesTheNodePrintersTextWhenOtherNodesInterruptCalls) {
    Expression const a = var("a");
    std::vector<Expression> const others{tag(a, NoEvent()), Expression(Join(Exprs1({a, i(1)}))), var("a.b")};
    for (auto const& other : others)
        for (std::size_t depth = 1; depth <= 12; ++depth)
            for (std::size_t at = 0; at <= depth; ++at) {
                Expression left = at == 0 ? other : a, right = left;
                std::vector<Expression> wide(12, a);
                Expression fanned = left;
                for (std::size_t k = 1; k <= depth; ++k) {
                    Expression const leaf = k == at ? other : a;
                    left = op(lc::op::minus, {left, leaf});
                    right = op(lc::op::plus, {leaf, right, i(static_cast<int>(k))});
                    wide[k % wide.size()] = fanned;
                    fanned = op(lc::op::plus, wide);
                }
                std::string const what = by_pieces(other) + " at " + std::to_string(at) + " of " + std::to_string(depth);
                expect_same_text(left, "left, " + what);
                expect_same_text(right, "right, " + what);
                expect_same_text(fanned, "wide, " + what);
            }
}

}  // namespace
