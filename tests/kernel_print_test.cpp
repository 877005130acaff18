// The canonical text of every value and node kind, built with the kernel's constructors.
#include <charconv>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.hpp"
#include "kernel_nodes.hpp"
#include "mf/core/Pretty.hpp"
#include "nuvo/TextStream.hpp"

namespace {

using namespace mf::core;
using namespace kerneltest;
namespace lc = lang::core;

double const nan = std::numeric_limits<double>::quiet_NaN();

// One case of the shared table. The tree is built by implicit conversion from a node, which lets a
// row name the node's constructor directly.
struct Row {
    Expression tree;
    std::string text;
    // The name expected from kind_name, compared by its characters and not by its address.
    char const* kind;
};

// The table behind most of the tests below, so a new row is at once checked as a printed text, as
// appended text, as an operand in each place of a list, and against each other row for equality.
// Its text must therefore differ from the others unless its tree is equal to theirs. The
// using-declarations make Double mean the element type in here, which is why the noasserts row has
// to spell out mf::core::Double.
std::vector<Row> const& rows() {
    using lc::type::Boolean;
    using lc::type::Double;
    using lc::type::Int32;
    using lc::type::Uint64;
    namespace opid = lc::op;
    Expression const a = var("a"), x = var("x"), y = var("y"), c = var("c");
    Assert const positive = assertion(op(opid::gt, {x, i(0)}), lc::AssertType::Error, "lim:low", u"x must be positive",
                                      {"x"});
    // The message holds quotes and a backslash to exercise escaping, and the empty message id must
    // still print as a pair of quotes. In an assertion's message the backslash comes out as a
    // u005C escape, whereas in a quoted path name it is doubled.
    Assert const other = assertion(op(opid::lt, {x, i(1)}), lc::AssertType::Warning, "", u"say \"hi\"\\", {"x", "y"});
    // These lengths lie on both sides of a limit: a name of 63 letters prints bare, one of 64 is
    // quoted, whether it stands first or last in the path.
    std::u16string const long63(63, u'n'), long64(64, u'n');
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid and the tests share the same trees.
    static std::vector<Row> const all{
        // Scalars.
        {i(5), "5", "Constant"},
        {i(-5), "-5", "Constant"},
        {i(std::numeric_limits<int>::min()), "-2147483648", "Constant"},
        {u(5), "5i", "Constant"},
        {u(std::numeric_limits<unsigned long>::max()), "18446744073709551615i", "Constant"},
        {d(2.5), "2.5", "Constant"},
        {d(5), "5.0", "Constant"},
        {d(-0.0), "-0.0", "Constant"},
        {d(0.0), "0.0", "Constant"},
        {d(1e300), "1e+300", "Constant"},
        {d(nan), "nan", "Constant"},
        {d(-std::numeric_limits<double>::infinity()), "-inf", "Constant"},
        {b(true), "true", "Constant"},
        {b(false), "false", "Constant"},
        // Arrays of two and three extents; elements as scalars of the element type.
        {array(Int32, {1, 1}, {si(5)}), "[5]", "Constant"},
        {array(Int32, {2, 2}, {si(1), si(3), si(2), si(4)}), "[1, 2; 3, 4]", "Constant"},
        {array(Int32, {1, 3}, {si(1), si(2), si(3)}), "[1, 2, 3]", "Constant"},
        {array(Int32, {3, 1}, {si(1), si(2), si(3)}), "[1; 2; 3]", "Constant"},
        {array(Int32, {2, 3}, {si(1), si(4), si(2), si(5), si(3), si(6)}), "[1, 2, 3; 4, 5, 6]", "Constant"},
        {array(Int32, {1, 2, 2}, {si(1), si(2), si(3), si(4)}), "[[1, 2], [3, 4]]", "Constant"},
        {array(Int32, {2, 1, 3}, {si(1), si(2), si(3), si(4), si(5), si(6)}), "[[1; 2], [3; 4], [5; 6]]", "Constant"},
        {array(Double, {1, 1, 2}, {sd(0.5), sd(-1)}), "[[0.5], [-1.0]]", "Constant"},
        {array(Uint64, {1, 2}, {su(1), su(0)}), "[1i, 0i]", "Constant"},
        {array(Double, {1, 2}, {sd(1.0), sd(2.5)}), "[1.0, 2.5]", "Constant"},
        {array(Boolean, {1, 2}, {sb(true), sb(false)}), "[true, false]", "Constant"},
        {array(Int32, {1, 2}, {si(-1)}), "[-1, 0]", "Constant"},
        {array(Double, {1, 2}, {si(3)}), "[3.0, 0.0]", "Constant"},
        // Arrays of other shapes.
        {array(Double, {4}), "array<double, 4>", "Constant"},
        {array(Int32, {1}), "array<int32, 1>", "Constant"},
        {array(Int32, {2, 1, 1, 3}), "array<int32, 2, 1, 1, 3>", "Constant"},
        {array(Boolean, {0, 3}), "array<boolean, 0, 3>", "Constant"},
        {array(Double, {3, 0, 2}), "array<double, 3, 0, 2>", "Constant"},
        {array(Uint64, {2, 2, 1}), "array<uint64, 2, 2, 1>", "Constant"},  // one page reads back as a matrix
        // Tuples.
        {Expression(), "{}", "Constant"},
        {tuple({si(1), sd(2.5)}), "{1, 2.5}", "Constant"},
        {tuple({lc::Constant(), lc::Tuple({su(1), lc::Tuple({sb(true)})})}), "{{}, {1i, {true}}}", "Constant"},
        {tuple({value(array(Int32, {1, 2}, {si(1), si(2)}))}), "{[1, 2]}", "Constant"},
        // Other values.
        {lc::UniformArray(sd(0.5), {4, 4}), "uniform<0.5, 4, 4>", "UniformArray"},
        {lc::UniformArray(su(3), {2}), "uniform<3i, 2>", "UniformArray"},
        {lc::UniformArray(si(-1), {1, 2, 3}), "uniform<-1, 1, 2, 3>", "UniformArray"},
        {lc::UniformArray(sb(true), {2, 2}), "uniform<true, 2, 2>", "UniformArray"},
        {lc::Colon(1, 10), "colon<1, 10>", "Colon"},
        {lc::Colon(1, 2, 10), "colon<1, 2, 10>", "Colon"},
        {lc::Eye(Int32, {3, 3}), "eye<int32, 3, 3>", "Eye"},
        {lc::Eye(Boolean, {2, 3, 4}), "eye<boolean, 2, 3, 4>", "Eye"},
        // Array forms.
        {Concatenate(Exprs1{a, x}, 2), "concat<2>(a, x)", "Concatenate"},
        {Concatenate(Exprs1{a}, 0), "concat<0>(a)", "Concatenate"},
        {Join(Exprs1{a, x}), "join(a, x)", "Join"},
        {Reshape(x, {2, 3}), "reshape<2, 3>(x)", "Reshape"},
        {Repmat(x, {1, 4}), "repmat<1, 4>(x)", "Repmat"},
        {Conversion(x, Int32), "cast<int32>(x)", "Conversion"},
        {Conversion(x, Boolean), "cast<boolean>(x)", "Conversion"},
        {ToArray(x), "toarray(x)", "ToArray"},
        {Accum(x, 2, lc::accum::cumprod), "cumprod<2>(x)", "Accum"},
        {Accum(x, 1, lc::accum::sum), "sum<1>(x)", "Accum"},
        {Extrema(x, 1, lc::extrema::min), "min<1>(x)", "Extrema"},
        {Extrema(x, 3, lc::extrema::max), "max<3>(x)", "Extrema"},
        // Operators print as calls.
        {op(opid::plus, {a, op(opid::mtimes, {var("b"), c})}), "plus(a, mtimes(b, c))", "Op"},
        {op(opid::uminus, {x}), "uminus(x)", "Op"},
        {op(opid::uminus, {i(5)}), "uminus(5)", "Op"},
        {op(opid::transpose, {a}), "transpose(a)", "Op"},
        {op(opid::not_, {x}), "not(x)", "Op"},
        {op(opid::and_, {a, x}), "and(a, x)", "Op"},
        {op(opid::or_, {a, x}), "or(a, x)", "Op"},
        {op(opid::lor, {a, x}), "lor(a, x)", "Op"},
        {op(opid::atan2, {i(-1), d(0.5)}), "atan2(-1, 0.5)", "Op"},
        // Conditionals and indexing.
        {Conditional(Exprs1{c, x, y}), "(c ? x : y)", "Conditional"},
        {ArrayConditional(Exprs1{c, x, y}), "(c .? x : y)", "ArrayConditional"},
        {op(opid::plus, {Conditional(Exprs1{c, x, y}), i(1)}), "plus((c ? x : y), 1)", "Op"},
        {BlockIndex(Exprs1{x, var("i")}), "x#[i]", "BlockIndex"},
        {ArrayIndex(x, Exprs1{var("i"), var("j")}), "x@[i, j]", "ArrayIndex"},
        {ScalarIndex(x, Exprs1{var("i"), var("j")}), "x[i, j]", "ScalarIndex"},
        // A negative number as the base is bracketed: -5[1] would read back as uminus(5[1]).
        {ScalarIndex(i(-5), Exprs1{i(1)}), "(-5)[1]", "ScalarIndex"},
        {ScalarIndex(d(-0.0), Exprs1{i(1)}), "(-0.0)[1]", "ScalarIndex"},
        {ArrayIndex(d(-std::numeric_limits<double>::infinity()), Exprs1{i(1)}), "(-inf)@[1]", "ArrayIndex"},
        {BlockIndex(Exprs1{i(-1), i(2)}), "(-1)#[2]", "BlockIndex"},
        {ScalarIndex(i(5), Exprs1{i(1)}), "5[1]", "ScalarIndex"},
        {ScalarIndex(op(opid::uminus, {i(5)}), Exprs1{i(1)}), "uminus(5)[1]", "ScalarIndex"},
        {ScalarIndex(array(Int32, {1, 1}, {si(-5)}), Exprs1{i(1)}), "[-5][1]", "ScalarIndex"},
        {ScalarIndex(Conditional(Exprs1{c, a, var("b")}), Exprs1{i(1)}), "(c ? a : b)[1]", "ScalarIndex"},
        {ScalarIndex(op(opid::plus, {a, x}), Exprs1{i(1)}), "plus(a, x)[1]", "ScalarIndex"},
        {Extract(a, 2), "a{2}", "Extract"},
        {Extract(i(-5), 1), "(-5){1}", "Extract"},
        {Extract(tuple({si(1), si(2)}), 1), "{1, 2}{1}", "Extract"},
        {Extract(Extract(a, 2), 0), "a{2}{0}", "Extract"},
        // Value paths.
        {var("a.b.c"), "a.b.c", "ValuePath"},
        {lc::ValuePath(lc::ContainerPath({element("a", lc::PathElementIndex(2, {3, 4}))}),
                       lc::ValueTail(lc::PathElementName(u"b"), lc::PathElementIndex(1, {5}))),
         "a(2, 3, 4).b{1, 5}", "ValuePath"},
        {lc::ValuePath(lc::ContainerPath({element("a", lc::PathElementIndex(0, {1, 1}))}),
                       lc::ValueTail(lc::PathElementName(u"b"), boost::none)),
         "a(0, 1, 1).b", "ValuePath"},
        {lc::ValuePath(lc::ContainerPath(), lc::ValueTail(lc::PathElementName(u"a"), lc::PathElementIndex::none())),
         "a{0, 1, 1, 1, 1, 1}", "ValuePath"},
        {lc::ValuePath(lc::ContainerPath({element("sin", lc::PathElementIndex(2, {3}))}),
                       lc::ValueTail(lc::PathElementName(u"b"), boost::none)),
         "\"sin\"(2, 3).b", "ValuePath"},
        // Path names: the first name is quoted when it begins with a word read otherwise.
        {upath({u"my block", u"x"}), "\"my block\".x", "ValuePath"},
        {var("true"), "\"true\"", "ValuePath"},
        {var("false"), "\"false\"", "ValuePath"},
        {var("sinx.y"), "\"sinx\".y", "ValuePath"},
        {var("Inflow"), "\"Inflow\"", "ValuePath"},
        {var("NaN"), "\"NaN\"", "ValuePath"},
        {var("nanny"), "\"nanny\"", "ValuePath"},
        {var("INF"), "\"INF\"", "ValuePath"},
        {var("time.a"), "\"time\".a", "ValuePath"},
        {var("timex"), "\"timex\"", "ValuePath"},
        {var("ifx"), "\"ifx\"", "ValuePath"},
        {var("sum"), "\"sum\"", "ValuePath"},
        {var("maximum"), "\"maximum\"", "ValuePath"},
        {var("cumsum2"), "\"cumsum2\"", "ValuePath"},
        {var("transposed"), "\"transposed\"", "ValuePath"},
        {var("requires"), "requires", "ValuePath"},
        {var("a.time"), "a.time", "ValuePath"},
        {var("a.sin.true"), "a.sin.true", "ValuePath"},
        {var("True.Sin"), "True.Sin", "ValuePath"},
        {var("e.i.n.s"), "e.i.n.s", "ValuePath"},
        {var("x1_y"), "x1_y", "ValuePath"},
        {upath({u"a", u"my block"}), "a.\"my block\"", "ValuePath"},
        {upath({u"1a"}), "\"1a\"", "ValuePath"},
        {upath({u""}), "\"\"", "ValuePath"},
        {upath({u"a\"b\\c"}), "\"a\\\"b\\\\c\"", "ValuePath"},
        {upath({u"\u00E9"}), "\"\xC3\xA9\"", "ValuePath"},
        {upath({long63, long63}), std::string(63, 'n') + "." + std::string(63, 'n'), "ValuePath"},
        {upath({long64, u"a"}), "\"" + std::string(64, 'n') + "\".a", "ValuePath"},
        {upath({u"a", long64}), "a.\"" + std::string(64, 'n') + "\"", "ValuePath"},
        // Subsystem value paths.
        {subsystem_path({"a", "b"}, vpath("c")), "<a.b>:c", "SubsystemValuePath"},
        {subsystem_path({}, vpath("x")), "<>:x", "SubsystemValuePath"},
        {subsystem_path({"if", "b"}, vpath("true.d")), "<\"if\".b>:\"true\".d", "SubsystemValuePath"},
        // Dynamics.
        {Der(1, x), "der<1>(x)", "Der"},
        {Der(2, var("a.b")), "der<2>(a.b)", "Der"},
        {Dot(vpath("a.b"), 1), "dot<a.b, 1>", "Dot"},
        {Dot(subsystem_path({"a"}, vpath("b")), 2), "dot<<a>:b, 2>", "Dot"},
        {Time(), "$time", "Time"},
        {StartTime(), "$starttime", "StartTime"},
        {InitialEvent(), "initevent", "InitialEvent"},
        {Integ(x), "integ(x)", "Integ"},
        {Integ(x, y), "integ(x, y)", "Integ"},
        {Delay(a, var("b"), c), "delay(a, b, c)", "Delay"},
        {Delay(a, var("b"), c, var("d")), "delay(a, b, c, d)", "Delay"},
        {Edge(x), "edge(x)", "Edge"},
        {Last(x), "last(x)", "Last"},
        {Sample(nuvo::Positive<double>(0.1), 0.0), "sample(0.1, 0.0)", "Sample"},
        {Sample(nuvo::Positive<double>(2), -0.0), "sample(2.0, -0.0)", "Sample"},
        // Calls.
        {FunctionCall(fn({"a"}, a), Exprs{i(3)}), "@(a)(a){}(3)", "FunctionCall"},
        {FunctionCall(fn({"p1", "p2"}, op(opid::plus, {var("p1"), var("p2")}), {var("x1"), var("x2")}),
                      Exprs{i(1), i(2)}),
         "@(p1, p2)(plus(p1, p2)){x1, x2}(1, 2)", "FunctionCall"},
        {FunctionCall(fn({}, i(1)), Exprs{}), "@()(1){}()", "FunctionCall"},
        {FunctionCall(fn({"sin"}, var("sin")), Exprs{i(1)}), "@(\"sin\")(\"sin\"){}(1)", "FunctionCall"},
        {PathCall(nuvo::BasicOrnIdPath<1>({id("lib"), id("f")}), Exprs{x, y}), "@lib.f(x, y)", "PathCall"},
        {PathCall(nuvo::BasicOrnIdPath<1>({id("f")}), Exprs{}), "@f()", "PathCall"},
        {Update(fn({"a"}, a), x, y), "update<@(a)(a){}>(x, y)", "Update"},
        {TransferFunction(vpath("p"), fn({"u"}, var("u")), fn({"v"}, var("v")), x), "tf<p, @(u)(u){}, @(v)(v){}>(x)",
         "TransferFunction"},
        // Assertions.
        {Assertion(x, Vector<Assert>{positive}), "assert x {gt(x, 0) error \"lim:low\" \"x must be positive\" #x}",
         "Assertion"},
        {Assertion(x, Vector<Assert>{positive, other}),
         "assert x {gt(x, 0) error \"lim:low\" \"x must be positive\" #x lt(x, 1) warning \"\" "
         "\"say \\\"hi\\\"\\u005C\" #x #y}",
         "Assertion"},
        {Assertion(x, Vector<Assert>{assertion(b(true), lc::AssertType::Info, "a:b:c", u"", {})}),
         "assert x {true info \"a:b:c\" \"\"}", "Assertion"},
        {Assertion(x, Vector<Assert>{}), "assert x {}", "Assertion"},
        // Tags, with each kind of tag data.
        {tag(x, NoEvent()), "(x)$[noevent]", "Tag"},
        {tag(x, Timerep()), "(x)$[timerep]", "Tag"},
        {tag(x, ChartTransition()), "(x)$[transition]", "Tag"},
        {tag(x, Origin()), "(x)$[{null}]", "Tag"},
        {tag(x, Origin(1, 2, 3, 4, 5, 6, 7)), "(x)$[{1, 2, 3, [{4, 5}, {6, 7})}]", "Tag"},
        {tag(x, Origin(0, 0, 0, 0, 0, 0, 0)), "(x)$[{0, 0, 0, [{0, 0}, {0, 0})}]", "Tag"},
        {tag(x, Origins{Origin(), Origin()}), "(x)$[<{null}, {null}>]", "Tag"},
        {tag(x, Origins{Origin(9, 8, 7, 6, 5, 4, 3)}), "(x)$[<{9, 8, 7, [{6, 5}, {4, 3})}>]", "Tag"},
        {tag(x, RequireVariability(variability::continuous)), "(x)$[require<continuous>]", "Tag"},
        {tag(x, RequireVariability(variability::inherited)), "(x)$[require<inherited>]", "Tag"},
        {tag(x, NoImplicitAsserts(Single)), "(x)$[noasserts<single>]", "Tag"},
        {tag(x, NoImplicitAsserts(mf::core::Double)), "(x)$[noasserts<double>]", "Tag"},
        {tag(op(opid::plus, {x, i(1)}), NoEvent()), "(plus(x, 1))$[noevent]", "Tag"},
    };
    return all;
}

TEST(CanonicalText, OfEveryNodeKind) {
    for (auto const& row : rows()) {
        SCOPED_TRACE(row.text);
        // The whole text is compared, so a stray space or a missing bracket fails the row named by
        // the trace.
        EXPECT_EQ(to_string(row.tree), row.text);
        EXPECT_STREQ(kind_name(row.tree.id()), row.kind);
        // Both sides must agree for each row: id 0 belongs to trees that hold a Constant and to no
        // other kind. Checking both directions catches a Constant with another id as well as
        // another node with id 0.
        EXPECT_EQ(row.tree.id() == 0, row.tree.get_if<lc::Constant>() != nullptr);
    }
}

// The values of the language core write their text after what the string already holds, and
// their stream forms write the same.
TEST(CanonicalText, OfValuesAppendsToTheString) {
    // A non-empty start is what makes the test meaningful: with an empty string, a printer that
    // assigned its text instead of appending it would pass as well.
    std::string const before = "held: ";
    for (auto const& row : rows()) {
        SCOPED_TRACE(row.text);
        std::string text = before;
        // The visitor is called with the concrete node inside the tree, so the overloads for the
        // value types are tested directly and not through the printer of whole expressions.
        std::visit(
            [&](auto const& node) {
                using T = std::decay_t<decltype(node)>;
                // The condition is settled at compile time, so the calls inside are instantiated
                // for these five types alone and need not compile for the other node kinds. Rows
                // of those other kinds pass through here without a check.
                if constexpr (std::is_same_v<T, lc::Constant> || std::is_same_v<T, lc::Colon> ||
                              std::is_same_v<T, lc::Eye> || std::is_same_v<T, lc::UniformArray> ||
                              std::is_same_v<T, lc::ValuePath>) {
                    lc::append_text(text, node);
                    EXPECT_EQ(text, before + row.text);
                    // The stream form starts from nothing, so it is compared with the row's text
                    // without the prefix.
                    EXPECT_EQ(nuvo::streamed_text(node), row.text);
                }
            },
            row.tree.node().value);
    }
}

// The texts of whole trees and of assertion lists, added to a string, go after what it holds.
TEST(CanonicalText, OfTreesAppendsToTheString) {
    std::string const before = "held: ";
    // Each call starts from a fresh copy of the prefix, so no text carries over from one tree or
    // printer to the next. Both parameters are generic because expressions and assertion lists go
    // through the same helper.
    auto appended = [&](auto const& tree, auto append) {
        std::string text = before;
        append(text, tree);
        return text;
    };
    // The printers are wrapped in lambdas because a bare overloaded name cannot be deduced as an
    // argument; the overload is picked inside, once the type of the tree is known.
    auto canonical = [](std::string& out, auto const& tree) { append_text(out, tree); };
    auto pretty = [](std::string& out, auto const& tree) { append_pretty_text(out, tree); };
    for (auto const& row : rows()) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(appended(row.tree, canonical), before + row.text);
        // The expected text comes from the pretty printer itself, so this line checks that its two
        // forms agree and that the prefix survives, not how the text looks.
        EXPECT_EQ(appended(row.tree, pretty), before + to_pretty_string(row.tree));
    }
    // Literal texts are expected for this list, which shows the two printers apart: the condition
    // is gt(x, 0) in one and x > 0 in the other. With no ids, no # part follows the message.
    Vector<Assert> const asserts{assertion(op(lc::op::gt, {var("x"), i(0)}), lc::AssertType::Error, "a:b", u"t", {})};
    EXPECT_EQ(appended(asserts, canonical), before + "{gt(x, 0) error \"a:b\" \"t\"}");
    EXPECT_EQ(appended(asserts, pretty), before + "{x > 0 error \"a:b\" \"t\"}");
}

