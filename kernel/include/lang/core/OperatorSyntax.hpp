#pragma once
// How the operators are written, derived once from their formats (op::format): which are
// infix, prefix or postfix operators and with which spellings, the infix operators grouped
// into levels by precedence, and the direction a chain of each folds in. The parser builds
// its operator tables from it, and the pretty printer writes operators by it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lang/core/Operator.hpp"
#include "mf/kernel/Export.hpp"

namespace lang {
namespace core {
namespace op {

// The infix operators of one precedence.
struct InfixLevel {
    std::uint64_t precedence;
    std::vector<Id> ids;  // in increasing order; some may have an empty spelling
};

struct Syntax {
    // An infix operator's format is "%0", spaces, one run of non-space characters, spaces,
    // "%1": its spelling is that run (empty when only spaces stand between the operands).
    // Empty for the operators that are not infix.
    std::array<std::string, count> infix;
    // The infix operators by precedence, tightest first.
    std::vector<InfixLevel> levels;
    // The precedence of uminus: the levels below it bind tighter than the prefix operators.
    std::uint64_t split = 0;
    // uminus, uplus and not are the prefix operators: what their formats have before a final
    // "%0". Empty when a format has nothing there, does not end in "%0", or has the text of
    // an earlier of the three (which keeps it); empty for every other operator.
    std::array<std::string, count> prefix;
    // transpose is the postfix operator: what its format has after a leading "%0". Empty
    // when there is nothing or the format does not begin with "%0"; empty for every other
    // operator.
    std::array<std::string, count> postfix;
};

// The syntax of the operators with these formats and precedences (indexed by id); split is
// the precedence of uminus.
MFKERNEL_EXPORT Syntax derive_syntax(std::array<std::string, count> const& formats,
                                     std::array<std::uint64_t, count> const& precedences);

// The syntax of the language core's operators (format, precidence), derived on first use,
// then kept until the process ends; safe to call from any thread.
MFKERNEL_EXPORT Syntax const& syntax();

// Whether a chain whose first operator is `id` folds from the right (binding 2), else from
// the left.
MFKERNEL_EXPORT bool folds_right(Id id);

}  // namespace op
}  // namespace core
}  // namespace lang
