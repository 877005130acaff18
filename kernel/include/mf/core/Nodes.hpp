/*
 * Defines the payload types that an Expression can hold, plus the path and function values those
 * payloads are built from. They are plain values: apart from a subsystem's element list, which is
 * grown before use, state is set by a constructor and then read through const accessors. The
 * accessor names matter, because the generic child visitor in Walk.hpp finds sub-expressions by
 * looking for operand() or operands(), and handles nodes with other layouts by explicit overloads.
 * Bulky parts sit behind shared pointers to const data, so copies of a node share them.
 */
#pragma once
// The expression kernel's own node types.
#include <memory>
#include <utility>
#include <variant>

#include "lang/core/Expressions.hpp"
#include "lang/core/Path.hpp"
#include "mf/core/Assert.hpp"
#include "mf/core/ExpressionHandle.hpp"
#include "mf/core/Origin.hpp"
#include "nuvo/Positive.hpp"

namespace mf {
namespace core {

// The container elements that name a subsystem.
class SubsystemId {
public:
    SubsystemId() = default;
    // Elements are kept in the order they are added, and that order counts in operator==.
    void push_back(lang::core::ContainerPathElement const& element) { mElements.push_back(element); }
    nuvo::SharedVector<lang::core::ContainerPathElement> const& elements() const { return mElements; }
    friend bool operator==(SubsystemId const& a, SubsystemId const& b) { return a.mElements == b.mElements; }

private:
    nuvo::SharedVector<lang::core::ContainerPathElement> mElements;
};

// <a.b>:c
class SubsystemValuePath {
public:
    SubsystemValuePath() = default;
    SubsystemValuePath(SubsystemId const& subsystem, lang::core::ValuePath const& path)
        : mSubsystem(subsystem), mPath(path) {}
    SubsystemId const& subsystem() const { return mSubsystem; }
    lang::core::ValuePath const& path() const { return mPath; }
    friend bool operator==(SubsystemValuePath const& a, SubsystemValuePath const& b) {
        return a.mSubsystem == b.mSubsystem && a.mPath == b.mPath;
    }

private:
    SubsystemId mSubsystem;
    lang::core::ValuePath mPath;
};

// A value path or a subsystem value path.
class GeneralValuePath {
public:
    GeneralValuePath() = default;
    // Deliberately not explicit, like the next constructor: either sort of path can be passed
    // straight to Dot.
    GeneralValuePath(lang::core::ValuePath const& path) : mPath(path) {}
    GeneralValuePath(SubsystemValuePath const& path) : mPath(path) {}
    std::variant<lang::core::ValuePath, SubsystemValuePath> const& value() const { return mPath; }
    // Variant equality compares the alternative first, so a plain path never equals a subsystem
    // path, even one whose subsystem has no elements.
    friend bool operator==(GeneralValuePath const& a, GeneralValuePath const& b) { return a.mPath == b.mPath; }

private:
    std::variant<lang::core::ValuePath, SubsystemValuePath> mPath;
};

// Only the operand is a child in tree walks; n is a value of the node and is stored unchecked.
class Der {
public:
    Der() = default;
    Der(unsigned long n, Expression const& operand) : mN(n), mOperand(operand) {}
    unsigned long n() const { return mN; }
    Expression const& operand() const { return mOperand; }

private:
    unsigned long mN = 0;
    Expression mOperand;
};

// Refers to its target by path instead of by Expression, so walks treat it as a leaf.
class Dot {
public:
    Dot() = default;
    Dot(GeneralValuePath path, unsigned long n) : mPath(std::move(path)), mN(n) {}
    GeneralValuePath const& path() const { return mPath; }
    unsigned long n() const { return mN; }

private:
    GeneralValuePath mPath;
    unsigned long mN = 0;
};

// These three carry no data: the variant's index alone tells them apart.
struct Time {};
struct StartTime {};
struct InitialEvent {};

// integ(x) or integ(x, y).
class Integ {
public:
    Integ() = default;
    // The length of the list records which form was written: one operand here, two below.
    explicit Integ(Expression const& x) : mOperands({x}) {}
    Integ(Expression const& x, Expression const& y) : mOperands({x, y}) {}
    lang::core::tmpl::Expressions1<Expression> const& operands() const { return mOperands; }

private:
    lang::core::tmpl::Expressions1<Expression> mOperands;
};

// delay(a, b, c) or delay(a, b, c, d).
class Delay {
public:
    // Fills three operands so that every constructor leaves three or four, and the first three can
    // be read without checking the size.
    Delay() : mOperands({Expression(), Expression(), Expression()}) {}
    Delay(Expression const& a, Expression const& b, Expression const& c) : mOperands({a, b, c}) {}
    Delay(Expression const& a, Expression const& b, Expression const& c, Expression const& d)
        : mOperands({a, b, c, d}) {}
    lang::core::tmpl::Expressions1<Expression> const& operands() const { return mOperands; }

private:
    lang::core::tmpl::Expressions1<Expression> mOperands;
};

class Edge {
public:
    Edge() = default;
    // Explicit, because Expression already converts from node types and an implicit way back would
    // let the wrapper appear unasked.
    explicit Edge(Expression const& operand) : mOperand(operand) {}
    Expression const& operand() const { return mOperand; }

private:
    Expression mOperand;
};

class Last {
public:
    Last() = default;
    explicit Last(Expression const& operand) : mOperand(operand) {}
    Expression const& operand() const { return mOperand; }

private:
    Expression mOperand;
};

// sample(period, offset); the period is positive.
class Sample {
public:
    Sample() = default;
    // The range check lies in the parameter's type; only the plain double is stored.
    Sample(nuvo::Positive<double> const& period, double const& offset) : mPeriod(period), mOffset(offset) {}
    double period() const { return mPeriod; }
    double offset() const { return mOffset; }

private:
    // The default must itself be positive, as it does not pass through nuvo::Positive.
    double mPeriod = 1.0;
    double mOffset = 0.0;
};

// Walks visit the operand, then the condition of each assert: with two asserts the node has three
// children.
class Assertion {
public:
    Assertion() = default;
    Assertion(Expression const& operand, Vector<Assert> const& asserts) : mOperand(operand), mAsserts(asserts) {}
    Expression const& operand() const { return mOperand; }
    Vector<Assert> const& asserts() const { return mAsserts; }

private:
    Expression mOperand;
    Vector<Assert> mAsserts;
};

// A function literal: parameters, body, and the extra expressions kept with it.
class Function {
public:
    // Not a node kind itself: it lives inside FunctionCall, Update and TransferFunction, whose
    // walks visit its body and then its extras. Parameters are paths, so they are not visited.
    Function() = default;
    Function(lang::core::tmpl::Expressions<lang::core::ValuePath> const& parameters, Expression const& body,
             lang::core::tmpl::Expressions<Expression> const& extras)
        : mParameters(parameters), mBody(body), mExtras(extras) {}
    lang::core::tmpl::Expressions<lang::core::ValuePath> const& parameters() const { return mParameters; }
    Expression const& body() const { return mBody; }
    lang::core::tmpl::Expressions<Expression> const& extras() const { return mExtras; }

private:
    lang::core::tmpl::Expressions<lang::core::ValuePath> mParameters;
    Expression mBody;
    lang::core::tmpl::Expressions<Expression> mExtras;
};

// Children come in the order function body, extras, first, second; a function with two extras
// gives 1 + 2 + 2 = 5.
class Update {
public:
    // Points at a shared empty function instead of null, so function() can dereference without a
    // test and default construction allocates nothing after the first time.
    Update() : mFunction(no_function()) {}
    Update(Function const& function, Expression const& a, Expression const& b)
        : mFunction(std::make_shared<Function const>(function)), mA(a), mB(b) {}
    Function const& function() const { return *mFunction; }
    Expression const& first() const { return mA; }
    Expression const& second() const { return mB; }

private:
    // The function has an allocation of its own, which keeps every expression node small.
    static std::shared_ptr<Function const> const& no_function() {
        // A local static is initialized once, even when several threads arrive together.
        static std::shared_ptr<Function const> const none = std::make_shared<Function const>();
        return none;
    }

