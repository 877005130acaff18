// Entering the state of one parse.
#include "mf/expr/parse/impl/ParseState.hpp"

namespace mf {
namespace core {
namespace syntax {

ParseState::ParseState(std::string const& input, ParseOptions options)
    : text(input),
      shortcuts(options.shortcuts),
      tracker(options.tracker),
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
