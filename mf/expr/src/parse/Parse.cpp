// The two entry points. Each keeps its own grammar, built on its first call.
#include <boost/spirit/include/qi.hpp>

#include <algorithm>
#include <typeinfo>

#include <boost/core/demangle.hpp>

#include "lang/core/Exceptions.hpp"
#include "mf/expr/parse/Parse.hpp"
#include "nuvo/Positive.hpp"
#include "nuvo/TextPlace.hpp"

#include "mf/expr/parse/impl/Diagnostics.hpp"
#include "mf/expr/parse/impl/ExpressionGrammar.hpp"
#include "mf/expr/parse/impl/ParseState.hpp"
#include "mf/expr/parse/impl/ParseWith.hpp"
#include "mf/expr/parse/impl/PrimaryExpressionGrammar.hpp"
#include "mf/expr/parse/impl/SourceRanges.hpp"
#include "nuvo/BlockCache.hpp"

namespace mf {
namespace core {

namespace {

namespace qi = boost::spirit::qi;

// Runs `start` over the whole text (trailing white space allowed) into `result`; false, and
// `result` as it was, where the text cannot be read in full.
template <typename Start, typename Result>
bool read_whole(std::string const& text, Start const& start, Result& result, syntax::ParseOptions options) {
    nuvo::CacheGrowthScope const cacheGrowth;  // first: it ends after the old result is freed
    syntax::ParseState state(text, options);
    Result local;
    auto first = text.begin();
    bool matched = qi::phrase_parse(first, text.end(), start, qi::ascii::space, qi::skip_flag::postskip, local);
    if (matched && first != text.end()) syntax::note_expected(first, syntax::Expected::end_of_text);
    if (!matched || first != text.end()) return false;
    using std::swap;
    swap(local, result);
    return true;
}

template <typename Start, typename Result>
void parse_whole(std::string const& text, Start const& start, Result& result, syntax::ParseOptions options) {
    if (!read_whole(text, start, result, options)) throw lang::core::SyntaxError(text);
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

// The rule each operator starts with.
auto const& start_rule(Expression const*) { return expression_grammar().mExpression; }
auto const& start_rule(Vector<Assert> const*) { return assert_grammar().primary().mAssertList; }

std::string message_of(nuvo::MessageException const& error) { return error.message(); }
std::string message_of(std::exception const& error) { return error.what(); }

// The qualified name of the type of `error`, as the code names it ("nuvo::InvalidOrnId").
std::string type_name(std::exception const& error) { return boost::core::demangle(typeid(error).name()); }

// Expected pieces as words: punctuation first, then words (an operand, an operator, the end
// of the text).
std::vector<std::string> describe_all(std::vector<syntax::Expected> expected) {
    std::stable_partition(expected.begin(), expected.end(),
                          [](syntax::Expected e) { return syntax::text_of(e).punctuation; });
    std::vector<std::string> words;
    for (syntax::Expected e : expected) words.push_back(syntax::describe(e));
    return words;
}

void place(SyntaxDiagnosis& diagnosis, std::string const& text, std::size_t offset) {
    nuvo::LineColumn const place = nuvo::place_of(text, offset);
    diagnosis.offset = diagnosis.begin = diagnosis.end = offset;
    diagnosis.line = place.line;
    diagnosis.column = place.column;
}

// A construction error, at the construct the parse placed (the whole text if none was).
void place_construct(SyntaxDiagnosis& diagnosis, std::string const& text, syntax::Furthest const& furthest) {
    std::size_t const begin = furthest.constructPlaced ? furthest.constructBegin : 0;
    place(diagnosis, text, begin);
    diagnosis.construction = true;
    diagnosis.end = furthest.constructPlaced ? furthest.constructEnd : text.size();
}

// Parses with tracking on; an error becomes the diagnosis: for a syntax error, how far the
// grammar got (a NestingTooDeep where the level began that could not be entered); for an
// error raised while a node was built, the construct that raised it.
template <typename Result> SyntaxDiagnosis diagnose_with(std::string const& text, bool shortcuts = true) {
    SyntaxDiagnosis diagnosis;
    syntax::Furthest furthest;
    Result result;
    auto const failed = [&](auto const& error) {
        diagnosis.failed = true;
        diagnosis.error_type = type_name(error);
        diagnosis.error_message = message_of(error);
    };
    try {
        // A syntax error is not raised here: the diagnosis describes it without the cost.
        if (!read_whole(text, start_rule(&result), result, syntax::ParseOptions{shortcuts, &furthest})) {
            failed(lang::core::SyntaxError(text));
            place(diagnosis, text, furthest.offset);
            diagnosis.expected = describe_all(furthest.expected);
            if (furthest.unclosedQuote)
                diagnosis.note = "unterminated string opened at byte " + std::to_string(furthest.unclosedQuoteOpen);
        }
    } catch (lang::core::NestingTooDeep const& error) {
        failed(error);
        place(diagnosis, text, error.offset());
    } catch (nuvo::MessageException const& error) {
        failed(error);
        place_construct(diagnosis, text, furthest);
    } catch (nuvo::Positive<double>::NonPositiveValueFound const& error) {
        failed(error);
        place_construct(diagnosis, text, furthest);
    }
    return diagnosis;
}

}  // namespace

std::string SyntaxDiagnosis::message() const {
    if (!failed) return "no syntax error";
    if (construction)
        return error_type + " at bytes " + std::to_string(begin) + "-" + std::to_string(end) + ": " + error_message;
    std::string text = "syntax error at byte " + std::to_string(offset);
    for (std::size_t i = 0; i < expected.size(); ++i)
        text += (i == 0 ? ": expected " : i + 1 == expected.size() ? " or " : ", ") + expected[i];
    if (!note.empty()) text += " (" + note + ")";
    return text;
}

SyntaxDiagnosis diagnose(std::string const& text) { return diagnose_with<Expression>(text); }
SyntaxDiagnosis diagnose_asserts(std::string const& text) { return diagnose_with<Vector<Assert>>(text); }

namespace {

// Reads with the plain options; a syntax error leaves with its place, from a diagnosis of the
// same text (a NestingTooDeep comes placed already). Only failed parses pay for it, and the
// error is raised once, from here.
template <typename Result>
void parse_placing_errors(std::string const& text, Result& result, syntax::ParseOptions options = {}) {
    if (read_whole(text, start_rule(&result), result, options)) return;
    lang::core::SyntaxError error(text);
    try {
        SyntaxDiagnosis const diagnosis = diagnose_with<Result>(text);
        if (diagnosis.failed && !diagnosis.construction) error.set_place(diagnosis.offset, diagnosis.expected);
    } catch (std::exception const&) {
        // Out of memory for the diagnosis: the error leaves without its place.
    }
    throw error;
}

// Parses with every node's range recorded; the map is filled only when the parse succeeds.
template <typename Result> void parse_with_map(std::string const& text, Result& result, SourceMap& map) {
    SourceMap recorded;
    syntax::SourceMapWriter::reserve(recorded, text.size());
    parse_placing_errors(text, result, syntax::ParseOptions{true, nullptr, &recorded});
    swap(recorded, map);
}

}  // namespace

void Parse::operator()(std::string const& text, Expression& result) const { parse_placing_errors(text, result); }

void Parse::operator()(std::string const& text, Vector<Assert>& result) const { parse_placing_errors(text, result); }

void Parse::operator()(std::string const& text, Expression& result, SourceMap& map) const {
    parse_with_map(text, result, map);
}

void Parse::operator()(std::string const& text, Vector<Assert>& result, SourceMap& map) const {
    parse_with_map(text, result, map);
}

void syntax::parse_with(std::string const& text, Expression& result, ParseOptions options) {
    parse_whole(text, start_rule(&result), result, options);
}

void syntax::parse_with(std::string const& text, Vector<Assert>& result, ParseOptions options) {
    parse_whole(text, start_rule(&result), result, options);
}

SyntaxDiagnosis syntax::diagnose_with(std::string const& text, Entry entry, bool shortcuts) {
    // core::diagnose_with: the template above, which this function's own name hides.
    return entry == Entry::asserts ? core::diagnose_with<Vector<Assert>>(text, shortcuts)
                                   : core::diagnose_with<Expression>(text, shortcuts);
}

}  // namespace core
}  // namespace mf
