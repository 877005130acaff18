// Tracking how far a parse got, for diagnoses.
#include <algorithm>
#include <cstring>

#include "mf/expr/parse/impl/Diagnostics.hpp"

namespace mf {
namespace core {
namespace syntax {

void note_expected_slow(ParseState const& state, Iterator position, char const* what) {
    std::size_t const offset = static_cast<std::size_t>(position - state.text.begin());
    Furthest& f = *state.tracker;
    if (offset < f.offset) return;
    if (offset > f.offset) {
        f.offset = offset;
        f.expected.clear();
    }
    auto same = [what](char const* noted) { return std::strcmp(noted, what) == 0; };
    if (std::none_of(f.expected.begin(), f.expected.end(), same)) f.expected.push_back(what);
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
