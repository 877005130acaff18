// Calls: operators by name, function literals, identifier paths; assertion expressions,
// update and tf; keywords used as plain names.
#include <gtest/gtest.h>

#include <string>

#include "ParseCheck.hpp"
#include "lang/core/Exceptions.hpp"
#include "lang/core/Operator.hpp"
#include "nuvo/MessageException.hpp"

namespace {

using mftest::Case;
using mftest::parses_to;

class CallForm : public ::testing::TestWithParam<Case> {};

TEST_P(CallForm, BuildsTheNode) { EXPECT_TRUE(parses_to(GetParam().input, GetParam().expected)); }

// The bases of accumulations (plus, times, and, or) take any number of operands from one.
INSTANTIATE_TEST_SUITE_P(OperatorCalls, CallForm,
                         ::testing::Values(Case{"mpower(a, b)", "mpower(a, b)"}, Case{"atan2 ( a , b )", "atan2(a, b)"},
                                           Case{"plus(a)", "plus(a)"}, Case{"plus(a, b)", "plus(a, b)"},
                                           Case{"plus(a, b, c, d, e)", "plus(a, b, c, d, e)"},
                                           Case{"times(a)", "times(a)"},
                                           Case{"times(a, b, c, d, e)", "times(a, b, c, d, e)"},
                                           Case{"and(a)", "and(a)"}, Case{"and(a, b, c, d, e)", "and(a, b, c, d, e)"},
                                           Case{"or(a, b)", "or(a, b)"}, Case{"or(a, b, c, d, e)", "or(a, b, c, d, e)"},
                                           Case{"log10(x)", "log10(x)"}, Case{"log(x)", "log(x)"},
                                           Case{"log10 (x)", "log10(x)"}, Case{"sign(1)", "sign(1)"},
                                           Case{"sin(x)'", "transpose(sin(x))"}, Case{"not(true)", "not(true)"},
                                           Case{"transpose(x)", "transpose(x)"},
                                           // an operator called by name is never evaluated on a constant
                                           Case{"uminus(5)", "uminus(5)"}, Case{"uplus(2.5)", "uplus(2.5)"},
                                           Case{"plus(-1, a + b)", "plus(-1, plus(a, b))"}));

// Form written with blanks everywhere they may stand; the extra list may be empty.
INSTANTIATE_TEST_SUITE_P(FunctionCalls, CallForm,
                         ::testing::Values(Case{"@(a, b)(a){b}(1)", "@(a, b)(a){b}(1)"},
                                           Case{"@ ( a , b ) ( a ) { b }(1)", "@(a, b)(a){b}(1)"},
                                           Case{"@ ( a , b ) ( a ) { b } ( 1 , 2 )", "@(a, b)(a){b}(1, 2)"},
                                           Case{"@()(1){}()", "@()(1){}()"}, Case{"@(a)(a){}(3)", "@(a)(a){}(3)"},
                                           Case{"@(s.x, y{1,2})(y){}(1)", "@(s.x, y{1, 2})(y){}(1)"},
                                           Case{"@(a)(a){x, y + 1}(z)", "@(a)(a){x, plus(y, 1)}(z)"},
                                           Case{"@(a)((a ? b : c)){}(-1)", "@(a)((a ? b : c)){}(-1)"},
                                           Case{"@(der)(der){last}(1)", "@(\"der\")(\"der\"){\"last\"}(1)"},
                                           Case{"@(a)(a){}(1)[2]", "@(a)(a){}(1)[2]"}));

INSTANTIATE_TEST_SUITE_P(PathCalls, CallForm,
                         ::testing::Values(Case{"@a.b(x)", "@a.b(x)"}, Case{"@ a . b (x)", "@a.b(x)"},
                                           Case{"@f()", "@f()"}, Case{"@f ( x , y )", "@f(x, y)"},
                                           Case{"@a.b.c(x, y + 1)", "@a.b.c(x, plus(y, 1))"},
                                           Case{"@sin(x)", "@sin(x)"}, Case{"@der.last(1)", "@der.last(1)"},
                                           Case{"@f({x})", "@f(join(x))"}));

// The expression is read in full, then the list follows it.
INSTANTIATE_TEST_SUITE_P(Assertions, CallForm,
                         ::testing::Values(Case{"assert x {}", "assert x {}"}, Case{"assert x { }", "assert x {}"},
                                           Case{"assert x {x > 0 error \"lim:low\" \"x must be positive\" #x}",
                                                "assert x {gt(x, 0) error \"lim:low\" \"x must be positive\" #x}"},
                                           Case{"assert x + 1 {x error \"\" \"\" y warning \"a\" \"b\" #p #q}",
                                                "assert plus(x, 1) {x error \"\" \"\" y warning \"a\" \"b\" #p #q}"},
                                           Case{"assert x {} + 1", "plus(assert x {}, 1)"},
                                           Case{"assert (assert x {}) {}", "assert assert x {} {}"},
                                           Case{"assert {} {}", "assert {} {}"},
                                           Case{"assert a{1,2} {}", "assert a{1, 2} {}"},
                                           Case{"assert x {3 error \"\" \"\"}", "assert x {3 error \"\" \"\"}"},
                                           Case{"assert (-1)[1] {}", "assert (-1)[1] {}"},
                                           Case{"{assert x {}}", "join(assert x {})"},
                                           Case{"(assert x {})$[noevent]", "(assert x {})$[noevent]"}));

INSTANTIATE_TEST_SUITE_P(
    UpdateAndTransferFunction, CallForm,
    ::testing::Values(Case{"update<@(a)(a){}>(x, y)", "update<@(a)(a){}>(x, y)"},
                      Case{"update < @ ( a ) ( a ) { } > ( x , y )", "update<@(a)(a){}>(x, y)"},
                      Case{"update<@(a, b)(plus(a, b)){c}>(1, 2)", "update<@(a, b)(plus(a, b)){c}>(1, 2)"},
                      Case{"tf<p, @(u)(u){}, @(v)(v){}>(e)", "tf<p, @(u)(u){}, @(v)(v){}>(e)"},
                      Case{"tf < a.p , @(u)(u){} , @(v)(v){} > ( e + 1 )", "tf<a.p, @(u)(u){}, @(v)(v){}>(plus(e, 1))"},
                      Case{"tf<sin.x{1,2}, @()(1){}, @()(2){}>(3)", "tf<\"sin\".x{1, 2}, @()(1){}, @()(2){}>(3)"}));

// A keyword or an operator name that does not go on with its punctuation is a name.
INSTANTIATE_TEST_SUITE_P(KeywordsAsNames, CallForm,
                         ::testing::Values(Case{"last + 1", "plus(\"last\", 1)"}, Case{"dot < 3", "lt(\"dot\", 3)"},
                                           Case{"der + 1", "plus(\"der\", 1)"}, Case{"sample", "\"sample\""},
                                           Case{"sin + 1", "plus(\"sin\", 1)"},
                                           Case{"update + 1", "plus(\"update\", 1)"}, Case{"tf", "\"tf\""},
                                           Case{"assert", "\"assert\""}, Case{"assertx", "\"assertx\""},
                                           Case{"signx + plus", "plus(\"signx\", \"plus\")"}));

class NotACall : public ::testing::TestWithParam<std::string> {};

TEST_P(NotACall, IsASyntaxError) { EXPECT_TRUE(mftest::fails_with<lang::core::SyntaxError>(GetParam())); }

// An operator call needs an operand; the longest operator name must be followed by "(";
// a function literal is an expression only when it is called.
INSTANTIATE_TEST_SUITE_P(Rejected, NotACall,
                         ::testing::Values("plus()", "sin()", "sin ( )", "signx(1)", "sinh(x)", "plus(a,)", "@(a)(a)",
                                           "@(a)(a)(1)", "@(a,)(a){}", "@(a,)(a){}(1)", "@(a)(){}", "@(a)(){}(1)",
                                           "@(a)(a){}", "@()(1){}", "@(1)(a){}(1)", "@(a)(a){}(1)(2)", "@(a)(a){b,}(1)",
                                           "@f", "@a.(x)", "@1(x)", "@\"f\"(x)", "@f(x)(y)", "@ (x)", "assert x",
                                           "assert {}", "assert x {x error \"\" \"\"}{}", "update<@(a)(a){}>(x)",
                                           "update<@(a)(a){}>(x, y, z)", "update<@(a)(a)>(x, y)", "update<x>(x, y)",
                                           "update<@(a)(a){}>()", "tf<<a>:p, @(u)(u){}, @(v)(v){}>(e)",
                                           "tf<p, @(u)(u){}>(e)", "tf<p, @(u)(u){}, @(v)(v){}>(e, f)",
                                           "tf<p, @(u)(u){}, @(v)(v){}>()", "tf<p, @(u)(u), @(v)(v){}>(e)"));

// The operator and the operand count of an arity error.
::testing::AssertionResult arity_error(std::string const& text, lang::core::op::Id id, unsigned long count) {
    if (auto r = mftest::fails_with<lang::core::InvalidOpArity>(text); !r) return r;
    try {
        mf::core::Expression out;
        mf::core::Parse()(text, out);
    } catch (lang::core::InvalidOpArity const& e) {
        if (e.id() != id || e.count() != count)
            return ::testing::AssertionFailure() << text << ": operator " << e.id() << " with " << e.count();
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << text << " parsed";
}

TEST(OperatorCallArity, BinaryOperatorWithOneOrThreeOperands) {
    using namespace lang::core::op;
    EXPECT_TRUE(arity_error("mpower(a)", mpower, 1));
    EXPECT_TRUE(arity_error("mpower(a, b, c)", mpower, 3));
    EXPECT_TRUE(arity_error("minus(a)", minus, 1));
    EXPECT_TRUE(arity_error("land(a, b, c)", land, 3));
    EXPECT_TRUE(arity_error("hypot(a,b,c)", hypot, 3));
}

TEST(OperatorCallArity, OtherArities) {
    using namespace lang::core::op;
    EXPECT_TRUE(arity_error("sin(x, y)", sin, 2));
    EXPECT_TRUE(arity_error("transpose(x, y)", transpose, 2));
    EXPECT_TRUE(arity_error("uminus(1, 2)", uminus, 2));
    // the longest name is taken, and a shorter one is not tried instead
    EXPECT_TRUE(arity_error("atan2(x)", atan2, 1));
}

TEST(OperatorCallArity, ErrorEndsTheParseWhereverTheCallStands) {
    using namespace lang::core::op;
    EXPECT_TRUE(arity_error("{mpower(a)}", mpower, 1));
    EXPECT_TRUE(arity_error("@f(x, mod(y))", mod, 1));
    EXPECT_TRUE(arity_error("assert x {rem(x) error \"\" \"\"}", rem, 1));
}

TEST(PathCallNames, IdentifierChecksReachTheCaller) {
    EXPECT_TRUE(mftest::fails_with<nuvo::InvalidOrnId>("@" + std::string(64, 'f') + "(x)"));
    EXPECT_TRUE(mftest::fails_with<nuvo::InvalidOrnId>("@a." + std::string(64, 'f') + "()"));
    EXPECT_TRUE(parses_to("@" + std::string(63, 'f') + "()", "@" + std::string(63, 'f') + "()"));
}

}  // namespace
