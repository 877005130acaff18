// Quoted strings: decoding the source text between the quotes (UTF-8 and escapes) into
// UTF-16, and writing UTF-16 back as source text.
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "lang/core/Exceptions.hpp"
#include "lang/core/QuotedString.hpp"

namespace {

using lang::core::InvalidQuotedString;
using lang::core::QuotedStringConversion;

// For messages: the code units in hex.
std::string units(std::u16string const& text) {
    std::ostringstream out;
    out << std::hex;
    for (char16_t u : text) out << " " << static_cast<unsigned>(u);
    return out.str();
}

TEST(QuotedStringDeserialize, DecodesUtf8AndEscapes) {
    struct Case {
        std::string source;
        std::u16string text;
    };
    Case const cases[] = {
        {"", u""},
        {"abc", u"abc"},
        {"a b'c", u"a b'c"},
        {"\x01\x7F", u"\x01\x7F"},
        {"\xC3\xA9", u"\u00E9"},
        {"\xDF\xBF", u"\u07FF"},
        {"\xE0\xA0\x80", u"\u0800"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xEF\xBF\xBF", u"\xFFFF"},
        {"\xEE\x80\x80", u"\xE000"},
        {"\xF0\x90\x80\x80", u"\xD800\xDC00"},  // U+10000
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},  // U+1F600
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},  // U+10FFFF
        {"x\xF0\x9F\x98\x80y", u"x\xD83D\xDE00y"},
        {"\\\"", u"\""},
        {"\\\\", u"\\"},
        {"\\n\\t\\r", u"\n\t\r"},
        {"\\0", std::u16string(1, u'\0')},
        {"a\\0b", std::u16string(u"a\0b", 3)},
        {"\\00", std::u16string(u"\0"
                                u"0",
                                2)},  // no octal escapes
        {"\\u0041", u"A"},
        {"\\u00e9\\u00E9", u"\u00E9\u00E9"},
        {"\\u00411", u"A1"},     // exactly four digits
        {"\\uD800", u"\xD800"},  // one code unit, even a lone surrogate
        {"\\uDE00\\uD83D", u"\xDE00\xD83D"},
        {"\\uFFFF", u"\xFFFF"},
        {"\\u0000", std::u16string(1, u'\0')},
        {"\\\\n", u"\\n"},
        {"\\\\\\\"", u"\\\""},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.source);
        std::u16string const got = QuotedStringConversion::deserialize(c.source);
        EXPECT_EQ(got, c.text) << "got" << units(got);
    }
}

TEST(QuotedStringDeserialize, RejectsOtherEscapesAndMalformedUtf8) {
    std::string const cases[] = {
        "\\q",
        "a\\qb",
        "\\x41",
        "\\U00000041",
        "\\a",
        "\\'",
        "\\ ",
        "\\",
        "abc\\",
        "\\\\\\",  // a lone final backslash
        "\\u",
        "\\u1",
        "\\u12",
        "\\u123",
        "\\u12G4",
        "\\u 123",
        "\\u12\xC3\xA9",
        "\xC3",
        "a\xE2\x82",
        "\xF0\x9F\x98",  // truncated
        "\xC3\x28",
        "\xE2\x28\xA1",
        "\xF0\x9F\x28\x80",  // not a continuation byte
        "\xC0\x80",
        "\xC1\xBF",
        "\xE0\x80\x80",
        "\xE0\x9F\xBF",
        "\xF0\x80\x80\x80",
        "\xF0\x8F\xBF\xBF",  // overlong
        "\xED\xA0\x80",
        "\xED\xBF\xBF",
        "\xED\xA0\xBD\xED\xB8\x80",  // encoded surrogates
        "\xF4\x90\x80\x80",
        "\xF7\xBF\xBF\xBF",  // above U+10FFFF
        "\xF8\x88\x80\x80\x80",
        "\xFC\x84\x80\x80\x80\x80",
        "\xFE",
        "\xFF",
        "\x80",
        "a\xBF"
        "b",  // stray continuation bytes
    };
    for (auto const& source : cases) {
        SCOPED_TRACE(source);
        try {
            QuotedStringConversion::deserialize(source);
            ADD_FAILURE() << "no InvalidQuotedString";
        } catch (InvalidQuotedString const& error) {
            EXPECT_EQ(error.text(), source);
            EXPECT_NE(std::string(error.what()).find(source), std::string::npos) << error.what();
        }
    }
}

