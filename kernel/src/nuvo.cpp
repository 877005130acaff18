// Identifiers, message ids and the foundation exceptions.
#include <ostream>

#include "nuvo/MessageException.hpp"
#include "nuvo/MessageId.hpp"
#include "nuvo/OrnId.hpp"

namespace nuvo {

namespace {
// Turns raw text into identifiers and message ids, or throws an exception that quotes the rejected
// text. The check functors take a pointer and a length, and construct an id only after their test
// has passed. An OrnId is tested for length alone, while a message id is split at each colon and
// every part must be an identifier.
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_word(char c) { return is_letter(c) || (c >= '0' && c <= '9') || c == '_'; }

// An identifier: a letter, then letters, digits and underscores.
bool is_identifier(char const* p, char const* end) {
    if (p == end || !is_letter(*p)) return false;
    for (++p; p != end; ++p)
        if (!is_word(*p)) return false;
    return true;
}
}  // namespace

InvalidOrnId::InvalidOrnId(std::string const& text)
    : MessageException("invalid identifier \"" + text + "\": an identifier has 1 to 63 characters"), mText(text) {}

InvalidMessageId::InvalidMessageId(std::string const& text)
    : MessageException("invalid message id \"" + text + "\": expected identifiers joined by \":\""), mText(text) {}

IdPathTooShort::IdPathTooShort(unsigned long expected, unsigned long actual)
    : MessageException("identifier path too short: expected at least " + std::to_string(expected) + " ids, got " +
                       std::to_string(actual)) {}

// The default is "_", not the empty text that the length check refuses.
OrnId::OrnId() : mText("_") {}

namespace detail {

OrnId OrnIdCheck::operator()() const { return OrnId(); }

OrnId OrnIdCheck::operator()(char const* text, std::size_t length) const {
    if (length == 0 || length > OrnId::max_length) throw InvalidOrnId(std::string(text, length));
    return OrnId(std::string(text, length));
}

MessageId MessageIdCheck::operator()(char const* text, std::size_t length) const {
    char const* end = text + length;
    char const* start = text;
    // Empty text skips the loop and is accepted; otherwise the loop ends by the break or a throw.
    for (char const* p = text; length != 0; ++p) {
        // The end is tested first, so that *p is not read past the text. The end also closes the
        // last part: "a:b" checks "a", then "b", while "a:" fails on the empty part after the
        // colon.
        if (p == end || *p == ':') {
            if (!is_identifier(start, p)) throw InvalidMessageId(std::string(text, length));
            if (p == end) break;
            start = p + 1;
        }
    }
    return MessageId(std::string(text, length));
}

IdPathTooShort id_path_too_short(unsigned long expected, unsigned long actual) {
    return IdPathTooShort(expected, actual);
}

}  // namespace detail

std::ostream& operator<<(std::ostream& out, OrnId const& id) { return out << id.str(); }
std::ostream& operator<<(std::ostream& out, MessageId const& id) { return out << id.str(); }

}  // namespace nuvo
