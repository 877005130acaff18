// The pretty text: infix operators with the fewest parentheses that read back to the same
// tree. Each case parses its input, checks the pretty text, and checks that the pretty text
// and the canonical text read back to an equal tree.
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
using mftest::Case;
using mftest::repeat;

::testing::AssertionResult pretty_is(std::string const& input, std::string const& expected) {
    Expression tree;
    try {
        Parse()(input, tree);
    } catch (std::exception const& e) {
        return ::testing::AssertionFailure() << "'" << input << "' failed: " << e.what();
    }
    std::string const pretty = to_pretty_string(tree);
    if (pretty != expected)
        return ::testing::AssertionFailure() << "'" << input << "' (" << mf::core::to_string(tree) << ") gave '"
                                             << pretty << "', expected '" << expected << "'";
    return mftest::round_trips(tree);
}

class PrettyText : public ::testing::TestWithParam<Case> {};

TEST_P(PrettyText, IsTheExpectedTextAndReadsBack) { EXPECT_TRUE(pretty_is(GetParam().input, GetParam().expected)); }

INSTANTIATE_TEST_SUITE_P(
    Infix, PrettyText,
    ::testing::Values(
        Case{"plus(a, mtimes(b, mpower(c, mpower(d, e))))", "a + b * c ^ d ^ e"},
        Case{"minus(minus(a, b), c)", "a - b - c"}, Case{"minus(a, minus(b, c))", "a - (b - c)"},
        Case{"mpower(mpower(a, b), c)", "(a ^ b) ^ c"}, Case{"mpower(a, power(b, c))", "a ^ b .^ c"},
        Case{"mtimes(plus(a, b), c)", "(a + b) * c"}, Case{"plus(a, mtimes(b, c))", "a + b * c"},
        Case{"mldivide(rdivide(times(mrdivide(mtimes(a, b), c), d), e), f)", "a * b / c .* d ./ e \\ f"},
        Case{"mrdivide(a, mtimes(b, c))", "a / (b * c)"},
        Case{"ge(gt(le(lt(a, b), c), d), e)", "a < b <= c > d >= e"}, Case{"lt(a, lt(b, c))", "a < (b < c)"},
        Case{"ne(eq(a, b), c)", "a == b != c"}, Case{"eq(a, ne(b, c))", "a == (b != c)"},
        Case{"lor(land(or(and(a, b), c), d), e)", "a & b | c && d || e"},
        Case{"and(a, or(b, land(c, lor(d, e))))", "a & (b | (c && (d || e)))"},
        Case{"a||b&&c|d&e==f<g+h*i^j", "a || b && c | d & e == f < g + h * i ^ j"},
        Case{"mpower(transpose(a), transpose(b))", "a' ^ b'"}, Case{"a<=<b>:c", "a <= <b>:c"},
        Case{"2.5 .* 3i", "2.5 .* 3i"}));

INSTANTIATE_TEST_SUITE_P(
    Prefix, PrettyText,
    ::testing::Values(
        Case{"uminus(x)", "-x"}, Case{"uplus(x)", "+x"}, Case{"not(x)", "!x"}, Case{"- - - x", "---x"},
        Case{"not(uminus(x))", "!-x"}, Case{"uminus(mpower(a, b))", "-a ^ b"},
        Case{"mpower(uminus(a), b)", "(-a) ^ b"}, Case{"mpower(a, uminus(b))", "a ^ (-b)"},
        Case{"mpower(a, not(b))", "a ^ (!b)"}, Case{"uminus(mtimes(a, b))", "-(a * b)"},
        Case{"mtimes(uminus(a), b)", "-a * b"}, Case{"mtimes(a, uminus(b))", "a * -b"},
        Case{"minus(a, uminus(b))", "a - -b"}, Case{"plus(a, uplus(b))", "a + +b"},
        Case{"uminus(transpose(x))", "-x'"}, Case{"transpose(uminus(x))", "(-x)'"},
        Case{"uminus([1, 2])", "-[1, 2]"}, Case{"uminus({})", "-{}"},
        // A minus or plus on a scalar constant would be evaluated when read back.
        Case{"uminus(5)", "uminus(5)"}, Case{"uplus(2.5)", "uplus(2.5)"}, Case{"uminus(-5)", "uminus(-5)"},
        Case{"uminus(true)", "uminus(true)"}, Case{"uminus(uminus(5))", "-uminus(5)"},
        Case{"not(5)", "!5"}, Case{"not(-5)", "!-5"},
        // Text that starts with a digit after the minus is no constant operand.
        Case{"uminus(transpose(5))", "-5'"}, Case{"uminus(5[1])", "-5[1]"}, Case{"uminus(mpower(2, 2))", "-2 ^ 2"}));

