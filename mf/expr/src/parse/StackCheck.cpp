// Finding the stack a parse runs on, and how much of it is left.
#include "mf/expr/parse/impl/StackCheck.hpp"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cstdint>

#include "mf/expr/parse/Parse.hpp"

namespace mf {
namespace core {
namespace syntax {

namespace {

// A stack as addresses: it grows down from `end` to `lowest`. Empty when unknown.
struct Bounds {
    std::uintptr_t lowest = 0;
    std::uintptr_t end = 0;
    bool contains(std::uintptr_t frame) const { return lowest < frame && frame < end; }
};

Bounds bounds_of(void const* lowest, std::size_t size) {
    auto const low = reinterpret_cast<std::uintptr_t>(lowest);
    return {low, low + size};
}

thread_local Bounds declared;  // by the innermost ParseStack of this thread

[[gnu::noinline]] Bounds look_up_thread_stack() {
    Bounds found;
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
        void* address = nullptr;
        std::size_t size = 0;
        if (pthread_attr_getstack(&attr, &address, &size) == 0) found = bounds_of(address, size);
        pthread_attr_destroy(&attr);
    }
    return found;
}

Bounds const& thread_stack() {
    thread_local Bounds const bounds = look_up_thread_stack();
    return bounds;
}

// The alternate signal stack, while this thread runs a handler on it.
Bounds signal_stack() {
    stack_t stack;
    if (sigaltstack(nullptr, &stack) != 0 || !(stack.ss_flags & SS_ONSTACK)) return {};
    return bounds_of(stack.ss_sp, stack.ss_size);
}

}  // namespace

std::uintptr_t stack_floor(std::uintptr_t frame) {
    if (declared.contains(frame)) return declared.lowest;
    if (thread_stack().contains(frame)) return thread_stack().lowest;
    Bounds const signal = signal_stack();  // a system call: asked only when needed
    if (signal.contains(frame)) return signal.lowest;
    return frame - std::min<std::uintptr_t>(frame, unknown_stack_budget);
}

}  // namespace syntax

ParseStack::ParseStack(void const* lowest, std::size_t size) noexcept
    : mOuterLowest(reinterpret_cast<void const*>(syntax::declared.lowest)),
      mOuterSize(syntax::declared.end - syntax::declared.lowest) {
    syntax::declared = syntax::bounds_of(lowest, size);
}

ParseStack::~ParseStack() { syntax::declared = syntax::bounds_of(mOuterLowest, mOuterSize); }

}  // namespace core
}  // namespace mf
