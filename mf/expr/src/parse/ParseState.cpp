// Entering the state of one parse.
#include "mf/expr/parse/impl/ParseState.hpp"

#include <algorithm>

namespace mf {
namespace core {
namespace syntax {

// Makes this object the current parse state, keeping the previous one in mOuter. Notes start at
// the tracker's floor, capped at the input's size, or at 0 without a tracker; a tracker also turns
// fastReaders off.
ParseState::ParseState(std::string const& input, ParseOptions options)
    : text(input),
      shortcuts(options.shortcuts),
      tracker(options.tracker),
      noteFrom(input.begin() + static_cast<std::ptrdiff_t>(tracker ? std::min(tracker->floor, input.size()) : 0)),
      fastReaders(options.shortcuts && !options.tracker),
      fastOperands(options.shortcuts && options.directOperands),
      ranges(options.ranges),
      mCurrent(&currentState),
      mOuter(*mCurrent) {
    *mCurrent = this;
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
