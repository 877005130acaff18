// Large and hostile texts: long flat chains, wide matrices, long paths and quoted texts of
// megabytes; NUL bytes and bytes above 127 anywhere; numbers of thousands of digits; array
// extents whose product overflows. The sizes here are a few megabytes, to keep the suite
// fast; bench/huge_input.cpp measures time and memory up to 100 MB.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParseCheck.hpp"
#include "TestSupport.hpp"
#include "lang/core/Exceptions.hpp"
#include "nuvo/MessageException.hpp"

namespace {

using mf::core::Assert;
using mf::core::Expression;
using mf::core::Parse;
using mf::core::to_string;
using mf::core::Vector;
using mftest::parses_to;
using mftest::repeat;
using namespace std::string_literals;  // "..."s keeps NUL bytes

// "first, first + 1, ..." joined by `separator`.
std::string numbers(std::size_t count, std::string const& separator) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) text += separator;
        text += std::to_string(i);
    }
    return text;
}

// The canonical text, or the exception's message.
std::string read(std::string const& text) {
    Expression e;
    try {
        Parse()(text, e);
    } catch (std::exception const& error) {
        return std::string("error: ") + error.what();
    }
    return to_string(e);
}

// ---------------------------------------------------------------------------------------
// Large texts of each shape

TEST(LargeInput, FlatChainOfHalfAMillionOperands) {
    std::size_t const n = 500000;
    std::string const text = "1" + repeat(" + 1", n - 1);  // 2 MB
    Expression e;
    Parse()(text, e);
    // A left-folded chain: plus(plus(...(1, 1)...), 1).
    EXPECT_EQ(to_string(e), repeat("plus(", n - 1) + "1" + repeat(", 1)", n - 1));
}

TEST(LargeInput, FlatChainsOfEveryLevel) {
    std::size_t const n = 100000;
    // Right-folded power chain, and one chain where every level of the operator table shows.
    std::string const power = "2" + repeat(" ^ 2", n - 1);
    EXPECT_EQ(read(power), repeat("mpower(2, ", n - 1) + "2" + repeat(")", n - 1));
    std::string const mixed = "a" + repeat(" * b + c < d == e & f | g && h || i", n / 10);
    Expression e;
    EXPECT_NO_THROW(Parse()(mixed, e));
}

TEST(LargeInput, WideMatrixOfAMillionElements) {
    std::string const text = "[" + numbers(1000000, ", ") + "]";  // 6.9 MB
    EXPECT_TRUE(parses_to(text, text));
}

TEST(LargeInput, TallMatrixAndPages) {
    std::string const tall = "[" + numbers(200000, "; ") + "]";
    EXPECT_TRUE(parses_to(tall, tall));
    std::string const page = "[" + numbers(1000, ", ") + "]";
    std::string const pages = "[" + repeat(page + ", ", 199) + page + "]";
    EXPECT_TRUE(parses_to(pages, pages));
}

TEST(LargeInput, WideTupleAndJoin) {
    std::string const tuple = "{" + numbers(300000, ", ") + "}";
    EXPECT_TRUE(parses_to(tuple, tuple));
    // A non-constant at the very end: the constant reading fails there, and the join reads it all.
    std::string const items = numbers(300000, ", ");
    EXPECT_TRUE(parses_to("{" + items + ", x}", "join(" + items + ", x)"));
    // The same inside brackets is no expression at all; it must fail at once, not after retries.
    EXPECT_TRUE(mftest::fails_with<lang::core::SyntaxError>("[" + items + ", x]"));
}

TEST(LargeInput, PathOfHalfAMillionElements) {
    std::string const text = "a" + repeat(".b", 500000);  // 1 MB
    EXPECT_TRUE(parses_to(text, text));
    std::string const indexed = repeat("a(1, 2).", 100000) + "b{3, 1, 4}";
    EXPECT_TRUE(parses_to(indexed, indexed));
}

TEST(LargeInput, QuotedNamesOfMegabytes) {
    std::string const name = "\"" + repeat("x", 2000000) + "\"";  // too long for an identifier
    EXPECT_TRUE(parses_to(name, name));
    EXPECT_TRUE(parses_to(name + "." + name, name + "." + name));
    std::string const escaped = "\"" + repeat("\\n\\\"\xC3\xA9\\u0001", 200000) + "\"";
    EXPECT_TRUE(parses_to(escaped, escaped));
}

