#pragma once
// The parser of the expression language.
//
//   mf::core::Expression e;
//   mf::core::Parse()("der<1>(a.b) + 2", e);      // e now holds plus(der<1>(a.b), 2)
//
//   mf::core::Vector<mf::core::Assert> asserts;
//   mf::core::Parse()("{x > 0 error \"lim:low\" \"x must be positive\"}", asserts);
//
// Text that cannot be read in full raises lang::core::SyntaxError (text nesting deeper than
// the parser allows raises lang::core::NestingTooDeep, a SyntaxError). Errors found while a
// node is built raise their own exceptions (lang::core::InvalidOpArity, nuvo::InvalidOrnId,
// ...). After any exception the output argument holds exactly what it held before.
//
// The grammars are built once per process, on first use, thread-safely; afterwards any
// number of threads may parse at the same time.
#include <cstddef>
#include <string>
#include <vector>

#include "mf/core/Assert.hpp"
#include "mf/core/Expression.hpp"
#include "mf/expr/parse/Export.hpp"

namespace mf {
namespace core {

struct MFEXPRPARSE_EXPORT Parse {
    // How deeply a text may nest: parentheses, brackets, braces, arguments of calls and
    // keyword forms, stacked prefix operators. The whole expression is the first level. A
    // deeper text raises lang::core::NestingTooDeep, and so does a text that would need more
    // of the calling thread's stack than it has left (about 3.5 KiB a level is used).
    static constexpr std::size_t max_nesting = 1000;

    // Reads one expression; on success `result` holds its tree.
    void operator()(std::string const& text, Expression& result) const;
    // Reads a braced list of assertions, "{A1 A2 ...}"; on success `result` holds them in
    // textual order.
    void operator()(std::string const& text, Vector<Assert>& result) const;
};

// Why a text does not parse: the byte offset of the furthest point the grammar reached, and
// what it expected there, in words ("\")\"", "\",\"", "an operand", "an operator", "the end of
// the text"). Parse itself only raises SyntaxError; call this afterwards to explain it. It
// parses the text once more, noting expectations on the way; ordinary parses note nothing.
struct MFEXPRPARSE_EXPORT SyntaxDiagnosis {
    bool failed = false;  // false when the text parses
    std::size_t offset = 0;
    std::vector<std::string> expected;
    // "syntax error at byte 14: expected \")\" or an operator"
    std::string message() const;
};

// For the expression operator and the assertion operator. Errors other than syntax errors
// (a wrong operand count, an invalid name, ...) leave these functions as they leave Parse.
MFEXPRPARSE_EXPORT SyntaxDiagnosis diagnose(std::string const& text);
MFEXPRPARSE_EXPORT SyntaxDiagnosis diagnose_asserts(std::string const& text);

}  // namespace core
}  // namespace mf
