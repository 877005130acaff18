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

using Bounds = StackBounds;

Bounds bounds_of(void const* lowest, std::size_t size) {
    auto const low = reinterpret_cast<std::uintptr_t>(lowest);
    return {low, low + size};
}

// What this thread knows of its stacks, in one thread-local object (found with one lookup):
// the stack declared by its innermost ParseStack, and its own stack once looked up.
struct ThreadStacks {
    Bounds declared;
    Bounds own;
    bool ownKnown = false;
};
thread_local ThreadStacks stacks;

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

Bounds const& thread_stack(ThreadStacks& known) {
    if (!known.ownKnown) {
        known.own = look_up_thread_stack();
        known.ownKnown = true;
    }
    return known.own;
}

// The alternate signal stack, while this thread runs a handler on it.
Bounds signal_stack() {
    stack_t stack;
    if (sigaltstack(nullptr, &stack) != 0 || !(stack.ss_flags & SS_ONSTACK)) return {};
    return bounds_of(stack.ss_sp, stack.ss_size);
}

}  // namespace

std::uintptr_t look_up_stack_floor(std::uintptr_t frame) {
    ThreadStacks& known = stacks;
    if (known.declared.contains(frame)) {
        lastFloorStack = known.declared;
        return known.declared.lowest;
    }
    Bounds const& own = thread_stack(known);
    if (own.contains(frame)) {
        lastFloorStack = own;
        return own.lowest;
    }
    Bounds const signal = signal_stack();  // a system call: asked only when needed
    if (signal.contains(frame)) return signal.lowest;
    return frame - std::min<std::uintptr_t>(frame, unknown_stack_budget);
}

}  // namespace syntax

ParseStack::ParseStack(void const* lowest, std::size_t size) noexcept
    : mOuterLowest(reinterpret_cast<void const*>(syntax::stacks.declared.lowest)),
      mOuterSize(syntax::stacks.declared.end - syntax::stacks.declared.lowest) {
    syntax::stacks.declared = syntax::bounds_of(lowest, size);
    syntax::lastFloorStack = {};
}

ParseStack::~ParseStack() {
    syntax::stacks.declared = syntax::bounds_of(mOuterLowest, mOuterSize);
    syntax::lastFloorStack = {};
}

}  // namespace core
}  // namespace mf
