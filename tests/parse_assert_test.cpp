// Assertion lists read by the assertion operator: "{" assertions "}", each assertion being
// condition, type, message id, message text and "#" identifiers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ParseCheck.hpp"
#include "lang/core/Exceptions.hpp"
#include "nuvo/MessageException.hpp"

namespace {

using mftest::asserts_fail_with;
using mftest::asserts_parse_to;
using mftest::Case;

class AssertList : public ::testing::TestWithParam<Case> {};

TEST_P(AssertList, ReadsTheAssertions) { EXPECT_TRUE(asserts_parse_to(GetParam().input, GetParam().expected)); }

INSTANTIATE_TEST_SUITE_P(
    Lists, AssertList,
    ::testing::Values(Case{"{}", "{}"}, Case{"{ }", "{}"}, Case{" \t{ \n }\r ", "{}"},
                      Case{"{x error \"\" \"\"}", "{x error \"\" \"\"}"},
                      Case{"{x > 0 error \"lim:low\" \"x must be positive\" #x}",
                           "{gt(x, 0) error \"lim:low\" \"x must be positive\" #x}"},
                      // no separator between assertions; each ends with its text or last identifier
                      Case{"{a error \"e\" \"1\" b warning \"w\" \"2\" c info \"i\" \"3\"}",
                           "{a error \"e\" \"1\" b warning \"w\" \"2\" c info \"i\" \"3\"}"},
                      Case{"{a error \"\" \"\"b warning \"\" \"\"}", "{a error \"\" \"\" b warning \"\" \"\"}"},
                      Case{"{a error\"\"\"\" #x}", "{a error \"\" \"\" #x}"},
                      Case{"{a + 1 > b ? c : d error \"\" \"\"}", "{(gt(plus(a, 1), b) ? c : d) error \"\" \"\"}"},
                      Case{"{1 error \"\" \"\" 2 error \"\" \"\"}", "{1 error \"\" \"\" 2 error \"\" \"\"}"},
                      Case{"{x{1} error \"\" \"\"}", "{x{1} error \"\" \"\"}"},
                      Case{"{(a)$[noevent] info \"\" \"\"}", "{(a)$[noevent] info \"\" \"\"}"},
                      Case{"{assert x {} error \"\" \"\"}", "{assert x {} error \"\" \"\"}"},
                      Case{"{sample warning \"\" \"\"}", "{\"sample\" warning \"\" \"\"}"}));

// Identifiers keep their textual order; blanks may stand around "#".
INSTANTIATE_TEST_SUITE_P(Identifiers, AssertList,
                         ::testing::Values(Case{"{a error \"\" \"\" #z #a #m}", "{a error \"\" \"\" #z #a #m}"},
                                           Case{"{a error \"\" \"\" # x}", "{a error \"\" \"\" #x}"},
                                           Case{"{a error \"\" \"\" #p#q b info \"\" \"\" # r}",
                                                "{a error \"\" \"\" #p #q b info \"\" \"\" #r}"},
                                           Case{"\t{a\terror\t\"\"\t\"\"\t#\tx\t}", "{a error \"\" \"\" #x}"},
                                           Case{"{a error \"\" \"\" #error}", "{a error \"\" \"\" #error}"},
                                           Case{"{a error \"\" \"\" #info b info \"\" \"\"}",
                                                "{a error \"\" \"\" #info b info \"\" \"\"}"},
                                           Case{"{a error \"\" \"\" #X1_b}", "{a error \"\" \"\" #X1_b}"}));

INSTANTIATE_TEST_SUITE_P(
    MessageIdsAndTexts, AssertList,
    ::testing::Values(Case{"{a error \"model:range:low\" \"\"}", "{a error \"model:range:low\" \"\"}"},
                      Case{"{a error \"a_1:B2\" \"\"}", "{a error \"a_1:B2\" \"\"}"},
                      Case{"{a error \"\" \"a\\\"b\"}", "{a error \"\" \"a\\\"b\"}"},
                      Case{"{a error \"\" \"line\\nnext\\ttab\\\\ \\u0041\\0\"}",
                           "{a error \"\" \"line\\nnext\\ttab\\\\ A\\0\"}"},
                      Case{"{a error \"\" \"tab\traw\"}", "{a error \"\" \"tab\\traw\"}"},
                      Case{"{a error \"\" \"\\u0001\\u001F\\u0020\"}", "{a error \"\" \"\\u0001\\u001F \"}"},
                      Case{"{a error \"\" \"a\\u005C\"}", "{a error \"\" \"a\\u005C\"}"},
                      Case{"{a error \"\" \"\\uD800\"}", "{a error \"\" \"\\uD800\"}"},
                      Case{"{a error \"\" \"\xC3\xA9t\xC3\xA9\"}", "{a error \"\" \"\xC3\xA9t\xC3\xA9\"}"}));

class NotAnAssertList : public ::testing::TestWithParam<std::string> {};

TEST_P(NotAnAssertList, IsASyntaxError) { EXPECT_TRUE(asserts_fail_with<lang::core::SyntaxError>(GetParam())); }

// A missing type, message id or text; a "#" without an identifier, after which only another
// assertion or "}" may follow; a type spelling followed by more letters; what follows "}".
INSTANTIATE_TEST_SUITE_P(Rejected, NotAnAssertList,
                         ::testing::Values("", "{", "}", "{x error \"\" \"\"", "{x error \"\" \"\"}}",
                                           "{x error \"\" \"\"} x", "{a \"\" \"\"}", "{a error \"\"}",
                                           "{a error \"id\"}", "{a error}", "{error \"\" \"\"}",
                                           "{a error \"\" \"\" #}", "{a error \"\" \"\" # 1}",
                                           "{a error \"\" \"\" #_x}", "{a error \"\" \"\" #x # }",
                                           "{a error \"\" \"\" #x.y}", "{a error \"\" \"\" #1 b error \"\" \"\"}",
                                           "{a errorx \"\" \"\"}", "{a Error \"\" \"\"}", "{a warn \"\" \"\"}",
                                           "{a error \"\" \"a\\\"}", "{a error \"\" \"a\\\\\"}", "{a error id \"\"}",
                                           "{a error \"\" text}", "{a error \"\" \"\", b error \"\" \"\"}",
                                           "x error \"\" \"\"", "{{} error \"\" \"\"}}"));

TEST(AssertChecks, MessageIdsAreChecked) {
    for (char const* text : {"{a error \"a:\" \"\"}", "{a error \":a\" \"\"}", "{a error \"a::b\" \"\"}",
                             "{a error \"1a\" \"\"}", "{a error \"a b\" \"\"}", "{a error \"a-b\" \"\"}",
                             // a message id ends at the first quote: here its text is a backslash after a
                             "{a error \"a\\\"b\" \"\"}"})
        EXPECT_TRUE(asserts_fail_with<nuvo::InvalidMessageId>(text));
}

TEST(AssertChecks, TextEscapesAreChecked) {
    EXPECT_TRUE(asserts_fail_with<lang::core::InvalidQuotedString>("{a error \"\" \"\\q\"}"));
    EXPECT_TRUE(asserts_fail_with<lang::core::InvalidQuotedString>("{a error \"\" \"\\u12\"}"));
    EXPECT_TRUE(asserts_fail_with<lang::core::InvalidQuotedString>("{a error \"\" \"\xC3\"}"));
}

TEST(AssertChecks, IdentifiersAreChecked) {
    std::string const longest(63, 'i');
    EXPECT_TRUE(asserts_parse_to("{a error \"\" \"\" #" + longest + "}", "{a error \"\" \"\" #" + longest + "}"));
    EXPECT_TRUE(asserts_fail_with<nuvo::InvalidOrnId>("{a error \"\" \"\" #" + longest + "i}"));
}

// Errors of the condition reach the caller too.
TEST(AssertChecks, ConditionErrorsReachTheCaller) {
    EXPECT_TRUE(asserts_fail_with<lang::core::InvalidOpArity>("{mpower(x) error \"\" \"\"}"));
    EXPECT_TRUE(asserts_fail_with<lang::core::InvalidArgumentCount>("{a error \"\" \"\" colon<1> info \"\" \"\"}"));
}

// The same list read by the assertion operator and inside an assertion expression.
TEST(AssertOperators, BothOperatorsReadTheSameAssertions) {
    std::string const list = "{x > 0 error \"m:id\" \"a\\tb\" #x #y z warning \"\" \"\"}";
    mf::core::Vector<mf::core::Assert> direct;
    mf::core::Parse()(list, direct);
    mf::core::Expression inside;
    mf::core::Parse()("assert q " + list, inside);
    EXPECT_EQ(mf::core::to_string(inside), "assert q " + mf::core::to_string(direct));
    EXPECT_EQ(mf::core::to_string(direct), "{gt(x, 0) error \"m:id\" \"a\\tb\" #x #y z warning \"\" \"\"}");
}

// Each operator builds its own grammar on its first call. In a fresh process, the first call
// of one operator and then of the other give the expected results whichever comes first.
char const listText[] = "{x > 0 error \"m:id\" \"t\" #x}";
char const listCanonical[] = "{gt(x, 0) error \"m:id\" \"t\" #x}";
char const exprText[] = "assert y {x info \"\" \"\"} + der<1>(z)";
char const exprCanonical[] = "plus(assert y {x info \"\" \"\"}, der<1>(z))";

void read_list() {
    mf::core::Vector<mf::core::Assert> out;
    mf::core::Parse()(listText, out);
    if (mf::core::to_string(out) != listCanonical) {
        std::fprintf(stderr, "list read as %s\n", mf::core::to_string(out).c_str());
        std::exit(1);
    }
}

void read_expression() {
    mf::core::Expression out;
    mf::core::Parse()(exprText, out);
    if (mf::core::to_string(out) != exprCanonical) {
        std::fprintf(stderr, "expression read as %s\n", mf::core::to_string(out).c_str());
        std::exit(1);
    }
}

TEST(AssertOperatorOrderDeathTest, AssertionOperatorFirst) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // re-runs the binary, so no grammar is built yet
    EXPECT_EXIT(
        {
            read_list();
            read_expression();
            read_list();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(AssertOperatorOrderDeathTest, ExpressionOperatorFirst) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            read_expression();
            read_list();
            read_expression();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
