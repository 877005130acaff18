// The two entry points. Each keeps its own grammar, built on its first call.
#include <boost/spirit/include/qi.hpp>

#include "lang/core/Exceptions.hpp"
#include "mf/expr/parse/Parse.hpp"
#include "mf/expr/parse/impl/ExpressionGrammar.hpp"
#include "mf/expr/parse/impl/Nesting.hpp"
#include "mf/expr/parse/impl/PrimaryExpressionGrammar.hpp"

namespace mf {
namespace core {

namespace {

namespace qi = boost::spirit::qi;

// Runs `start` over the whole text (trailing white space allowed) into `result`.
template <typename Start, typename Result>
void parse_whole(std::string const& text, Start const& start, Result& result) {
    syntax::ParseScope scope(text);
    Result local;
    auto first = text.begin();
    bool matched = qi::phrase_parse(first, text.end(), start, qi::ascii::space, qi::skip_flag::postskip, local);
    if (!matched || first != text.end()) throw lang::core::SyntaxError(text);
    using std::swap;
    swap(local, result);
}

}  // namespace

void Parse::operator()(std::string const& text, Expression& result) const {
    static ExpressionGrammar const grammar;  // built once; a failed build is retried next call
    parse_whole(text, grammar.mExpression, result);
}

void Parse::operator()(std::string const& text, Vector<Assert>& result) const {
    static ExpressionGrammar const grammar;  // a grammar of its own, not the one above
    parse_whole(text, grammar.primary().mAssertList, result);
}

}  // namespace core
}  // namespace mf
