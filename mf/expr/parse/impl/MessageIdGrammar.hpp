#pragma once
// Message ids: "..." without escapes, checked by the foundation library.
#include <boost/range/iterator_range.hpp>

#include "mf/expr/parse/impl/Common.hpp"
#include "nuvo/MessageId.hpp"

namespace mf {
namespace core {

struct MessageIdGrammar : syntax::Grammar<nuvo::MessageId()> {
    MessageIdGrammar();
    syntax::Rule<boost::iterator_range<syntax::Iterator>()> mMessageIdText;  // between the quotes
    syntax::Rule<nuvo::MessageId()> mMessageId;
};

}  // namespace core
}  // namespace mf
