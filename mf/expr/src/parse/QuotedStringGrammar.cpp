// Quoted strings and message ids.
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "mf/expr/parse/impl/MessageIdGrammar.hpp"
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
struct MakeMessageIdImpl {
    nuvo::MessageId operator()(std::string const& text) const {
        return nuvo::detail::MessageIdCheck()(text.data(), text.size());
    }
};
boost::phoenix::function<DecodeQuotedImpl> const decodeQuoted;
boost::phoenix::function<MakeMessageIdImpl> const makeMessageId;

}  // namespace

QuotedStringGrammar::QuotedStringGrammar() : QuotedStringGrammar::base_type(mQuotedString) {
    using qi::_1;
    using qi::_val;
    using qi::lit;
    using qi::standard::char_;

    mQuotedText = qi::lexeme['"' >> *((lit("\\\"") >> qi::attr('"')) | (char_ - '"')) >> '"'];
    mQuotedString = mQuotedText[_val = decodeQuoted(_1)];
}

MessageIdGrammar::MessageIdGrammar() : MessageIdGrammar::base_type(mMessageId) {
    using qi::_1;
    using qi::_val;
    using qi::standard::char_;

    mMessageIdText = qi::lexeme['"' >> *(char_ - '"') >> '"'];
    mMessageId = mMessageIdText[_val = makeMessageId(_1)];
}

}  // namespace core
}  // namespace mf
