// Plain numbers and bare names are read directly, not by their grammar rules, a bracket is
// tried as an array constant only where one can follow, the primary dispatch tries only the
// forms that can start at the next characters, a value path tries a container step only
// where one can start, and the operator layers are read by precedence climbing; the result
// must be exactly the rules' own. With the shortcuts off (syntax::parse_with) the rules alone
// read the text, which gives the result to compare with; the source range of every node, read
// with a SourceMap, must be the same in both readings too.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Corpus.hpp"
#include "RulesComparison.hpp"
#include "TreeGenerator.hpp"
#include "mf/expr/parse/Parse.hpp"

namespace {

using mftest::same_as_rules;

// Operands at the edges of what the readers take: every neighbour that sends the text back
// to the rules, names that begin like keywords and names, numbers at their limits.
std::vector<std::string> const& operands() {
    static std::vector<std::string> const texts = {
        // names
        "a",
        "abc_1",
        "a1b2",
        "e",
        "E",
        "i",
        "x_",
        "Z9",
        std::string(63, 'n'),
        std::string(64, 'n'),
        "nan",
        "NaN",
        "nanx",
        "inf",
        "Inf",
        "Infinity",
        "infx",
        "NAN",
        "nAN",
        "INF",
        "iNF",
        "INFINITY",
        "-INF",
        "true",
        "truex",
        "false1",
        "array",
        "arrayx",
        "sin",
        "sinx",
        "asin",
        "sinh",
        "initevent",
        "initeventx",
        "der",
        "derx",
        "time",
        "sum",
        "summer",
        "max",
        "maximum",
        "assert",
        "asserted",
        "tf",
        "tfx",
        "update",
        "join",
        "joined",
        // the first letters of keywords and operator names, whose reader the second character
        // (or the end of the text) chooses
        "u",
        "un",
        "uni",
        "d",
        "de",
        "s",
        "si",
        "c",
        "ca",
        "j",
        "jo",
        "a",
        "ab",
        "m",
        "ma",
        // names followed by what makes them a longer path, an index or a call
        "a.b",
        "a . b",
        "a(1, 2)",
        "a (1, 2).b",
        "a{1, 2}",
        "a {1, 2}",
        "a{1}",
        "a[1]",
        "a'",
        "a#[1]",
        "a@[1]",
        "a\t.b",
        "\"a\"",
        "a\"b\"",
        // the same after letters whose direct reader is tried first, and gives way
        "x.b",
        "x (1).b",
        "u.v",
        "z{1}",
        "q[1]",
        "w#[1]",
        // numbers
        "0",
        "7",
        "007",
        "10",
        "2147483647",
        "2147483648",
        "4294967296",
        "99999999999999999999",
        "5i",
        "5e3",
        "5E3",
        "5.",
        "5.e3",
        ".5",
        "2.5",
        "0.125",
        "2.5e-3",
        "1.5.2",
        "5.x",
        "5x",
        "5_",
        "2.5i",
        "12abc",
        "5.5.5",
        std::string(400, '9'),
        "0." + std::string(400, '3'),
        "1" + std::string(400, '0') + ".5",
        "1e400",
        // fractions about as long as the direct reader takes into their value at once
        "123456789012.345",
        "1234567890123.456",
        "0.00000000000001",
        "0.000000000000001",
        "1.0000000000000002",
        "9007199254740993.5",
        "[-123456789012.345, +1234567890123.456, -0.5, +.5, -5.]",
        // ints about as long as the direct reader takes into their value at once
        "9999999999999999999",
        "18446744073709551615",
        "18446744073709551617",
        "0000000000000000000001",
        "00000000000000000002147483647",
        "[-2147483648, -2147483649, +2147483647, 2147483648, -0, +00000000000000000000007]",
        "5[1]",
        "5{1}",
        "5'",
        "5 .^ 2",
        "5.^2",
        "5.*2",
        "5./2",
        "5..",
        "2.5.^2",
        // brackets: array constants, and brackets holding other expressions
        "[1]",
        "[x]",
        "[]",
        "[ ]",
        "[[1]]",
        "[[x]]",
        "[ [ 1 ], [2]]",
        "[[1], x]",
        "[[1], [x]]",
        "[[ -1]]",
        "[[+2]]",
        "[[.5]]",
        "[[true]]",
        "[[false, true]]",
        "[[nan]]",
        "[[NaN]]",
        "[[Inf]]",
        "[[infinity]]",
        "[[i]]",
        "[[n]]",
        "[[t]]",
        "[[1; 2]]",
        "[1, 2; 3, 4]",
        "[[[[7]]]]",
        "[[[[y]]]]",
        "[[[1, x]]]",
        "[\n[\t1]]",
        "[[\"a\"]]",
        "[{1}]",
        "[array<double, 1, 1>]",
        "[[1]",
        "[[x]",
        "[[[",
        "[1, [2]]",
    };
    return texts;
}

TEST(FastReaders, OperandsReadAsTheRulesReadThem) {
    for (auto const& text : operands()) EXPECT_TRUE(same_as_rules(text));
}

// Each operand in the places operands take: after prefix operators, in chains, suffixes,
// conditionals, parentheses, arguments and brackets.
TEST(FastReaders, OperandsInContextReadAsTheRulesReadThem) {
    std::vector<std::string> const shapes = {
        "-@",   "- @",    "!@",          "@ + 1",       "1 + @",        "@*@", "@ ^ 2",     "2^@",
        "(@)",  "sin(@)", "atan2(@, @)", "[@]",         "[@, 1; 2, @]", "{@}", "@ ? @ : @", "@ .? 1 : @",
        "x[@]", "x{@}",   "@ <= @",      "@ && @ || @", "der<1>(@)",    "@\n", " \t@ ",
    };
    for (auto const& shape : shapes) {
        for (auto const& operand : operands()) {
            std::string text;
            for (char c : shape) text += c == '@' ? operand : std::string(1, c);
            EXPECT_TRUE(same_as_rules(text));
        }
    }
}

// Operator chains across the levels, both bindings and the prefix operators, as the
// precedence climber reads them in one pass.
TEST(FastReaders, OperatorChainsReadAsTheRulesReadThem) {
    std::vector<std::string> const chains = {
        "a ^ b ^ c",
        "a ^ b .^ c ^ d",
        "a - b - c",
        "a / b * c ./ d",
        "a * b ^ c ^ d + e",
        "a + b * c ^ d ^ e * f - g",
        "a < b == c & d | e && f || g",
        "a || b && c | d & e == f < g + h * i ^ j",
        "-a ^ b",
        "- - a",
        "!a * -b ^ c ^ d",
        "a ^ -b",
        "-a' ^ b'",
        "a ^ b' ^ c",
        "-2 ^ 2",
        "-(2) * 3",
        "a ^ b ? c ^ d ^ e : f - g - h",
        "a + + b",
        "a ^ ^ b",
        "a <= b >= c",
        "a <> b",
        "a && b || c && d",
        "a .^ b ^ c .^ d",
        "2 ^ 3 ^ -4 ^ 5",
        "x[1] ^ y{2} ^ z'",
    };
    for (auto const& text : chains) EXPECT_TRUE(same_as_rules(text));
}

// Parentheses are read directly and the tag after them by its rule: every way the closing
// part can end, tags that are cut short or followed by more, and deep nesting.
TEST(FastReaders, ParenthesesAndTagsReadAsTheRulesReadThem) {
    std::vector<std::string> const texts = {
        "(a)",
        "( a )",
        "(\na\t)",
        "(a",
        "(",
        "()",
        "( )",
        "(a))",
        "((a))",
        "(a)(b)",
        "(a)'",
        "(a)[1]",
        "(a){1}",
        "(a).b",
        "(a) + (b) * (c)",
        "-(a)",
        "-(5)",
        "(1, 2)",
        "(a ? b : c)",
        "(a) ? (b) : (c)",
        "(a)$[noevent]",
        "(a )$[noevent]",
        "(a) $[noevent]",
        "(a)$ [noevent]",
        "(a)$[ noevent ]",
        "(a)$[noevent ]",
        "(a)$[timerep]",
        "(a)$[transition]",
        "(a)$[require<discrete>]",
        "(a)$[require<bogus>]",
        "(a)$[<{null}, {null}>]",
        "(a)$[<>]",
        "(a)$[{null}]",
        "(a)$[noevent",
        "(a)$[noevent)",
        "(a)$[bogus]",
        "(a)$[",
        "(a)$",
        "(a)$[]",
        "(a)$[noevent]$[timerep]",
        "((a)$[noevent])$[timerep]",
        "(a)$[noevent] + 1",
        "(a)$[noevent]'",
        "(-a)$[noevent]",
        "(plus(a))",
        "(plus(a, b, c))",
        "(sin(a, b))",
        "(a +)",
        "(a + (b)",
        std::string(500, '(') + "a" + std::string(500, ')'),
        std::string(1000, '(') + "a" + std::string(1000, ')'),
        std::string(1001, '(') + "a" + std::string(1001, ')'),
        std::string(999, '(') + "-a" + std::string(999, ')'),
    };
    for (auto const& text : texts) EXPECT_TRUE(same_as_rules(text));
}

std::string repeated(std::string const& piece, std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += piece;
    return text;
}

// The operator and the two values of a conditional are read directly: both operators, every
// way the tail can be cut short or followed by more, nesting in either value, deep nesting.
TEST(FastReaders, ConditionalsReadAsTheRulesReadThem) {
    std::vector<std::string> const texts = {
        "a ? b : c",
        "a?b:c",
        "a .? b : c",
        "a.?b:c",
        "a . ? b : c",
        "a ? b",
        "a ? b :",
        "a ? : c",
        "a ?",
        "a .",
        "a .?",
        "a ?? b : c",
        "a ? b :: c",
        "a ? b : c : d",
        "a ? b ; c",
        "a ? b : c ? d : e",
        "a ? b ? c : d : e",
        "a ? b .? c : d : e",
        "a ? (b : c)",
        "(a ? b : c) ? d : e",
        "a ? b : c'",
        "a ? b : c[1]",
        "x ? [y] : {z}",
        "1 ? 2 : 3 + 4",
        "a + 1 ? b * 2 : -c",
        "a ? sin(b) : c",
        "sin(a ? b : c, d)",
        "[a ? b : c]",
        "a ? b : assert",
        "a ? der<1>(b : c",
        "\ta\n?\tb\n:\tc\n",
        repeated("(a ? ", 499) + "b" + repeated(" : c)", 499),
        repeated("(a ? ", 500) + "b" + repeated(" : c)", 500),
        repeated("a ? ", 999) + "b" + repeated(" : c", 999),
        repeated("a ? ", 1000) + "b" + repeated(" : c", 1000),
        repeated("a ? b : ", 999) + "c",
        repeated("a ? b : ", 1000) + "c",
        repeated("a .? ", 300) + "b" + repeated(" : c", 299),
    };
    for (auto const& text : texts) EXPECT_TRUE(same_as_rules(text));
}

// A bracket where no array constant can follow is read as [x] directly: every way it can
// end, the brackets handed back to the dispatch (a constant may follow, or forms failed there
// before), deep nesting and brackets inside other forms.
TEST(FastReaders, BracketedExpressionsReadAsTheRulesReadThem) {
    std::vector<std::string> const texts = {
        "[a]",
        "[ a ]",
        "[\na\t]",
        "[a",
        "[",
        "[]",
        "[ ]",
        "[a]]",
        "[a)",
        "[[a]]",
        "[ [ a ] ]",
        "[a][b]",
        "[a]'",
        "[a][1]",
        "[a]{1}",
        "[a].b",
        "[a]$[noevent]",
        "[a] + [b] * [c]",
        "-[a]",
        "[-a]",
        "[a, b]",
        "[a; b]",
        "[a ? b : c]",
        "[a] ? [b] : [c]",
        "[(a)]",
        "([a])",
        "[sin(a)]",
        "sin([a], [b])",
        "[a +]",
        "[a + [b]",
        "[1 + a]",
        "[.5 * a]",
        "[[1], a]",
        "[[a], 1]",
        "[[1]] + [[a]]",
        "[{1}]",
        "[{a}]",
        "[\"a\"]",
        std::string("[\0]", 3),
        std::string("[a\0]", 4),
        "der<1>([x]",
        "der<1>([der<1>([x]",
        "[der<1>([x] + 1]",
        "assert [x]",
        "assert -[2] ^ [x]",
        "[assert [x] ^ [y]]",
        std::string(500, '[') + "a" + std::string(500, ']'),
        std::string(999, '[') + "a" + std::string(999, ']'),
        std::string(1000, '[') + "a" + std::string(1000, ']'),
        std::string(1001, '[') + "a" + std::string(1001, ']'),
        std::string(1000, '[') + "1" + std::string(1000, ']'),
        std::string(999, '[') + "-a" + std::string(999, ']'),
        std::string(400, '[') + "a" + std::string(399, ']'),
    };
    for (auto const& text : texts) EXPECT_TRUE(same_as_rules(text));
}

// Operator calls are read by the operator layers, their arguments once each: the name's
// longest spelling, every way the argument list can end, and operand counts that fail.
TEST(FastReaders, OperatorCallsReadAsTheRulesReadThem) {
    std::vector<std::string> const texts = {
        "sin(a)",
        "sin (a)",
        "sin( a , b )",
        "sin(a, b)",
        "sin()",
        "sin( )",
        "sin(a",
        "sin(a,",
        "sin(a,)",
        "sin(a,,b)",
        "sin(a b)",
        "sin(,a)",
        "sin",
        "sin(",
        "sinh(a)",
        "sinx(a)",
        "asin(a)",
        "atan2(a, b)",
        "atan2(a)",
        "atan2(a, b, c)",
        "plus(a)",
        "plus(a, b, c, d)",
        "plus(a, b, c)",
        "plus(a, (b), -c, d ? e : f, 5)",
        "plus(sin(a), atan2(b, c), plus(d, e, f))",
        "minus(a, b)",
        "uminus(5)",
        "uminus(a)",
        "transpose(a)",
        "sin(a)(b)",
        "sin(a)'",
        "sin(a).b",
        "sin(a){1}",
        "sin(a)[1]",
        "sin(a) + cos(b) * tan(c)",
        "sin(-a ? b : c, (d))",
        "sin((a)$[noevent])",
        "plus(a, (b, c))",
        "sin(a)\n",
        "sin(a, sin(b, sin(c)))",
        std::string(333 * 4, 's') + "(a)",
        [] {
            std::string text;
            for (int i = 0; i < 999; ++i) text += "sin(";
            return text + "a" + std::string(999, ')');
        }(),
        [] {
            std::string text;
            for (int i = 0; i < 1000; ++i) text += "sin(";
            return text + "a" + std::string(1000, ')');
        }(),
    };
    for (auto const& text : texts) EXPECT_TRUE(same_as_rules(text));
}

// The white space around an operand, which a direct reader looks through and hands on to the
// layers, and the forms the layers read off the path of plain operands (prefix operators,
// suffixes, conditional tails), at the start of a text and inside one, cut short or in full.
TEST(FastReaders, WhiteSpaceAndLayerEdgesReadAsTheRulesReadThem) {
    std::vector<std::string> const texts = {
        "",
        " ",
        "\t\n\v\f\r ",
        "  a  ",
        "a \t+ b",
        "a\r\n* b",
        "a  '",
        "a \n[1]",
        "a \t{1}",
        "a  #[1]",
        "a  @[1, 2]",
        "a  .b",
        "a  (1)",
        "a \t? b : c",
        "a ?",
        "a ? b",
        "a ? b :",
        "a ? b : c ?",
        "a .? b : c",
        "a ? b : c + d",
        "-",
        "- ",
        "- -",
        "-  a  '",
        "- a [1] {2}",
        "!-a'",
        "-!a{1}",
        "- (a)$[noevent]'",
        "-sin(a)'",
        "+ 5",
        "- 5 ^ 2",
        "-5'",
        std::string("a \0", 3),
        std::string("a\0", 2),
        std::string("\0a", 2),
        "a \x80",
        "\xff",
        "a \xc3\xa9",
        "sin(a) \t",
        "sin (a ) ( b)",
        "(a) \t'",
        "(a )\n{1}",
        "1 + (a ? b : c) * d",
        "x[a ? b : c, -d]",
    };
    for (auto const& text : texts) EXPECT_TRUE(same_as_rules(text)) << text;
}

// Every byte as the last character of a text, alone and as the last operand: the dispatch
// tries fewer forms where the text ends after the first character.
TEST(FastReaders, EveryLastCharacterReadsAsTheRulesReadIt) {
    for (int b = 0; b < 256; ++b) {
        std::string const c(1, static_cast<char>(b));
        EXPECT_TRUE(same_as_rules(c)) << "byte " << b;
        EXPECT_TRUE(same_as_rules("x + " + c)) << "byte " << b;
        EXPECT_TRUE(same_as_rules("sin(" + c)) << "byte " << b;
    }
}

// Whole random trees of every node kind, by their canonical texts.
TEST(FastReaders, RandomTreesReadAsTheRulesReadThem) {
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        mftest::TreeGenerator generate(seed);
        EXPECT_TRUE(same_as_rules(mf::core::to_string(generate.expression(4)))) << "seed " << seed;
    }
}

// The input of every case of tests/corpus/.
TEST(FastReaders, CorpusInputsReadAsTheRulesReadThem) {
    for (auto const& c : mftest::corpus()) EXPECT_TRUE(same_as_rules(c.input)) << c.file << ":" << c.line;
}

}  // namespace