// A string that would outgrow its largest size is a failure for want of memory, as with the
// streams: the printers raise std::bad_alloc, never give a shorter text.
TEST(CanonicalText, BuiltTextFailsAsBadAllocWhenTheStringIsFull) {
    // Asking for one more than max_size makes std::string throw std::length_error before it
    // allocates, so the test needs no memory to speak of. Since std::bad_alloc is expected,
    // built_text has to turn the one exception into the other.
    EXPECT_THROW(nuvo::built_text([](std::string& out) { out.resize(out.max_size() + 1); }), std::bad_alloc);
    // The ordinary case beside it: what the callback wrote comes back complete.
    EXPECT_EQ(nuvo::built_text([](std::string& out) { out += "whole"; }), "whole");
}

// A chain is a tree as deep as it is long; both printers write it with their own stack, here
// on a thread of 256 KiB, and the next, small print gives the same text as ever.
TEST(CanonicalText, ChainsOfMillionsOfOperandsPrintOnASmallStack) {
    // With two million levels on 256 KiB there is about an eighth of a byte of stack for each
    // level, so a printer that called itself for each operand could not finish.
    std::size_t const n = 2000000;
    Expression const a = var("a");
    Expression chain = a;
    // The chain so far becomes the first operand each time, which nests to the left. Starting at 1
    // gives n operands and n - 1 calls.
    for (std::size_t k = 1; k < n; ++k) chain = op(lc::op::plus, {chain, a});
    // Left nesting puts the openings together at the front: for n = 3 this is "plus(" twice, then
    // "a", then ", a)" twice, which makes plus(plus(a, a), a).
    std::string const canonical = mftest::repeat("plus(", n - 1) + "a" + mftest::repeat(", a)", n - 1);
    // Plus folds to the left, so the pretty text of this chain needs no parentheses: for n = 3 it
    // is a + a + a.
    std::string const pretty = "a" + mftest::repeat(" + a", n - 1);
    // Only the printing runs on the small stack. The chain is built before and destroyed after,
    // outside the lambda, so neither step is limited by the 256 KiB.
    mftest::on_stack_of(256 * 1024, [&] {
        // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both texts on failure, and
        // this one has nearly 18 million characters.
        EXPECT_TRUE(to_string(chain) == canonical);
        EXPECT_TRUE(to_pretty_string(chain) == pretty);
        // Printed on the same thread right after the long texts, so anything a printer kept from
        // them would show up here.
        EXPECT_EQ(to_string(op(lc::op::minus, {a, i(-5)})), "minus(a, -5)");
    });
}

