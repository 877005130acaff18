#pragma once
// Where a failed parse got furthest, and what the grammar expected there, and which construct
// raised an error while its node was built. Noting costs a load of the parse state's tracker
// unless the parse is a diagnosis, so ordinary parses do not pay for it; placing constructs
// costs them nothing until an error is raised.
#include <cstddef>
#include <string>
#include <vector>

#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/Expected.hpp"
#include "mf/expr/parse/impl/ParseState.hpp"

namespace mf {
namespace core {
namespace syntax {

void note_expected_slow(ParseState const& state, Iterator position, Expected what);
void note_quote_open(ParseState const& state, Iterator quote);
// Notes [begin, end) as the construct whose node could not be built, unless one is noted.
void place_construct(ParseState const& state, Iterator begin, Iterator end);

// Records that `what` was expected at `position`, in the given parse or the current one.
// Inlined everywhere: outside diagnoses it costs a load and a branch; in a diagnosis, a note
// before the tracker's floor costs one comparison more.
[[gnu::always_inline]] inline void note_expected(ParseState const& parse, Iterator position, Expected what) {
    if (parse.tracker && position >= parse.noteFrom) note_expected_slow(parse, position, what);
}
inline void note_expected(Iterator position, Expected what) { note_expected(state(), position, what); }

// Matches, reading nothing, after the opening quote of a quoted text; a diagnosis notes where
// it opened, to name it if it is never closed.
struct QuoteOpened : qi::primitive_parser<QuoteOpened> {
    template <typename Context, typename It> struct attribute { using type = qi::unused_type; };

    template <typename It, typename Context, typename SkipperType, typename Attribute>
    bool parse(It& first, It const&, Context&, SkipperType const&, Attribute&) const {
        ParseState const& parse = state();
        if (parse.tracker) note_quote_open(parse, first - 1);
        return true;
    }

    template <typename Context> qi::info what(Context&) const { return qi::info("quote-opened"); }
};

inline boost::proto::terminal<QuoteOpened>::type const quote_opened{QuoteOpened()};

// Places the construct [begin, end) if a diagnosis runs (see read_placed).
void place_construct_if_diagnosing(Iterator begin, Iterator end) noexcept;

// Whether the parse running on this thread is a diagnosis.
inline bool diagnosing() { return state().tracker != nullptr; }

// In a diagnosis, notes exactly [begin, end) as the construct whose node could not be built,
// unless one is noted: for the bytes at fault inside a construct (a bad escape).
void place_fault(Iterator begin, Iterator end) noexcept;

// Runs `read`, which reads a construct from `first` and builds its node. An error raised while
// building leaves as it came; in a diagnosis the construct is placed on the way: from where
// `first` stood to where the reading had moved it (the actions of a rule run once the rule's
// text is read, so it stands after the construct then). A guard's destructor does it, not a
// handler, so that an error passes through without being caught and raised again.
template <typename It, typename Read> bool read_placed(It& first, Read const& read) {
    struct Guard {
        It const& first;
        It const begin;
        bool done = false;
        ~Guard() {
            if (!done) place_construct_if_diagnosing(begin, first);
        }
    } guard{first, first};
    bool const matched = read();
    guard.done = true;
    return matched;
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
