#pragma once
// The canonical text of a scalar constant written into a buffer of characters, for the
// printers, which write their text into a buffer of their own (text_out.hpp). append_text
// (lang/core/Constant.hpp) writes the same.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "lang/core/Constant.hpp"

namespace lang {
namespace core {
namespace detail {

// The longest text of a scalar, and more: a double takes at most 26 bytes.
constexpr std::size_t max_scalar_chars = 64;

// Writes the text of `scalar` at `out`, which has room for max_scalar_chars bytes, and returns
// its end.
char* scalar_chars(char* out, ScalarConstant const& scalar);

// The text of a double, the shortest that reads back to it with ".0" added where it would
// otherwise read as an integer, written at `out` (room for max_scalar_chars bytes); returns
// its end.
char* written_double_chars(char* out, double value);

// The texts of the doubles this thread wrote last, each in the slot that the bits of its double
// choose: the numbers of a text repeat (2.5, 0.125, 1.0), and a remembered text costs a tenth
// of writing it again. An entry is found by all the bits of its double, so it gives exactly
// what written_double_chars gives; every slot starts with the text of +0.0, right wherever it
// is.
class RecentDoubleTexts {
public:
    constexpr RecentDoubleTexts() : mSlots{} {
        for (Slot& slot : mSlots) {
            slot.text[0] = '0';
            slot.text[1] = '.';
            slot.text[2] = '0';
            slot.length = 3;
        }
    }

    // written_double_chars(out, value); `out` has room for max_scalar_chars bytes, more than a
    // slot's text.
    [[gnu::always_inline]] char* write(char* out, double value) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        Slot& slot = mSlots[(bits * 0x9E3779B97F4A7C15u) >> (64 - slot_bits)];
        if (slot.bits != bits) return write_new(out, value, slot, bits);
        std::memcpy(out, slot.text, sizeof slot.text);
        return out + slot.length;
    }

private:
    static constexpr unsigned slot_bits = 6;
    struct Slot {
        std::uint64_t bits = 0;  // those of +0.0
        char text[23] = {};
        unsigned char length = 0;
    };
    static_assert(max_scalar_chars >= sizeof(Slot::text));

    // Writes the text and keeps it in `slot` (if it fits) for the double of those bits.
    static char* write_new(char* out, double value, Slot& slot, std::uint64_t bits);

    Slot mSlots[1u << slot_bits];
};

inline thread_local RecentDoubleTexts recent_double_texts;

// written_double_chars by way of this thread's recent texts, inlined where it is called.
[[gnu::always_inline]] inline char* double_chars(char* out, double value) {
    return recent_double_texts.write(out, value);
}

// The text of each number below 1000 in four bytes: its digits, then their count.
struct SmallNumberTexts {
    char text[1000][4];
    constexpr SmallNumberTexts() : text{} {
        for (unsigned v = 0; v < 1000; ++v) {
            unsigned const length = 1 + (v >= 10) + (v >= 100);
            for (unsigned k = 0, rest = v; k < length; ++k, rest /= 10) text[v][length - 1 - k] = char('0' + rest % 10);
            text[v][3] = char(length);
        }
    }
};
inline constexpr SmallNumberTexts small_number_texts{};

// Writes `value` at `out`, which has room for max_scalar_chars bytes, as std::to_chars does, and
// returns its end. The numbers below 1000 that most texts hold are copied from a table, four
// bytes at once.
[[gnu::always_inline]] inline char* int_chars(char* out, int value) {
    if (value < 0 || value >= 1000) return std::to_chars(out, out + max_scalar_chars, value).ptr;
    char const* const text = small_number_texts.text[value];
    std::memcpy(out, text, 4);
    return out + text[3];
}

}  // namespace detail
}  // namespace core
}  // namespace lang
