// Nesting levels and the stack check.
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
    std::size_t const room = stack_room_left(depth == 1);
    if (room < level_stack_need) {
        --mState.depth;
        throw lang::core::NestingTooDeep(mState.text, max_nesting, depth, room);
    }
}

NestingLevel::~NestingLevel() { --mState.depth; }

}  // namespace syntax
}  // namespace core
}  // namespace mf
