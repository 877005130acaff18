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
    close_bracket,
    quote,
    subsystem_end,
    name,
    index,
    number,
    assert_type,
    message_id,
    quoted_text,
    origin,
    origin_open_pair,
    origin_next_pair,
    origin_close,
    time_word,
    start_time_word,
    tag,
    function,
    dot
};

struct ExpectedText {
    Expected what;
    char const* text;  // the words, or the punctuation itself
    bool punctuation;  // reported quoted
};

inline constexpr std::array<ExpectedText, 31> expected_texts{{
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
    {Expected::quote, "\"", true},
    {Expected::subsystem_end, ">:", true},
    {Expected::name, "a name", false},
    {Expected::index, "an index", false},
    {Expected::number, "a number", false},
    {Expected::assert_type, "an assertion type", false},
    {Expected::message_id, "a message id", false},
    {Expected::quoted_text, "a quoted text", false},
    {Expected::origin, "an origin", false},
    {Expected::origin_open_pair, "[{", true},
    {Expected::origin_next_pair, "},", true},
    {Expected::origin_close, "})}", true},
    // The keywords after "$", matched as marks are, so that "$tim" goes wrong where "e" is missing.
    {Expected::time_word, "time", true},
    {Expected::start_time_word, "starttime", true},
    {Expected::tag, "a tag", false},
    {Expected::function, "a function literal", false},
    {Expected::dot, ".", true},
}};

constexpr bool expected_in_order() {
    for (std::size_t k = 0; k < expected_texts.size(); ++k)
        if (static_cast<std::size_t>(expected_texts[k].what) != k) return false;
    return static_cast<std::size_t>(Expected::dot) + 1 == expected_texts.size();
}
static_assert(expected_in_order(), "the table lists each expectation at its own place");

constexpr ExpectedText const& text_of(Expected what) { return expected_texts[static_cast<std::size_t>(what)]; }

// As a diagnosis reports it: punctuation in double quotes ("\")\"", a quote as "\"\\\"\""), words
// as they are.
inline std::string describe(Expected what) {
    ExpectedText const& t = text_of(what);
    if (!t.punctuation) return t.text;
    std::string quoted = "\"";
    for (char const* c = t.text; *c != '\0'; ++c) {
        if (*c == '"' || *c == '\\') quoted += '\\';
        quoted += *c;
    }
    quoted += '"';
    return quoted;
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