INSTANTIATE_TEST_SUITE_P(
    NegativeNumbers, PrettyText,
    ::testing::Values(Case{"-5", "-5"}, Case{"-(2.5)", "-2.5"}, Case{"2147483648", "-2147483648"},
                      Case{"(-5)[1]", "(-5)[1]"}, Case{"(-2.5){1}", "(-2.5){1}"}, Case{"(-5)'", "(-5)'"},
                      Case{"transpose(-inf)", "(-inf)'"}, Case{"mpower(-5, 2)", "(-5) ^ 2"},
                      Case{"mpower(-0.0, 2)", "(-0.0) ^ 2"},
                      // Right of ^ the parser reads a postfix expression, where -5 is a number.
                      Case{"2 ^ -2", "2 ^ -2"}, Case{"mpower(2, (-5)[1])", "2 ^ -5[1]"},
                      Case{"mpower(2, mpower(-5, 3))", "2 ^ -5 ^ 3"}, Case{"mpower(2, -nan)", "2 ^ -nan"},
                      Case{"mtimes(-5, 2)", "-5 * 2"}, Case{"minus(a, -5)", "a - -5"},
                      Case{"(-5 ? a : b)", "-5 ? a : b"}, Case{"uminus((-5)[1])", "-(-5)[1]"}));

INSTANTIATE_TEST_SUITE_P(
    Calls, PrettyText,
    ::testing::Values(Case{"plus(a, b, c)", "plus(a, b, c)"}, Case{"plus(a)", "plus(a)"},
                      Case{"times(a + 1, b, c)", "times(a + 1, b, c)"}, Case{"and(a)", "and(a)"},
                      Case{"or(a, b, c | d)", "or(a, b, c | d)"}, Case{"sin(plus(x, 1))", "sin(x + 1)"},
                      Case{"atan2(a * b, c)", "atan2(a * b, c)"}, Case{"mod(a, b) ^ 2", "mod(a, b) ^ 2"},
                      Case{"transpose(transpose(x))", "x''"}, Case{"transpose(x)[1]{2}", "x'[1]{2}"}));

INSTANTIATE_TEST_SUITE_P(
    Conditionals, PrettyText,
    ::testing::Values(Case{"(a ? b : c)", "a ? b : c"}, Case{"(a .? b : c)", "a .? b : c"},
                      Case{"(a ? b : (c ? d : e))", "a ? b : c ? d : e"},
                      Case{"(a ? (b ? c : d) : e)", "a ? b ? c : d : e"},
                      Case{"((a ? b : c) ? d : e)", "(a ? b : c) ? d : e"},
                      Case{"((a .? b : c) .? d : e)", "(a .? b : c) .? d : e"},
                      Case{"(lt(plus(a, 1), b) ? mtimes(x, 2) : uminus(y))", "a + 1 < b ? x * 2 : -y"},
                      Case{"(lor(a, b) ? c : d)", "a || b ? c : d"}, Case{"plus((a ? b : c), 1)", "(a ? b : c) + 1"},
                      Case{"(a ? b : c)[1]", "(a ? b : c)[1]"}, Case{"not((a ? b : c))", "!(a ? b : c)"},
                      Case{"@f((a ? b : c))", "@f(a ? b : c)"}));

