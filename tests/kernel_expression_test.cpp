// The expression handle: the default value, access by kind, structural equality, and trees
// far deeper than the call stack could walk recursively.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kernel_nodes.hpp"

namespace {

using namespace mf::core;
using namespace kerneltest;
namespace lc = lang::core;

// Grows expression trees with small builders and checks how the handle reads, compares, prints and
// frees them. Equality is driven by one table of builders, each giving two trees that differ in a
// single part, and one loop puts every row through the same checks of equality and printed text.
// The deep tests stack a million nodes, compare the result with a tree built separately, and check
// its text against a pattern worked out from the depth. They then drop handles inside the test
// body, so that the freeing of the chain is exercised there too.
double const nan = std::numeric_limits<double>::quiet_NaN();

// Starts from the quiet NaN pattern, with the exponent bits all set and the top fraction bit set,
// and ors the payload into the word. A payload below 2^51 touches only the remaining fraction
// bits, while bit 63 would change the sign. Payload 1 gives 0x7FF8000000000001, which is still a
// NaN.
double nan_with_payload(std::uint64_t payload) {
    std::uint64_t w = 0x7FF8000000000000ull | payload;
    double value;
    // Copies the bits as they are; a cast from the integer would convert its numeric value
    // instead.
    std::memcpy(&value, &w, sizeof value);
    return value;
}

TEST(Expression, DefaultHoldsTheEmptyTupleConstant) {
    Expression const e;
    EXPECT_EQ(e.id(), 0u);
    // get_if reports a wrong kind with a null pointer where get throws, so this settles the kind
    // before the reads below. ASSERT ends the test here if it fails.
    ASSERT_NE(e.get_if<lc::Constant>(), nullptr);
    EXPECT_TRUE(e.get<lc::Constant>().is_tuple());
    EXPECT_TRUE(e.get<lc::Constant>().tuple().items().empty());
    EXPECT_TRUE(e == Expression(lc::Constant()));
    EXPECT_TRUE(e == Expression(lc::Constant(lc::Tuple(lc::Constants{}))));
    // A tuple holding one empty tuple has one item, so it is not the empty tuple itself.
    EXPECT_FALSE(e == tuple({lc::Constant()}));
    EXPECT_EQ(to_string(e), "{}");
}

TEST(Expression, GetThrowsBadGetForAnotherKind) {
    Expression const sum = op(lc::op::plus, {i(1), i(2)});
    EXPECT_EQ(sum.get<Op>().id(), lc::op::plus);
    EXPECT_EQ(sum.get_if<lc::Constant>(), nullptr);
    EXPECT_THROW(sum.get<lc::Constant>(), nuvo::BadGet);
    EXPECT_THROW(sum.get<Extract>(), nuvo::BadGet);
    EXPECT_THROW(Expression().get<Op>(), nuvo::BadGet);
    // Both kinds are paths, but get matches the exact kind: a plain variable is not readable as a
    // SubsystemValuePath.
    EXPECT_THROW(var("a").get<SubsystemValuePath>(), nuvo::BadGet);
    EXPECT_EQ(i(1).get<lc::Constant>(), lc::Constant(si(1)));
}

// Each case builds two trees that differ in one part; `alternative` picks which. Trees built
// separately from the same choice are equal; the two choices are not, and print differently.
struct Variation {
    // Goes into SCOPED_TRACE, so a failed check names the row it came from.
    char const* what;
    // Has to return a new root node on each call, because the test demands that two results for
    // the same choice are different nodes. The leaves below the root may be shared between calls.
    std::function<Expression(bool alternative)> build;
    // The expected answer to whether the two choices print alike. It affects only the text check;
    // the trees must be unequal either way.
    bool same_text = false;  // NaN payloads are not part of the text
};

std::vector<Variation> const& variations() {
    using namespace lc::op;
    // The lambdas that use these take them by copy with [=], since the static table below outlives
    // these locals.
    Expression const x = var("x"), y = var("y");
    static std::vector<Variation> const all{
        {"a leaf deep inside",
         [=](bool alt) {
             // The roots and their first operands match, plus(x, mtimes(y, c)) against plus(x,
             // mtimes(y, d)), so the difference shows only two levels down.
             return op(plus, {x, op(mtimes, {y, alt ? var("d") : var("c")})});
         }},
        {"an operator",
         [=](bool alt) {
             return op(alt ? minus : plus, {x, y});
         }},
        {"an operand count",
         [=](bool alt) {
             // The shorter operand list is a prefix of the longer one. A comparison that stopped
             // at the end of the shorter list would call them equal.
             return alt ? op(plus, {x}) : op(plus, {x, x});
         }},
        {"an operand order",
         [=](bool alt) {
             // Equality knows nothing of commutative operators: plus(x, y) and plus(y, x) are
             // different trees.
             return alt ? op(plus, {x, y}) : op(plus, {y, x});
         }},
        {"a scalar type", [](bool alt) { return alt ? u(1) : i(1); }},
        {"a scalar type, int and double", [](bool alt) { return alt ? d(1) : i(1); }},
        {"a boolean", [](bool alt) { return b(alt); }},
        {"a zero's sign", [](bool alt) { return d(alt ? -0.0 : 0.0); }},
        {"a NaN's sign", [](bool alt) { return d(alt ? -nan : nan); }},
        {"a NaN's payload", [](bool alt) { return d(alt ? nan_with_payload(1) : nan); }, true},
        {"an array size",
         [](bool alt) {
             // Both sizes hold two elements, so the element count alone cannot tell them apart.
             return array(lc::type::Double, alt ? lc::ArraySize{1, 2} : lc::ArraySize{2, 1});
         }},
        {"trailing ones",
         [](bool alt) {
             // A trailing dimension of one is kept as part of the size, although both arrays have
             // four elements.
             return array(lc::type::Double, alt ? lc::ArraySize{2, 2, 1} : lc::ArraySize{2, 2});
         }},
        {"an array element type",
         [](bool alt) {
             return array(alt ? lc::type::Uint64 : lc::type::Int32, {1, 2});
         }},
        {"an array element",
         [](bool alt) {
             return array(lc::type::Int32, {1, 2}, {si(1), si(alt ? 3 : 2)});
         }},
        {"an array element's sign of zero",
         [](bool alt) {
             // As numbers, -0.0 == 0.0 holds, so comparing the elements with the double operator
             // would miss this difference.
             return array(lc::type::Double, {1, 1}, {sd(alt ? -0.0 : 0.0)});
         }},
        {"a tuple length",
         [](bool alt) {
             return alt ? tuple({si(1)}) : tuple({si(1), si(1)});
         }},
        {"a tuple nesting", [](bool alt) { return alt ? tuple({lc::Tuple({si(1)})}) : tuple({si(1)}); }},
        {"a uniform value type", [](bool alt) { return Expression(lc::UniformArray(alt ? sd(1) : si(1), {2})); }},
        {"a uniform size",
         [](bool alt) {
             // Uniform arrays follow the same rule as full ones: {2, 1} and {2} are different
             // sizes for the same two elements.
             return Expression(lc::UniformArray(si(1), alt ? lc::ArraySize{2, 1} : lc::ArraySize{2}));
         }},
        {"colon bounds", [](bool alt) { return Expression(alt ? lc::Colon(1, 1, 10) : lc::Colon(1, 10)); }},
        {"an eye type",
         [](bool alt) {
             return Expression(lc::Eye(alt ? lc::type::Boolean : lc::type::Double, {2, 2}));
         }},
        {"a concat dimension",
         [=](bool alt) {
             return Expression(Concatenate(Exprs1{x, y}, alt ? 2 : 1));
         }},
        {"concat or join",
         [=](bool alt) {
             // The operands are the same and only the node kind differs. Wrapping one branch in
             // Expression gives the conditional its type, and the other branch converts to it;
             // many rows below rely on this.
             return alt ? Expression(Join(Exprs1{x, y})) : Concatenate(Exprs1{x, y}, 1);
         }},
        {"reshape or repmat",
         [=](bool alt) {
             return alt ? Expression(Repmat(x, {1, 2})) : Reshape(x, {1, 2});
         }},
        {"a reshape size",
         [=](bool alt) {
             return Expression(Reshape(x, alt ? lc::ArraySize{2, 1} : lc::ArraySize{1, 2}));
         }},
        {"a cast type", [=](bool alt) { return Expression(Conversion(x, alt ? lc::type::Int32 : lc::type::Uint64)); }},
        {"an accumulation",
         [=](bool alt) { return Expression(Accum(x, 1, alt ? lc::accum::cumsum : lc::accum::sum)); }},
        {"an accumulation dimension", [=](bool alt) { return Expression(Accum(x, alt ? 2 : 1, lc::accum::sum)); }},
        {"an extremum", [=](bool alt) { return Expression(Extrema(x, 1, alt ? lc::extrema::min : lc::extrema::max)); }},
        {"a derivative order", [=](bool alt) { return Expression(Der(alt ? 2 : 1, x)); }},
        {"a dot order", [](bool alt) { return Expression(Dot(vpath("x"), alt ? 2 : 1)); }},
        {"a dot path kind",
         [](bool alt) { return alt ? Expression(Dot(subsystem_path({}, vpath("x")), 1)) : Dot(vpath("x"), 1); }},
        {"time or start time", [](bool alt) { return alt ? Expression(StartTime()) : Time(); }},
        {"a sample period", [](bool alt) { return Expression(Sample(nuvo::Positive<double>(alt ? 0.2 : 0.1), 0.0)); }},
        {"a sample offset's sign",
         [](bool alt) { return Expression(Sample(nuvo::Positive<double>(1.0), alt ? -0.0 : 0.0)); }},
        {"integ operands", [=](bool alt) { return alt ? Expression(Integ(x, y)) : Integ(x); }},
        {"delay operands", [=](bool alt) { return alt ? Expression(Delay(x, y, x, y)) : Delay(x, y, x); }},
        {"edge or last", [=](bool alt) { return alt ? Expression(Edge(x)) : Last(x); }},
        {"a conditional kind",
         [=](bool alt) {
             return alt ? Expression(ArrayConditional(Exprs1{x, y, x})) : Conditional(Exprs1{x, y, x});
         }},
        {"an index kind",
         [=](bool alt) { return alt ? Expression(ArrayIndex(x, Exprs1{y})) : ScalarIndex(x, Exprs1{y}); }},
        {"a block index",
         [=](bool alt) {
             // The list is equally long in both trees and starts with the same x, so only the
             // second item decides.
             return Expression(BlockIndex(Exprs1{x, alt ? i(2) : i(1)}));
         }},
        {"index count",
         [=](bool alt) {
             return alt ? Expression(ScalarIndex(x, Exprs1{y, y})) : ScalarIndex(x, Exprs1{y});
         }},
        {"an extract number", [=](bool alt) { return Expression(Extract(x, alt ? 2 : 1)); }},
        {"a path name's case", [](bool alt) { return var(alt ? "a.B" : "a.b"); }},
        {"a dotted path or a quoted name", [](bool alt) { return alt ? Expression(upath({u"a.b"})) : var("a.b"); }},
        {"a container index",
         [](bool alt) {
             // An element without an index is not the same as one with index 0 in a 1 by 1 size.
             return Expression(lc::ValuePath(lc::ContainerPath({element("a", alt ? lc::PathElementIndex(0, {1, 1})
                                                                                 : lc::PathElementIndex::none())}),
                                             lc::ValueTail(lc::PathElementName(u"b"), boost::none)));
         }},
        {"a tail index",
         [](bool alt) {
             // There are two ways to have no index here: an optional that holds
             // PathElementIndex::none(), and an empty optional. Equality and the printed text both
             // have to keep them apart.
             return Expression(
                 lc::ValuePath(lc::ContainerPath(),
                               lc::ValueTail(lc::PathElementName(u"a"),
                                             alt ? boost::optional<lc::PathElementIndex>(lc::PathElementIndex::none())
                                                 : boost::none)));
         }},
        {"where a subsystem ends",
         [](bool alt) {
             // Both paths run through the names a and b in the same order. What differs is whether
             // a belongs to the subsystem part or to the value path.
             return Expression(alt ? subsystem_path({"a"}, vpath("b")) : subsystem_path({}, vpath("a.b")));
         }},
        {"a function parameter", [=](bool alt) { return Expression(FunctionCall(fn({alt ? "b" : "a"}, x), Exprs{})); }},
        {"extras or arguments",
         [=](bool alt) {
             // y is passed in both trees, once as an extra of the function and once as an argument
             // of the call.
             return alt ? Expression(FunctionCall(fn({}, x, {y}), Exprs{})) : FunctionCall(fn({}, x), Exprs{y});
         }},
        {"a function body", [=](bool alt) { return Expression(FunctionCall(fn({"a"}, alt ? y : x), Exprs{x})); }},
        {"a called path",
         [=](bool alt) {
             return Expression(PathCall(nuvo::BasicOrnIdPath<1>({id("lib"), id(alt ? "g" : "f")}), Exprs{x}));
         }},
        {"an update function", [=](bool alt) { return Expression(Update(fn({alt ? "b" : "a"}, x), x, y)); }},
        {"an update operand", [=](bool alt) { return Expression(Update(fn({"a"}, x), x, alt ? x : y)); }},
        {"a transfer function path",
         [=](bool alt) { return Expression(TransferFunction(vpath(alt ? "q" : "p"), fn({"u"}, x), fn({"v"}, y), x)); }},
        {"numerator and denominator",
         [=](bool alt) {
             // Both trees hold the same two functions with their roles swapped, so the order of
             // the two must count.
             Function const f = fn({"u"}, x), g = fn({"v"}, y);
             return Expression(alt ? TransferFunction(vpath("p"), g, f, x) : TransferFunction(vpath("p"), f, g, x));
         }},
        {"an assertion type",
         [=](bool alt) {
             auto type = alt ? lc::AssertType::Warning : lc::AssertType::Error;
             return Expression(Assertion(x, Vector<Assert>{assertion(y, type, "m:a", u"t", {"x"})}));
         }},
        {"a message id",
         [=](bool alt) {
             auto const a = assertion(y, lc::AssertType::Info, alt ? "m:b" : "m:a", u"t", {"x"});
             return Expression(Assertion(x, Vector<Assert>{a}));
         }},
        {"a message text",
         [=](bool alt) {
             // The line break must show in the printed text as well, since this row does not set
             // same_text.
             auto const a = assertion(y, lc::AssertType::Info, "m", alt ? u"t\n" : u"t", {"x"});
             return Expression(Assertion(x, Vector<Assert>{a}));
         }},
        {"assertion ids",
         [=](bool alt) {
             auto const a = assertion(y, lc::AssertType::Info, "m", u"t",
                                      alt ? std::vector<std::string>{"x", "y"} : std::vector<std::string>{"x"});
             return Expression(Assertion(x, Vector<Assert>{a}));
         }},
        {"an assertion condition",
         [=](bool alt) {
             auto const a = assertion(alt ? x : y, lc::AssertType::Info, "m", u"t", {});
             return Expression(Assertion(x, Vector<Assert>{a}));
         }},
        {"the number of assertions",
         [=](bool alt) {
             // The second assertion repeats the first, so the trees differ only in how many there
             // are; duplicates are not merged.
             auto const a = assertion(y, lc::AssertType::Info, "m", u"t", {});
             return Expression(Assertion(x, alt ? Vector<Assert>{a, a} : Vector<Assert>{a}));
         }},
        {"tag kinds", [=](bool alt) { return alt ? tag(x, Timerep()) : tag(x, NoEvent()); }},
        {"a null or a zero origin",
         [=](bool alt) { return alt ? tag(x, Origin(0, 0, 0, 0, 0, 0, 0)) : tag(x, Origin()); }},
        {"an origin number", [=](bool alt) { return tag(x, Origin(1, 2, 3, 4, 5, 6, alt ? 8 : 7)); }},
        {"an origin or a list of one", [=](bool alt) { return alt ? tag(x, Origins{Origin()}) : tag(x, Origin()); }},
        {"a variability",
         [=](bool alt) { return tag(x, RequireVariability(alt ? variability::discrete : variability::parameter)); }},
        {"a floating-point type", [=](bool alt) { return tag(x, NoImplicitAsserts(alt ? Single : mf::core::Double)); }},
    };
    return all;
}

// Takes each row through two stages: two builds of the same choice must be equal, then builds of
// the two choices must be unequal.
TEST(ExpressionEquality, IsStructural) {
    for (auto const& v : variations()) {
        SCOPED_TRACE(v.what);
        for (bool alt : {false, true}) {
            Expression const first = v.build(alt), second = v.build(alt);
            // Shows that the equality found next comes from comparing contents and not from both
            // handles pointing at one node.
            EXPECT_FALSE(first.same_node(second));
            EXPECT_TRUE(first == second) << to_string(first);
            EXPECT_FALSE(first != second) << to_string(first);
        }
        Expression const one = v.build(false), other = v.build(true);
        EXPECT_FALSE(one == other) << to_string(one) << " and " << to_string(other);
        // Asked in both directions, because a comparison led by one side's operands could miss
        // extra ones on the other, as with plus(x) and plus(x, x).
        EXPECT_FALSE(other == one) << to_string(one) << " and " << to_string(other);
        EXPECT_TRUE(one != other);
        // Compares two booleans, so it fails both when different trees print alike unexpectedly
        // and when the NaN payload row prints differently.
        EXPECT_EQ(to_string(one) == to_string(other), v.same_text) << to_string(one) << " and " << to_string(other);
    }
}

// An array without written elements has to count as all positive zeros, whichever side of the
// comparison it stands on.
TEST(ExpressionEquality, ComparesArraysByContentNotByStorage) {
    // Never written, written with zeros, and shared: all the same value.
    lc::Constant const never = value(array(lc::type::Double, {2, 2}));
    lc::Constant const written = value(array(lc::type::Double, {2, 2}, {sd(0), sd(0), sd(0), sd(0)}));
    EXPECT_TRUE(Expression(never) == Expression(written));
    EXPECT_TRUE(Expression(written) == Expression(never));
    // A single negative zero in the last of four elements is enough to break equality, even
    // against an array that was never written.
    EXPECT_FALSE(Expression(never) == array(lc::type::Double, {2, 2}, {sd(0), sd(0), sd(0), sd(-0.0)}));
    EXPECT_TRUE(Expression(never) == Expression(never));
    // A NaN is unequal to itself as a double. Here it must equal itself, or a tree holding one
    // would differ from its own rebuilt copy.
    EXPECT_TRUE(d(nan) == d(nan));
}

TEST(ExpressionEquality, SharedSubtreesCompareEqual) {
    Expression const shared = op(lc::op::plus, {var("a"), var("b")});
    Expression const copy = shared;
    EXPECT_TRUE(copy.same_node(shared));
    // One node stands in both operand places, so this is a graph with a shared part and not a
    // plain tree.
    Expression const twice = op(lc::op::times, {shared, shared});
    // The first operands are the same node, and the second ones are separate nodes with equal
    // content. Both routes to equality meet in one comparison.
    EXPECT_TRUE(twice == op(lc::op::times, {copy, op(lc::op::plus, {var("a"), var("b")})}));
    // The first operands are again the same node. That match must settle only its own pair, since
    // the difference sits in the second operand.
    EXPECT_FALSE(twice == op(lc::op::times, {shared, op(lc::op::plus, {var("a"), var("c")})}));
}

// --- Deep trees ---------------------------------------------------------------------------
// Comparing, printing, copying and freeing all run in constant stack: a recursive walk would
// overflow the stack on these and crash the test.

constexpr std::size_t deep = 1000000;

// Reserves the final length first, so the appends do not have to grow the string. With n of 0 the
// result is empty.
std::string repeated(std::string const& piece, std::size_t n) {
    std::string out;
    out.reserve(piece.size() * n);
    for (std::size_t k = 0; k < n; ++k) out += piece;
    return out;
}

// plus(...plus(plus(first, other), other)..., other) or plus(other, plus(other, ...first)).
Expression plus_chain(bool leftDeep, Expression const& first, Expression const& other) {
    Expression e = first;
    // The new node takes its own handle of e before e is assigned, so the old tree lives on as its
    // operand. After two steps to the left this gives plus(plus(first, other), other), with first
    // always the deepest leaf.
    for (std::size_t k = 0; k < deep; ++k) e = Op(leftDeep ? Exprs1{e, other} : Exprs1{other, e}, lc::op::plus);
    return e;
}

TEST(DeepTrees, LeftDeepOperatorChain) {
    Expression const a = var("a"), b = var("b");
    Expression chain = plus_chain(true, a, b);
    Expression const again = plus_chain(true, a, b);
    // The two chains share only the leaves a and b. No operator node is common to both, so the
    // comparison has to go through all the levels.
    EXPECT_TRUE(chain == again);
    EXPECT_FALSE(chain == plus_chain(true, var("c"), b));  // differs only in the deepest leaf
    std::string const text = to_string(chain);
    // Each level adds "plus(" and ", b)", nine characters, around the one character of the leaf: 9
    // * 1000000 + 1 = 9000001.
    EXPECT_EQ(text.size(), 9 * deep + 1);
    EXPECT_EQ(text.substr(0, 10), "plus(plus(");
    EXPECT_EQ(text.substr(text.size() - 8), ", b), b)");
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, of nine million
    // characters each, on failure.
    EXPECT_TRUE(text == repeated("plus(", deep) + "a" + repeated(", b)", deep));

    // A node halfway down outlives the tree above it.
    Expression middle = chain;
    // Steps to the left operand half a million times. The handle is copied into a temporary before
    // middle lets go of the node whose operand list it was read from.
    for (std::size_t k = 0; k < deep / 2; ++k) middle = Expression(middle.get<Op>().operands()[0]);
    Expression copy = chain;
    EXPECT_TRUE(copy.same_node(chain));
    // This frees nothing yet, because copy still holds the same root; the comparison that follows
    // needs the whole chain.
    chain = Expression();
    EXPECT_TRUE(copy == again);
    // Drops the last handle of the root. Freeing runs down the upper half and has to stop at the
    // node that middle still holds.
    copy = Expression();
    // The levels left are deep - deep / 2, which also fits an odd depth. Here 500000 remain,
    // giving 4500001 characters.
    EXPECT_EQ(to_string(middle).size(), 9 * (deep - deep / 2) + 1);
}

TEST(DeepTrees, RightDeepOperatorChain) {
    Expression const a = var("a"), b = var("b");
    Expression chain = plus_chain(false, a, b);
    EXPECT_TRUE(chain == plus_chain(false, a, b));
    EXPECT_FALSE(chain == plus_chain(false, var("c"), b));
    std::string const text = to_string(chain);
    EXPECT_EQ(text.size(), 9 * deep + 1);
    EXPECT_EQ(text.substr(0, 16), "plus(b, plus(b, ");
    // Every level writes the eight characters "plus(b, " before the leaf, so the leaf stands at
    // offset 8000000 and only closing parentheses follow it.
    EXPECT_EQ(text.substr(8 * deep, 4), "a)))");
    EXPECT_TRUE(text == repeated("plus(b, ", deep) + "a" + repeated(")", deep));
    Expression const copy = chain;
    chain = Expression();
    EXPECT_EQ(to_string(copy).size(), 9 * deep + 1);
}

// Extract prints its child first and its own "{1}" after it. The printer therefore has to reach
// the deepest leaf before it can write the first character.
TEST(DeepTrees, SuffixChain) {
    auto build = [](Expression e) {
        for (std::size_t k = 0; k < deep; ++k) e = Extract(e, 1);
        return e;
    };
    Expression chain = build(var("a"));
    EXPECT_TRUE(chain == build(var("a")));
    EXPECT_FALSE(chain == build(var("b")));
    EXPECT_TRUE(to_string(chain) == "a" + repeated("{1}", deep));
    // Releases the last handle of this chain, so a million nodes with one child each are freed at
    // this point.
    chain = Expression();
}

// Every node kind with a child, nested in turn: each wraps its child's text in a known prefix
// and suffix.
TEST(DeepTrees, MixedNodeKinds) {
    // The rule for an entry is that the text of wrap(e) is prefix, then the text of e, then
    // suffix. The expected text is put together from these strings alone, so an entry that breaks
    // the rule fails the final comparison.
    struct Wrapper {
        std::function<Expression(Expression const&)> wrap;
        std::string prefix, suffix;
    };
    // Fixed siblings shared by all levels; only the wrapped child grows.
    Expression const c = var("c"), y = var("y");
    std::vector<Wrapper> const wrappers{
        {[](Expression const& e) { return op(lc::op::uminus, {e}); }, "uminus(", ")"},
        {[](Expression const& e) { return Expression(Extract(e, 1)); }, "", "{1}"},
        {[](Expression const& e) { return tag(e, NoEvent()); }, "(", ")$[noevent]"},
        {[](Expression const& e) { return Expression(Der(1, e)); }, "der<1>(", ")"},
        {[=](Expression const& e) {
             // The child is the middle operand, so text of its siblings stands on both sides of
             // it.
             return Expression(Conditional(Exprs1{c, e, y}));
         },
         "(c ? ", " : y)"},
        {[](Expression const& e) { return Expression(FunctionCall(fn({}, e), Exprs{})); }, "@()(", "){}()"},
        {[](Expression const& e) { return Expression(ScalarIndex(e, Exprs1{i(1)})); }, "", "[1]"},
        {[](Expression const& e) { return Expression(Assertion(e, Vector<Assert>{})); }, "assert ", " {}"},
        {[=](Expression const& e) { return Expression(Update(fn({"a"}, var("a")), e, y)); }, "update<@(a)(a){}>(",
         ", y)"},
        {[=](Expression const& e) {
             // Here the child is the condition of an assertion and y is the asserted value, so the
             // walks must also follow children held in the assertion list.
             return Expression(Assertion(y, Vector<Assert>{assertion(e, lc::AssertType::Info, "", u"", {})}));
         },
         "assert y {", " info \"\" \"\"}"},
        {[](Expression const& e) { return Expression(ToArray(e)); }, "toarray(", ")"},
        {[=](Expression const& e) { return Expression(Delay(y, y, e)); }, "delay(y, y, ", ")"},
    };
    auto build = [&](Expression e) {
        // Wrapper 0 goes innermost and the twelve entries then take turns. The last step, k =
        // 999999, uses entry 3, so the outermost node is a Der.
        for (std::size_t k = 0; k < deep; ++k) e = wrappers[k % wrappers.size()].wrap(e);
        return e;
    };
    Expression tree = build(var("z"));
    EXPECT_TRUE(tree == build(var("z")));
    EXPECT_FALSE(tree == build(var("w")));
    std::string expected;
    // Runs from deep - 1 down to 0, testing before it decrements so that the unsigned counter
    // stops at zero. The wrapper applied last is outermost and its prefix comes first: the text
    // starts with "der<1>((uminus(".
    for (std::size_t k = deep; k-- > 0;) expected += wrappers[k % wrappers.size()].prefix;
    expected += "z";
    // Suffixes come in the opposite order, innermost first, so the text right after the leaf is
    // "z){1})$[noevent]".
    for (std::size_t k = 0; k < deep; ++k) expected += wrappers[k % wrappers.size()].suffix;
    std::string const text = to_string(tree);
    auto const mismatch = std::mismatch(text.begin(), text.end(), expected.begin(), expected.end());
    // The texts are equal only when both iterators reached their ends; if just one did, one text
    // is the beginning of the other. A failure prints the offset and a short piece of each text,
    // not the whole strings.
    EXPECT_TRUE(mismatch.first == text.end() && mismatch.second == expected.end())
        << "differs at " << (mismatch.first - text.begin()) << ": "
        << std::string(mismatch.first, std::min(text.end(), mismatch.first + 60)) << " instead of "
        << std::string(mismatch.second, std::min(expected.end(), mismatch.second + 60));
    tree = Expression();
}

}  // namespace
