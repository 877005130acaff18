#pragma once
// The punctuation of the grammar: literals that skip white space first and, where they do not
// match, note themselves as expected there (for diagnoses). Every form writes its
// punctuation with these, so that every form reports a missing piece the same way.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/Diagnostics.hpp"
#include "mf/expr/parse/impl/Expected.hpp"

namespace mf {
namespace core {
namespace syntax {

struct Punctuation : qi::primitive_parser<Punctuation> {
    template <typename Context, typename It> struct attribute { using type = qi::unused_type; };

    constexpr explicit Punctuation(Expected what)
        : mWhat(what), mText(text_of(what).text), mLength(length(mText)), mNotedFrom(0) {}
    // A mark or word of its own, noting `what` only where it goes wrong after its first byte.
    constexpr Punctuation(char const* text, Expected what)
        : mWhat(what), mText(text), mLength(length(text)), mNotedFrom(1) {}

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context&, SkipperType const& skipper, Attribute&) const {
        qi::skip_over(first, last, skipper);
        It p = first;
        for (std::size_t i = 0; i < mLength; ++i, ++p) {
            if (p == last || *p != mText[i]) {
                // a longer mark goes wrong at its first byte that differs
                if (i >= mNotedFrom) note_expected(p, mWhat);
                return false;
            }
        }
        first = p;
        return true;
    }

    template <typename Context> qi::info what(Context&) const { return qi::info("literal-string", mText); }

private:
    static constexpr std::size_t length(char const* text) {
        std::size_t n = 0;
        while (text[n] != '\0') ++n;
        return n;
    }

    Expected mWhat;
    char const* mText;
    std::size_t mLength;
    std::size_t mNotedFrom;  // the first byte whose mismatch is noted
};

using PunctuationTerminal = boost::proto::terminal<Punctuation>::type;

// A literal text (a keyword, a mark of several bytes) that, where it begins to match but does
// not, notes `what` as expected at its first byte that differs: "$[noeven" can still go on.
// Where its first byte differs it notes nothing: the alternatives around it say what can come.
// The text must outlive the grammar.
inline PunctuationTerminal spelled(char const* text, Expected what) { return {Punctuation(text, what)}; }

// Matches, reading nothing; a diagnosis notes `what` as expected where the next piece begins.
// For a piece that notes nothing of its own where it fails (a number after a separator).
struct Expecting : qi::primitive_parser<Expecting> {
    template <typename Context, typename It> struct attribute { using type = qi::unused_type; };

    constexpr explicit Expecting(Expected what) : mWhat(what) {}

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context&, SkipperType const& skipper, Attribute&) const {
        ParseState const& parse = state();
        if (parse.tracker) {
            It at = first;
            qi::skip_over(at, last, skipper);
            note_expected(parse, at, mWhat);
        }
        return true;
    }

    template <typename Context> qi::info what(Context&) const { return qi::info("expecting"); }

private:
    Expected mWhat;
};

inline boost::proto::terminal<Expecting>::type expecting(Expected what) { return {Expecting(what)}; }

// In a diagnosis, where `word` begins at `at` but goes wrong before its end ("=" for "=="),
// notes `what` as expected at the first byte that differs.
template <typename It>
void note_begun_word(ParseState const& parse, std::string const& word, It const& at, It const& last, Expected what) {
    if (word.size() < 2) return;  // a single character matches in full or not at all
    auto const differs = std::mismatch(word.begin(), word.end(), at, last);
    if (differs.first != word.begin() && differs.first != word.end()) note_expected(parse, differs.second, what);
}

// Matches, reading nothing, before a choice of words; a diagnosis notes `what` as expected
// where a word begun at the next piece (but not finished there) goes wrong: after "{a er" the
// text can still go on to "error".
struct BegunWords : qi::primitive_parser<BegunWords> {
    template <typename Context, typename It> struct attribute { using type = qi::unused_type; };

    BegunWords(std::vector<std::string> words, Expected what) : mWords(std::move(words)), mWhat(what) {}

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context&, SkipperType const& skipper, Attribute&) const {
        ParseState const& parse = state();
        if (!parse.tracker) return true;
        It at = first;
        qi::skip_over(at, last, skipper);
        for (std::string const& word : mWords) note_begun_word(parse, word, at, last, mWhat);
        return true;
    }

    template <typename Context> qi::info what(Context&) const { return qi::info("begun-words"); }

private:
    std::vector<std::string> mWords;
    Expected mWhat;
};

inline boost::proto::terminal<BegunWords>::type begun_words(std::vector<std::string> words, Expected what) {
    return {BegunWords(std::move(words), what)};
}

// The marks, as terminals to combine with other parsers.
namespace punct {
inline PunctuationTerminal const comma{Punctuation(Expected::comma)};
inline PunctuationTerminal const semicolon{Punctuation(Expected::semicolon)};
inline PunctuationTerminal const colon{Punctuation(Expected::colon)};
inline PunctuationTerminal const openAngle{Punctuation(Expected::open_angle)};
inline PunctuationTerminal const closeAngle{Punctuation(Expected::close_angle)};
inline PunctuationTerminal const openParen{Punctuation(Expected::open_paren)};
inline PunctuationTerminal const closeParen{Punctuation(Expected::close_paren)};
inline PunctuationTerminal const openBrace{Punctuation(Expected::open_brace)};
inline PunctuationTerminal const closeBrace{Punctuation(Expected::close_brace)};
inline PunctuationTerminal const openBracket{Punctuation(Expected::open_bracket)};
inline PunctuationTerminal const closeBracket{Punctuation(Expected::close_bracket)};
inline PunctuationTerminal const quote{Punctuation(Expected::quote)};
inline PunctuationTerminal const subsystemEnd{Punctuation(Expected::subsystem_end)};
// The marks of an origin, {a, b, c, [{d, e}, {f, g})}, written without blanks inside.
inline PunctuationTerminal const originOpenPair{Punctuation(Expected::origin_open_pair)};
inline PunctuationTerminal const originNextPair{Punctuation(Expected::origin_next_pair)};
inline PunctuationTerminal const originClose{Punctuation(Expected::origin_close)};
// The keywords of "$time" and "$starttime".
inline PunctuationTerminal const timeWord{Punctuation(Expected::time_word)};
inline PunctuationTerminal const startTimeWord{Punctuation(Expected::start_time_word)};
}  // namespace punct

}  // namespace syntax
}  // namespace core
}  // namespace mf
