// The two entry points. Each keeps its own grammar, built on its first call.
#include <boost/spirit/include/qi.hpp>

#include <atomic>
#include <optional>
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

// Reads with `start` at `first` (after white space), into `out`, and skips the white space
// after what it read: a rule through the parser library; the expression grammar straight
// with its operator layers, as its rule would.
template <typename Start, typename Result> bool read_start(syntax::Iterator& first, syntax::Iterator const& last,
                                                           Start const& start, Result& out, syntax::ParseState&) {
    return qi::phrase_parse(first, last, start, qi::ascii::space, qi::skip_flag::postskip, out);
}
bool read_start(syntax::Iterator& first, syntax::Iterator const& last, ExpressionGrammar const& start, Expression& out,
                syntax::ParseState& state) {
    if (!start.read(first, last, out, state)) return false;
    qi::skip_over(first, last, qi::compile<qi::domain>(qi::ascii::space));
    return true;
}

// Runs `start` over the whole text (trailing white space allowed) into `result`; false, and
// `result` as it was, where the text cannot be read in full. Then `stop` is where the reading
// noted the end of the text as expected, or 0 where `start` matched nothing: a diagnosis of
// the text, reading it as this read did, gets at least that far. Inlined into each entry,
// which so makes no call of its own before the grammar's.
template <typename Start, typename Result>
[[gnu::always_inline]] inline bool read_whole(std::string const& text, Start const& start, Result& result,
                                              syntax::ParseOptions const& options, std::size_t& stop) {
    nuvo::CacheGrowthScope const cacheGrowth;  // first: it ends after the old result is freed
    syntax::ParseState state(text, options);
    Result local;
    auto first = text.begin();
    bool matched = read_start(first, text.end(), start, local, state);
    if (matched && first != text.end()) syntax::note_expected(first, syntax::Expected::end_of_text);
    if (!matched || first != text.end()) {
        stop = matched ? static_cast<std::size_t>(first - text.begin()) : 0;
        return false;
    }
    using std::swap;
    swap(local, result);
    return true;
}

template <typename Start, typename Result>
void parse_whole(std::string const& text, Start const& start, Result& result, syntax::ParseOptions options) {
    std::size_t stop = 0;
    if (!read_whole(text, start, result, options, stop)) throw lang::core::SyntaxError(text);
}

// Each operator keeps its own grammar (`Which` tells them apart), built on its first use (a
// failed build is retried on the next). Once built, it is found with one load: the entry
// points then hold no cleanup for the construction of a static, which a syntax error raised
// from them would make the unwinder read through.
template <int Which> class BuiltOnce {
public:
    static ExpressionGrammar const& get() {
        ExpressionGrammar const* const built = grammar.load(std::memory_order_acquire);
        return built ? *built : build();
    }

private:
    [[gnu::noinline]] static ExpressionGrammar const& build() {
        static ExpressionGrammar const made;
        grammar.store(&made, std::memory_order_release);
        return made;
    }
    static inline std::atomic<ExpressionGrammar const*> grammar{nullptr};
};
ExpressionGrammar const& expression_grammar() { return BuiltOnce<0>::get(); }
ExpressionGrammar const& assert_grammar() { return BuiltOnce<1>::get(); }

// What each operator starts with: the expression grammar, or the rule of assertion lists.
ExpressionGrammar const& start_rule(Expression const*) { return expression_grammar(); }
auto const& start_rule(Vector<Assert> const*) { return assert_grammar().primary().mAssertList; }

std::string message_of(nuvo::MessageException const& error) { return error.message(); }
std::string message_of(std::exception const& error) { return error.what(); }

// The qualified name of the type of `error`, as the code names it ("nuvo::InvalidOrnId").
std::string type_name(std::exception const& error) { return boost::core::demangle(typeid(error).name()); }

