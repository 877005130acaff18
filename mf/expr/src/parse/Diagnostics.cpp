// Tracking how far a parse got, for diagnoses.
#include <algorithm>

#include "mf/expr/parse/impl/CharClasses.hpp"
#include "mf/expr/parse/impl/Diagnostics.hpp"

namespace mf {
namespace core {
namespace syntax {

// Keeps only what was expected at the furthest offset. With the record at 7, a note at 5 is
// dropped, another at 7 joins the set, and one at 9 starts a new set. The state must have a
// tracker.
void note_expected_slow(ParseState const& state, Iterator position, Expected what) {
    std::size_t const offset = static_cast<std::size_t>(position - state.text.begin());
    Furthest& f = *state.tracker;
    if (offset < f.offset) return;
    if (offset > f.offset) {
        f.offset = offset;
        f.expected.clear();
        f.unclosedQuote = false;
    }
    // The opening position is copied because a later quote overwrites quoteOpen.
    if (what == Expected::quote) {
        f.unclosedQuote = true;
        f.unclosedQuoteOpen = f.quoteOpen;
    }
    f.expected.add(what);
}

void note_quote_open(ParseState const& state, Iterator quote) {
    state.tracker->quoteOpen = static_cast<std::size_t>(quote - state.text.begin());
}

void place_construct(ParseState const& state, Iterator begin, Iterator end) {
    Furthest& f = *state.tracker;
    // The first placement wins; later calls change nothing.
    if (f.constructPlaced) return;
    f.constructPlaced = true;
    while (begin != end && is_blank(*begin)) ++begin;  // the construct starts after white space
    f.constructBegin = static_cast<std::size_t>(begin - state.text.begin());
    // Where the reading did not move `end`, the furthest byte looked at bounds the construct.
    f.constructEnd = std::max(static_cast<std::size_t>(end - state.text.begin()), f.offset);
    // Gives an empty range one byte, except at the end of the text, where it stays empty.
    if (f.constructEnd <= f.constructBegin) f.constructEnd = std::min(f.constructBegin + 1, state.text.size());
}

// Takes the range exactly as given, without skipping blanks or widening it to the furthest offset.
void place_fault(Iterator begin, Iterator end) noexcept {
    ParseState const& parse = state();
    if (!parse.tracker || parse.tracker->constructPlaced) return;
    Furthest& f = *parse.tracker;
    f.constructPlaced = true;
    f.constructBegin = static_cast<std::size_t>(begin - parse.text.begin());
    f.constructEnd = static_cast<std::size_t>(end - parse.text.begin());
}

void place_construct_if_diagnosing(Iterator begin, Iterator end) noexcept {
    ParseState const& parse = state();
    // Without a tracker nothing is recorded.
    if (parse.tracker) place_construct(parse, begin, end);
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
