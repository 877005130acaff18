// The language core's exceptions and their messages.
#include "lang/core/Exceptions.hpp"

#include <algorithm>

#include "lang/core/Types.hpp"
#include "nuvo/TextPlace.hpp"
#include "nuvo/TextStream.hpp"

namespace lang {
namespace core {

namespace {
// The input as messages show it: its first shown_bytes bytes, and "..." where it is longer.
void append_shown(std::string& out, std::string const& input) {
    // An input of exactly shown_bytes bytes is shown whole: the dots follow only when at least one
    // byte has been left out.
    std::size_t const shownBytes = std::min(input.size(), SyntaxError::shown_bytes);
    out.append(input, 0, shownBytes);
    if (shownBytes < input.size()) out += "...";
}

// For the messages of NestingTooDeep, which are joined with +; syntax_error_message appends to its
// own reserved string instead.
std::string shown(std::string const& input) {
    std::string text;
    append_shown(text, input);
    return text;
}

// The message of a syntax error in `input`, made in one string.
std::string syntax_error_message(std::string const& input) {
    static constexpr char prefix[] = "syntax error in expression: ";
    std::string message;
    // sizeof counts the closing null of the prefix, hence the - 1; the last 3 bytes are for "...".
    // With this room the appends below need no further allocation.
    message.reserve(sizeof prefix - 1 + std::min(input.size(), SyntaxError::shown_bytes) + 3);
    message.append(prefix, sizeof prefix - 1);
    append_shown(message, input);
    return message;
}
}  // namespace

// The input moves into the error only after its message is made from it.
SyntaxError::SyntaxError(std::string input) : SyntaxError(syntax_error_message(input), std::move(input)) {}

// The input comes as an rvalue reference so that std::move in the calling constructors is only a
// cast: the string is emptied here, in the initializer of mInput, when the message argument is
// already complete. A parameter taken by value could be filled before the message is made, as the
// order in which arguments are evaluated is not fixed.
SyntaxError::SyntaxError(std::string const& message, std::string&& input)
    : nuvo::MessageException(message), mInput(std::move(input)) {}

// The offset counts within the stored mInput, from which the line and column are derived, so all
// three describe the same spot. A later call replaces the place and the whole list of what was
// expected.
void SyntaxError::set_place(std::size_t offset, std::vector<std::string> expected) {
    nuvo::LineColumn const place = nuvo::place_of(mInput, offset);
    mOffset = offset;
    mLine = place.line;
    mColumn = place.column;
    mExpected = std::move(expected);
}

NestingTooDeep::NestingTooDeep(std::string input, std::size_t limit)
    : SyntaxError(
          "syntax error in expression: nesting deeper than " + std::to_string(limit) + " levels in: " + shown(input),
          std::move(input)),
      mLimit(limit) {}

// The level reached and the stack left go into the message only; mLimit still holds the configured
// limit, which this message does not mention.
NestingTooDeep::NestingTooDeep(std::string input, std::size_t limit, std::size_t level, std::size_t stack_left)
    : SyntaxError("syntax error in expression: nesting deeper than the stack can hold: level " + std::to_string(level) +
                      " with " + std::to_string(stack_left) + " bytes of stack left in: " + shown(input),
                  std::move(input)),
      mLimit(limit) {}

// The permitted number is looked up from the id, so callers pass only what they were given: with
// an arity of 2 and a count of 3 the text ends in "takes 2 operand(s), 3 given".
InvalidOpArity::InvalidOpArity(op::Id id, unsigned long count)
    : nuvo::MessageException("operator " + op::name(id) + " takes " + std::to_string(op::arity(id)) + " operand(s), " +
                             std::to_string(count) + " given"),
      mId(id),
      mCount(count) {}

InvalidExpressions1::InvalidExpressions1() : nuvo::MessageException("the list of expressions may not be empty") {}

// What the keyword takes is text, not a number, so that a caller can word a range: "at least 2"
// and a count of 1 give "takes at least 2 operands, 1 given".
InvalidArgumentCount::InvalidArgumentCount(std::string const& keyword, std::string const& takes, unsigned long count)
    : nuvo::MessageException(keyword + " takes " + takes + " operands, " + std::to_string(count) + " given") {}

// Concatenator passes its zero-based dimension, the size of its first item as a, and the first
// size that does not fit it as b.
DimensionMismatch::DimensionMismatch(unsigned long dimension, ArraySize const& a, ArraySize const& b)
    : nuvo::MessageException(nuvo::written_text([&](std::ostream& text) {
          text << "cannot concatenate along dimension " << dimension << ": sizes " << a << " and " << b
               << " differ in another dimension";
      })) {}

// Also thrown where the number of elements cannot be computed at all. The limit in the text is a
// literal and does not follow a change of the constant that Create tests.
ArrayTooLarge::ArrayTooLarge(ArraySize const& size)
    : nuvo::MessageException(nuvo::written_text([&](std::ostream& text) {
          text << "array of size " << size << " is too large (at most 67108864 elements)";
      })) {}

// Without a narrower place the whole text counts as the faulty part.
InvalidQuotedString::InvalidQuotedString(std::string const& text, std::string const& reason)
    : InvalidQuotedString(text, reason, 0, text.size()) {}

// The offset and length are not part of the message; they are kept for whoever wants to point at
// the faulty part of the text.
InvalidQuotedString::InvalidQuotedString(std::string const& text, std::string const& reason, std::size_t offset,
                                         std::size_t length)
    : nuvo::MessageException("invalid quoted string \"" + text + "\": " + reason),
      mText(text),
      mOffset(offset),
      mLength(length) {}

}  // namespace core
}  // namespace lang
