// The character classes are written once as set texts; the tables the direct readers and
// look-aheads use must hold exactly what the grammar's character sets (and the skipper) match.
#include <gtest/gtest.h>

#include <string>

#include <boost/spirit/include/qi.hpp>

#include "mf/expr/parse/impl/CharClasses.hpp"
#include "mf/expr/parse/impl/FirstSets.hpp"

namespace {

namespace qi = boost::spirit::qi;
namespace syntax = mf::core::syntax;

template <typename Parser> bool matches(Parser const& parser, char c) {
    std::string const text(1, c);
    auto first = text.begin();
    return qi::parse(first, text.end(), parser) && first == text.end();
}

TEST(CharClass, HoldsWhatTheGrammarsCharacterSetMatches) {
    struct Case {
        char const* set;
        syntax::CharClass table;
    };
    for (Case const& c :
         {Case{syntax::blank_set, syntax::blanks}, Case{syntax::identifier_start_set, syntax::identifier_starts},
          Case{syntax::identifier_char_set, syntax::identifier_chars}, Case{syntax::digit_set, syntax::digits},
          Case{syntax::sign_set, syntax::CharClass(syntax::sign_set)}, Case{"-+.0-9", syntax::number_starts},
          Case{"-", syntax::CharClass("-")}, Case{"a-", syntax::CharClass("a-")},
          Case{"a-cx-z_", syntax::CharClass("a-cx-z_")}}) {
        for (int b = 0; b < 256; ++b) {
            char const ch = static_cast<char>(b);
            EXPECT_EQ(c.table(ch), matches(qi::char_(c.set), ch)) << "set " << c.set << ", byte " << b;
        }
    }
}

TEST(CharClass, BlanksAreTheSkippersWhiteSpace) {
    for (int b = 0; b < 256; ++b) {
        char const ch = static_cast<char>(b);
        EXPECT_EQ(syntax::is_blank(ch), matches(qi::ascii::space, ch)) << "byte " << b;
    }
}

// Every scalar literal begins with a character of the scalar starts; a letter that begins
// none (a name) is not among them.
TEST(CharClass, ScalarStartsHoldTheFirstCharacterOfEveryScalarLiteral) {
    for (char const* literal :
         {"5", "-5", "+5", ".5", "5i", "true", "false", "nan", "NaN", "NAN", "inf", "Inf", "INFINITY"})
        EXPECT_TRUE(syntax::may_start_scalar(literal[0])) << literal;
    for (char c : {'a', 'x', 'T', 'F', '_', '"', '[', '(', ' '}) EXPECT_FALSE(syntax::may_start_scalar(c)) << c;
}

TEST(FollowSets, NamePathsAndNumbersGoOnWhereTheirRulesDo) {
    for (char c : {'(', '.', '{'}) EXPECT_TRUE(syntax::path_goes_on_after_name(c)) << c;
    for (char c : {'[', ')', '+', ',', '}'}) EXPECT_FALSE(syntax::path_goes_on_after_name(c)) << c;
    EXPECT_FALSE(syntax::container_step_after_name('{'));  // the value tail's index ends the path
    for (char c : {'.', 'e', 'E', 'i', '_', 'x', '7'}) EXPECT_TRUE(syntax::number_goes_on_after_digits(c)) << c;
    for (char c : {' ', '+', ')', ',', ']'}) EXPECT_FALSE(syntax::number_goes_on_after_digits(c)) << c;
}

}  // namespace
