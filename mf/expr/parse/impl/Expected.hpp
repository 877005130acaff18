#pragma once
// What a diagnosis can report as expected at a position: a kind of piece, or a punctuation
// text. Every expectation has its text in the one table below.
#include <array>
#include <cstddef>
#include <string>

namespace mf {
namespace core {
namespace syntax {

enum class Expected : unsigned char {
    operand,
    operator_,
    end_of_text,
    comma,
    semicolon,
    colon,
    open_angle,
    close_angle,
    open_paren,
    close_paren,
    open_brace,
    close_brace,
    open_bracket,
    close_bracket
};

struct ExpectedText {
    Expected what;
    char const* text;  // the words, or the punctuation itself
    bool punctuation;  // reported quoted
};

inline constexpr std::array<ExpectedText, 14> expected_texts{{
    {Expected::operand, "an operand", false},
    {Expected::operator_, "an operator", false},
    {Expected::end_of_text, "the end of the text", false},
    {Expected::comma, ",", true},
    {Expected::semicolon, ";", true},
    {Expected::colon, ":", true},
    {Expected::open_angle, "<", true},
    {Expected::close_angle, ">", true},
    {Expected::open_paren, "(", true},
    {Expected::close_paren, ")", true},
    {Expected::open_brace, "{", true},
    {Expected::close_brace, "}", true},
    {Expected::open_bracket, "[", true},
    {Expected::close_bracket, "]", true},
}};

constexpr bool expected_in_order() {
    for (std::size_t k = 0; k < expected_texts.size(); ++k)
        if (static_cast<std::size_t>(expected_texts[k].what) != k) return false;
    return static_cast<std::size_t>(Expected::close_bracket) + 1 == expected_texts.size();
}
static_assert(expected_in_order(), "the table lists each expectation at its own place");

constexpr ExpectedText const& text_of(Expected what) { return expected_texts[static_cast<std::size_t>(what)]; }

// As a diagnosis reports it: punctuation in double quotes ("\")\""), words as they are.
inline std::string describe(Expected what) {
    ExpectedText const& t = text_of(what);
    return t.punctuation ? "\"" + std::string(t.text) + "\"" : std::string(t.text);
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
