// The operator table and the folding of prefix operators on scalar constants.
#include <array>
#include <atomic>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "lang/core/Constant.hpp"
#include "lang/core/Operator.hpp"
#include "test_hooks.hpp"

namespace lang {
namespace core {

namespace {

// Keeps the facts about each operator in one table, from which names, formats, precedences and
// bindings are served, and evaluates unary plus and minus on scalar constants. Lookups by operator
// id go through info, which refuses an id outside the table before indexing it. Names and formats
// are copied once into static strings, so the references handed out stay valid until the program's
// static objects are destroyed. The printing operators build on these names, and an atomic flag
// can make one operator print fail for tests.
struct OpInfo {
    char const* name;
    // %0 and %1 stand for the operands; the operator syntax derives the infix, prefix and postfix
    // spellings from this text.
    char const* format;
    // A smaller number binds tighter. The function forms and transpose have 0, which plays no part
    // in the infix levels.
    std::uint64_t precedence;
    // 1 folds from the left, 2 from the right.
    int binding;
    std::uint64_t arity;
    // The accum::Id that folds with this operator, such as sum for plus, or -1 for none.
    int accumulation;
    // When set, the pretty printer writes the operator as a call on a scalar constant: uminus(5),
    // since "-5" is also how a negative constant is written.
    bool ambiguous;
};

std::array<OpInfo, op::count> const& table() {
    // Rows are found by position, so their order must be that of op::Id. A missing row would leave
    // null pointers at the end, from which format and name could not build their strings.
    static std::array<OpInfo, op::count> const ops{{
        {"uminus", "-%0", 2, 2, 1, -1, true},
        {"uplus", "+%0", 2, 2, 1, -1, true},
        {"not", "!%0", 2, 2, 1, -1, false},
        {"mpower", "%0 ^ %1", 1, 2, 2, -1, false},
        {"power", "%0 .^ %1", 1, 2, 2, -1, false},
        {"mtimes", "%0 * %1", 3, 1, 2, -1, false},
        {"times", "%0 .* %1", 3, 1, 2, accum::prod, false},
        {"mrdivide", "%0 / %1", 3, 1, 2, -1, false},
        {"rdivide", "%0 ./ %1", 3, 1, 2, -1, false},
        {"mldivide", "%0 \\ %1", 3, 1, 2, -1, false},
        {"plus", "%0 + %1", 4, 1, 2, accum::sum, false},
        {"minus", "%0 - %1", 4, 1, 2, -1, false},
        {"lt", "%0 < %1", 5, 1, 2, -1, false},
        {"le", "%0 <= %1", 5, 1, 2, -1, false},
        {"gt", "%0 > %1", 5, 1, 2, -1, false},
        {"ge", "%0 >= %1", 5, 1, 2, -1, false},
        {"eq", "%0 == %1", 6, 1, 2, -1, false},
        {"ne", "%0 != %1", 6, 1, 2, -1, false},
        {"and", "%0 & %1", 7, 1, 2, accum::all, false},
        {"or", "%0 | %1", 8, 1, 2, accum::any, false},
        {"land", "%0 && %1", 9, 1, 2, -1, false},
        {"lor", "%0 || %1", 10, 1, 2, -1, false},
        {"sin", "sin(%0)", 0, 1, 1, -1, false},
        {"cos", "cos(%0)", 0, 1, 1, -1, false},
        {"tan", "tan(%0)", 0, 1, 1, -1, false},
        {"asin", "asin(%0)", 0, 1, 1, -1, false},
        {"acos", "acos(%0)", 0, 1, 1, -1, false},
        {"atan", "atan(%0)", 0, 1, 1, -1, false},
        {"atan2", "atan2(%0, %1)", 0, 1, 2, -1, false},
        {"exp", "exp(%0)", 0, 1, 1, -1, false},
        {"log", "log(%0)", 0, 1, 1, -1, false},
        {"log10", "log10(%0)", 0, 1, 1, -1, false},
        {"sqrt", "sqrt(%0)", 0, 1, 1, -1, false},
        {"abs", "abs(%0)", 0, 1, 1, -1, false},
        {"sign", "sign(%0)", 0, 1, 1, -1, false},
        {"floor", "floor(%0)", 0, 1, 1, -1, false},
        {"ceil", "ceil(%0)", 0, 1, 1, -1, false},
        {"round", "round(%0)", 0, 1, 1, -1, false},
        {"mod", "mod(%0, %1)", 0, 1, 2, -1, false},
        {"rem", "rem(%0, %1)", 0, 1, 2, -1, false},
        {"transpose", "%0'", 0, 1, 1, -1, false},
        {"hypot", "hypot(%0, %1)", 0, 1, 2, -1, false},
    }};
    return ops;
}

OpInfo const& info(op::Id id) {
    // The cast turns a negative id into a large number, so one comparison covers both ends.
    if (static_cast<unsigned>(id) >= op::count) throw std::out_of_range("no operator with this id");
    return table()[id];
}

// Armed by test_hooks::fail_next_name_print().
std::atomic<bool> failNextNamePrint{false};

template <typename T> std::string const& named(T id, unsigned count, std::array<std::string const, 6> const& names) {
    // The limit is `count`, not the array's six entries, so a shorter enumeration can pad its
    // array with empty names.
    if (static_cast<unsigned>(id) >= count) throw std::out_of_range("no enumerator with this id");
    return names[static_cast<unsigned>(id)];
}

}  // namespace

namespace op {
std::string const& format(Id id) {
    static std::array<std::string, count> const formats = [] {
        std::array<std::string, count> f;
        for (unsigned i = 0; i < count; ++i) f[i] = table()[i].format;
        return f;
    }();
    // Called only for its exception, because the array's own indexing is unchecked.
    info(id);
    return formats[id];
}
std::uint64_t precidence(Id id) { return info(id).precedence; }
int binding(Id id) { return info(id).binding; }
std::uint64_t arity(Id id) { return info(id).arity; }
std::string const& name(Id id) {
    static std::array<std::string, count> const names = [] {
        std::array<std::string, count> n;
        for (unsigned i = 0; i < count; ++i) n[i] = table()[i].name;
        return n;
    }();
    info(id);
    return names[id];
}
std::ostream& operator<<(std::ostream& out, Id id) {
    // The exchange runs only when the hook is armed, and only one write takes the failure.
    if (failNextNamePrint.load(std::memory_order_relaxed) && failNextNamePrint.exchange(false)) {
        // Nothing is written. If the stream's exception mask includes failbit, this call throws
        // instead of returning.
        out.setstate(std::ios_base::failbit);
        return out;
    }
    return out << name(id);
}
}  // namespace op

namespace test_hooks {
// A flag, not a counter: arming it twice before a print still fails only one.
void fail_next_name_print() { failNextNamePrint.store(true); }
}  // namespace test_hooks

namespace accum {
// Callers must test for -1 before converting the result to an accum::Id.
int from_base(op::Id id) { return info(id).accumulation; }
std::string const& name(Id id) {
    static std::array<std::string const, 6> const names{"sum", "prod", "all", "any", "cumsum", "cumprod"};
    return named(id, count, names);
}
std::ostream& operator<<(std::ostream& out, Id id) { return out << name(id); }
}  // namespace accum

namespace extrema {
std::string const& name(Id id) {
    static std::array<std::string const, 6> const names{"max", "min", "", "", "", ""};
    return named(id, count, names);
}
std::ostream& operator<<(std::ostream& out, Id id) { return out << name(id); }
}  // namespace extrema

bool ambiguous_op(op::Id id) { return info(id).ambiguous; }

std::ostream& operator<<(std::ostream& out, ConditionalId id) {
    return out << (id == ConditionalId::Conditional ? "?" : ".?");
}

namespace {

ScalarConstant negate(ScalarConstant const& value) {
    if (auto v = value.get_if<int>())  // two's complement: -(-2147483648) stays -2147483648
        return Scalar<int>(static_cast<int>(0u - static_cast<unsigned>(*v)));
    // Unsigned arithmetic wraps: 1 becomes the largest unsigned long, and 0 stays 0.
    if (auto v = value.get_if<unsigned long>()) return Scalar<unsigned long>(0ul - *v);
    // Negating, rather than subtracting from zero, turns 0.0 into -0.0.
    if (auto v = value.get_if<double>()) return Scalar<double>(-*v);
    // Whatever is left is taken to be a bool and becomes an int, true giving -1. A further scalar
    // type would need its own branch above, or this would dereference null.
    return Scalar<int>(*value.get_if<bool>() ? -1 : 0);
}

}  // namespace

Constant apply(op::Id id, Constant const& operand) {
    // This check comes first because negate needs a scalar.
    if ((id != op::uminus && id != op::uplus) || !operand.is_scalar())
        throw std::logic_error("apply: only uminus and uplus on a scalar constant are evaluated");
    // Unary plus keeps the operand's type, so true stays a bool, whereas unary minus makes it the
    // int -1.
    if (id == op::uplus) return operand;
    return Constant(negate(operand.scalar()));
}

}  // namespace core
}  // namespace lang