// Every node as an operand in every place of operator calls and of a form with a list of
// operands, short and long lists, among plain names or among calls, and each call as the
// last operand of another: the text is the call's with the operands' texts.
TEST(CanonicalText, OfEveryNodeInEveryPlaceOfAList) {
    // The two fillers differ in kind: one is a plain name, the other a call that opens and closes
    // parentheses of its own, so the tested node gets neighbours of both sorts.
    Expression const leaf = var("a"), call = op(lc::op::sin, {var("b")});
    for (auto const& row : rows()) {
        SCOPED_TRACE(row.text);
        // The counts give 38 places in all, and with two fillers each row is tried in 76 lists. A
        // list of one has the node first and last at once.
        for (std::size_t count : {1, 2, 3, 9, 10, 13})
            for (std::size_t place = 0; place < count; ++place)
                for (Expression const& other : {leaf, call}) {
                    // Made anew for each place, so exactly one operand is the row's tree and the
                    // rest are the filler.
                    std::vector<Expression> operands(count, other);
                    operands[place] = row.tree;
                    // The expected list is joined here by hand from the row's literal text, so the
                    // printer under test supplies only the filler's text. For the row 5 among
                    // three operands at place 1, with the plain name as filler, it is "a, 5, a".
                    std::string texts;
                    for (std::size_t k = 0; k < count; ++k)
                        texts += (k ? ", " : "") + (k == place ? row.text : to_string(other));
                    // Any number of operands is given to plus, a single one included; the
                    // canonical text lists them all as they stand.
                    Expression const sum = op(lc::op::plus, operands);
                    EXPECT_EQ(to_string(sum), "plus(" + texts + ")") << count << " operands, at " << place;
                    // Here the list's closing parenthesis is followed at once by that of the outer
                    // call, so the last operand is printed where two calls end together.
                    EXPECT_EQ(to_string(op(lc::op::minus, {leaf, sum})), "minus(a, plus(" + texts + "))");
                    // The same operands in a node that is not an operator must give the same list,
                    // with only the name in front changed.
                    EXPECT_EQ(to_string(Join(Exprs1(operands))), "join(" + texts + ")");
                }
    }
}