INSTANTIATE_TEST_SUITE_P(
    Suffixes, PrettyText,
    ::testing::Values(Case{"plus(a, b)[1, 2]", "(a + b)[1, 2]"}, Case{"mtimes(a, b){3}", "(a * b){3}"},
                      Case{"uminus(x)#[i]", "(-x)#[i]"}, Case{"x@[1, plus(a, 1)]", "x@[1, a + 1]"},
                      Case{"x#[plus(i, 1)]", "x#[i + 1]"}, Case{"mpower(a, b)[1]", "(a ^ b)[1]"},
                      Case{"transpose(plus(a, b))", "(a + b)'"}, Case{"mpower(a, b[1]')", "a ^ b[1]'"}));

// Nodes that are no operators print as in the canonical text, their operands in pretty text.
INSTANTIATE_TEST_SUITE_P(
    OtherNodes, PrettyText,
    ::testing::Values(
        Case{"plus([1, 2; 3, 4], {1, {}})", "[1, 2; 3, 4] + {1, {}}"},
        Case{"mtimes(array<double, 2>, 2)", "array<double, 2> * 2"},
        Case{"minus(uniform<0.5, 4, 4>, colon<1, 10>)", "uniform<0.5, 4, 4> - colon<1, 10>"},
        Case{"times(eye<int32, 3, 3>, 2)", "eye<int32, 3, 3> .* 2"},
        Case{"concat<2>(plus(a, 1), b)", "concat<2>(a + 1, b)"}, Case{"join(or(a, b), c)", "join(a | b, c)"},
        Case{"reshape<2, 3>(mtimes(x, y))", "reshape<2, 3>(x * y)"},
        Case{"repmat<1, 4>(uminus(x))", "repmat<1, 4>(-x)"}, Case{"cast<int32>(mrdivide(x, 2))", "cast<int32>(x / 2)"},
        Case{"toarray(rdivide(x, 2))", "toarray(x ./ 2)"}, Case{"sum<1>(mldivide(x, y))", "sum<1>(x \\ y)"},
        Case{"max<2>(power(x, 2))", "max<2>(x .^ 2)"}, Case{"der<1>(a.b) + 2", "der<1>(a.b) + 2"},
        Case{"mtimes(dot<a.b, 1>, 2)", "dot<a.b, 1> * 2"}, Case{"minus($time, $starttime)", "$time - $starttime"},
        Case{"integ(plus(x, 1), y)", "integ(x + 1, y)"}, Case{"delay(a, plus(b, 1), c, d)", "delay(a, b + 1, c, d)"},
        Case{"tf<p, @(s)(plus(s, 1)){}, @(s)(mtimes(s, s)){}>(minus(u, y))",
             "tf<p, @(s)(s + 1){}, @(s)(s * s){}>(u - y)"},
        Case{"and(edge(gt(x, 0)), last(lt(y, 1)))", "edge(x > 0) & last(y < 1)"},
        Case{"lor(initevent, x)", "initevent || x"}, Case{"eq(sample(0.1, 0), x)", "sample(0.1, 0.0) == x"},
        Case{"update<@(a)(plus(a, 1)){}>(x, plus(y, 1))", "update<@(a)(a + 1){}>(x, y + 1)"},
        Case{"@(a)(plus(a, 1)){mtimes(a, 2)}(3)", "@(a)(a + 1){a * 2}(3)"},
        Case{"@lib.f(plus(x, 1), y)", "@lib.f(x + 1, y)"}, Case{"plus(<a.b>:c, 1)", "<a.b>:c + 1"},
        Case{"(plus(x, 1))$[noevent]", "(x + 1)$[noevent]"}, Case{"((a ? b : c))$[timerep]", "(a ? b : c)$[timerep]"},
        Case{"assert plus(a, b) {gt(a, 0) error \"x:y\" \"t\"}", "assert a + b {a > 0 error \"x:y\" \"t\"}"},
        Case{"plus(\"my block\".x, \"true\")", "\"my block\".x + \"true\""},
        Case{"mpower(a.b(2, 3, 4).c{1, 5}, 2)", "a.b(2, 3, 4).c{1, 5} ^ 2"}));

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