TEST(LargeInput, AssertionTextsAndListsOfMegabytes) {
    std::string const text = repeat("line\\n\\t\\\"\xE2\x82\xAC\\\\ ", 300000);  // 4.5 MB
    std::string const one = "{x error \"lim:low\" \"" + text + "\"}";
    EXPECT_TRUE(mftest::asserts_parse_to(one, one));
    std::string const id = "a" + repeat(":a", 500000);
    EXPECT_TRUE(mftest::asserts_parse_to("{x error \"" + id + "\" \"\"}", "{x error \"" + id + "\" \"\"}"));
    std::string const many = "{" + repeat("x warning \"\" \"t\" #x #y ", 100000) + "}";
    Vector<Assert> asserts;
    Parse()(many, asserts);
    EXPECT_EQ(asserts.size(), 100000u);
    EXPECT_TRUE(mftest::round_trips(asserts));
}

TEST(LargeInput, SyntaxErrorAtTheEndOfMegabytes) {
    std::string const text = "1" + repeat(" + 1", 500000) + " +";
    try {
        Expression e;
        Parse()(text, e);
        FAIL() << "parsed";
    } catch (lang::core::SyntaxError const& error) {
        EXPECT_EQ(error.input(), text);
        EXPECT_EQ(std::string(error.what()), "syntax error in expression: " + text.substr(0, 200) + "...");
    }
}

// ---------------------------------------------------------------------------------------
// NUL bytes and bytes above 127

struct Bytes {
    std::string input;
    std::string expected;  // canonical text, or "error: " and the message's start
};

std::ostream& operator<<(std::ostream& out, Bytes const& b) {
    for (unsigned char c : b.input) {
        if (c >= 32 && c < 127)
            out << c;
        else
            out << "\\x"
                << "0123456789ABCDEF"[c >> 4] << "0123456789ABCDEF"[c & 15];
    }
    return out;
}

class HostileBytes : public ::testing::TestWithParam<Bytes> {};

TEST_P(HostileBytes, AreReadOrRejectedAsTheyShouldBe) {
    Bytes const& b = GetParam();
    std::string const got = read(b.input);
    if (b.expected.rfind("error: ", 0) == 0) {
        EXPECT_EQ(got.substr(0, b.expected.size()), b.expected);
        // A rejected text keeps all its bytes, NULs included, in the exception.
        Expression e;
        try {
            Parse()(b.input, e);
        } catch (lang::core::SyntaxError const& error) {
            EXPECT_EQ(error.input(), b.input);
        } catch (std::exception const&) {}
    } else {
        EXPECT_TRUE(parses_to(b.input, b.expected));
    }
}

std::string const syntax_error = "error: syntax error in expression: ";
std::string const bad_quoted = "error: invalid quoted string";

INSTANTIATE_TEST_SUITE_P(NulBytes, HostileBytes,
                         ::testing::Values(Bytes{"\0"s, syntax_error}, Bytes{"\0x"s, syntax_error},
                                           Bytes{"x\0"s, syntax_error}, Bytes{"x \0"s, syntax_error},
                                           Bytes{"a\0b"s, syntax_error}, Bytes{"a.\0b"s, syntax_error},
                                           Bytes{"1\0"
                                                 "2"s,
                                                 syntax_error},
                                           Bytes{"1.\0"
                                                 "5"s,
                                                 syntax_error},
                                           Bytes{"1e\0"
                                                 "5"s,
                                                 syntax_error},
                                           Bytes{"5\0i"s, syntax_error}, Bytes{"[\0"s, syntax_error},
                                           Bytes{"[1, \0 2]"s, syntax_error}, Bytes{"{\0}"s, syntax_error},
                                           Bytes{"(\0)"s, syntax_error}, Bytes{"x +\0 y"s, syntax_error},
                                           Bytes{"sin\0(x)"s, syntax_error}, Bytes{"$time\0"s, syntax_error},
                                           Bytes{"x{\0"
                                                 "1}"s,
                                                 syntax_error},
                                           // Inside quotes a NUL is the code point U+0000, printed as \0.
                                           Bytes{"\"a\0b\""s, "\"a\\0b\""}, Bytes{"\"\0\".x"s, "\"\\0\".x"},
                                           Bytes{"\"\0\0\0\""s, "\"\\0\\0\\0\""}));

