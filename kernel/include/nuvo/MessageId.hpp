#pragma once
// Message ids: empty, or identifiers joined by ":" ("model:range:low").
#include <cstddef>
#include <iosfwd>
#include <string>

#include "mf/kernel/Export.hpp"
#include "nuvo/MessageException.hpp"

namespace nuvo {

class MessageId;

namespace detail {
// The only way to make a message id; throws InvalidMessageId for a malformed text.
struct MFKERNEL_EXPORT MessageIdCheck {
    MessageId operator()(char const* text, std::size_t length) const;
};
}  // namespace detail

class MessageId {
public:
    MessageId() = default;  // the empty id
    std::string const& str() const { return mText; }

    friend bool operator==(MessageId const& a, MessageId const& b) { return a.mText == b.mText; }
    friend bool operator!=(MessageId const& a, MessageId const& b) { return !(a == b); }

private:
    friend struct detail::MessageIdCheck;
    explicit MessageId(std::string text) : mText(std::move(text)) {}
    std::string mText;
};

MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, MessageId const& id);

}  // namespace nuvo
