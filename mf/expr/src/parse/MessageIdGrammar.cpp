// Message ids: a quoted text without escapes, checked by the foundation library.
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "mf/expr/parse/impl/InputBytes.hpp"
#include "mf/expr/parse/impl/MessageIdGrammar.hpp"
#include "mf/expr/parse/impl/Punctuation.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

namespace {

// Reads a text in double quotes and makes a message id of it. One rule yields the bytes between
// the quotes as a range of the input, and the other passes that range to the checker, whose result
// is the id.
struct MakeMessageIdImpl {
    nuvo::MessageId operator()(boost::iterator_range<syntax::Iterator> const& text) const {
        return nuvo::detail::MessageIdCheck()(syntax::input_bytes(text), text.size());
    }
};
boost::phoenix::function<MakeMessageIdImpl> const makeMessageId;

}  // namespace

MessageIdGrammar::MessageIdGrammar() : MessageIdGrammar::base_type(mMessageId) {
    using qi::_1;
    using qi::_val;
    using qi::standard::char_;

    // The lexeme keeps blanks inside the quotes. A backslash is an ordinary character, so the next
    // quote ends the text, and "" passes an empty range on.
    mMessageIdText = qi::lexeme['"' >> syntax::quote_opened >> qi::raw[*(char_ - '"')] >> syntax::punct::quote];
    mMessageId = mMessageIdText[_val = makeMessageId(_1)];
}

}  // namespace core
}  // namespace mf
