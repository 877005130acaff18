// Nesting levels and the stack check.
#include <pthread.h>

#include "lang/core/Exceptions.hpp"
#include "mf/expr/parse/impl/Nesting.hpp"
#include "mf/expr/parse/impl/ParseState.hpp"

namespace mf {
namespace core {
namespace syntax {

namespace {

// The lowest address of this thread's stack (the stack grows down), or null when unknown.
char const* stack_floor() {
    thread_local char const* floor = nullptr;
    thread_local bool known = false;
    if (!known) {
        known = true;
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            void* address = nullptr;
            std::size_t size = 0;
            if (pthread_attr_getstack(&attr, &address, &size) == 0) floor = static_cast<char const*>(address);
            pthread_attr_destroy(&attr);
        }
    }
    return floor;
}

bool stack_is_short() {
    char here;
    char const* floor = stack_floor();
    return floor && static_cast<std::size_t>(&here - floor) < stack_margin;
}

}  // namespace

NestingLevel::NestingLevel() : mState(state()) {
    if (++mState.depth > max_nesting || stack_is_short()) {
        --mState.depth;
        throw lang::core::NestingTooDeep(mState.text, max_nesting);
    }
}

NestingLevel::~NestingLevel() { --mState.depth; }

}  // namespace syntax
}  // namespace core
}  // namespace mf
