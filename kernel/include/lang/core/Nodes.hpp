/*
 * Holds the operands and parameters of each kind of expression as a small value class with read
 * access only. A constructor stores what it is given: it checks no operand count, type, size or
 * index, so whoever builds a node must have settled these first. Lists other than call arguments
 * are Expressions1, whose own constructors throw InvalidExpressions1 on an empty list, before a
 * node exists. Getters return references into the node for operands, lists and sizes, valid only
 * while that node lives, and copies for numbers and ids.
 */
#pragma once
// Expression node templates of the language core, over an expression type E.
// Every node is immutable once made; single operands are kept as E, itself a shared handle.
#include <utility>

#include "lang/core/Constant.hpp"
#include "lang/core/Expressions.hpp"
#include "lang/core/Operator.hpp"
#include "lang/core/Types.hpp"

namespace lang {
namespace core {
namespace tmpl {

// An operator applied to its operands. The second parameter marks nodes the parser checked.
template <typename E, bool Checked> class Op {
public:
    Op() = default;
    // Taking the list by value lets a caller hand over a temporary without copying its handles.
    // The operand count is not compared with id here.
    Op(Expressions1<E> operands, op::Id id) : mOperands(std::move(operands)), mId(id) {}
    // Two operands, kept in the node's list as they are made (no list of their own first).
    Op(E first, E second, op::Id id) : mOperands(std::move(first), std::move(second)), mId(id) {}
    Expressions1<E> const& operands() const { return mOperands; }
    op::Id id() const { return mId; }

private:
    // When E qualifies for inline storage, one or two operands sit inside this member; with three,
    // keep_inline sets mInline to 0 and they go to a shared list.
    Expressions1<E> mOperands;
    // Goes with the default operand list, which holds one default item.
    op::Id mId = op::uminus;
};

// Condition, value for true, value for false.
template <typename E> class Conditional {
public:
    Conditional() = default;
    // Explicit, because several node types take just such a list: without it a bare list could
    // turn into any of them unasked. Three operands exceed the two inline places, so copying the
    // list here shares its items.
    explicit Conditional(Expressions1<E> const& operands) : mOperands(operands) {}
    Expressions1<E> const& operands() const { return mOperands; }

private:
    Expressions1<E> mOperands;
};

// Stores the same data as Conditional but is a distinct type, so code that selects by node type
// can tell them apart.
template <typename E> class ArrayConditional {
public:
    ArrayConditional() = default;
    explicit ArrayConditional(Expressions1<E> const& operands) : mOperands(operands) {}
    Expressions1<E> const& operands() const { return mOperands; }

private:
    Expressions1<E> mOperands;
};

// x#[i]: the list (x, i).
template <typename E> class BlockIndex {
public:
    BlockIndex() = default;
    explicit BlockIndex(Expressions1<E> const& operands) : mOperands(operands) {}
    Expressions1<E> const& operands() const { return mOperands; }

private:
    Expressions1<E> mOperands;
};

// x@[i, j]
template <typename E> class ArrayIndex {
public:
    ArrayIndex() = default;
    // At least one index is certain, since indices cannot be an empty Expressions1; whether their
    // number suits the base is not checked.
    ArrayIndex(E const& base, Expressions1<E> const& indices) : mBase(base), mIndices(indices) {}
    E const& base() const { return mBase; }
    Expressions1<E> const& indices() const { return mIndices; }

private:
    E mBase;
    Expressions1<E> mIndices;
};

// x[i, j]
template <typename E> class ScalarIndex {
public:
    ScalarIndex() = default;
    // Takes the same arguments as ArrayIndex, so mixing up the two still compiles; only the node
    // type records which form of indexing is meant.
    ScalarIndex(E const& base, Expressions1<E> const& indices) : mBase(base), mIndices(indices) {}
    E const& base() const { return mBase; }
    Expressions1<E> const& indices() const { return mIndices; }

private:
    E mBase;
    Expressions1<E> mIndices;
};

// x{n}
template <typename E> class Extract {
public:
    Extract() = default;
    // Keeps n as given, without comparing it with what base holds.
    Extract(E const& base, unsigned long n) : mBase(base), mN(n) {}
    E const& base() const { return mBase; }
    unsigned long n() const { return mN; }

private:
    E mBase;
    unsigned long mN = 0;
};

// A single operand is a valid list here, but none is not. The sizes of the operands are not
// compared on construction.
template <typename E> class Concatenate {
public:
    Concatenate() = default;
    Concatenate(Expressions1<E> const& operands, unsigned long n) : mOperands(operands), mN(n) {}
    Expressions1<E> const& operands() const { return mOperands; }
    unsigned long n() const { return mN; }

private:
    Expressions1<E> mOperands;
    unsigned long mN = 0;
};

// Unlike Concatenate it carries no number, only the non-empty list.
template <typename E> class Join {
public:
    Join() = default;
    explicit Join(Expressions1<E> const& operands) : mOperands(operands) {}
    Expressions1<E> const& operands() const { return mOperands; }

private:
    Expressions1<E> mOperands;
};

template <typename E> class Reshape {
public:
    Reshape() = default;
    // The element count of size is not matched against the operand here.
    Reshape(E const& operand, ArraySize const& size) : mOperand(operand), mSize(size) {}
    E const& operand() const { return mOperand; }
    ArraySize const& size() const { return mSize; }

private:
    E mOperand;
    ArraySize mSize;
};

// Same fields as Reshape, so only the type tells how size is to be read.
template <typename E> class Repmat {
public:
    Repmat() = default;
    Repmat(E const& operand, ArraySize const& size) : mOperand(operand), mSize(size) {}
    E const& operand() const { return mOperand; }
    ArraySize const& size() const { return mSize; }

private:
    E mOperand;
    ArraySize mSize;
};

template <typename E> class Conversion {
public:
    Conversion() = default;
    Conversion(E const& operand, type::Id to) : mOperand(operand), mTo(to) {}
    E const& operand() const { return mOperand; }
    type::Id to() const { return mTo; }

private:
    E mOperand;
    // A default node converts to double, as a default Eye has double elements.
    type::Id mTo = type::Double;
};

template <typename E> class ToArray {
public:
    ToArray() = default;
    explicit ToArray(E const& operand) : mOperand(operand) {}
    // Moves the handle in when the operand is a temporary, which saves a copy; the overload above
    // leaves the caller's operand intact.
    explicit ToArray(E&& operand) : mOperand(std::move(operand)) {}
    E const& operand() const { return mOperand; }

private:
    E mOperand;
};

// One node type covers every accum::Id, so code handling it must look at id() as well as the type.
template <typename E> class Accum {
public:
    Accum() = default;
    Accum(E const& operand, unsigned long n, accum::Id id) : mOperand(operand), mN(n), mId(id) {}
    E const& operand() const { return mOperand; }
    unsigned long n() const { return mN; }
    accum::Id id() const { return mId; }

private:
    E mOperand;
    unsigned long mN = 0;
    accum::Id mId = accum::sum;
};

// Parallel to Accum, but its id is of another enum, which keeps the two families from being
// interchanged.
template <typename E> class Extrema {
public:
    Extrema() = default;
    Extrema(E const& operand, unsigned long n, extrema::Id id) : mOperand(operand), mN(n), mId(id) {}
    E const& operand() const { return mOperand; }
    unsigned long n() const { return mN; }
    extrema::Id id() const { return mId; }

private:
    E mOperand;
    unsigned long mN = 0;
    extrema::Id mId = extrema::max;
};

// A callee (a function literal or an identifier path) applied to arguments.
template <typename E, typename F> class Call {
public:
    Call() = default;
    Call(F const& callee, Expressions<E> const& arguments) : mCallee(callee), mArguments(arguments) {}
    F const& callee() const { return mCallee; }
    Expressions<E> const& arguments() const { return mArguments; }

private:
    F mCallee;
    // Expressions rather than Expressions1, because a call may have no arguments.
    Expressions<E> mArguments;
};

}  // namespace tmpl
}  // namespace core
}  // namespace lang
