// Identifiers.
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "mf/expr/parse/impl/CharClasses.hpp"
#include "mf/expr/parse/impl/InputBytes.hpp"
#include "mf/expr/parse/impl/OrnIdGrammar.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

namespace {

// Reads one identifier as raw text and turns it into a nuvo::OrnId: the action hands OrnIdCheck
// the matched bytes and their count.
struct MakeOrnIdImpl {
    nuvo::OrnId operator()(boost::iterator_range<syntax::Iterator> const& text) const {
        return nuvo::detail::OrnIdCheck()(syntax::input_bytes(text), text.size());
    }
};
boost::phoenix::function<MakeOrnIdImpl> const makeOrnId;

}  // namespace

OrnIdGrammar::OrnIdGrammar() : OrnIdGrammar::base_type(mOrnId) {
    using qi::_1;
    using qi::_val;

    // lexeme turns the skipper off between the characters, so white space ends a name: from "ab c"
    // only "ab" is taken.
    mOrnIdText = qi::lexeme[qi::raw[qi::char_(syntax::identifier_start_set) >> *qi::char_(syntax::identifier_char_set)]];
    mOrnId = mOrnIdText[_val = makeOrnId(_1)];
}

}  // namespace core
}  // namespace mf
