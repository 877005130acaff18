#pragma once
// The punctuation of the grammar: literals that skip white space first and, where they do not
// match, note themselves as expected there (for diagnoses). Every form writes its
// punctuation with these, so that every form reports a missing piece the same way.
#include <cstddef>

#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/Diagnostics.hpp"
#include "mf/expr/parse/impl/Expected.hpp"

namespace mf {
namespace core {
namespace syntax {

struct Punctuation : qi::primitive_parser<Punctuation> {
    template <typename Context, typename It> struct attribute { using type = qi::unused_type; };

    constexpr explicit Punctuation(Expected what) : mWhat(what), mText(text_of(what).text), mLength(length(mText)) {}

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context&, SkipperType const& skipper, Attribute&) const {
        qi::skip_over(first, last, skipper);
        It p = first;
        for (std::size_t i = 0; i < mLength; ++i, ++p) {
            if (p == last || *p != mText[i]) {
                note_expected(p, mWhat);  // a longer mark goes wrong at its first byte that differs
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
};

using PunctuationTerminal = boost::proto::terminal<Punctuation>::type;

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
