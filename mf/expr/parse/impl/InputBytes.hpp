#pragma once
// The bytes of a piece of the input, for the checks that take bytes and a length.
#include <boost/range/iterator_range.hpp>

#include "mf/expr/parse/impl/Common.hpp"

namespace mf {
namespace core {
namespace syntax {

// The first byte of the piece; an empty piece may stand at the end of the input, where no
// byte may be read.
inline char const* input_bytes(boost::iterator_range<Iterator> const& text) {
    static char const nothing = '\0';
    return text.empty() ? &nothing : &*text.begin();
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
