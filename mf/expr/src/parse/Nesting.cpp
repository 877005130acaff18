// Nesting levels and the stack check.
#include "lang/core/Exceptions.hpp"
#include <unordered_set>

#include "mf/expr/parse/impl/FailureMemo.hpp"
#include "mf/expr/parse/impl/Nesting.hpp"
#include "mf/expr/parse/impl/StackCheck.hpp"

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

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool may_start_scalar(char c) {
    switch (c) {
        case '+': case '-': case '.': case 't': case 'f': case 'n': case 'N': case 'i': case 'I': return true;
        default: return c >= '0' && c <= '9';
    }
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
    while (p != last && is_space(*p)) ++p;
    if (p == last) return false;
    if (*p != '[') return may_start_scalar(*p);
    if (p >= runBegin && p < runEnd) return runEndsInScalar;
    char const* end = p;
    while (end != last && (*end == '[' || is_space(*end))) ++end;
    runBegin = p;
    runEnd = end;
    runEndsInScalar = end != last && may_start_scalar(*end);
    return runEndsInScalar;
}

NestingLevel::NestingLevel() {
    ++depth;
    if (depth > max_nesting) {
        --depth;
        throw lang::core::NestingTooDeep(text ? *text : std::string(), max_nesting);
    }
    std::size_t const room = stack_room_left(depth == 1);
    if (room < level_stack_need) {
        --depth;
        throw lang::core::NestingTooDeep(text ? *text : std::string(), max_nesting, depth + 1, room);
    }
}

NestingLevel::~NestingLevel() { --depth; }

}  // namespace syntax
}  // namespace core
}  // namespace mf
