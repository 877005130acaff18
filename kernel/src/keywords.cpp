// Keyword texts.
#include <array>
#include <stdexcept>

#include "lang/core/Keyword.hpp"

namespace lang {
namespace core {

// The id is the index into the table, so the texts must stand in the order of keyword::Id. The
// array's length comes from keyword::count: one text too many does not compile, but one too few
// leaves an empty string at the end.
std::string const& literal_keyword(keyword::Id const& id) {
    static std::array<std::string const, keyword::count> const texts{
        "if",        "else",      "array",  "colon",     "eye",       "zeros",      "concat",     "reshape", "repmat",
        "cast",      "toarray",   "join",   "for",       "while",     "return",     "function",   "end",     "break",
        "continue",  "switch",    "case",   "otherwise", "global",    "persistent", "model",      "block",   "port",
        "der",       "dot",       "time",   "delay",     "uniform",   "event",      "state",      "assert",  "integ",
        "input",     "starttime", "tf",     "noevent",   "noasserts", "output",     "transition", "edge",    "last",
        "initevent", "update",    "sample", "timerep"};
    // As unsigned, a negative id becomes a huge number, so one comparison covers both ends.
    if (static_cast<unsigned>(id) >= keyword::count) throw std::out_of_range("no keyword with this id");
    return texts[id];
}

}  // namespace core
}  // namespace lang
