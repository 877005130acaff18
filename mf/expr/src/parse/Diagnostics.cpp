// Tracking how far a parse got, for diagnoses.
#include <algorithm>

#include "mf/expr/parse/impl/Diagnostics.hpp"

namespace mf {
namespace core {
namespace syntax {

void note_expected_slow(ParseState const& state, Iterator position, Expected what) {
    std::size_t const offset = static_cast<std::size_t>(position - state.text.begin());
    Furthest& f = *state.tracker;
    if (offset < f.offset) return;
    if (offset > f.offset) {
        f.offset = offset;
        f.expected.clear();
    }
    if (std::find(f.expected.begin(), f.expected.end(), what) == f.expected.end()) f.expected.push_back(what);
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