// A chain nested to the right ends in all the parentheses it opened, whatever node its
// innermost operand is.
TEST(CanonicalText, ChainsNestedToTheRightPrintOnASmallStack) {
    // This leaves little more than one byte of stack for each level, still far too little for a
    // recursive printer.
    std::size_t const n = 200000;
    Expression const a = var("a");
    // One innermost operand is a plain name, the other a tag, whose text goes on after its own
    // operand. Both pairs are spelled with std::string so that the list has a single element type.
    for (auto const& [innermost, text] :
         {std::pair{a, std::string("a")}, std::pair{tag(a, NoEvent()), std::string("(a)$[noevent]")}}) {
        Expression chain = innermost;
        // The chain is now the second operand, so no call can be closed until the innermost
        // operand has been written.
        for (std::size_t k = 1; k < n; ++k) chain = op(lc::op::plus, {a, chain});
        // For n = 3 and the innermost a, this is "plus(a, " twice, then "a", then "))", which
        // makes plus(a, plus(a, a)).
        std::string const canonical = mftest::repeat("plus(a, ", n - 1) + text + std::string(n - 1, ')');
        // As the texts are long, a failure names only the innermost operand.
        mftest::on_stack_of(256 * 1024, [&] { EXPECT_TRUE(to_string(chain) == canonical) << text; });
    }
}