// The error names the bytes at fault: a bad escape from its backslash to the byte that makes
// it bad (as far as the text goes), a byte that begins no valid UTF-8 sequence.
TEST(QuotedStringDeserialize, NamesTheBytesAtFault) {
    struct Case {
        std::string source;
        std::size_t offset, length;
    };
    Case const cases[] = {
        {"\\q", 0, 2},       {"ab\\qc", 2, 2},       {"\\n\\x41", 2, 2}, {"abc\\", 3, 1},
        {"\\u12G4", 0, 5},   {"x\\u12", 1, 4},       {"\\u", 0, 2},      {"\xC3\xA9\\u 1", 2, 3},
        {"a\xE2\x82", 1, 1}, {"\xC3\xA9\xFF", 2, 1}, {"\\t\x80", 2, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.source);
        try {
            QuotedStringConversion::deserialize(c.source);
            ADD_FAILURE() << "no InvalidQuotedString";
        } catch (InvalidQuotedString const& error) {
            EXPECT_EQ(error.offset(), c.offset);
            EXPECT_EQ(error.length(), c.length);
        }
    }
    InvalidQuotedString const made("a\\q", "unknown escape \\q");  // made without them: the whole text
    EXPECT_EQ(made.offset(), 0u);
    EXPECT_EQ(made.length(), 3u);
}

TEST(QuotedStringSerialize, WritesEscapesAndUtf8) {
    struct Case {
        std::u16string text;
        std::string source;
    };
    Case const cases[] = {
        {u"", ""},
        {u"abc", "abc"},
        {u"\"", "\\\""},
        {u"a\\b", "a\\\\b"},
        {u"\n\t\r", "\\n\\t\\r"},
        {std::u16string(1, u'\0'), "\\0"},
        {u"\x01", "\\u0001"},
        {u"\x1B\x1F", "\\u001B\\u001F"},
        {u"\x7F", "\x7F"},
        {u"\u00E9", "\xC3\xA9"},
        {u"\u20AC", "\xE2\x82\xAC"},
        {u"\xFFFF", "\xEF\xBF\xBF"},
        {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
        {u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},
        {u"\xD800", "\\uD800"},
        {u"\xDFFF", "\\uDFFF"},
        {u"\xDBFFx", "\\uDBFFx"},
        {u"\xDE00\xD83D", "\\uDE00\\uD83D"},  // the wrong order is no pair
        {u"\xD83D\xD83D\xDE00", "\\uD83D\xF0\x9F\x98\x80"},
        {u"\\", "\\u005C"},  // a final backslash
        {u"a\\", "a\\u005C"},
        {u"\\\\", "\\\\\\u005C"},
        {u"\\\"", "\\\\\\\""},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(QuotedStringConversion::serialize(c.text), c.source);
    }
    std::ostringstream quoted;
    lang::core::print_quoted(quoted, u"a\\");
    EXPECT_EQ(quoted.str(), "\"a\\u005C\"");
}

// Random texts, biased towards the code units that need care, read back unchanged.
TEST(QuotedStringSerialize, DeserializeInvertsSerialize) {
    std::mt19937 random(7);
    char16_t const tricky[] = {u'"',  u'\\', u'\n',  u'\t',  u'\r',  u'\0',  0x01,   0x1F,   0x7F,   0x80,
                               0x7FF, 0x800, 0xD7FF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xE000, 0xFFFE, 0xFFFF};
    auto unit = [&]() -> char16_t {
        switch (random() % 6) {
            case 0: return static_cast<char16_t>(0x20 + random() % 0x5F);     // printable ASCII
            case 1: return static_cast<char16_t>(random() % 0x20);            // control characters
            case 2: return static_cast<char16_t>(0xD800 + random() % 0x800);  // surrogates
            case 3: return tricky[random() % (sizeof tricky / sizeof tricky[0])];
            default: return static_cast<char16_t>(random() % 0x10000);
        }
    };
    for (int k = 0; k < 20000; ++k) {
        std::u16string text(random() % 24, u' ');
        for (auto& u : text) u = unit();
        if (k % 4 == 0) text += u'\\';
        std::string const source = QuotedStringConversion::serialize(text);
        SCOPED_TRACE(units(text));
        ASSERT_EQ(QuotedStringConversion::deserialize(source), text) << source;
        // One line, and never a backslash right before the closing quote.
        for (char c : source) ASSERT_GE(static_cast<unsigned char>(c), 0x20) << source;
        ASSERT_TRUE(source.empty() || source.back() != '\\') << source;
    }
}

}  // namespace
