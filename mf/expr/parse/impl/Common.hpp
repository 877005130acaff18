#pragma once
// What every grammar of the parser shares: the input iterator, the white-space skipper
// (ASCII space: bytes 9 to 13 and 32) and the rule types.
#include <string>

#include <boost/spirit/include/qi_core.hpp>
#include <boost/spirit/include/qi_grammar.hpp>
#include <boost/spirit/include/qi_rule.hpp>
#include <boost/spirit/include/qi_symbols.hpp>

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
