// The two entry points. Each keeps its own grammar, built on its first call.
#include <boost/spirit/include/qi.hpp>

#include "lang/core/Exceptions.hpp"
#include "mf/expr/parse/Parse.hpp"
#include <algorithm>

#include "mf/expr/parse/impl/Diagnostics.hpp"
#include "mf/expr/parse/impl/ExpressionGrammar.hpp"
#include "mf/expr/parse/impl/ParseState.hpp"
#include "mf/expr/parse/impl/ParseWith.hpp"
#include "mf/expr/parse/impl/PrimaryExpressionGrammar.hpp"
#include "mf/expr/parse/impl/SourceRanges.hpp"

namespace mf {
namespace core {

namespace {

namespace qi = boost::spirit::qi;

// Runs `start` over the whole text (trailing white space allowed) into `result`.
template <typename Start, typename Result>
void parse_whole(std::string const& text, Start const& start, Result& result, syntax::ParseOptions options) {
    syntax::ParseState state(text, options);
    Result local;
    auto first = text.begin();
    bool matched = qi::phrase_parse(first, text.end(), start, qi::ascii::space, qi::skip_flag::postskip, local);
    if (matched && first != text.end()) syntax::note_expected(first, syntax::Expected::end_of_text);
    if (!matched || first != text.end()) throw lang::core::SyntaxError(text);
    using std::swap;
    swap(local, result);
}

// Each operator keeps its own grammar, built on its first use (a failed build is retried
// on the next).
ExpressionGrammar const& expression_grammar() {
    static ExpressionGrammar const grammar;
    return grammar;
}
ExpressionGrammar const& assert_grammar() {
    static ExpressionGrammar const grammar;  // a grammar of its own, not the one above
    return grammar;
}

// Parses with tracking on; a syntax error becomes the diagnosis of how far the grammar got.
template <typename Result> SyntaxDiagnosis diagnose_with(std::string const& text) {
    SyntaxDiagnosis diagnosis;
    syntax::Furthest furthest;
    Result result;
    try {
        syntax::parse_with(text, result, syntax::ParseOptions{true, &furthest});
    } catch (lang::core::SyntaxError const&) {
        diagnosis.failed = true;
        diagnosis.offset = furthest.offset;
        // Punctuation first, then words (an operand, an operator, the end of the text).
        std::vector<syntax::Expected> expected = furthest.expected;
        std::stable_partition(expected.begin(), expected.end(),
                              [](syntax::Expected e) { return syntax::text_of(e).punctuation; });
        for (syntax::Expected e : expected) diagnosis.expected.push_back(syntax::describe(e));
    }
    return diagnosis;
}

// Parses with every node's range recorded.
template <typename Result> void parse_with_map(std::string const& text, Result& result, SourceMap& map) {
    SourceMap recorded;
    syntax::SourceMapWriter::reserve(recorded, text.size());
    syntax::parse_with(text, result, syntax::ParseOptions{true, nullptr, &recorded});
    swap(recorded, map);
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
    syntax::parse_with(text, result, syntax::ParseOptions{});
}

void Parse::operator()(std::string const& text, Vector<Assert>& result) const {
    syntax::parse_with(text, result, syntax::ParseOptions{});
}

void Parse::operator()(std::string const& text, Expression& result, SourceMap& map) const {
    parse_with_map(text, result, map);
}

void Parse::operator()(std::string const& text, Vector<Assert>& result, SourceMap& map) const {
    parse_with_map(text, result, map);
}

void syntax::parse_with(std::string const& text, Expression& result, ParseOptions options) {
    parse_whole(text, expression_grammar().mExpression, result, options);
}

void syntax::parse_with(std::string const& text, Vector<Assert>& result, ParseOptions options) {
    parse_whole(text, assert_grammar().primary().mAssertList, result, options);
}

}  // namespace core
}  // namespace mf
