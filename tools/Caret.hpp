#pragma once
// The picture of a syntax error: the line of input holding the offending byte and a caret
// under it, followed by what was expected there.
//
//   der<1>(a.b + 2
//                 ^ expected ")" or an operator
#include <algorithm>
#include <string>

#include "mf/expr/parse/Parse.hpp"
#include "mf/expr/parse/impl/CharClasses.hpp"

namespace mf {
namespace tools {

inline std::string caret_picture(std::string const& text, mf::core::SyntaxDiagnosis const& diagnosis) {
    std::size_t offset = std::min(diagnosis.offset, text.size());
    // At the end of the text the caret goes right after the last visible character.
    if (offset == text.size())
        while (offset > 0 && mf::core::syntax::is_blank(text[offset - 1])) --offset;
    std::size_t start = 0;
    if (offset > 0) {
        std::size_t nl = text.rfind('\n', offset - 1);
        start = nl == std::string::npos ? 0 : nl + 1;
    }
    std::size_t end = text.find('\n', offset);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Under each byte before the offset: a tab stays a tab, so the caret lines up.
    std::string padding;
    for (std::size_t i = start; i < offset; ++i) padding += text[i] == '\t' ? '\t' : ' ';
    std::string picture = line + "\n" + padding + "^";
    std::string const message = diagnosis.message();
    std::size_t const colon = message.find(": ");
    if (colon != std::string::npos) picture += " " + message.substr(colon + 2);
    return picture + "\n";
}

}  // namespace tools
}  // namespace mf
