#pragma once
// Message ids: "..." without escapes, checked by the foundation library.
#include <string>

#include "mf/expr/parse/impl/Common.hpp"
#include "nuvo/MessageId.hpp"

namespace mf {
namespace core {

struct MessageIdGrammar : syntax::Grammar<nuvo::MessageId()> {
    MessageIdGrammar();
    syntax::Rule<std::string()> mMessageIdText;
    syntax::Rule<nuvo::MessageId()> mMessageId;
};

}  // namespace core
}  // namespace mf
