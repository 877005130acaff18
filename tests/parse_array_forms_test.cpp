// Array, reduction and conversion forms: colon, eye, uniform, concat, join, reshape, repmat,
// cast, toarray, accumulations and extrema.
#include <gtest/gtest.h>

#include <string>

#include "ParseCheck.hpp"
#include "lang/core/Exceptions.hpp"

namespace {

using mftest::Case;
using mftest::parses_to;

class ArrayForm : public ::testing::TestWithParam<Case> {};

TEST_P(ArrayForm, BuildsTheNode) { EXPECT_TRUE(parses_to(GetParam().input, GetParam().expected)); }

// White space is allowed after the keyword and around everything inside the angle brackets.
INSTANTIATE_TEST_SUITE_P(
    ColonEyeUniform, ArrayForm,
    ::testing::Values(Case{"colon<1, 10>", "colon<1, 10>"}, Case{"colon < 1 , 2 , 3 >", "colon<1, 2, 3>"},
                      Case{"colon<0,18446744073709551615>", "colon<0, 18446744073709551615>"},
                      Case{"eye<int32, 3, 3>", "eye<int32, 3, 3>"}, Case{"eye < double , 2 >", "eye<double, 2>"},
                      Case{"eye<boolean, 1, 2, 3, 4>", "eye<boolean, 1, 2, 3, 4>"},
                      Case{"eye<uint64,0,3>", "eye<uint64, 0, 3>"}, Case{"uniform < 1i , 2 >", "uniform<1i, 2>"},
                      Case{"uniform<\t-2 ,3 >", "uniform<-2, 3>"}));

// Braces around constants only are a tuple constant; one other element makes them a join.
INSTANTIATE_TEST_SUITE_P(ConcatAndJoin, ArrayForm,
                         ::testing::Values(Case{"concat<2>(a, b)", "concat<2>(a, b)"},
                                           Case{"concat < 1 > ( a )", "concat<1>(a)"},
                                           Case{"concat<1>(1, 2)", "concat<1>(1, 2)"}, Case{"{1, 2}", "{1, 2}"},
                                           Case{"{}", "{}"}, Case{"{x}", "join(x)"}, Case{"{1, x}", "join(1, x)"},
                                           Case{"{1, 2, x + 1}", "join(1, 2, plus(x, 1))"},
                                           Case{"{ 1 , {2, x} }", "join(1, join(2, x))"},
                                           Case{"{{1}, [2], x}", "join({1}, [2], x)"}, Case{"{-x}", "join(uminus(x))"},
                                           Case{"join(x)", "join(x)"}, Case{"join(1, 2)", "join(1, 2)"},
                                           Case{"join ( a , b )", "join(a, b)"}, Case{"{x}{1}", "join(x){1}"}));

// Brackets around a constant only are an array constant; around anything else, a to-array node.
INSTANTIATE_TEST_SUITE_P(
    ReshapeRepmatCastToArray, ArrayForm,
    ::testing::Values(Case{"reshape<2, 3>(x)", "reshape<2, 3>(x)"}, Case{"reshape < 6 > ( x )", "reshape<6>(x)"},
                      Case{"reshape<1,1,1,1,1,1>(x)", "reshape<1, 1, 1, 1, 1, 1>(x)"},
                      Case{"repmat<1, 4>(x)", "repmat<1, 4>(x)"},
                      Case{"repmat < 1 , 2 , 3 > ([1, 2])", "repmat<1, 2, 3>([1, 2])"},
                      Case{"cast<int32>(x)", "cast<int32>(x)"}, Case{"cast < uint64 > ( 1.5 )", "cast<uint64>(1.5)"},
                      Case{"cast<boolean>(cast<double>(x))", "cast<boolean>(cast<double>(x))"},
                      Case{"[x]", "toarray(x)"}, Case{"toarray(x)", "toarray(x)"},
                      Case{"[ x + 1 ]", "toarray(plus(x, 1))"}, Case{"[-x]", "toarray(uminus(x))"},
                      Case{"[[x]]", "toarray(toarray(x))"}, Case{"[5]", "[5]"}, Case{"toarray(5)", "toarray(5)"},
                      Case{"toarray ( [1, 2] )", "toarray([1, 2])"}, Case{"[x][1]", "toarray(x)[1]"}));

INSTANTIATE_TEST_SUITE_P(Reductions, ArrayForm,
                         ::testing::Values(Case{"sum<1>(x)", "sum<1>(x)"}, Case{"prod<2>(x)", "prod<2>(x)"},
                                           Case{"all<1>(x)", "all<1>(x)"}, Case{"any<1>(x)", "any<1>(x)"},
                                           Case{"cumsum<1>(x)", "cumsum<1>(x)"},
                                           Case{"cumprod < 2 > ( x )", "cumprod<2>(x)"}, Case{"max<1>(x)", "max<1>(x)"},
                                           Case{"min < 2 > ( x + 1 )", "min<2>(plus(x, 1))"},
                                           Case{"sum<0>(sum<1>(x))", "sum<0>(sum<1>(x))"},
                                           Case{"max<1>([1, 2])", "max<1>([1, 2])"}));

// Keywords and names without their punctuation are names; a name that only begins with a
// table name is one name.
INSTANTIATE_TEST_SUITE_P(
    KeywordsAsNames, ArrayForm,
    ::testing::Values(Case{"colon + 1", "plus(\"colon\", 1)"}, Case{"join + 1", "plus(\"join\", 1)"},
                      Case{"sum + 1", "plus(\"sum\", 1)"}, Case{"eye", "\"eye\""}, Case{"toarray", "\"toarray\""},
                      Case{"cast<foo>(x)", "gt(lt(\"cast\", foo), x)"}, Case{"maxx<1>(x)", "gt(lt(\"maxx\", 1), x)"},
                      Case{"minus<1>(x)", "gt(lt(\"minus\", 1), x)"},
                      // a count that is no unsigned number: the keyword is a name again
                      Case{"concat<x>(a)", "gt(lt(\"concat\", x), a)"}, Case{"max<-1>(x)", "gt(lt(\"max\", -1), x)"}));

class NotAnArrayForm : public ::testing::TestWithParam<std::string> {};

TEST_P(NotAnArrayForm, IsASyntaxError) { EXPECT_TRUE(mftest::fails_with<lang::core::SyntaxError>(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Rejected, NotAnArrayForm,
                         ::testing::Values("colon<>", "colon<-1, 2>", "colon<1,18446744073709551616>", "colon<1, x>",
                                           "eye<int32>", "eye<float, 2>", "eye<int32, -1>", "eye<int32,>",
                                           "uniform<x, 3>", "concat<1>()", "concat<1>", "{x,}", "{,x}", "join()",
                                           "reshape<>(x)", "reshape<2>()", "repmat<2>(x, y)", "cast<>(x)", "[1, x]",
                                           "[x, y]", "[x; y]", "toarray(x, y)", "toarray()", "sum(x)", "sum<1, 2>(x)",
                                           "sum<1>()", "max<>(x)"));

// The node exists with two or three bounds only.
TEST(ColonBounds, OtherCountsNameKeywordAndCount) {
    struct Wrong {
        char const* text;
        char const* message;
    };
    for (Wrong w : {Wrong{"colon<1>", "colon takes 2 or 3 operands, 1 given"},
                    Wrong{"colon<1,2,3,4>", "colon takes 2 or 3 operands, 4 given"},
                    Wrong{"colon < 1 , 2 , 3 , 4 , 5 >", "colon takes 2 or 3 operands, 5 given"}}) {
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

}  // namespace
