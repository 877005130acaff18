// describe_error and escape_line_breaks, the error reporting shared by the command-line tool,
// the tests and the benchmarks.
#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "lang/core/Types.hpp"
#include "tools/ErrorName.hpp"

namespace {

using mf::tools::describe_error;
using mf::tools::error_type_name;
using mf::tools::escape_line_breaks;

// Throws `error` and returns what describe_error makes of the caught exception, as the tool
// does: from std::current_exception() inside a catch-all handler.
template <typename E> std::string describe_thrown(E const& error) {
    // E is deduced as the argument's own type and the throw copies that type, so passing a derived
    // exception does not slice it to a base. The description is returned by value and outlives the
    // handler.
    try {
        throw error;
    } catch (...) {
        // Outside a handler current_exception() would be null, and describe_error would then
        // report that no exception is there. The catch-all is needed because one test throws an
        // int.
        return describe_error(std::current_exception());
    }
}

// Every mapped type is named by its own name, not by a base's, and keeps its message.
template <typename E> void expect_named(E const& error, std::string const& name) {
    // Checks two ways to the name, which must agree: through the exception pointer of a thrown
    // copy, and directly from a reference without a throw. what() ends at a NUL, so messages
    // holding one need the separate test below.
    EXPECT_EQ(describe_thrown(error), name + ": " + error.what());
    EXPECT_STREQ(error_type_name(error), name.c_str());
}

TEST(DescribeError, NestingTooDeepIsNotReportedAsItsBaseSyntaxError) {
    // A lookup that tried SyntaxError first would match this type too and give the less exact
    // name. The constructor only takes the text and the limit; nothing is parsed.
    expect_named(lang::core::NestingTooDeep("((((((1))))))", 3), "lang::core::NestingTooDeep");
}

TEST(DescribeError, SyntaxError) { expect_named(lang::core::SyntaxError("12abc"), "lang::core::SyntaxError"); }

TEST(DescribeError, LanguageCoreErrors) {
    expect_named(lang::core::InvalidOpArity(lang::core::op::plus, 3), "lang::core::InvalidOpArity");
    expect_named(lang::core::InvalidExpressions1(), "lang::core::InvalidExpressions1");
    expect_named(lang::core::InvalidArgumentCount("cat", "at least 2", 1), "lang::core::InvalidArgumentCount");
    expect_named(lang::core::DimensionMismatch(1, lang::core::ArraySize{2, 3}, lang::core::ArraySize{4, 5}),
                 "lang::core::DimensionMismatch");
    // Only the dimensions are passed, so no array of this size is allocated.
    expect_named(lang::core::ArrayTooLarge(lang::core::ArraySize{100000, 100000}), "lang::core::ArrayTooLarge");
    expect_named(lang::core::InvalidQuotedString("a\\q", "unknown escape"), "lang::core::InvalidQuotedString");
}

TEST(DescribeError, NuvoErrors) {
    expect_named(nuvo::InvalidOrnId(std::string(64, 'a')), "nuvo::InvalidOrnId");
    expect_named(nuvo::InvalidMessageId("a::b"), "nuvo::InvalidMessageId");
    expect_named(nuvo::BadGet("not a real"), "nuvo::BadGet");
    expect_named(nuvo::IdPathTooShort(2, 1), "nuvo::IdPathTooShort");
    // A class nested in a template: the expected name spells out the template argument as well.
    expect_named(nuvo::Positive<double>::NonPositiveValueFound(), "nuvo::Positive<double>::NonPositiveValueFound");
}

TEST(DescribeError, MessageExceptionOfNoMappedSubtypeIsNamedByTheBase) {
    // A type the name lookup cannot know, local to this test. It must fall back to the nearest
    // base that has a name, not to std::exception.
    struct OtherMessage : nuvo::MessageException {
        OtherMessage() : nuvo::MessageException("some other message") {}
    };
    expect_named(OtherMessage(), "nuvo::MessageException");
    expect_named(nuvo::MessageException("plain"), "nuvo::MessageException");
}

TEST(DescribeError, LibraryErrors) {
    // Boost derives this from std::bad_cast, so it would also match std::exception; the more exact
    // name has to win.
    expect_named(boost::bad_lexical_cast(typeid(std::string), typeid(int)), "boost::bad_lexical_cast");
    expect_named(std::bad_alloc(), "std::bad_alloc");
}

// The three types share one name, so only the message tells them apart.
TEST(DescribeError, OtherStandardExceptionsAreStdException) {
    expect_named(std::runtime_error("runtime"), "std::exception");
    expect_named(std::logic_error("logic"), "std::exception");
    expect_named(std::out_of_range("range"), "std::exception");
}

TEST(DescribeError, MessageIsKeptUnchanged) {
    // Holds real line breaks and also a backslash followed by "n". Both must come through as they
    // are, since escaping is the separate step of escape_line_breaks.
    std::string const message = "first line\nsecond line\r\n\\n";
    EXPECT_EQ(describe_thrown(nuvo::MessageException(message)), "nuvo::MessageException: " + message);
}

// what() ends at the first NUL byte; the description holds the whole message, as the parser's
// exceptions quote the input: "1\0" once read "syntax error in expression: 1".
TEST(DescribeError, NulBytesOfTheInputAreKept) {
    using namespace std::string_literals;
    // The s suffix on the literals below keeps the NUL and what follows it; a plain literal
    // converted to a string would stop there.
    struct Case {
        std::string description;
        std::string message;
    } const cases[] = {
        {describe_thrown(lang::core::SyntaxError("1\0"s)), "syntax error in expression: 1\0"s},
        {describe_thrown(nuvo::InvalidMessageId("a\0b"s)), "invalid message id \"a\0b\""s},
        {describe_thrown(lang::core::NestingTooDeep("(\0)"s, 1)), "nesting deeper than 1 levels in: (\0)"s},
    };
    // A search, not a comparison, because the description starts with the type name. On failure
    // the text is printed escaped, so that the NUL shows.
    for (Case const& c : cases)
        EXPECT_NE(c.description.find(c.message), std::string::npos) << escape_line_breaks(c.description);
}

TEST(DescribeError, NonStandardExceptionAndNoException) {
    std::string const other = describe_thrown(42);
    EXPECT_EQ(other.rfind("unknown: ", 0), 0u) << other;
    EXPECT_EQ(describe_error(nullptr).rfind("unknown: ", 0), 0u);
    // A thrown value of a foreign type and no exception at all share the "unknown: " prefix but
    // must stay distinguishable.
    EXPECT_NE(other, describe_error(nullptr));
}

// Backslashes are left alone, so the result cannot be turned back: in the last case a NUL and a
// written "\\0" both come out as "\\0".
TEST(EscapeLineBreaks, EscapesLineFeedCarriageReturnAndNulOnly) {
    EXPECT_EQ(escape_line_breaks(""), "");
    EXPECT_EQ(escape_line_breaks("no breaks \\ here\t"), "no breaks \\ here\t");
    EXPECT_EQ(escape_line_breaks("a\nb"), "a\\nb");
    EXPECT_EQ(escape_line_breaks("\r\n"), "\\r\\n");
    EXPECT_EQ(escape_line_breaks("\n\n"), "\\n\\n");
    EXPECT_EQ(escape_line_breaks(std::string("x\0y\n", 4)), "x\\0y\\n");
    EXPECT_EQ(escape_line_breaks(std::string("\0\\0", 3)), "\\0\\0");
}

TEST(EscapeLineBreaks, ResultIsOneLine) {
    std::string text;
    // Puts each of the 256 byte values into the text once, the negative values of a signed char
    // included.
    for (int i = 0; i < 256; ++i) text += static_cast<char>(i);
    std::string const escaped = escape_line_breaks(text);
    EXPECT_EQ(escaped.find('\n'), std::string::npos);
    EXPECT_EQ(escaped.find('\r'), std::string::npos);
    EXPECT_EQ(escaped.find('\0'), std::string::npos);
    // Three bytes become two characters each and the other 253 stay single, so 256 grows to 259.
    EXPECT_EQ(escaped.size(), text.size() + 3);
}

}  // namespace
