// The two entry points. Each keeps its own grammar, built on its first call.
#include <boost/spirit/include/qi.hpp>

#include "lang/core/Exceptions.hpp"
#include "mf/expr/parse/Parse.hpp"
#include <algorithm>

#include "mf/expr/parse/impl/Diagnostics.hpp"
#include "mf/expr/parse/impl/ExpressionGrammar.hpp"
#include "mf/expr/parse/impl/Nesting.hpp"
#include "mf/expr/parse/impl/PrimaryExpressionGrammar.hpp"
#include "nuvo/BlockCache.hpp"

namespace mf {
namespace core {

namespace {

namespace qi = boost::spirit::qi;

// Runs `start` over the whole text (trailing white space allowed) into `result`.
template <typename Start, typename Result>
void parse_whole(std::string const& text, Start const& start, Result& result) {
    nuvo::CacheGrowthScope const cacheGrowth;  // first: it ends after the old result is freed
    syntax::ParseScope scope(text);
    Result local;
    auto first = text.begin();
    bool matched = qi::phrase_parse(first, text.end(), start, qi::ascii::space, qi::skip_flag::postskip, local);
    if (matched && first != text.end()) syntax::note_expected(first, "the end of the text");
    if (!matched || first != text.end()) throw lang::core::SyntaxError(text);
    using std::swap;
    swap(local, result);
}

// Parses with tracking on; a syntax error becomes the diagnosis of how far the grammar got.
template <typename Result>
SyntaxDiagnosis diagnose_with(std::string const& text) {
    SyntaxDiagnosis diagnosis;
    syntax::DiagnosisScope scope(text);
    Result result;
    try {
        Parse()(text, result);
    } catch (lang::core::SyntaxError const&) {
        syntax::Furthest const& furthest = scope.result();
        diagnosis.failed = true;
        diagnosis.offset = furthest.offset;
        diagnosis.expected.assign(furthest.expected.begin(), furthest.expected.end());
        // Punctuation first, then words (an operand, an operator, the end of the text).
        std::stable_partition(diagnosis.expected.begin(), diagnosis.expected.end(),
                              [](std::string const& e) { return e[0] == '"'; });
    }
    return diagnosis;
}

}  // namespace

std::string SyntaxDiagnosis::message() const {
    if (!failed) return "no syntax error";
    std::string text = "syntax error at byte " + std::to_string(offset);
    for (std::size_t i = 0; i < expected.size(); ++i)
        text += (i == 0 ? ": expected " : i + 1 == expected.size() ? " or " : ", ") + expected[i];
    return text;
}

SyntaxDiagnosis diagnose(std::string const& text) { return diagnose_with<Expression>(text); }
SyntaxDiagnosis diagnose_asserts(std::string const& text) { return diagnose_with<Vector<Assert>>(text); }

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
