#pragma once
// The exceptions of the language core. All derive from nuvo::MessageException.
#include <cstddef>
#include <string>

#include "lang/core/Operator.hpp"
#include "mf/kernel/Export.hpp"
#include "nuvo/MessageException.hpp"

namespace lang {
namespace core {

class ArraySize;

// Text that the parser could not read in full. what() holds at most the first 200 bytes of
// the input; input() returns all of it.
class MFKERNEL_EXPORT SyntaxError : public nuvo::MessageException {
public:
    static constexpr std::size_t shown_bytes = 200;
    explicit SyntaxError(std::string input);
    std::string const& input() const { return mInput; }

protected:
    SyntaxError(std::string const& message, std::string input);

private:
    std::string mInput;
};

// Text that nests deeper than the parser allows (or deeper than the stack can hold). A
// SyntaxError, so callers that catch syntax errors need nothing new.
class MFKERNEL_EXPORT NestingTooDeep : public SyntaxError {
public:
    // Deeper than `limit` levels.
    NestingTooDeep(std::string input, std::size_t limit);
    // Level `level` could not be entered with `stack_left` bytes of stack left.
    NestingTooDeep(std::string input, std::size_t limit, std::size_t level, std::size_t stack_left);
    std::size_t limit() const { return mLimit; }

private:
    std::size_t mLimit;
};

class MFKERNEL_EXPORT InvalidOpArity : public nuvo::MessageException {
public:
    InvalidOpArity(op::Id id, unsigned long count);
    op::Id id() const { return mId; }
    unsigned long count() const { return mCount; }

private:
    op::Id mId;
    unsigned long mCount;
};

class MFKERNEL_EXPORT InvalidExpressions1 : public nuvo::MessageException {
public:
    InvalidExpressions1();
};

// A keyword form given a number of operands it has no node for.
class MFKERNEL_EXPORT InvalidArgumentCount : public nuvo::MessageException {
public:
    InvalidArgumentCount(std::string const& keyword, std::string const& takes, unsigned long count);
};

class MFKERNEL_EXPORT DimensionMismatch : public nuvo::MessageException {
public:
    DimensionMismatch(unsigned long dimension, ArraySize const& a, ArraySize const& b);
};

class MFKERNEL_EXPORT ArrayTooLarge : public nuvo::MessageException {
public:
    explicit ArrayTooLarge(ArraySize const& size);
};

class MFKERNEL_EXPORT InvalidQuotedString : public nuvo::MessageException {
public:
    InvalidQuotedString(std::string const& text, std::string const& reason);
    std::string const& text() const { return mText; }

private:
    std::string mText;
};

}  // namespace core
}  // namespace lang
