#pragma once
// The exceptions of the language core. All derive from nuvo::MessageException.
#include <cstddef>
#include <string>
#include <vector>

#include "lang/core/Operator.hpp"
#include "mf/kernel/Export.hpp"
#include "nuvo/MessageException.hpp"

namespace lang {
namespace core {

class ArraySize;

// Text that the parser could not read in full. what() holds at most the first 200 bytes of
// the input; input() returns all of it. The parser also gives the place where the text could
// not go on: offset() (a byte), line() and column() (from 1; the column counts code points,
// a tab as one; the end of a text that ends in a line feed is at the end of its last line,
// nuvo::placed_byte) and what was expected there (expected(), in words: "\")\"", "an operand").
// An error made without a place has offset 0, line and column 1 and nothing expected.
class MFKERNEL_EXPORT SyntaxError : public nuvo::MessageException {
public:
    static constexpr std::size_t shown_bytes = 200;
    explicit SyntaxError(std::string input);
    std::string const& input() const { return mInput; }

    std::size_t offset() const { return mOffset; }
    std::size_t line() const { return mLine; }
    std::size_t column() const { return mColumn; }
    std::vector<std::string> const& expected() const { return mExpected; }
    // Sets the place; line and column are counted from `offset` in input().
    void set_place(std::size_t offset, std::vector<std::string> expected);

protected:
    SyntaxError(std::string const& message, std::string&& input);

private:
    std::string mInput;
    std::size_t mOffset = 0;
    std::size_t mLine = 1;
    std::size_t mColumn = 1;
    std::vector<std::string> mExpected;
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

// The source text of a quoted string (between its quotes) that cannot be decoded, and the
// bytes of it at fault, [offset(), offset() + length()): a bad escape from its backslash on,
// or a byte of malformed UTF-8. Made without them, the whole text is at fault.
class MFKERNEL_EXPORT InvalidQuotedString : public nuvo::MessageException {
public:
    InvalidQuotedString(std::string const& text, std::string const& reason);
    InvalidQuotedString(std::string const& text, std::string const& reason, std::size_t offset, std::size_t length);
    std::string const& text() const { return mText; }
    std::size_t offset() const { return mOffset; }
    std::size_t length() const { return mLength; }

private:
    std::string mText;
    std::size_t mOffset;
    std::size_t mLength;
};

}  // namespace core
}  // namespace lang
