// The no-constant memo and the bracket pre-check, kept in the state of the parse.
#include "mf/expr/parse/impl/FailureMemo.hpp"

#include "mf/expr/parse/impl/CharClasses.hpp"

namespace mf {
namespace core {
namespace syntax {

bool known_no_constant(ParseState const& state, char const* position) {
    return state.memos && state.memos->noConstantAt && state.memos->noConstantAt->contains(position);
}

void remember_no_constant(ParseState& state, char const* position) {
    made(state.made_memos().noConstantAt).insert(position);
}

void remember_no_suffix(ParseState const& state, char const* position) {
    made(state.made_memos().noSuffixAt).insert(position);
}

std::size_t failed_forms_in_memo(ParseState const& state, char const* position) {
    ParseState::FailedForms const* const found = state.failedFormsAt->find(position);
    return found && state.depth <= found->depth ? found->count : 0;
}

void remember_failed_forms(ParseState const& state, char const* position, std::size_t count) {
    // The memo holds one claim: the first `count` forms fail when started at `depth` or above.
    // Every new one is true on its own; it replaces the old where it claims more forms, or
    // the same forms from deeper. (Where it claims more forms from higher up, the old claim's
    // reach below it is given up: that costs at most one more reading, never a wrong result.)
    ParseState::FailedForms& known = made(state.failedFormsAt)[position];
    if (count > known.count || (count == known.count && state.depth > known.depth)) known = {count, state.depth};
}

bool array_constant_may_follow_anew(ParseState& state, char const* p, char const* last) {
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
