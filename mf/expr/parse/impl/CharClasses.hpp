#pragma once
// The character classes of the language, each written once as a character set in the
// notation of the parser library ("a-z" is a range, a "-" first or last stands for itself)
// and compiled here into a table of the 256 byte values. The grammar rules take the set texts
// (qi::char_(set)), the direct readers, look-aheads and the tool take the tables, so both
// always agree.
#include <array>
#include <cstddef>

namespace mf {
namespace core {
namespace syntax {

// A set of byte values.
class CharClass {
public:
    constexpr CharClass() : mIn{} {}
    // The characters of a set text in the parser library's notation.
    constexpr explicit CharClass(char const* set) : mIn{} {
        // As the library reads it: after a range, its last character starts the next piece.
        for (char c = *set++; c != '\0';) {
            char next = *set++;
            if (next == '-') {
                next = *set++;
                if (next == '\0') {
                    add(c);
                    add('-');
                    break;
                }
                for (int b = static_cast<unsigned char>(c); b <= static_cast<unsigned char>(next); ++b)
                    mIn[static_cast<std::size_t>(b)] = true;
            } else {
                add(c);
            }
            c = next;
        }
    }

    constexpr bool operator()(char c) const { return mIn[static_cast<unsigned char>(c)]; }

    constexpr CharClass operator|(CharClass const& other) const {
        CharClass result = *this;
        for (std::size_t b = 0; b < 256; ++b) result.mIn[b] = mIn[b] || other.mIn[b];
        return result;
    }
    constexpr CharClass with(char c) const {
        CharClass result = *this;
        result.add(c);
        return result;
    }

private:
    constexpr void add(char c) { mIn[static_cast<unsigned char>(c)] = true; }
    std::array<bool, 256> mIn;
};

constexpr char to_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char to_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The skipper's white space: the ASCII space class, bytes 9 to 13 and 32.
inline constexpr char blank_set[] = "\t-\r ";
// Identifiers start with an ASCII letter and go on with letters, digits and "_".
inline constexpr char identifier_start_set[] = "a-zA-Z";
inline constexpr char identifier_char_set[] = "a-zA-Z0-9_";
inline constexpr char digit_set[] = "0-9";
inline constexpr char sign_set[] = "-+";

inline constexpr CharClass blanks{blank_set};
inline constexpr CharClass identifier_starts{identifier_start_set};
inline constexpr CharClass identifier_chars{identifier_char_set};
inline constexpr CharClass digits{digit_set};
// The characters a number can begin with: a sign, a digit, or the "." of ".5".
inline constexpr CharClass number_starts = CharClass(sign_set) | digits.with('.');

constexpr bool is_blank(char c) { return blanks(c); }
constexpr bool is_letter(char c) { return identifier_starts(c); }
constexpr bool is_identifier_char(char c) { return identifier_chars(c); }
constexpr bool is_digit(char c) { return digits(c); }

// The words a scalar literal can begin with besides a number: the two boolean words, and
// the special values of the real parser (nan, inf and infinity, in any letter case).
struct Word {
    char const* text;
    bool anyCase;
};
inline constexpr char true_word[] = "true";
inline constexpr char false_word[] = "false";
inline constexpr char nan_word[] = "nan";
inline constexpr char inf_word[] = "inf";
inline constexpr std::array<Word, 4> scalar_start_words{
    {{true_word, false}, {false_word, false}, {nan_word, true}, {inf_word, true}}};

// Every character a scalar literal can begin with.
constexpr CharClass make_scalar_starts() {
    CharClass result = number_starts;
    for (Word const& word : scalar_start_words) {
        result = result.with(word.text[0]);
        if (word.anyCase) result = result.with(to_lower(word.text[0])).with(to_upper(word.text[0]));
    }
    return result;
}
inline constexpr CharClass scalar_starts = make_scalar_starts();

constexpr bool may_start_scalar(char c) { return scalar_starts(c); }

}  // namespace syntax
}  // namespace core
}  // namespace mf
