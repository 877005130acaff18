#pragma once
// Keyword texts of the language.
#include <string>

#include "mf/kernel/Export.hpp"

namespace lang {
namespace core {

namespace keyword {
enum Id : unsigned {
    If,
    Else,
    Array,
    Colon,
    Eye,
    Zeros,
    Concat,
    Reshape,
    Repmat,
    Cast,
    ToArray,
    Join,
    For,
    While,
    Return,
    Function,
    End,
    Break,
    Continue,
    Switch,
    Case,
    Otherwise,
    Global,
    Persistent,
    Model,
    Block,
    Port,
    Der,
    Dot,
    Time,
    Delay,
    Uniform,
    Event,
    State,
    Assert,
    Integ,
    Input,
    StartTime,
    Tf,
    NoEvent,
    NoAsserts,
    Output,
    Transition,
    Edge,
    Last,
    InitEvent,
    Update,
    Sample,
    Timerep
};
constexpr unsigned count = 49;
}  // namespace keyword

// The text of a keyword; never empty. Throws std::out_of_range for an id above 48.
MFKERNEL_EXPORT std::string const& literal_keyword(keyword::Id const& id);

}  // namespace core
}  // namespace lang
