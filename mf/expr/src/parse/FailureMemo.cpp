// The no-constant memo and the bracket pre-check, kept in the state of the parse.
#include "mf/expr/parse/impl/FailureMemo.hpp"

#include <algorithm>

#include "mf/expr/parse/impl/CharClasses.hpp"

namespace mf {
namespace core {
namespace syntax {

bool known_no_constant(ParseState const& state, char const* position) {
    return state.noConstantAt && state.noConstantAt->count(position) != 0;
}

void remember_no_constant(ParseState& state, char const* position) { made(state.noConstantAt).insert(position); }

void remember_no_primary(ParseState const& state, char const* position) { made(state.noPrimaryAt).insert(position); }

void remember_no_suffix(ParseState const& state, char const* position) { made(state.noSuffixAt).insert(position); }

void remember_failed_forms(ParseState const& state, char const* position, std::size_t count) {
    // Seen again from deeper, the same forms failed there too: the memo now holds up to there.
    ParseState::FailedForms& known = made(state.failedFormsAt)[position];
    known.count = count;
    known.depth = std::max(known.depth, state.depth);
}

bool array_constant_may_follow(ParseState& state, char const* p, char const* last) {
    while (p != last && is_blank(*p)) ++p;
    if (p == last) return false;
    if (*p != '[') return may_start_scalar(*p);
    if (p >= state.runBegin && p < state.runEnd) return state.runEndsInScalar;
    char const* end = p;
    while (end != last && (*end == '[' || is_blank(*end))) ++end;
    state.runBegin = p;
    state.runEnd = end;
    state.runEndsInScalar = end != last && may_start_scalar(*end);
    return state.runEndsInScalar;
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
