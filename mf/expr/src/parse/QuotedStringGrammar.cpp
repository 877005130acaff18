// Quoted strings.
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "mf/expr/parse/impl/Punctuation.hpp"
#include "mf/expr/parse/impl/QuotedStringGrammar.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

namespace {

// The content has each \" turned into a quote; putting the backslashes back gives the
// source text between the quotes, which the language core decodes.
struct DecodeQuotedImpl {
    lang::core::BasicQuotedString<std::u16string> operator()(std::string const& content) const {
        std::string source;
        source.reserve(content.size() + 8);
        for (char c : content) {
            if (c == '"') source += '\\';
            source += c;
        }
        return lang::core::BasicQuotedString<std::u16string>(lang::core::QuotedStringConversion::deserialize(source));
    }
};
boost::phoenix::function<DecodeQuotedImpl> const decodeQuoted;

}  // namespace

QuotedStringGrammar::QuotedStringGrammar() : QuotedStringGrammar::base_type(mQuotedString) {
    using qi::_1;
    using qi::_val;
    using qi::lit;
    using qi::standard::char_;

    // An unclosed text notes the quote as expected at the end of the text.
    mQuotedText = qi::lexeme['"' >> syntax::quote_opened >> *((lit("\\\"") >> qi::attr('"')) | (char_ - '"')) >>
                             syntax::punct::quote];
    mQuotedString = mQuotedText[_val = decodeQuoted(_1)];
}

}  // namespace core
}  // namespace mf
