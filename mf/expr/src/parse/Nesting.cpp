// Nesting levels and the stack check.
#include <pthread.h>

#include "lang/core/Exceptions.hpp"
#include <unordered_set>

#include "mf/expr/parse/impl/CharClasses.hpp"
#include "mf/expr/parse/impl/FailureMemo.hpp"
#include "mf/expr/parse/impl/Nesting.hpp"

namespace mf {
namespace core {
namespace syntax {

namespace {

thread_local std::size_t depth = 0;
thread_local std::string const* text = nullptr;
thread_local std::unordered_set<char const*> noConstantAt;
thread_local bool anyNoConstant = false;  // whether noConstantAt holds anything (cheaper to ask)
// The run of brackets looked through last, and whether a scalar literal ends it.
thread_local char const* runBegin = nullptr;
thread_local char const* runEnd = nullptr;
thread_local bool runEndsInScalar = false;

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

ParseScope::ParseScope(std::string const& input) : mOuterText(text), mOuterDepth(depth) {
    text = &input;
    depth = 0;
    forget_constant_failures();
}

ParseScope::~ParseScope() {
    text = mOuterText;
    depth = mOuterDepth;
    forget_constant_failures();
}

bool known_no_constant(char const* position) { return anyNoConstant && noConstantAt.count(position) != 0; }
void remember_no_constant(char const* position) {
    noConstantAt.insert(position);
    anyNoConstant = true;
}
void forget_constant_failures() {
    if (anyNoConstant) {
        noConstantAt.clear();
        anyNoConstant = false;
    }
    runBegin = runEnd = nullptr;
}

bool array_constant_may_follow(char const* p, char const* last) {
    while (p != last && is_blank(*p)) ++p;
    if (p == last) return false;
    if (*p != '[') return may_start_scalar(*p);
    if (p >= runBegin && p < runEnd) return runEndsInScalar;
    char const* end = p;
    while (end != last && (*end == '[' || is_blank(*end))) ++end;
    runBegin = p;
    runEnd = end;
    runEndsInScalar = end != last && may_start_scalar(*end);
    return runEndsInScalar;
}

NestingLevel::NestingLevel() {
    if (++depth > max_nesting || stack_is_short()) {
        --depth;
        throw lang::core::NestingTooDeep(text ? *text : std::string(), max_nesting);
    }
}

NestingLevel::~NestingLevel() { --depth; }

}  // namespace syntax
}  // namespace core
}  // namespace mf
