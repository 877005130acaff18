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
// the parser allows raises lang::core::NestingTooDeep, a SyntaxError), which gives the byte,
// line and column where the text could not go on, and what was expected there. Errors found while a
// node is built raise their own exceptions (lang::core::InvalidOpArity, nuvo::InvalidOrnId,
// ...). After any exception the output argument holds exactly what it held before.
//
// Threads: the grammars are built once per process, on first use, thread-safely, and are
// only read afterwards, so any number of threads may parse and diagnose at the same time.
// Everything a parse changes while it runs (nesting depth, memos, noted expectations) lives in
// a state on the stack of that call, current on its own thread only: a parse or diagnosis on
// one thread never changes what or how fast another thread parses.
#include <cstddef>
#include <string>
#include <vector>

#include "mf/core/Assert.hpp"
#include "mf/core/Expression.hpp"
#include "mf/expr/parse/Export.hpp"
#include "mf/expr/parse/LineIndex.hpp"
#include "mf/expr/parse/SourceMap.hpp"

namespace mf {
namespace core {

struct MFEXPRPARSE_EXPORT Parse {
    // How deeply a text may nest: parentheses, brackets, braces, arguments of calls and
    // keyword forms, stacked prefix operators. The whole expression is the first level. A
    // deeper text raises lang::core::NestingTooDeep, and so does a text that would need more
    // of the stack than is left: a level is entered only while 16 KiB are left, and takes
    // up to 2 KiB (sanitizer builds: ten times as much). Texts of about ten levels parse on
    // a 64 KiB stack. See ParseStack for the stacks a parse can find by itself.
    static constexpr std::size_t max_nesting = 1000;

    // Reads one expression; on success `result` holds its tree.
    void operator()(std::string const& text, Expression& result) const;
    // Reads a braced list of assertions, "{A1 A2 ...}"; on success `result` holds them in
    // textual order.
    void operator()(std::string const& text, Vector<Assert>& result) const;

    // As above, and `map` then gives the byte range of every node of the new tree (of the
    // conditions of the assertions), see SourceMap.hpp; after any exception both arguments
    // hold what they held before. A parse with a map takes a little longer, one without
    // none.
    void operator()(std::string const& text, Expression& result, SourceMap& map) const;
    void operator()(std::string const& text, Vector<Assert>& result, SourceMap& map) const;
};

// The stack of the parses that run on this thread while the object lives (declarations
// nest). A parse finds by itself the stack of a thread (pthread_getattr_np: threads, the main
// thread, pthread_attr_setstack) and the alternate signal stack while a handler runs on it.
// On any other stack, a coroutine's or a fiber's, it allows itself only 32 KiB below the
// frame where it began (320 KiB in sanitizer builds), enough for a few levels; declare that
// stack to let it use all of it:
//
//   // on a coroutine whose stack is `size` bytes from `lowest` up
//   mf::core::ParseStack const stack(lowest, size);
//   mf::core::Parse()(text, e);
//
// A parse whose frame lies outside the declared stack ignores the declaration.
class ParseStack {
public:
    ParseStack(void const* lowest, std::size_t size) noexcept;
    ~ParseStack();
    ParseStack(ParseStack const&) = delete;
    ParseStack& operator=(ParseStack const&) = delete;

private:
    void const* mOuterLowest;
    std::size_t mOuterSize;
};

// Why a text does not parse. For a syntax error: the byte offset of the furthest point the
// grammar reached, and what it expected there, in words ("\")\"", "\",\"", "an operand",
// "an operator", "the end of the text"). For an error raised while a node was built (a wrong
// operand count, an invalid name, ...): its type and message, and the bytes [begin, end) of
// the construct that raised it (offset is begin). Parse raises the same errors; it fills the
// place of a SyntaxError itself, from a diagnosis made after the failure. A diagnosis parses
// the text once more, noting expectations on the way; ordinary parses note nothing.
struct MFEXPRPARSE_EXPORT SyntaxDiagnosis {
    bool failed = false;  // false when the text parses
    std::size_t offset = 0;
    std::size_t line = 1;    // of offset, from 1
    std::size_t column = 1;  // of offset, from 1, in code points (a tab counts one)
    std::vector<std::string> expected;
    // What more there is to say, or nothing: "unterminated string opened at byte 4".
    std::string note;
    // The error: its qualified type ("lang::core::SyntaxError", "nuvo::InvalidOrnId") and its
    // whole message (nuvo::MessageException::message()).
    std::string error_type;
    std::string error_message;
    // True for an error raised while a node was built; then [begin, end) is its construct.
    // For a syntax error begin and end are both offset.
    bool construction = false;
    std::size_t begin = 0;
    std::size_t end = 0;
    // "syntax error at byte 14: expected \")\" or an operator"; for a construction error
    // "TYPE at bytes BEGIN-END: MESSAGE".
    std::string message() const;
};

// For the expression operator and the assertion operator. Errors other than those of the
// text (std::bad_alloc, say) leave these functions as they leave Parse.
MFEXPRPARSE_EXPORT SyntaxDiagnosis diagnose(std::string const& text);
MFEXPRPARSE_EXPORT SyntaxDiagnosis diagnose_asserts(std::string const& text);

}  // namespace core
}  // namespace mf
