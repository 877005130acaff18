#pragma once
// Where a failed parse got furthest, and what the grammar expected there. Noting costs a
// load of the parse state's tracker unless the parse is a diagnosis, so ordinary parses do
// not pay for it.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/ParseState.hpp"

namespace mf {
namespace core {
namespace syntax {

void note_expected_slow(ParseState const& state, Iterator position, char const* what);

// Records that `what` (a word or quoted punctuation) was expected at `position`.
inline void note_expected(Iterator position, char const* what) {
    ParseState const& parse = state();
    if (parse.tracker) note_expected_slow(parse, position, what);
}

// A punctuation literal (white space skipped first) that notes itself as expected where it
// does not match.
struct Punctuation : qi::primitive_parser<Punctuation> {
    template <typename Context, typename It>
    struct attribute {
        using type = qi::unused_type;
    };

    explicit Punctuation(char const* text) : mText(text), mLength(std::strlen(text)), mQuoted("\"" + std::string(text) + "\"") {}

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const& last, Context&, SkipperType const& skipper, Attribute&) const {
        qi::skip_over(first, last, skipper);
        It p = first;
        for (std::size_t i = 0; i < mLength; ++i, ++p) {
            if (p == last || *p != mText[i]) {
                note_expected(first, mQuoted.c_str());
                return false;
            }
        }
        first = p;
        return true;
    }

    template <typename Context>
    qi::info what(Context&) const {
        return qi::info("literal-string", mText);
    }

private:
    char const* mText;
    std::size_t mLength;
    std::string mQuoted;
};

// As a terminal, to combine with other parsers.
inline boost::proto::terminal<Punctuation>::type punctuation(char const* text) { return {Punctuation(text)}; }

}  // namespace syntax
}  // namespace core
}  // namespace mf
