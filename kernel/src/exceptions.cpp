// The language core's exceptions and their messages.
#include <sstream>

#include "lang/core/Exceptions.hpp"
#include "lang/core/Types.hpp"

namespace lang {
namespace core {

namespace {
std::string shown(std::string const& input) {
    if (input.size() <= SyntaxError::shown_bytes) return input;
    return input.substr(0, SyntaxError::shown_bytes) + "...";
}
}  // namespace

SyntaxError::SyntaxError(std::string input)
    : SyntaxError("syntax error in expression: " + shown(input), std::string(input)) {}

SyntaxError::SyntaxError(std::string const& message, std::string input)
    : nuvo::MessageException(message), mInput(std::move(input)) {}

NestingTooDeep::NestingTooDeep(std::string input, std::size_t limit)
    : SyntaxError("syntax error in expression: nesting deeper than " + std::to_string(limit) +
                      " levels (or than the thread's stack can hold) in: " + shown(input),
                  std::string(input)),
      mLimit(limit) {}

InvalidOpArity::InvalidOpArity(op::Id id, unsigned long count)
    : nuvo::MessageException("operator " + op::name(id) + " takes " + std::to_string(op::arity(id)) +
                             " operand(s), " + std::to_string(count) + " given"),
      mId(id), mCount(count) {}

InvalidExpressions1::InvalidExpressions1() : nuvo::MessageException("the list of expressions may not be empty") {}

InvalidArgumentCount::InvalidArgumentCount(std::string const& keyword, std::string const& takes, unsigned long count)
    : nuvo::MessageException(keyword + " takes " + takes + " operands, " + std::to_string(count) + " given") {}

DimensionMismatch::DimensionMismatch(unsigned long dimension, ArraySize const& a, ArraySize const& b)
    : nuvo::MessageException([&] {
          std::ostringstream text;
          text << "cannot concatenate along dimension " << dimension << ": sizes " << a << " and " << b
               << " differ in another dimension";
          return text.str();
      }()) {}

ArrayTooLarge::ArrayTooLarge(ArraySize const& size)
    : nuvo::MessageException([&] {
          std::ostringstream text;
          text << "array of size " << size << " is too large (at most 67108864 elements)";
          return text.str();
      }()) {}

InvalidQuotedString::InvalidQuotedString(std::string const& text, std::string const& reason)
    : nuvo::MessageException("invalid quoted string \"" + text + "\": " + reason), mText(text) {}

}  // namespace core
}  // namespace lang
