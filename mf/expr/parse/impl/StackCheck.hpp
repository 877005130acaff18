#pragma once
// How much of its stack a parse has left. Each nesting level asks before it goes deeper
// (Nesting.cpp), so that a text too deep for the stack raises lang::core::NestingTooDeep
// instead of overflowing it.
//
// The stack a parse runs on is found when its first level is entered, in this order: the
// stack declared with mf::core::ParseStack, the calling thread's own stack (as
// pthread_getattr_np reports it: threads, the main thread, pthread_attr_setstack), the
// alternate signal stack while a handler runs on it. When the frame lies in none of them (a
// coroutine or fiber on a stack of its own making), the parse allows itself
// unknown_stack_budget bytes below its first level.
#include <cstddef>
#include <cstdint>

namespace mf {
namespace core {
namespace syntax {

// Sanitizers make every frame several times larger.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::size_t frame_scale = 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr std::size_t frame_scale = 10;
#else
constexpr std::size_t frame_scale = 1;
#endif
#else
constexpr std::size_t frame_scale = 1;
#endif

// The most stack a nesting level may take before the next level asks again, or before the
// parse ends below it (its innermost operand read, the exception of a failure raised).
// Measured in a release build: under 2 KiB from one level to the next, under 10 KiB for a
// whole parse of one level ending in a syntax error.
constexpr std::size_t level_stack_need = 16 * 1024 * frame_scale;

// How much a parse takes, below its first level, of a stack whose bounds it cannot find.
constexpr std::size_t unknown_stack_budget = 32 * 1024 * frame_scale;

// A stack as addresses: it grows down from `end` to `lowest`. Empty when unknown.
struct StackBounds {
    std::uintptr_t lowest = 0;
    std::uintptr_t end = 0;
    bool contains(std::uintptr_t frame) const { return lowest < frame && frame < end; }
};

// The declared or own stack of this thread that gave the last floor, the one the next parse
// most often runs on too; emptied when a ParseStack changes what is declared.
inline thread_local StackBounds lastFloorStack;

// The floor looked up: in the declared stack, the thread's own, the signal stack, or none.
std::uintptr_t look_up_stack_floor(std::uintptr_t frame);

// The lowest address a parse may use whose first level has its frame at `frame`. Asked once
// per parse, when its first level is entered; the parse keeps the answer for its other levels.
inline std::uintptr_t stack_floor(std::uintptr_t frame) {
    StackBounds const& last = lastFloorStack;
    if (last.contains(frame)) return last.lowest;
    return look_up_stack_floor(frame);
}

// Bytes of stack left above `floor` below `frame`.
inline std::size_t stack_room(std::uintptr_t frame, std::uintptr_t floor) { return frame > floor ? frame - floor : 0; }

}  // namespace syntax
}  // namespace core
}  // namespace mf
