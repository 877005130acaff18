// Quoted strings.
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include <cstddef>
#include <string>

#include "lang/core/Exceptions.hpp"

#include "mf/expr/parse/impl/Diagnostics.hpp"
#include "mf/expr/parse/impl/Punctuation.hpp"
#include "mf/expr/parse/impl/QuotedStringGrammar.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

namespace {

// The text between the quotes, as written, which the language core decodes. A diagnosis
// places an error of the decoding at the bytes at fault (a bad escape from its backslash).
struct DecodeQuotedImpl {
    lang::core::BasicQuotedString<std::u16string> operator()(
        boost::iterator_range<syntax::Iterator> const& quoted) const {
        syntax::Iterator const begin = quoted.begin() + 1;
        std::string const source(begin, quoted.end() - 1);
        if (!syntax::diagnosing()) return decoded(source);
        try {
            return decoded(source);
        } catch (lang::core::InvalidQuotedString const& error) {
            auto const at = begin + static_cast<std::ptrdiff_t>(error.offset());
            syntax::place_fault(at, at + static_cast<std::ptrdiff_t>(error.length()));
            throw;
        }
    }

    static lang::core::BasicQuotedString<std::u16string> decoded(std::string const& source) {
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
    mQuotedText = qi::lexeme['"' >> syntax::quote_opened >> *(lit("\\\"") | (char_ - '"')) >> syntax::punct::quote];
    mQuotedString = qi::raw[mQuotedText][_val = decodeQuoted(_1)];
}

}  // namespace core
}  // namespace mf
