#pragma once
// The pretty text of expressions: infix operators written with their spellings, and no more
// parentheses than the parser needs to read the text back to the same tree.
//
//   mf::core::to_pretty_string(e)   // "a + b * c ^ d" where to_string(e) gives
//                                   // "plus(a, mtimes(b, mpower(c, d)))"
//
// Like the canonical text it is one line and reads back to an equal tree, for every tree the
// parser makes. It differs from the canonical text only in how operator nodes and
// conditionals are written:
//   - an operator with an infix spelling and two operands is written infix ("a + b"); its
//     operands are put in parentheses only when the parser would otherwise group the text
//     differently: a looser operand, or an operand of the same level on the side against
//     the level's folding ("a - (b - c)", "(a ^ b) ^ c");
//   - the prefix operators are written before their operand ("-x", "!x"), the postfix one
//     after it ("x'"). A prefix operator that the parser would evaluate on its operand (a
//     minus or plus on a scalar constant) is written as a call instead, "uminus(5)", since
//     "-5" and "-(5)" both read back as the constant -5;
//   - an operator with another number of operands (plus(a, b, c)), or without an infix,
//     prefix or postfix spelling, is written as a call of its name: "sin(x)", "plus(a)";
//   - conditionals are written without parentheses where the parser allows it:
//     "a ? b : c ? d : e", and "(a ? b : c) ? d : e" for a conditional as a condition;
//   - a negative number is put in parentheses where a suffix or a tight infix operator
//     follows it at the start of an operand: "(-5)[1]", "(-5) ^ 2", but "2 ^ -5".
// Every other node is written as in the canonical text, with its sub-expressions in pretty
// text. Trees of any depth print without deep recursion.
#include <iosfwd>
#include <string>

#include "mf/core/Assert.hpp"
#include "mf/core/Expression.hpp"
#include "mf/kernel/Export.hpp"

namespace mf {
namespace core {

MFKERNEL_EXPORT std::string to_pretty_string(Expression const& expression);
// "{A1 A2 ...}" like the canonical text, each condition in pretty text.
MFKERNEL_EXPORT std::string to_pretty_string(Vector<Assert> const& asserts);
// The same texts added to the end of `out`: all of it, or std::bad_alloc with `out` as it was.
MFKERNEL_EXPORT void append_pretty_text(std::string& out, Expression const& expression);
MFKERNEL_EXPORT void append_pretty_text(std::string& out, Vector<Assert> const& asserts);

MFKERNEL_EXPORT void print_pretty(std::ostream& out, Expression const& expression);
MFKERNEL_EXPORT void print_pretty(std::ostream& out, Vector<Assert> const& asserts);

}  // namespace core
}  // namespace mf