// Expected pieces as words: punctuation first, then words (an operand, an operator, the end
// of the text).
std::vector<std::string> describe_all(syntax::ExpectedSet const& expected) {
    std::vector<std::string> words;
    words.reserve(static_cast<std::size_t>(expected.end() - expected.begin()));
    for (bool const punctuation : {true, false})
        for (syntax::Expected e : expected)
            if (syntax::text_of(e).punctuation == punctuation) words.push_back(syntax::describe(e));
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

// How a diagnosis read ended.
enum class Ending { parsed, syntax_error, nesting_too_deep, construction_error };

// Reads the text once more, noting in `furthest` how far the grammar got and what it expected
// there, and the construct of an error raised while a node was built; `raised` sees such an
// error, or a NestingTooDeep, whose place goes to `furthest.offset`. Notes before
// `furthest.floor` are left out.
template <typename Result, typename Raised> Ending read_noting(std::string const& text, syntax::Furthest& furthest,
                                                               Raised const& raised,
                                                               syntax::ParseOptions options = {}) {
    Result result;
    options.tracker = &furthest;
    std::size_t stop = 0;
    try {
        return read_whole(text, start_rule(&result), result, options, stop) ? Ending::parsed : Ending::syntax_error;
    } catch (lang::core::NestingTooDeep const& error) {
        furthest.offset = error.offset();
        raised(error);
        return Ending::nesting_too_deep;
    } catch (nuvo::MessageException const& error) {
        raised(error);
        return Ending::construction_error;
    } catch (nuvo::Positive<double>::NonPositiveValueFound const& error) {
        raised(error);
        return Ending::construction_error;
    }
}

// The diagnosis of a text: for a syntax error, how far the grammar got (a NestingTooDeep
// where the level began that could not be entered); for an error raised while a node was
// built, the construct that raised it. A `floor` other than 0 is where a read of the text with
// the same results stopped (read_whole's `stop`).
template <typename Result>
SyntaxDiagnosis diagnose_with(std::string const& text, syntax::ParseOptions options, std::size_t floor = 0) {
    SyntaxDiagnosis diagnosis;
    syntax::Furthest furthest;
    furthest.floor = floor;
    auto const failed = [&](auto const& error) {
        diagnosis.failed = true;
        diagnosis.error_type = type_name(error);
        diagnosis.error_message = message_of(error);
    };
    switch (read_noting<Result>(text, furthest, failed, options)) {
        case Ending::parsed: break;
        case Ending::syntax_error:
            // Not raised by the read: the diagnosis describes it without the cost.
            failed(lang::core::SyntaxError(text));
            place(diagnosis, text, furthest.offset);
            diagnosis.expected = describe_all(furthest.expected);
            if (furthest.unclosedQuote)
                diagnosis.note = "unterminated string opened at byte " + std::to_string(furthest.unclosedQuoteOpen);
            break;
        case Ending::nesting_too_deep: place(diagnosis, text, furthest.offset); break;
        case Ending::construction_error: place_construct(diagnosis, text, furthest); break;
    }
    return diagnosis;
}

// The SyntaxError of a text that did not parse, placed by a diagnosis read: at the furthest
// point with what was expected there, or where a NestingTooDeep of that read began. Returned
// to be raised as it is, so that it is made once, in place. Out of memory for the diagnosis,
// or where the read ends in a construction error, it has no place. `floor` as for
// diagnose_with: the read that failed knows where it stopped, and every note the diagnosis
// would make before that gives way to one made there. Without `nodes`, the diagnosis makes
// none of the commonest nodes (ParseOptions::nodes): Parse's, after a read that made them
// all from the same text and raised nothing.
template <typename Result>
lang::core::SyntaxError placed_syntax_error(std::string const& text, std::size_t floor, bool nodes) {
    lang::core::SyntaxError error(text);
    try {
        syntax::Furthest furthest;
        furthest.floor = floor;
        syntax::ParseOptions options;
        options.nodes = nodes;
        auto const ignored = [](auto const&) {};
        switch (read_noting<Result>(text, furthest, ignored, options)) {
            case Ending::syntax_error: error.set_place(furthest.offset, describe_all(furthest.expected)); break;
            case Ending::nesting_too_deep: error.set_place(furthest.offset, {}); break;
            case Ending::parsed:
            case Ending::construction_error: break;
        }
    } catch (std::exception const&) {
        // The error leaves without its place.
    }
    return error;
}

// Where a parse of `text` stopped (see read_whole), or none where it parsed.
template <typename Result> std::optional<std::size_t> stop_of(std::string const& text) {
    Result result;
    std::size_t stop = 0;
    if (read_whole(text, start_rule(&result), result, {}, stop)) return std::nullopt;
    return stop;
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

SyntaxDiagnosis diagnose(std::string const& text) { return diagnose_with<Expression>(text, {}); }
SyntaxDiagnosis diagnose_asserts(std::string const& text) { return diagnose_with<Vector<Assert>>(text, {}); }

SyntaxDiagnosis syntax::diagnose_with(std::string const& text, bool asserts, ParseOptions options, std::size_t floor) {
    return asserts ? mf::core::diagnose_with<Vector<Assert>>(text, options, floor)
                   : mf::core::diagnose_with<Expression>(text, options, floor);
}

std::optional<std::size_t> syntax::failed_read_stop(std::string const& text, bool asserts) {
    return asserts ? stop_of<Vector<Assert>>(text) : stop_of<Expression>(text);
}

lang::core::SyntaxError syntax::placed_syntax_error(std::string const& text, bool asserts, std::size_t floor) {
    return asserts ? mf::core::placed_syntax_error<Vector<Assert>>(text, floor, true)
                   : mf::core::placed_syntax_error<Expression>(text, floor, true);
}

namespace {

// Reads with the given options; a syntax error is raised from here, once, with its place. Only
// failed parses pay for placing it. Inlined, so that the error unwinds no frame of its own.
template <typename Result>
[[gnu::always_inline]] inline void parse_placing_errors(std::string const& text, Result& result,
                                                        syntax::ParseOptions const& options = {}) {
    std::size_t stop = 0;
    if (!read_whole(text, start_rule(&result), result, options, stop))
        throw placed_syntax_error<Result>(text, stop, false);
}

// Empties a map that a parse filled, unless the parse succeeded.
class EmptiedUnlessKept {
public:
    explicit EmptiedUnlessKept(SourceMap& map) noexcept : mMap(&map) {}
    EmptiedUnlessKept(EmptiedUnlessKept const&) = delete;
    EmptiedUnlessKept& operator=(EmptiedUnlessKept const&) = delete;
    ~EmptiedUnlessKept() {
        if (mMap) mMap->clear();
    }
    void keep() noexcept { mMap = nullptr; }

private:
    SourceMap* mMap;
};

// Parses with every node's range recorded into `recorded`, which is emptied if the parse fails.
template <typename Result> void parse_recording(std::string const& text, Result& result, SourceMap& recorded) {
    EmptiedUnlessKept emptied(recorded);
    syntax::SourceMapWriter::start(recorded, text.size());
    parse_placing_errors(text, result, syntax::ParseOptions{true, nullptr, &recorded});
    emptied.keep();
}

// Parses with every node's range recorded; the map is filled only when the parse succeeds. An
// empty map, the common case, is filled in place.
template <typename Result> void parse_with_map(std::string const& text, Result& result, SourceMap& map) {
    if (map.empty()) return parse_recording(text, result, map);
    SourceMap recorded;
    parse_recording(text, result, recorded);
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

}  // namespace core
}  // namespace mf
