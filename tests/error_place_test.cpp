// Where a failing text goes wrong: the byte, line and column a syntax error gives, the first
// byte that no valid continuation of the text read so far can contain, and one word of what
// was expected there; and the place of errors raised while a node is built.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lang/core/Exceptions.hpp"
#include "mf/expr/parse/Parse.hpp"
#include "nuvo/MessageException.hpp"
#include "nuvo/Positive.hpp"

namespace {

struct Place {
    std::string input;
    bool asserts;
    std::size_t offset;
    std::size_t line;
    std::size_t column;
    std::string word;  // one of the expected words
};

std::ostream& operator<<(std::ostream& out, Place const& p) { return out << p.input; }

Place expr(std::string input, std::size_t offset, std::string word) {
    return Place{std::move(input), false, offset, 1, offset + 1, std::move(word)};
}
Place asserts(std::string input, std::size_t offset, std::string word) {
    return Place{std::move(input), true, offset, 1, offset + 1, std::move(word)};
}

// Parses the text as an expression or, with `asserts`, as an assertion list.
void parse(std::string const& text, bool asserts) {
    if (asserts) {
        mf::core::Vector<mf::core::Assert> result;
        mf::core::Parse()(text, result);
    } else {
        mf::core::Expression result;
        mf::core::Parse()(text, result);
    }
}

// The SyntaxError that Parse raises for the text.
lang::core::SyntaxError syntax_error_of(Place const& c) {
    try {
        parse(c.input, c.asserts);
    } catch (lang::core::SyntaxError const& error) {
        return error;
    }
    ADD_FAILURE() << "parsed: " << c.input;
    return lang::core::SyntaxError(c.input);
}

class ErrorPlace : public ::testing::TestWithParam<Place> {};

TEST_P(ErrorPlace, SyntaxErrorPointsAtTheFirstByteThatCannotGoOn) {
    Place const& c = GetParam();
    lang::core::SyntaxError const error = syntax_error_of(c);
    EXPECT_EQ(error.offset(), c.offset);
    EXPECT_EQ(error.line(), c.line);
    EXPECT_EQ(error.column(), c.column);
    std::vector<std::string> const& expected = error.expected();
    EXPECT_NE(std::find(expected.begin(), expected.end(), c.word), expected.end())
        << "expected: " << ::testing::PrintToString(expected);
    // The diagnosis says the same.
    mf::core::SyntaxDiagnosis const d = c.asserts ? mf::core::diagnose_asserts(c.input) : mf::core::diagnose(c.input);
    EXPECT_TRUE(d.failed);
    EXPECT_FALSE(d.construction);
    EXPECT_EQ(d.offset, c.offset);
    EXPECT_EQ(d.line, c.line);
    EXPECT_EQ(d.column, c.column);
    EXPECT_EQ(d.expected, expected);
    EXPECT_EQ(d.error_type, "lang::core::SyntaxError");
    EXPECT_EQ(d.error_message, error.message());
}

INSTANTIATE_TEST_SUITE_P(NumbersAndStrings, ErrorPlace,
                         ::testing::Values(expr("12abc", 2, "an operator"), expr("1.5e3x", 5, "an operator"),
                                           expr("sin(3y)", 5, "an operator"),
                                           expr("\"unterminated + 1", 17, "\"\\\"\""), expr("a + \"b", 6, "\"\\\"\""),
                                           expr("[1 2]", 3, "\",\""), expr("{1, 2,}", 6, "an operand")));

INSTANTIATE_TEST_SUITE_P(ValueAndSubsystemPaths, ErrorPlace,
                         // A "(...)" step of a value path holds indexes and must be followed by a further name, so
                         // in "f(a,,b)" the "a" already cannot go on.
                         ::testing::Values(expr("f(a,,b)", 2, "an index"), expr("a.b(1,,2).c", 6, "an index"),
                                           expr("a.b.", 4, "a name"), expr("a.b(1, 2).", 10, "a name"),
                                           expr("a.b(1 2).c", 6, "\",\""), expr("a.b(1, 2.c", 8, "\")\""),
                                           expr("x{1", 3, "\"}\""), expr("<a.b", 4, "\">:\""),
                                           expr("<a.b>:", 6, "a name"), expr("<a.>:b", 3, "a name")));

INSTANTIATE_TEST_SUITE_P(TagsAndOrigins, ErrorPlace,
                         ::testing::Values(expr("(x)$[", 5, "an origin"), expr("(x)$[noevent", 12, "\"]\""),
                                           expr("(x)$[{1, 2, 3, [{4, 5}, {6, 7})", 31, "\"})}\""),
                                           expr("(x)$[{1, 2 3", 11, "\",\""), expr("(x)$[{1, 2, x", 12, "a number"),
                                           expr("(x)$[{1, 2, 3 [{", 14, "\",\""),
                                           expr("(x)$[<{null}, ]", 14, "an origin")));

INSTANTIATE_TEST_SUITE_P(ListsAndKeywordForms, ErrorPlace,
                         ::testing::Values(expr("sin(1,,2)", 6, "an operand"), expr("sin(1,)", 6, "an operand"),
                                           expr("[1, 2; 3,]", 9, "an operand"), expr("[1, 2; ]", 7, "an operand"),
                                           expr("array<double, 2", 15, "\",\""), expr("array<double, 2", 15, "\">\""),
                                           expr("array<double, 2 3>", 16, "\">\""), expr("colon<1, 2", 10, "\">\""),
                                           expr("eye<int32, 3", 12, "\",\""), expr("repmat<2>(x", 11, "\")\""),
                                           expr("der<1>(", 7, "an operand"), expr("cast<int32>(", 12, "an operand"),
                                           expr("tf<p, @(u)(u){} @(v)(v){}>(x)", 16, "\",\""),
                                           expr("sample(1, )", 10, "a number"), expr("sample(x, 1)", 7, "a number"),
                                           expr("sample(1 2)", 9, "\",\""), expr("@(a)(a + 1){}(", 14, "an operand"),
                                           expr("@lib.f(x", 8, "\")\""), expr("$time +", 7, "an operand"),
                                           // "$" keywords go wrong where they stop matching
                                           expr("$tim", 4, "\"time\""), expr("$tix + 1", 3, "\"time\""),
                                           expr("$", 1, "\"starttime\""), expr("$ start", 7, "\"starttime\""),
                                           expr("a ? b :", 7, "an operand"), expr("(a + b", 6, "\")\""),
                                           expr("1 + * 2", 4, "an operand")));

INSTANTIATE_TEST_SUITE_P(Assertions, ErrorPlace,
                         ::testing::Values(asserts("{x > 0 error}", 12, "a message id"),
                                           asserts("{x > 0 error \"a:b\"}", 18, "a quoted text"),
                                           asserts("{x > 0 error \"a:b\" \"t\" #}", 24, "a name"),
                                           asserts("{x > 0 oops \"a:b\" \"t\"}", 7, "an assertion type"),
                                           asserts("{x > 0 error \"a:b\" \"t\"", 22, "\"}\""),
                                           asserts("{x > 0 error \"a:b\" \"t", 21, "\"\\\"\""),
                                           asserts("{x > 0 error \"a:b", 17, "\"\\\"\""),
                                           asserts("{}x", 2, "the end of the text")));

// Lines and columns: from 1, lines ending at line feeds, a tab one column, a code point of
// several bytes one column. An error at the end of a text that ends in a line feed is at the
// end of the last line (the column of that line feed), as a compiler gives an error at the end
// of its input, not on a line after the last.
INSTANTIATE_TEST_SUITE_P(LinesAndColumns, ErrorPlace,
                         ::testing::Values(Place{"a +\n  (b", false, 8, 2, 5, "\")\""},
                                           Place{"1 +\n\t2 *", false, 8, 2, 5, "an operand"},
                                           Place{"x + \"\xC3\xA9\" +", false, 10, 1, 10, "an operand"},
                                           Place{"{x > 0\n error\n}", true, 14, 3, 1, "a message id"},
                                           Place{"a +\n", false, 4, 1, 4, "an operand"},
                                           Place{"a +\n  (b\r\n", false, 10, 2, 6, "\")\""},
                                           Place{"a +\n\n", false, 5, 2, 1, "an operand"},
                                           Place{"{x > 0\n error\n", true, 14, 2, 7, "a message id"}));

// Text nesting too deep is placed where the first level over the limit begins.
TEST(ErrorPlace, NestingTooDeepPointsAtTheFirstLevelOverTheLimit) {
    std::size_t const limit = mf::core::Parse::max_nesting;
    std::string const text = "x + " + std::string(limit + 5, '(') + "1";
    mf::core::Expression e;
    try {
        mf::core::Parse()(text, e);
        FAIL() << "parsed";
    } catch (lang::core::NestingTooDeep const& error) {
        // The whole expression is the first level; each parenthesis opens one more, and the
        // level that could not be entered begins after the last one entered.
        EXPECT_EQ(error.offset(), 4 + limit);
        EXPECT_EQ(error.line(), 1u);
        EXPECT_EQ(error.column(), 5 + limit);
    }
    mf::core::SyntaxDiagnosis const d = mf::core::diagnose(text);
    EXPECT_EQ(d.error_type, "lang::core::NestingTooDeep");
    EXPECT_EQ(d.offset, 4 + limit);
}

// A quoted text left open is reported at the end of the text, and named where it opened.
TEST(ErrorPlace, AnUnclosedQuotedTextIsNamedWhereItOpened) {
    mf::core::SyntaxDiagnosis const name = mf::core::diagnose("x + \"unterminated + 1");
    EXPECT_EQ(name.offset, 21u);
    EXPECT_EQ(name.note, "unterminated string opened at byte 4");
    EXPECT_EQ(name.message(), "syntax error at byte 21: expected \"\\\"\" (unterminated string opened at byte 4)");
    mf::core::SyntaxDiagnosis const id = mf::core::diagnose_asserts("{x > 0 error \"a:b");
    EXPECT_EQ(id.note, "unterminated string opened at byte 13");
    // A closed one is no matter for a note.
    EXPECT_EQ(mf::core::diagnose("\"a\" +").note, "");
}

// A SyntaxError made without a parse has no place.
TEST(ErrorPlace, ASyntaxErrorMadeByHandHasNone) {
    lang::core::SyntaxError const error("a b");
    EXPECT_EQ(error.offset(), 0u);
    EXPECT_EQ(error.line(), 1u);
    EXPECT_EQ(error.column(), 1u);
    EXPECT_TRUE(error.expected().empty());
}

struct Construction {
    std::string input;
    bool asserts;
    std::string type;
    std::size_t begin, end;
};

std::ostream& operator<<(std::ostream& out, Construction const& c) { return out << c.input; }

class ConstructionPlace : public ::testing::TestWithParam<Construction> {};

// Parse raises the error as it always has; the diagnosis gives its type, message and
// construct.
TEST_P(ConstructionPlace, DiagnosisGivesTheTypeMessageAndConstruct) {
    Construction const& c = GetParam();
    std::string message;
    try {
        parse(c.input, c.asserts);
        FAIL() << "parsed";
    } catch (nuvo::MessageException const& error) {
        EXPECT_EQ(dynamic_cast<lang::core::SyntaxError const*>(&error), nullptr);
        message = error.message();
    } catch (nuvo::Positive<double>::NonPositiveValueFound const& error) {
        message = error.what();
    }
    mf::core::SyntaxDiagnosis const d = c.asserts ? mf::core::diagnose_asserts(c.input) : mf::core::diagnose(c.input);
    EXPECT_TRUE(d.failed);
    EXPECT_TRUE(d.construction);
    EXPECT_EQ(d.error_type, c.type);
    EXPECT_EQ(d.error_message, message);
    EXPECT_EQ(d.begin, c.begin);
    EXPECT_EQ(d.end, c.end);
    EXPECT_EQ(d.offset, c.begin);
    EXPECT_TRUE(d.expected.empty());
    EXPECT_EQ(d.message(),
              c.type + " at bytes " + std::to_string(c.begin) + "-" + std::to_string(c.end) + ": " + message);
}

INSTANTIATE_TEST_SUITE_P(
    AcrossTheLanguage, ConstructionPlace,
    ::testing::Values(Construction{"colon<1, 2, 3, 4>", false, "lang::core::InvalidArgumentCount", 0, 17},
                      Construction{"x + sin(delay(a, b))", false, "lang::core::InvalidArgumentCount", 8, 19},
                      Construction{"1 + mpower(x)", false, "lang::core::InvalidOpArity", 4, 13},
                      Construction{"y * [1, 2; 3]", false, "lang::core::DimensionMismatch", 4, 13},
                      Construction{"array<double, 100000, 100000>", false, "lang::core::ArrayTooLarge", 0, 29},
                      Construction{"a.\"b\\qc\".d", false, "lang::core::InvalidQuotedString", 4, 6},
                      Construction{"x + \"\\u12\"", false, "lang::core::InvalidQuotedString", 5, 9},
                      Construction{"\"\\u12x\"", false, "lang::core::InvalidQuotedString", 1, 6},
                      Construction{"\"a\xC3\"", false, "lang::core::InvalidQuotedString", 2, 3},
                      Construction{"a.b" + std::string(300, 'c') + " + 1", false, "nuvo::InvalidOrnId", 2, 303},
                      Construction{"sample(1, 1) + sample(0, 1)", false,
                                   "nuvo::Positive<double>::NonPositiveValueFound", 15, 27},
                      Construction{"{a error \"a:\" \"\"}", true, "nuvo::InvalidMessageId", 9, 13},
                      Construction{"{a error \"\" \"\\q\"}", true, "lang::core::InvalidQuotedString", 13, 15},
                      Construction{"{mpower(x) error \"\" \"\"}", true, "lang::core::InvalidOpArity", 1, 10}));

}  // namespace