// Two trees are equal exactly when their canonical texts are.
TEST(CanonicalText, NamesEveryPartOfTheTree) {
    // The pairs include each row with itself, so the tree holding nan must equal itself although
    // nan == nan is false for doubles. In the same way 0.0 and -0.0 must be unequal trees although
    // the doubles compare equal, because their texts differ. The values 5, 5i and 5.0 must be kept
    // apart too.
    auto const& all = rows();
    for (std::size_t p = 0; p < all.size(); ++p)
        for (std::size_t q = 0; q < all.size(); ++q)
            EXPECT_EQ(all[p].tree == all[q].tree, all[p].text == all[q].text) << all[p].text << " and " << all[q].text;
}

TEST(CanonicalText, AssertionLists) {
    Expression const x = var("x");
    Assert const first = assertion(op(lc::op::gt, {x, i(0)}), lc::AssertType::Error, "lim:low", u"low", {"x"});
    // This one has no message id, no ids to list and a line break in its message, which must come
    // out as an escape so that the text stays on one line.
    Assert const second = assertion(op(lc::op::lt, {x, i(9)}), lc::AssertType::Info, "", u"high\n", {});
    // An empty list still prints its braces.
    EXPECT_EQ(to_string(Vector<Assert>{}), "{}");
    EXPECT_EQ(to_string(Vector<Assert>{first}), "{gt(x, 0) error \"lim:low\" \"low\" #x}");
    // Assertions follow one another with a single space and no comma. The # part of the first ends
    // where the condition of the second begins.
    EXPECT_EQ(to_string(Vector<Assert>{first, second}),
              "{gt(x, 0) error \"lim:low\" \"low\" #x lt(x, 9) info \"\" \"high\\n\"}");
}

