// Nesting levels and the stack check.
#include <cstdint>

#include "lang/core/Exceptions.hpp"
#include "mf/expr/parse/impl/CharClasses.hpp"
#include "mf/expr/parse/impl/Nesting.hpp"
#include "mf/expr/parse/impl/ParseState.hpp"
#include "mf/expr/parse/impl/StackCheck.hpp"

namespace mf {
namespace core {
namespace syntax {

namespace {
// The error, placed where the level that could not be entered begins.
[[noreturn]] void throw_placed(lang::core::NestingTooDeep error, std::string const& text, Iterator at) {
    while (at != text.end() && is_blank(*at)) ++at;
    error.set_place(static_cast<std::size_t>(at - text.begin()), {});
    throw error;
}
}  // namespace

void NestingLevel::refuse(Iterator at, std::uintptr_t frame) {
    std::size_t const depth = mState.depth--;
    if (depth > max_nesting) throw_placed(lang::core::NestingTooDeep(mState.text, max_nesting), mState.text, at);
    std::size_t const room = stack_room(frame, mState.stackFloor);
    throw_placed(lang::core::NestingTooDeep(mState.text, max_nesting, depth, room), mState.text, at);
}

}  // namespace syntax
}  // namespace core
}  // namespace mf
