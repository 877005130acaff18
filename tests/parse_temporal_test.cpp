// Temporal forms: der, dot, $time, $starttime, integ, delay, edge, last, initevent, sample.
#include <gtest/gtest.h>

#include <string>

#include "ParseCheck.hpp"
#include "lang/core/Exceptions.hpp"
#include "nuvo/Positive.hpp"

namespace {

using mftest::Case;
using mftest::parses_to;

class TemporalForm : public ::testing::TestWithParam<Case> {};

TEST_P(TemporalForm, BuildsTheNode) { EXPECT_TRUE(parses_to(GetParam().input, GetParam().expected)); }

INSTANTIATE_TEST_SUITE_P(Derivative, TemporalForm,
                         ::testing::Values(Case{"der<1>(a.b)", "der<1>(a.b)"},
                                           Case{"der < 2 > ( x + 1 )", "der<2>(plus(x, 1))"},
                                           Case{"der<0>(x)", "der<0>(x)"},
                                           Case{"der<18446744073709551615>(x)", "der<18446744073709551615>(x)"},
                                           Case{"der<1>(der<1>(x))", "der<1>(der<1>(x))"},
                                           Case{"der<1>(-1)", "der<1>(-1)"}, Case{"der<1>(x)'", "transpose(der<1>(x))"},
                                           // a count too large for 64 bits is no count: "der" is then a name
                                           Case{"der<18446744073709551616>(x)", "gt(lt(\"der\", -2147483648), x)"}));

// The same kind of node from a value path and from a subsystem value path.
INSTANTIATE_TEST_SUITE_P(
    Dot, TemporalForm,
    ::testing::Values(Case{"dot<x, 1>", "dot<x, 1>"}, Case{"dot < a.b{1,2} , 3 >", "dot<a.b{1, 2}, 3>"},
                      Case{"dot<a(2,3).b, 0>", "dot<a(2, 3).b, 0>"}, Case{"dot<<a.b>:c, 2>", "dot<<a.b>:c, 2>"},
                      Case{"dot< <>:x ,0>", "dot<<>:x, 0>"},
                      Case{"dot< < a(1,2) . b >: c.d{0,3} , 7>", "dot<<a(1, 2).b>:c.d{0, 3}, 7>"},
                      Case{"dot<der, 1>", "dot<\"der\", 1>"}, Case{"dot<x, 1>[1]", "dot<x, 1>[1]"}));

INSTANTIATE_TEST_SUITE_P(Time, TemporalForm,
                         ::testing::Values(Case{"$time", "$time"}, Case{"$ time", "$time"}, Case{" $\t time ", "$time"},
                                           Case{"$starttime", "$starttime"}, Case{"$ starttime", "$starttime"},
                                           Case{"$ time + $starttime", "plus($time, $starttime)"},
                                           Case{"$time{1}", "$time{1}"}));

INSTANTIATE_TEST_SUITE_P(
    IntegralAndDelay, TemporalForm,
    ::testing::Values(Case{"integ(x)", "integ(x)"}, Case{"integ(x, y)", "integ(x, y)"},
                      Case{"integ ( x , y + 1 )", "integ(x, plus(y, 1))"}, Case{"integ(-1)", "integ(-1)"},
                      Case{"delay(a, b, c)", "delay(a, b, c)"}, Case{"delay(a, b, c, d)", "delay(a, b, c, d)"},
                      Case{"delay ( a , b ? c : d , 1 , -x )", "delay(a, (b ? c : d), 1, uminus(x))"}));

INSTANTIATE_TEST_SUITE_P(EdgeLastInitialEvent, TemporalForm,
                         ::testing::Values(Case{"edge(x)", "edge(x)"}, Case{"edge (x)", "edge(x)"},
                                           Case{"last ( a ? b : c )", "last((a ? b : c))"},
                                           Case{"last(initevent)", "last(initevent)"}, Case{"initevent", "initevent"},
                                           Case{" initevent ", "initevent"},
                                           Case{"initevent + 1", "plus(initevent, 1)"},
                                           Case{"edge(initevent)", "edge(initevent)"}));

// Both numbers print as doubles; only the period must be positive.
INSTANTIATE_TEST_SUITE_P(
    Sample, TemporalForm,
    ::testing::Values(Case{"sample(0.1, 0)", "sample(0.1, 0.0)"}, Case{"sample(1e-300, -1)", "sample(1e-300, -1.0)"},
                      Case{"sample ( 2 , 3 )", "sample(2.0, 3.0)"}, Case{"sample(.5, 5.)", "sample(0.5, 5.0)"},
                      Case{"sample(+2, -3e2)", "sample(2.0, -300.0)"}, Case{"sample(1, nan)", "sample(1.0, nan)"},
                      Case{"sample(1, -nan)", "sample(1.0, -nan)"}, Case{"sample(1, -0)", "sample(1.0, -0.0)"},
                      Case{"sample(INF, -Infinity)", "sample(inf, -inf)"},
                      Case{"sample(1e22, 5e-324)", "sample(1e+22, 5e-324)"},
                      Case{"sample(1, 2)[1]", "sample(1.0, 2.0)[1]"}));

// A keyword without the punctuation of its form is an ordinary name.
INSTANTIATE_TEST_SUITE_P(KeywordsAsNames, TemporalForm,
                         ::testing::Values(Case{"der + 1", "plus(\"der\", 1)"}, Case{"dot < 3", "lt(\"dot\", 3)"},
                                           Case{"last + 1", "plus(\"last\", 1)"}, Case{"sample", "\"sample\""},
                                           Case{"edge", "\"edge\""}, Case{"integ", "\"integ\""},
                                           Case{"delay.x", "\"delay\".x"}, Case{"a.initevent", "a.initevent"},
                                           Case{"derx<1>(x)", "gt(lt(\"derx\", 1), x)"}));

class NotATemporalForm : public ::testing::TestWithParam<std::string> {};

TEST_P(NotATemporalForm, IsASyntaxError) { EXPECT_TRUE(mftest::fails_with<lang::core::SyntaxError>(GetParam())); }

// The initial event keyword matches the start of a longer name, which then cannot go on;
// so do $time and $starttime.
INSTANTIATE_TEST_SUITE_P(Rejected, NotATemporalForm,
                         ::testing::Values("initeventx", "initevent(x)", "initevent.a", "$timex", "$starttimex",
                                           "$Time", "$", "$ime", "$time(1)", "der<1>()", "der<-1>", "der<1>(x, y)",
                                           "dot<x>", "dot<x, -1>", "dot<1, 1>", "dot<a.b., 1>",
                                           "dot<x, 18446744073709551616>", "dot<x, 1, 2>", "dot<x 1>", "integ()",
                                           "delay()", "edge(x, y)", "edge()", "last()", "lastx(1)", "sample(x, 0)",
                                           "sample(1)", "sample(1, 2, 3)", "sample(- 1, 0)", "sample()"));

// The operand counts that no node exists for.
TEST(TemporalCounts, WrongCountNamesKeywordAndCount) {
    struct Wrong {
        char const* text;
        char const* message;
    };
    for (Wrong w : {Wrong{"integ(x, y, z)", "integ takes 1 or 2 operands, 3 given"},
                    Wrong{"integ(a, b, c, d, e)", "integ takes 1 or 2 operands, 5 given"},
                    Wrong{"delay(a)", "delay takes 3 or 4 operands, 1 given"},
                    Wrong{"delay(a, b)", "delay takes 3 or 4 operands, 2 given"},
                    Wrong{"delay(a, b, c, d, e)", "delay takes 3 or 4 operands, 5 given"}}) {
        EXPECT_TRUE(mftest::fails_with<lang::core::InvalidArgumentCount>(w.text));
        try {
            mf::core::Expression out;
            mf::core::Parse()(w.text, out);
            ADD_FAILURE() << w.text << " parsed";
        } catch (lang::core::InvalidArgumentCount const& e) {
            EXPECT_EQ(std::string(e.what()), w.message) << w.text;
        }
    }
}

// The error ends the parse even inside a form that could otherwise be read another way.
TEST(TemporalCounts, WrongCountInsideAnotherFormStillRaises) {
    EXPECT_TRUE(mftest::fails_with<lang::core::InvalidArgumentCount>("{integ(a, b, c)}"));
    EXPECT_TRUE(mftest::fails_with<lang::core::InvalidArgumentCount>("x + sin(delay(a, b))"));
}

class NonPositivePeriod : public ::testing::TestWithParam<std::string> {};

TEST_P(NonPositivePeriod, IsRejected) {
    EXPECT_TRUE(mftest::fails_with<nuvo::Positive<double>::NonPositiveValueFound>(GetParam()));
    try {
        mf::core::Expression out;
        mf::core::Parse()(GetParam(), out);
        ADD_FAILURE() << GetParam() << " parsed";
    } catch (std::logic_error const& e) {
        EXPECT_STREQ(e.what(), "non-positive value found where a positive value was expected.");
    }
}

// 1e-400 underflows to zero; -0.0 is not greater than zero either.
INSTANTIATE_TEST_SUITE_P(Periods, NonPositivePeriod,
                         ::testing::Values("sample(0, 0)", "sample(0.0, 1)", "sample(-1, 0)", "sample(-1e-300, 0)",
                                           "sample(nan, 0)", "sample(NaN, 0)", "sample(-nan, 0)", "sample(-0.0, 0)",
                                           "sample(1e-400, 0)", "sample(-inf, 0)", "sample(1, 1) + sample(0, 1)"));

}  // namespace