INSTANTIATE_TEST_SUITE_P(
    HighBytes, HostileBytes,
    ::testing::Values(Bytes{"\x80", syntax_error}, Bytes{"\xFF", syntax_error}, Bytes{"\xFFx", syntax_error},
                      Bytes{"x\xFF", syntax_error}, Bytes{"x \x80", syntax_error},
                      Bytes{"\xEF\xBB\xBFx", syntax_error},  // a byte order mark is no white space
                      Bytes{"x\xC2\xA0+ y", syntax_error},   // nor is a no-break space
                      Bytes{"a\xC3\xA9"
                            "b",
                            syntax_error},
                      Bytes{"\xC3\xA9t\xC3\xA9", syntax_error}, Bytes{"1\x80", syntax_error},
                      Bytes{"12\xC3\xA9", syntax_error}, Bytes{"1.5\xFF", syntax_error},
                      Bytes{"[1, 2\xFF]", syntax_error}, Bytes{"sin\xFF(x)", syntax_error},
                      Bytes{"x{\xB9}", syntax_error},
                      // UTF-8 inside quotes is kept as it is.
                      Bytes{"\"\xC3\xA9t\xC3\xA9\"", "\"\xC3\xA9t\xC3\xA9\""},
                      Bytes{"\"\xF0\x9F\x98\x80\".x", "\"\xF0\x9F\x98\x80\".x"},
                      Bytes{"\"\xE2\x82\xAC\"", "\"\xE2\x82\xAC\""},
                      // Malformed UTF-8: a stray continuation byte, a lone lead byte, a
                      // truncated sequence, an overlong NUL, an encoded surrogate, beyond U+10FFFF.
                      Bytes{"\"\x80\"", bad_quoted}, Bytes{"\"\xFF\"", bad_quoted}, Bytes{"\"\xC3\"", bad_quoted},
                      Bytes{"\"\xE2\x82\"", bad_quoted}, Bytes{"\"\xC0\x80\"", bad_quoted},
                      Bytes{"\"\xED\xA0\x80\"", bad_quoted}, Bytes{"\"\xF4\x90\x80\x80\"", bad_quoted}));

// ASCII white space is bytes 9 to 13 and 32, wherever it stands.
INSTANTIATE_TEST_SUITE_P(WhiteSpace, HostileBytes,
                         ::testing::Values(Bytes{"\t\n\v\f\r x \t\n\v\f\r", "x"}, Bytes{"a\v+\fb", "plus(a, b)"},
                                           Bytes{"x\x1F", syntax_error},
                                           Bytes{"\x7F"
                                                 "x",
                                                 syntax_error}));

TEST(HostileBytesInAsserts, NulAndHighBytesInEachPart) {
    auto read_asserts = [](std::string const& text) {
        Vector<Assert> asserts;
        try {
            Parse()(text, asserts);
        } catch (std::exception const& error) {
            return std::string("error: ") + error.what();
        }
        return to_string(asserts);
    };
    EXPECT_EQ(read_asserts("{x error \"\" \"a\0b\xC3\xA9\"}"s), "{x error \"\" \"a\\0b\xC3\xA9\"}");
    EXPECT_EQ(read_asserts("{x error \"a\0b\" \"\"}"s).substr(0, 25), "error: invalid message id");
    EXPECT_EQ(read_asserts("{x error \"a\xC3\xA9\" \"\"}").substr(0, 25), "error: invalid message id");
    EXPECT_EQ(read_asserts("{x error \"\" \"\" #a\0b}"s).substr(0, 35), syntax_error);
    EXPECT_EQ(read_asserts("{x error \"\" \"\xFF\"}").substr(0, 28), bad_quoted);
    EXPECT_EQ(read_asserts("\0{x error \"\" \"\"}"s).substr(0, 35), syntax_error);
    EXPECT_EQ(read_asserts("{x error \"\" \"\"}\0"s).substr(0, 35), syntax_error);
}

// ---------------------------------------------------------------------------------------
// Numbers of thousands of digits

std::string const zeros = repeat("0", 5000);

