#pragma once
// Where a failed parse got furthest, and what the grammar expected there. Noting costs a
// load of the parse state's tracker unless the parse is a diagnosis, so ordinary parses do
// not pay for it.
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

// Records that `what` was expected at `position`, in the given parse or the current one.
inline void note_expected(ParseState const& parse, Iterator position, Expected what) {
    if (parse.tracker) note_expected_slow(parse, position, what);
}
inline void note_expected(Iterator position, Expected what) { note_expected(state(), position, what); }

}  // namespace syntax
}  // namespace core
}  // namespace mf
