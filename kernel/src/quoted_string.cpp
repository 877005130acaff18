// Decoding and writing quoted strings.
#include <algorithm>
#include <ostream>

#include "lang/core/Exceptions.hpp"
#include "lang/core/QuotedString.hpp"

namespace lang {
namespace core {

namespace {

// Returns 0 to 15 for a hex digit of either case and -1 for any other character, so a caller tests
// for a negative result before using the value.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes one UTF-8 sequence starting at source[i]; returns false when it is malformed
// (truncated, overlong, an encoded surrogate, or above U+10FFFF).
bool decode_utf8(std::string const& source, std::size_t& i, char32_t& cp) {
    // The cast to unsigned char keeps bytes from 0x80 up from turning negative where char is
    // signed, which the comparisons and masks below rely on.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(source[k]); };
    unsigned char b0 = byte(i);
    std::size_t length;
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        ++i;
        return true;
    }
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        cp = b0 & 0x1F;
        // The smallest code point that needs this length. The bytes C0 80 decode to 0, which is
        // below 0x80, so line by line they look well formed but are refused as overlong.
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else
        return false;
    // Checked before any continuation byte is read, so a sequence cut off by the end of the text
    // is never read past it.
    if (i + length > source.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    // The index moves only on success; after a failure it still names the lead byte.
    i += length;
    return true;
}

// Code points from 0x10000 up become two units, each carrying ten bits of what remains after
// subtracting 0x10000. For U+1F600 that is 0xF600: the top bits 0x3D give D83D, the low bits 0x200
// give DE00.
void append_utf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// The lead byte tells the length and holds the top bits; each following byte holds six more.
// U+20AC takes the third branch and becomes E2 82 AC. Surrogates are not refused here, so callers
// must keep them out.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Whether text[i] and text[i + 1] are a high and a low surrogate; `cp` is then their code point.
bool surrogate_pair_at(std::u16string const& text, std::size_t i, char32_t& cp) {
    if (i + 1 >= text.size() || text[i] < 0xD800 || text[i] > 0xDBFF || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
        return false;
    // Reverses the split in append_utf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    cp = 0x10000 + ((char32_t(text[i]) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
    return true;
}

void append_unit_escape(std::string& out, char16_t unit) {
    static char const digits[] = "0123456789ABCDEF";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(digits[(unit >> shift) & 0xF]);
}

}  // namespace

// Takes the text between the quotes, not the quotes themselves; a bare quote inside it is accepted
// as an ordinary character.
std::u16string QuotedStringConversion::deserialize(std::string const& source) {
    std::u16string text;
    // Enough for the whole result: no UTF-8 sequence or escape yields more UTF-16 units than it
    // has bytes.
    text.reserve(source.size());
    std::size_t i = 0;
    while (i < source.size()) {
        char c = source[i];
        std::size_t const at = i;  // where a fault begins: a byte of malformed UTF-8, a backslash
        if (c != '\\') {
            char32_t cp;
            if (!decode_utf8(source, i, cp)) throw InvalidQuotedString(source, "malformed UTF-8", at, 1);
            append_utf16(text, cp);
            continue;
        }
        if (i + 1 == source.size()) throw InvalidQuotedString(source, "a backslash ends the text", at, 1);
        char e = source[i + 1];
        i += 2;
        switch (e) {
            case '"': text.push_back(u'"'); break;
            case '\\': text.push_back(u'\\'); break;
            case 'n': text.push_back(u'\n'); break;
            case 't': text.push_back(u'\t'); break;
            case 'r': text.push_back(u'\r'); break;
            case '0': text.push_back(u'\0'); break;
            case 'u': {
                unsigned unit = 0;
                for (int k = 0; k < 4; ++k, ++i) {
                    // Running out of text counts as a bad digit, which leaves one failure path for
                    // both.
                    int h = i < source.size() ? hex_value(source[i]) : -1;
                    if (h < 0)  // the escape up to the byte that is not a hex digit
                        throw InvalidQuotedString(source, "\\u needs four hex digits", at,
                                                  std::min(i + 1, source.size()) - at);
                    unit = unit * 16 + static_cast<unsigned>(h);
                }
                text.push_back(static_cast<char16_t>(unit));
                break;
            }
            default: throw InvalidQuotedString(source, std::string("unknown escape \\") + e, at, 2);
        }
    }
    return text;
}

// Writes text that deserialize turns back into the same units, without the surrounding quotes,
// which append_quoted adds.
std::string QuotedStringConversion::serialize(std::u16string const& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t u = text[i];
        // Pairs are taken first, so any surrogate that reaches the tests below is unpaired. The
        // extra increment skips the low half.
        if (char32_t cp; surrogate_pair_at(text, i, cp)) {
            append_utf8(out, cp);
            ++i;
            continue;
        }
        // Each continue here goes on with the for loop; only the default case leaves the switch
        // for the code below.
        switch (u) {
            case u'"': out += "\\\""; continue;
            case u'\\':
                // A backslash right before the closing quote would escape the quote.
                out += i + 1 == text.size() ? "\\u005C" : "\\\\";
                continue;
            case u'\n': out += "\\n"; continue;
            case u'\t': out += "\\t"; continue;
            case u'\r': out += "\\r"; continue;
            case u'\0': out += "\\0"; continue;
            default: break;
        }
        // Unpaired surrogates have no valid UTF-8 form and deserialize would reject one written
        // raw, so they are escaped, as are the control characters without a short escape.
        if (u < 0x20 || (u >= 0xD800 && u <= 0xDFFF))
            append_unit_escape(out, u);
        else
            append_utf8(out, u);
    }
    return out;
}

// Unlike serialize, this adds no escapes and loses information: each unpaired surrogate becomes
// U+FFFD, so the original units cannot be recovered.
std::string QuotedStringConversion::to_utf8(std::u16string const& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t u = text[i];
        if (char32_t cp; surrogate_pair_at(text, i, cp)) {
            append_utf8(out, cp);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            append_utf8(out, 0xFFFD);
        } else {
            append_utf8(out, u);
        }
    }
    return out;
}

void append_quoted(std::string& out, std::u16string const& text) {
    out += '"';
    out += QuotedStringConversion::serialize(text);
    out += '"';
}

// The quoted text is built first and inserted once, so a field width set on the stream pads the
// whole of it, quotes included.
void print_quoted(std::ostream& out, std::u16string const& text) {
    std::string quoted;
    append_quoted(quoted, text);
    out << quoted;
}

std::ostream& operator<<(std::ostream& out, BasicQuotedString<std::u16string> const& text) {
    print_quoted(out, text.str());
    return out;
}

}  // namespace core
}  // namespace lang