INSTANTIATE_TEST_SUITE_P(
    LongNumbers, HostileBytes,
    ::testing::Values(
        // int32 saturates: anything outside the range is -2147483648.
        Bytes{"1" + zeros, "-2147483648"}, Bytes{"-1" + zeros, "-2147483648"}, Bytes{repeat("9", 5000), "-2147483648"},
        Bytes{zeros + "2147483647", "2147483647"}, Bytes{"-" + zeros + "2147483648", "-2147483648"},
        Bytes{zeros + "2147483648", "-2147483648"}, Bytes{zeros + "5", "5"},
        // uint64 wraps modulo 2^64 (10^5000 is a multiple of 2^64).
        Bytes{"1" + zeros + "i", "0i"}, Bytes{"1" + zeros + "7i", "7i"}, Bytes{"18446744073709551621i", "5i"},
        Bytes{zeros + "18446744073709551615i", "18446744073709551615i"},
        // Reals are correctly rounded however many digits: 2^53 + 1 is halfway between two
        // doubles, so it rounds to even unless a digit far behind says it lies above.
        Bytes{"9007199254740993." + zeros, "9007199254740992.0"},
        Bytes{"9007199254740993." + zeros + "1", "9007199254740994.0"},
        // 1 + 2^-53 exactly is halfway between 1 and the next double.
        Bytes{"1.00000000000000011102230246251565404236316680908203125" + zeros, "1.0"},
        Bytes{"1.00000000000000011102230246251565404236316680908203125" + zeros + "1", "1.0000000000000002"},
        Bytes{"1.00000000000000011102230246251565404236316680908203124" + repeat("9", 5000), "1.0"},
        Bytes{"0.1" + zeros + "1", "0.1"}, Bytes{"1" + zeros + "e-5000", "1.0"}, Bytes{"0." + zeros + "1e5002", "10.0"},
        Bytes{"0." + zeros + "1", "0.0"}, Bytes{"-0." + zeros + "1", "-0.0"}, Bytes{"1" + zeros + ".0", "inf"},
        Bytes{"-1" + zeros + ".5", "-inf"}, Bytes{"1e" + repeat("9", 5000), "inf"},
        Bytes{"1e-" + repeat("9", 5000), "0.0"}, Bytes{"0e" + repeat("9", 5000), "0.0"},
        Bytes{"4.9406564584124654e-324", "5e-324"}, Bytes{"2.4703282292062327e-324", "0.0"},
        Bytes{"2.4703282292062328e-324", "5e-324"},
        // Unsigned numbers in index and size positions must fit in 64 bits.
        Bytes{"x{18446744073709551615}", "x{18446744073709551615}"}, Bytes{"x{18446744073709551616}", syntax_error},
        Bytes{"x{99999999999999999999}", syntax_error}, Bytes{"x{" + zeros + "1}", "x{1}"},
        Bytes{"x{1" + zeros + "}", syntax_error}, Bytes{"a(1, 18446744073709551616).b", syntax_error},
        Bytes{"colon<1, 99999999999999999999>", syntax_error},
        Bytes{"array<double, 99999999999999999999>", syntax_error},
        // Here the keyword form fails, and the text reads as comparisons of a path "der".
        Bytes{"der<18446744073709551616>(x)", "gt(lt(\"der\", -2147483648), x)"},
        Bytes{"sum<1" + zeros + ">(x)", "gt(lt(\"sum\", -2147483648), x)"},
        Bytes{"(x)$[{1" + zeros + ", 2, 3, [{4, 5}, {6, 7})}]", syntax_error},
        // The first three numbers of an origin keep 32 bits.
        Bytes{"(x)$[{4294967297, 2, 3, [{4, 18446744073709551615}, {6, 7})}]",
              "(x)$[{1, 2, 3, [{4, 18446744073709551615}, {6, 7})}]"}));

// ---------------------------------------------------------------------------------------
// Array extents whose product overflows

INSTANTIATE_TEST_SUITE_P(
    OverflowingExtents, HostileBytes,
    ::testing::Values(
        // The product wraps to 0, 2 and 1 in 64 bits: still far too large.
        Bytes{"array<double, 4294967296, 4294967296>", "error: array of size 4294967296x4294967296 is too large"},
        Bytes{"array<double, 9223372036854775809, 2>", "error: array of size 9223372036854775809x2 is too large"},
        Bytes{"array<int32, 18446744073709551615, 18446744073709551615>",
              "error: array of size 18446744073709551615x18446744073709551615 is too large"},
        Bytes{"array<boolean, 8192, 8193>", "error: array of size 8192x8193 is too large"},
        // Nothing to hold, however large the other extents.
        Bytes{"array<double, 4294967296, 4294967296, 0>", "array<double, 4294967296, 4294967296, 0>"},
        // These forms only describe their size.
        Bytes{"uniform<1, 4294967296, 4294967296, 4294967296>", "uniform<1, 4294967296, 4294967296, 4294967296>"},
        Bytes{"uniform<1i, 18446744073709551615, 18446744073709551615>",
              "uniform<1i, 18446744073709551615, 18446744073709551615>"},
        Bytes{"eye<double, 4294967296, 4294967296>", "eye<double, 4294967296, 4294967296>"},
        Bytes{"reshape<4294967296, 4294967296>(x)", "reshape<4294967296, 4294967296>(x)"},
        Bytes{"repmat<4294967296, 4294967296>(x)", "repmat<4294967296, 4294967296>(x)"}));

TEST(OverflowingExtents, RaiseArrayTooLargeExactly) {
    for (std::string const text : {"array<double, 4294967296, 4294967296>", "array<double, 9223372036854775809, 2>",
                                   "array<int32, 18446744073709551615, 18446744073709551615>"}) {
        EXPECT_TRUE(mftest::fails_with<lang::core::ArrayTooLarge>(text)) << text;
        EXPECT_TRUE(mftest::asserts_fail_with<lang::core::ArrayTooLarge>("{" + text + " error \"\" \"\"}")) << text;
    }
}

}  // namespace
