#pragma once
// Quoted strings: 16-bit text, decoded from and written as the escaped source form.
#include <iosfwd>
#include <string>

#include "mf/kernel/Export.hpp"

namespace lang {
namespace core {

template <typename S> class BasicQuotedString {
public:
    BasicQuotedString() = default;
    explicit BasicQuotedString(S text) : mText(std::move(text)) {}
    S const& str() const { return mText; }
    friend bool operator==(BasicQuotedString const& a, BasicQuotedString const& b) { return a.mText == b.mText; }
    friend bool operator!=(BasicQuotedString const& a, BasicQuotedString const& b) { return !(a == b); }

private:
    S mText;
};

struct MFKERNEL_EXPORT QuotedStringConversion {
    // Decodes the source text between the quotes: UTF-8 into UTF-16, with the escapes
    // \" \\ \n \t \r \0 and \uXXXX (four hex digits, one UTF-16 code unit). Any other
    // backslash sequence, or malformed UTF-8, throws InvalidQuotedString with the text.
    static std::u16string deserialize(std::string const& source);
    // The inverse: the text between the quotes that deserialize reads back to `text`.
    // Code units below 0x20 without a short escape, and lone surrogates, are written
    // \uXXXX (upper-case hex); a final backslash is written \u005C, since a backslash
    // right before the closing quote would escape it.
    static std::string serialize(std::u16string const& text);
    // The text in UTF-8, unescaped, for output that must be valid UTF-8 (JSON, say). A lone
    // surrogate, which UTF-8 cannot hold, becomes U+FFFD; serialize() keeps it exactly.
    static std::string to_utf8(std::u16string const& text);
};

// `"` + serialize(text) + `"`.
MFKERNEL_EXPORT void append_quoted(std::string& out, std::u16string const& text);  // to the end of out
MFKERNEL_EXPORT void print_quoted(std::ostream& out, std::u16string const& text);
MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, BasicQuotedString<std::u16string> const& text);

}  // namespace core
}  // namespace lang
