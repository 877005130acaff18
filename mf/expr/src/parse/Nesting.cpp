// Nesting levels and the stack check.
#include <cstdint>

#include "lang/core/Exceptions.hpp"
#include "mf/expr/parse/impl/Nesting.hpp"
#include "mf/expr/parse/impl/ParseState.hpp"
#include "mf/expr/parse/impl/StackCheck.hpp"

namespace mf {
namespace core {
namespace syntax {

NestingLevel::NestingLevel(ParseState& parse) : mState(parse) {
    std::size_t const depth = ++mState.depth;
    if (depth > max_nesting) {
        --mState.depth;
        throw lang::core::NestingTooDeep(mState.text, max_nesting);
    }
    auto const frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (depth == 1) mState.stackFloor = stack_floor(frame);
    std::size_t const room = stack_room(frame, mState.stackFloor);
    if (room < level_stack_need) {
        --mState.depth;
        throw lang::core::NestingTooDeep(mState.text, max_nesting, depth, room);
    }
}

NestingLevel::~NestingLevel() { --mState.depth; }

}  // namespace syntax
}  // namespace core
}  // namespace mf