    // Set by both constructors, but moving from a node empties it, so function() must not be
    // called on a moved-from Update.
    std::shared_ptr<Function const> mFunction;
    Expression mA, mB;
};

class TransferFunction {
public:
    TransferFunction() : mFunctions(no_functions()) {}
    // Both functions have the same type, so swapped arguments would compile; the pair keeps the
    // numerator first and the accessors rely on that.
    TransferFunction(lang::core::ValuePath path, Function numerator, Function denominator, Expression const& operand)
        : mPath(std::move(path)),
          mFunctions(std::make_shared<Functions const>(std::move(numerator), std::move(denominator))),
          mOperand(operand) {}
    lang::core::ValuePath const& path() const { return mPath; }
    Function const& numerator() const { return mFunctions->first; }
    Function const& denominator() const { return mFunctions->second; }
    Expression const& operand() const { return mOperand; }

private:
    // The two functions share one allocation, which keeps every expression node small.
    using Functions = std::pair<Function, Function>;
    static std::shared_ptr<Functions const> const& no_functions() {
        static std::shared_ptr<Functions const> const none = std::make_shared<Functions const>();
        return none;
    }

    lang::core::ValuePath mPath;
    // Non-null after construction and empty after a move, as in Update.
    std::shared_ptr<Functions const> mFunctions;
    Expression mOperand;
};

// Wraps one operand with annotation data; walks see the operand only.
class Tag {
public:
    Tag() : mData(no_data()) {}
    // Copies the data into a new allocation, which later copies of this node then share.
    Tag(Expression const& operand, TagData const& data)
        : mOperand(operand), mData(std::make_shared<TagData const>(data)) {}
    Expression const& operand() const { return mOperand; }
    TagData const& data() const { return *mData; }

private:
    // The data has an allocation of its own (an origin is larger than most nodes), which keeps
    // every expression node small.
    static std::shared_ptr<TagData const> const& no_data() {
        static std::shared_ptr<TagData const> const none = std::make_shared<TagData const>();
        return none;
    }

    Expression mOperand;
    std::shared_ptr<TagData const> mData;
};

}  // namespace core
}  // namespace mf
