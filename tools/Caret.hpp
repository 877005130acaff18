#pragma once
// The picture of an error: the line of input holding the offending byte and a caret under
// it, followed by what was expected there; for an error raised while a node was built, the
// caret and tildes under its construct instead.
//
//   der<1>(a.b + 2
//                 ^ expected ")" or an operator
//
// A long line is shown only around the caret, at most window_columns code points of it, its
// cut ends marked "...", so that a huge one-line input gives a short picture.
#include <algorithm>
#include <cstddef>
#include <string>

#include "mf/expr/parse/Parse.hpp"
#include "mf/expr/parse/impl/CharClasses.hpp"
#include "nuvo/TextPlace.hpp"

namespace mf {
namespace tools {

namespace detail {

inline bool continues_code_point(char c) { return !nuvo::starts_code_point(c); }

// The byte `count` code points before `from` (not before `floor`).
inline std::size_t code_points_back(std::string const& text, std::size_t from, std::size_t floor, std::size_t count) {
    while (from > floor && count > 0) {
        --from;
        while (from > floor && continues_code_point(text[from])) --from;
        --count;
    }
    return from;
}

// The byte `count` code points after `from` (not after `ceiling`).
inline std::size_t code_points_on(std::string const& text, std::size_t from, std::size_t ceiling, std::size_t count) {
    while (from < ceiling && count > 0) {
        ++from;
        while (from < ceiling && continues_code_point(text[from])) ++from;
        --count;
    }
    return from;
}

// Blanks under the bytes [from, to): a tab stays a tab, so the caret lines up; one space per
// code point otherwise.
inline std::string padding_under(std::string const& text, std::size_t from, std::size_t to) {
    std::string padding;
    for (std::size_t i = from; i < to; ++i)
        if (!continues_code_point(text[i])) padding += text[i] == '\t' ? '\t' : ' ';
    return padding;
}

}  // namespace detail

// At most this many code points of the line are shown, the caret among the first 60.
constexpr std::size_t window_columns = 100;

inline std::string caret_picture(std::string const& text, mf::core::SyntaxDiagnosis const& diagnosis) {
    std::size_t offset = std::min(diagnosis.offset, text.size());
    // At the end of the text the caret goes right after the last visible character.
    if (offset == text.size() && !diagnosis.construction)
        while (offset > 0 && mf::core::syntax::is_blank(text[offset - 1])) --offset;
    std::size_t start = 0;
    if (offset > 0) {
        std::size_t nl = text.rfind('\n', offset - 1);
        start = nl == std::string::npos ? 0 : nl + 1;
    }
    std::size_t end = text.find('\n', offset);
    if (end == std::string::npos) end = text.size();
    if (end > start && text[end - 1] == '\r') --end;
    // The window: up to 60 code points before the caret, up to window_columns in all.
    std::size_t const from = detail::code_points_back(text, offset, start, 60);
    std::size_t const to = detail::code_points_on(text, from, end, window_columns);
    std::string const head = from > start ? "..." : "";
    std::string const tail = to < end ? "..." : "";
    std::string picture = head + text.substr(from, to - from) + tail + "\n" + std::string(head.size(), ' ') +
                          detail::padding_under(text, from, offset) + "^";
    if (diagnosis.construction) {
        // Tildes under the rest of the construct, as far as it is shown on this line.
        std::size_t const last = std::min(std::max(diagnosis.end, offset), to);
        std::size_t const after_first = detail::code_points_on(text, offset, last, 1);
        picture += std::string(detail::padding_under(text, after_first, last).size(), '~');
        return picture + "\n";
    }
    std::string const message = diagnosis.message();
    std::size_t const colon = message.find(": ");
    if (colon != std::string::npos) picture += " " + message.substr(colon + 2);
    return picture + "\n";
}

}  // namespace tools
}  // namespace mf
