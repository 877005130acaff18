// Where a text that does not parse went wrong, and what was expected there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mf/expr/parse/Parse.hpp"
#include "nuvo/MessageException.hpp"

namespace {

// One row of the tables below: a text that must fail, and the diagnosis it must give.
struct Failing {
    std::string input;
    // Counted from 0, after any white space that was skipped: "a b" fails at 2, the "b". A text
    // that ends too early fails at its size, as "1 +" does at 3.
    std::size_t offset;
    // Compared as a whole vector, so order and duplicates count. Punctuation carries its own
    // quotation marks, as in "\")\"", while descriptions such as "an operand" have none.
    std::vector<std::string> expected;
};

// gtest finds this by argument-dependent lookup when it prints a parameter, so it must stay in the
// namespace of Failing. Without it, a failing row would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, Failing const& f) { return out << f.input; }

// The instantiations put their prefix before this name, as in "AcrossTheLanguage/Diagnosis", so
// their suites stay distinct from that of the plain Diagnosis tests further down.
class Diagnosis : public ::testing::TestWithParam<Failing> {};

// diagnose returns its finding instead of throwing. The checks are EXPECTs, so a wrong offset does
// not hide a wrong list of expectations.
TEST_P(Diagnosis, PointsAtTheFurthestByteWithWhatWasExpected) {
    auto const& c = GetParam();
    mf::core::SyntaxDiagnosis d = mf::core::diagnose(c.input);
    EXPECT_TRUE(d.failed);
    EXPECT_EQ(d.offset, c.offset);
    EXPECT_EQ(d.expected, c.expected);
}

// In "der<1>(a.b + 2" the 14 bytes all read well, so the failure is at 14, where the parenthesis
// could close or the sum go on. In "1 + * 2" it is at 4, the "*", where the right operand should
// start.
INSTANTIATE_TEST_SUITE_P(
    AcrossTheLanguage, Diagnosis,
    ::testing::Values(Failing{"der<1>(a.b + 2", 14, {"\")\"", "an operator"}}, Failing{"", 0, {"an operand"}},
                      Failing{"   ", 3, {"an operand"}}, Failing{"1 +", 3, {"an operand"}},
                      Failing{"1 + * 2", 4, {"an operand"}}, Failing{"a b", 2, {"an operator", "the end of the text"}},
                      Failing{"(a + b", 6, {"\")\"", "an operator"}}, Failing{"a ? b", 5, {"\":\"", "an operator"}},
                      Failing{"[1, 2", 5, {"\",\"", "\";\"", "\"]\""}},
                      Failing{"{1, 2", 5, {"\",\"", "\"}\"", "an operator"}},
                      Failing{"x[1", 3, {"\",\"", "\"]\"", "an operator"}}, Failing{"x{1", 3, {"\",\"", "\"}\""}},
                      Failing{"sin(1, ", 7, {"an operand", "an index"}},
                      Failing{"eye<int32, 3", 12, {"\",\"", "\">\""}},
                      Failing{"concat<2>(a, b", 14, {"\",\"", "\")\"", "an operator"}},
                      Failing{"@(a)(a)", 7, {"\"{\""}}, Failing{"(x)$[noevent", 12, {"\"]\""}},
                      Failing{"sample(1, 2", 11, {"\")\"", "\",\""}}, Failing{"12abc", 2, {"an operator"}}));

// Every keyword form with a "<...>" list names the punctuation it misses, as a typed array
// does: where the list ends too early, where a separator is missing, and after the list.
// Where the keyword could also be a name compared with "<", what that reading expected at
// the same byte comes after the punctuation.
INSTANTIATE_TEST_SUITE_P(
    KeywordFormsWithAngleLists, Diagnosis,
    ::testing::Values(Failing{"array<double, 2", 15, {"\",\"", "\">\""}},
                      Failing{"array<double, 2 3>", 16, {"\",\"", "\">\""}},
                      Failing{"array<double 2>", 13, {"\",\"", "an operator", "the end of the text"}},
                      Failing{"colon<1, 2", 10, {"\",\"", "\">\""}},
                      Failing{"colon<1 2>", 8, {"\",\"", "\">\"", "an operator", "the end of the text"}},
                      Failing{"eye<int32 3>", 10, {"\",\"", "an operator", "the end of the text"}},
                      Failing{"uniform<1, 2", 12, {"\",\"", "\">\""}},
                      Failing{"concat<2(a)", 8, {"\">\"", "an operator", "the end of the text"}},
                      Failing{"reshape<2, 3(x)", 12, {"\",\"", "\">\""}},
                      Failing{"repmat<2>(x", 11, {"\")\"", "an operator"}}, Failing{"cast<int32(x)", 11, {"an index"}},
                      Failing{"sum<1(x)", 5, {"\">\"", "an operator", "the end of the text"}},
                      Failing{"max<1>(x", 8, {"\")\"", "an operator"}},
                      Failing{"der<1(x)", 5, {"\">\"", "an operator", "the end of the text"}},
                      Failing{"dot<a 1>", 6, {"\",\"", "an operator", "the end of the text"}},
                      Failing{"dot<<a>:b, 1", 12, {"\">\""}}, Failing{"tf<p, @(u)(u){} @(v)(v){}>(x)", 16, {"\",\""}},
                      Failing{"tf<p, @(u)(u){}, @(v)(v){}(x)", 26, {"\">\""}},
                      Failing{"update<@(u)(u){}, 1>", 16, {"\">\"", "\"(\""}},
                      Failing{"update<@(u)(u){}>(x y)", 20, {"\",\"", "an operator"}}));

// "colon<1" parses although the keyword form is unfinished, because it also reads as the name
// colon compared with 1. With a comma, as in "colon<1, 2", that reading is gone and the table
// above expects a failure.
TEST(Diagnosis, TextsThatParseHaveNone) {
    for (std::string text : {"a + b", "der<1>(a.b) + 2", "colon<1", "(x)$[noevent]"}) {
        mf::core::SyntaxDiagnosis d = mf::core::diagnose(text);
        EXPECT_FALSE(d.failed) << text;
    }
}

// The message gives the same zero-based offset as the field and joins two expectations with "or".
// Both texts end too early, so the byte named is their size: 14 and 5.
TEST(Diagnosis, MessageNamesTheByteAndTheExpectations) {
    EXPECT_EQ(mf::core::diagnose("der<1>(a.b + 2").message(), "syntax error at byte 14: expected \")\" or an operator");
    EXPECT_EQ(mf::core::diagnose("a ? b").message(), "syntax error at byte 5: expected \":\" or an operator");
}

TEST(Diagnosis, AssertionLists) {
    // The text is 20 bytes long and lacks its closing brace, so the failure lies at 20, just past
    // the second string.
    mf::core::SyntaxDiagnosis d = mf::core::diagnose_asserts("{x > 0 error \"a\" \"b\"");
    EXPECT_TRUE(d.failed);
    EXPECT_EQ(d.offset, 20u);
    // A list without assertions is valid, unlike an empty expression text, which fails at byte 0.
    EXPECT_FALSE(mf::core::diagnose_asserts("{}").failed);
}

// Errors raised while a node is built are diagnosed too, with their type and construct.
TEST(Diagnosis, OtherErrorsOfTheTextAreDiagnosed) {
    // The grammar accepts this call; the error comes from building the node, since sin does not
    // take two arguments. The construction flag tells this apart from a syntax error.
    mf::core::SyntaxDiagnosis const count = mf::core::diagnose("sin(1, 2)");
    EXPECT_TRUE(count.failed);
    EXPECT_TRUE(count.construction);
    EXPECT_EQ(count.error_type, "lang::core::InvalidOpArity");
    // One name of 64 bytes makes up the whole text, so the range of the construct is 0 to 64, with
    // the end one past the last byte.
    mf::core::SyntaxDiagnosis const name = mf::core::diagnose(std::string(64, 'a'));
    EXPECT_EQ(name.error_type, "nuvo::InvalidOrnId");
    EXPECT_EQ(name.begin, 0u);
    EXPECT_EQ(name.end, 64u);
}

// A later ordinary parse notes nothing: the tracking ends with the diagnosis.
TEST(Diagnosis, LeavesNoTrackingBehind) {
    mf::core::diagnose("a b");
    mf::core::Expression e;
    // The same text that was just diagnosed must still throw from an ordinary parse.
    EXPECT_THROW(mf::core::Parse()("a b", e), std::exception);
    // The offset belongs to this text: 3 is the end of "1 +", not the 2 at which "a b" failed
    // before.
    EXPECT_EQ(mf::core::diagnose("1 +").offset, 3u);
}

}  // namespace
