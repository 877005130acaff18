#pragma once
// What every grammar of the parser shares: the input iterator, the white-space skipper
// (ASCII space: bytes 9 to 13 and 32) and the rule types.
#include <string>

#include <boost/spirit/include/qi_core.hpp>
#include <boost/spirit/include/qi_grammar.hpp>
#include <boost/spirit/include/qi_rule.hpp>
#include <boost/spirit/include/qi_symbols.hpp>

// A character a rule appends to a text attribute goes to its end with push_back: the
// parser library's own way, an insert at the end, costs several times as much per character
// for the same text.
namespace boost {
namespace spirit {
namespace traits {
template <> struct push_back_container<std::string, char, void> {
    static bool call(std::string& text, char c) {
        text.push_back(c);
        return true;
    }
};
}  // namespace traits
}  // namespace spirit
}  // namespace boost

namespace mf {
namespace core {
namespace syntax {

namespace qi = boost::spirit::qi;

using Iterator = std::string::const_iterator;
using Skipper = qi::ascii::space_type;

// A rule that skips white space before each of its pieces.
template <typename Signature> using Rule = qi::rule<Iterator, Signature, Skipper>;

// A rule that skips nothing (used inside lexeme[]).
template <typename Signature> using LexemeRule = qi::rule<Iterator, Signature>;

// The skipper as the rules hand it to the parsers they are made of.
using SkipParser = Rule<qi::unused_type()>::skipper_type;

template <typename Signature> using Grammar = qi::grammar<Iterator, Signature, Skipper>;

template <typename T> using Symbols = qi::symbols<char, T>;

}  // namespace syntax
}  // namespace core
}  // namespace mf