// Digits grouped in threes: a number format that a program may install as its global locale.
struct GroupedDigits : std::numpunct<char> {
    char do_thousands_sep() const override { return '\''; }
    // The string is read as group sizes and not as a digit: one char of value 3, and the last size
    // repeats. With the separator above, a stream using this facet writes 1234567 as 1'234'567.
    std::string do_grouping() const override { return "\3"; }
};

TEST(CanonicalText, DoesNotDependOnTheLocale) {
    // The locale takes ownership of the facet and deletes it with the last locale that refers to
    // it, so the bare new needs no matching delete.
    std::locale const grouped(std::locale::classic(), new GroupedDigits);
    // Installing the locale and saving the old one happen in one step, since std::locale::global
    // returns the locale it replaces. The destructor puts that one back however the test ends;
    // otherwise later tests would run with grouped digits.
    struct Restore {
        std::locale previous;
        ~Restore() { std::locale::global(previous); }
    } const restore{std::locale::global(grouped)};
    Expression const x = var("x");
    // The cases put numbers of four digits or more wherever a text can hold one: values, extents,
    // dimensions, path indices, orders, origins and conditions. Smaller numbers would prove
    // nothing, because grouping in threes first shows at 1000.
    std::pair<Expression, std::string> const cases[] = {
        {i(1234567), "1234567"},
        {u(1234567), "1234567i"},
        {tuple({si(-1000)}), "{-1000}"},
        {array(lc::type::Int32, {1, 2}, {si(1000), si(20000)}), "[1000, 20000]"},
        {array(lc::type::Double, {1000}), "array<double, 1000>"},
        {lc::UniformArray(si(1000), {1000, 2}), "uniform<1000, 1000, 2>"},
        {lc::Colon(1000, 2000), "colon<1000, 2000>"},
        {lc::Eye(lc::type::Int32, {1000, 1000}), "eye<int32, 1000, 1000>"},
        {Reshape(x, {1000, 1}), "reshape<1000, 1>(x)"},
        {Accum(x, 1000, lc::accum::sum), "sum<1000>(x)"},
        {lc::ValuePath(lc::ContainerPath({element("a", lc::PathElementIndex(1234, {5000}))}),
                       lc::ValueTail(lc::PathElementName(u"b"), lc::PathElementIndex(1000, {2000}))),
         "a(1234, 5000).b{1000, 2000}"},
        {subsystem_path({}, lc::ValuePath(lc::ContainerPath(), lc::ValueTail(lc::PathElementName(u"b"),
                                                                             lc::PathElementIndex(1000, {2000})))),
         "<>:b{1000, 2000}"},
        {Dot(vpath("a"), 1000), "dot<a, 1000>"},
        {tag(x, Origin(1000, 2000, 3000, 4000, 5000, 6000, 7000)),
         "(x)$[{1000, 2000, 3000, [{4000, 5000}, {6000, 7000})}]"},
        {Assertion(x, Vector<Assert>{assertion(i(1000), lc::AssertType::Info, "", u"", {})}),
         "assert x {1000 info \"\" \"\"}"},
    };
    for (auto const& [tree, text] : cases) {
        SCOPED_TRACE(text);
        // This goes through the global locale, which is the grouped one at this point.
        EXPECT_EQ(to_string(tree), text);
        std::ostringstream out;
        // A stream with the grouped locale would separate the digits of an int written to it
        // directly, so the match below shows that the tree's text does not pass through the
        // stream's number formatting.
        out.imbue(grouped);
        out << tree;
        EXPECT_EQ(out.str(), text);
    }
}

