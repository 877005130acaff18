#pragma once
// The operator table of the language: formats, precedences, bindings, arities and names.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "mf/kernel/Export.hpp"

namespace lang {
namespace core {

class Constant;

namespace op {
enum Id : unsigned {
    uminus,
    uplus,
    not_,
    mpower,
    power,
    mtimes,
    times,
    mrdivide,
    rdivide,
    mldivide,
    plus,
    minus,
    lt,
    le,
    gt,
    ge,
    eq,
    ne,
    and_,
    or_,
    land,
    lor,
    sin,
    cos,
    tan,
    asin,
    acos,
    atan,
    atan2,
    exp,
    log,
    log10,
    sqrt,
    abs,
    sign,
    floor,
    ceil,
    round,
    mod,
    rem,
    transpose,
    hypot
};
constexpr unsigned count = 42;

// "%0" stands for the first operand and "%1" for the second: "%0 + %1", "-%0", "%0'".
MFKERNEL_EXPORT std::string const& format(Id id);
// Smaller binds tighter.
MFKERNEL_EXPORT std::uint64_t precidence(Id id);
// 2 folds a chain from the right, anything else from the left.
MFKERNEL_EXPORT int binding(Id id);
MFKERNEL_EXPORT std::uint64_t arity(Id id);
// The printed name: "plus", "uminus", "not", "and", ...
MFKERNEL_EXPORT std::string const& name(Id id);
// Writes name(id).
MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, Id id);
}  // namespace op

namespace accum {
enum Id : int { sum, prod, all, any, cumsum, cumprod };
constexpr unsigned count = 6;
// The accumulation built on an operator, or -1.
MFKERNEL_EXPORT int from_base(op::Id id);
MFKERNEL_EXPORT std::string const& name(Id id);
MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, Id id);
}  // namespace accum

namespace extrema {
enum Id : unsigned { max, min };
constexpr unsigned count = 2;
MFKERNEL_EXPORT std::string const& name(Id id);
MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, Id id);
}  // namespace extrema

// Whether a prefix use of the operator on a scalar constant folds into apply().
MFKERNEL_EXPORT bool ambiguous_op(op::Id id);
// Evaluates uminus or uplus on a scalar constant; any other call throws std::logic_error.
MFKERNEL_EXPORT Constant apply(op::Id id, Constant const& operand);

enum class ConditionalId : unsigned { Conditional = 0, ArrayConditional = 1 };
MFKERNEL_EXPORT std::ostream& operator<<(std::ostream& out, ConditionalId id);

}  // namespace core
}  // namespace lang
