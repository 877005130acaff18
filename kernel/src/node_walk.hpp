/*
 * Compares two nodes of one kind by what they hold themselves, leaving their child expressions
 * out. same_fields finds the kind of the first node and hands both values to the overload of
 * FieldComparer::fields for that kind. The == of expressions calls it once per pair of nodes,
 * after checking that the kinds agree, and then queues the children for the same treatment; as
 * nothing here descends into a child, the stack stays flat for deep trees. Whatever the hash of
 * expressions mixes in must be compared here or by that walk, or equal trees could hash
 * differently.
 */
#pragma once
// What the structural comparison needs to know of each node kind besides its children
// (mf/core/Walk.hpp): whether its other fields are equal.
#include <cstring>

#include "mf/core/Expression.hpp"

namespace mf {
namespace core {
namespace detail {

// Unlike == on doubles, a NaN equals a NaN with the same bits, and 0.0 differs from -0.0.
inline bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The extras are child expressions, so only their number counts here; the walk over the children
// compares the expressions themselves.
inline bool same_shape(Function const& a, Function const& b) {
    return a.parameters() == b.parameters() && a.extras().size() == b.extras().size();
}

// Asserts are compared pairwise in order, so the same ones in another order are not equal. The
// sizes are checked first, which keeps b[i] in range.
inline bool same_asserts(Vector<Assert> const& a, Vector<Assert> const& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].type() != b[i].type() || a[i].id() != b[i].id() || a[i].text() != b[i].text() ||
            a[i].ids() != b[i].ids())
            return false;
    return true;
}

// Compares everything but the child expressions (list lengths included).
struct FieldComparer {
    template <typename T> bool operator()(T const& a, T const& b) const { return fields(a, b); }

    static bool fields(lang::core::Constant const& a, lang::core::Constant const& b) { return a == b; }
    static bool fields(lang::core::Colon const& a, lang::core::Colon const& b) { return a == b; }
    static bool fields(lang::core::Eye const& a, lang::core::Eye const& b) { return a == b; }
    static bool fields(lang::core::UniformArray const& a, lang::core::UniformArray const& b) { return a == b; }
    static bool fields(lang::core::ValuePath const& a, lang::core::ValuePath const& b) { return a == b; }
    static bool fields(SubsystemValuePath const& a, SubsystemValuePath const& b) { return a == b; }
    // These kinds hold no fields, so being of the same kind is enough.
    static bool fields(Time const&, Time const&) { return true; }
    static bool fields(StartTime const&, StartTime const&) { return true; }
    static bool fields(InitialEvent const&, InitialEvent const&) { return true; }
    static bool fields(Dot const& a, Dot const& b) { return a.path() == b.path() && a.n() == b.n(); }
    // By bits, in line with the comparison of double constants, so that a sample with a NaN still
    // equals its own copy.
    static bool fields(Sample const& a, Sample const& b) {
        return same_bits(a.period(), b.period()) && same_bits(a.offset(), b.offset());
    }
    static bool fields(Der const& a, Der const& b) { return a.n() == b.n(); }
    // The number of operands is compared here, the operands by the walk over the children.
    static bool fields(Op const& a, Op const& b) {
        return a.id() == b.id() && a.operands().size() == b.operands().size();
    }
    // Takes part only for kinds that have indices(), as the return type is otherwise ill-formed. A
    // non-template overload for a kind wins over it.
    template <typename T> static auto fields(T const& a, T const& b) -> decltype(a.indices(), bool()) {
        return a.indices().size() == b.indices().size();
    }
    static bool fields(Extract const& a, Extract const& b) { return a.n() == b.n(); }
    static bool fields(Concatenate const& a, Concatenate const& b) {
        return a.n() == b.n() && a.operands().size() == b.operands().size();
    }
    static bool fields(Reshape const& a, Reshape const& b) { return a.size() == b.size(); }
    static bool fields(Repmat const& a, Repmat const& b) { return a.size() == b.size(); }
    static bool fields(Conversion const& a, Conversion const& b) { return a.to() == b.to(); }
    static bool fields(ToArray const&, ToArray const&) { return true; }
    static bool fields(Edge const&, Edge const&) { return true; }
    static bool fields(Last const&, Last const&) { return true; }
    static bool fields(Accum const& a, Accum const& b) { return a.n() == b.n() && a.id() == b.id(); }
    static bool fields(Extrema const& a, Extrema const& b) { return a.n() == b.n() && a.id() == b.id(); }
    // The kinds are listed by name instead of being recognized by operands(), because other kinds
    // with operands hold more to compare. A new kind is thus not taken in silently with its
    // further fields ignored.
    template <typename T> static auto fields(T const& a, T const& b)
        -> std::enable_if_t<std::is_same<T, Join>::value || std::is_same<T, Integ>::value ||
                                std::is_same<T, Delay>::value || std::is_same<T, Conditional>::value ||
                                std::is_same<T, ArrayConditional>::value || std::is_same<T, BlockIndex>::value,
                            bool> {
        return a.operands().size() == b.operands().size();
    }
    // The argument count is compared apart from the callee's extras: the two lists could otherwise
    // differ in length and still add up to the same number of children.
    static bool fields(FunctionCall const& a, FunctionCall const& b) {
        return same_shape(a.callee(), b.callee()) && a.arguments().size() == b.arguments().size();
    }
    // Here the callee is compared in full by its own ==, not by shape as a Function is.
    static bool fields(PathCall const& a, PathCall const& b) {
        return a.callee() == b.callee() && a.arguments().size() == b.arguments().size();
    }
    static bool fields(Update const& a, Update const& b) { return same_shape(a.function(), b.function()); }
    // Numerator and denominator are each compared by shape, so a different split of the same
    // children between them is noticed.
    static bool fields(TransferFunction const& a, TransferFunction const& b) {
        return a.path() == b.path() && same_shape(a.numerator(), b.numerator()) &&
               same_shape(a.denominator(), b.denominator());
    }
    static bool fields(Assertion const& a, Assertion const& b) { return same_asserts(a.asserts(), b.asserts()); }
    static bool fields(Tag const& a, Tag const& b) { return a.data() == b.data(); }
};

// Both values must hold the same kind; the caller compares index() first.
inline bool same_fields(NodeValue const& a, NodeValue const& b) {
    return std::visit(
        [&](auto const& x) {
            using T = std::decay_t<decltype(x)>;
            // std::get throws std::bad_variant_access if b holds another kind. The overload is
            // chosen at compile time for every kind, so a new one without a matching `fields` does
            // not compile.
            return FieldComparer::fields(x, std::get<T>(b));
        },
        a);
}

}  // namespace detail
}  // namespace core
}  // namespace mf