// Ints are written as std::to_chars writes them, the small ones (below 1000) by a shortcut
// of their own: compared over every int around its limits (one, two and three digits,
// negative numbers) and the extremes, alone, as an operand after ", " and as a constant
// value's text.
TEST(CanonicalText, OfIntsAsStdToCharsWritesThem) {
    // Gathered in one list, so that each value goes through the same three checks below.
    std::vector<int> values;
    // Both ends are included, which gives 2201 values. They cross each change of length up to four
    // digits on both sides of zero, and the limit itself at 999 and 1000 as well as at -999 and
    // -1000.
    for (int v = -1100; v <= 1100; ++v) values.push_back(v);
    // The lowest int is here because its negation does not fit in an int, so a printer that
    // negates first and prints the digits after would go wrong. Its neighbour is the lowest value
    // that can be negated.
    for (int v : {9999, 10000, 123456789, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                  std::numeric_limits<int>::min() + 1})
        values.push_back(v);
    Expression const x = var("x");
    for (int const v : values) {
        // The longest int text, -2147483648, has 11 characters, so 16 are enough and the
        // conversion cannot run out of room.
        char buffer[16];
        // to_chars writes no terminating null, so the string is made from the range between the
        // buffer and the returned end. The call is finished before the constructor reads the
        // buffer, as it is one of its arguments.
        std::string const expected(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
        SCOPED_TRACE(expected);
        EXPECT_EQ(to_string(i(v)), expected);
        // The number appears twice, once with another operand after it and once as the last, so
        // both the text that follows it and the closing parenthesis are checked.
        EXPECT_EQ(to_string(op(lc::op::plus, {x, i(v), i(v)})), "plus(x, " + expected + ", " + expected + ")");
        // The one letter already held shows that the digits are added behind it and that a minus
        // sign does not overwrite it.
        std::string appended = "y";
        lc::append_text(appended, si(v));
        EXPECT_EQ(appended, "y" + expected);
    }
}

}  // namespace
