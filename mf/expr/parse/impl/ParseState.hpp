#pragma once
// Everything one parse keeps while it runs: the text, the nesting depth, the memos that keep
// the work linear, whether the shortcuts beside the rules are on, and where expectations are
// noted (diagnoses only). A ParseState lives on the stack of the parse entry and is reached
// through one thread-local pointer; a parse started inside another (from a conversion, say)
// gets a state of its own, and the outer one is current again when it ends. Nothing in a
// state is seen by another thread.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "mf/core/Expression.hpp"
#include "mf/expr/parse/impl/Expected.hpp"

namespace mf {
namespace core {

class SourceMap;

namespace syntax {

// The furthest position a diagnosed parse reached, and the expectations noted there, each
// once, in the order first noted. Also the construct whose node could not be built,
// [constructBegin, constructEnd), once placed.
struct Furthest {
    std::size_t offset = 0;
    std::vector<Expected> expected;
    // Where the quoted text read last opened, and, when a closing quote is expected at the
    // furthest position, where the text left open there began.
    std::size_t quoteOpen = 0;
    bool unclosedQuote = false;
    std::size_t unclosedQuoteOpen = 0;
    bool constructPlaced = false;
    std::size_t constructBegin = 0;
    std::size_t constructEnd = 0;
};

struct ParseOptions {
    // Off: the grammar rules alone, with none of the shortcuts that give the same results
    // faster (the dispatch's pruning, the direct readers, the pre-checks, the precedence
    // climber). Tests compare the two readings.
    bool shortcuts = true;
    // Where to note what the grammar expected (diagnoses), or none. While noting, the direct
    // reader of matrices and the bracket pre-check stand aside, so that the notes are the
    // rules' own.
    Furthest* tracker = nullptr;
    // Where to record the range of every node made (SourceRanges.hpp), or none.
    SourceMap* ranges = nullptr;
    // Off: the direct readers of operands stand aside too, with the other shortcuts on (tests
    // compare diagnoses with and without them).
    bool directOperands = true;
};

class ParseState {
public:
    // Becomes this thread's current state until it is destroyed.
    ParseState(std::string const& text, ParseOptions options);
    ~ParseState();
    ParseState(ParseState const&) = delete;
    ParseState& operator=(ParseState const&) = delete;

    std::string const& text;
    std::size_t depth = 0;
    std::uintptr_t stackFloor = 0;  // the lowest address the parse may use (StackCheck.hpp)
    bool const shortcuts;
    Furthest* const tracker;
    // The direct reader of matrices and the bracket pre-check: on with the shortcuts, unless
    // noting.
    bool const fastReaders;
    // The direct readers of operands (plain numbers, bare names, operator calls and
    // parentheses): on with the shortcuts, noting or not. Each notes what its rule would note
    // where that can remain at the furthest point (tests/diagnose_rules_test.cpp compares).
    bool const fastOperands;
    SourceMap* const ranges;

    // The memos are made when first needed: most parses need neither, and making and
    // dropping empty tables would cost each parse more than the rest of its set-up.
    // Positions where no constant starts (see FailureMemo.hpp).
    std::optional<std::unordered_set<char const*>> noConstantAt;
    // Positions where no primary expression starts (see known_no_primary below). Mutable: a
    // memo changes no result, and the readers hold the state as const.
    mutable std::optional<std::unordered_set<char const*>> noPrimaryAt;
    // Positions where no suffix starts, for the same reason (see known_no_suffix below).
    mutable std::optional<std::unordered_set<char const*>> noSuffixAt;
    // The run of brackets looked through last, and whether a scalar literal ends it.
    char const* runBegin = nullptr;
    char const* runEnd = nullptr;
    bool runEndsInScalar = false;

    // The rules-only conditional: the condition chain read at a position, kept for the
    // alternative that reads the chain alone (see LayeredOperatorGrammar.hpp).
    struct Chain {
        bool matched = false;
        char const* end = nullptr;
        Expression expression;
    };
    std::optional<std::unordered_map<char const*, Chain>> chains;

private:
    ParseState* mOuter;
};

// Whether no primary expression starts at `position` in this parse, and recording that none
// does. A form that reads a sub-expression and then fails (der<1>(x without its ")") gives
// way to a form that reads the same text again (der < 1 > (x); each nesting of such forms
// would double the work. Remembering where a primary expression failed keeps the work linear;
// the result at a position does not depend on how it was reached, so nothing else changes.
inline bool known_no_primary(ParseState const& state, char const* position) {
    return state.noPrimaryAt && state.noPrimaryAt->count(position) != 0;
}
void remember_no_primary(ParseState const& state, char const* position);

// The same for suffixes: a form that fails after reading "minus [...]" gives way to the value
// path "assertminus", after which the same suffix is read again.
inline bool known_no_suffix(ParseState const& state, char const* position) {
    return state.noSuffixAt && state.noSuffixAt->count(position) != 0;
}
void remember_no_suffix(ParseState const& state, char const* position);

// The byte at `position` of the text of the parse, as a key of the memos.
inline char const* memo_key(ParseState const& state, std::string::const_iterator position) {
    return state.text.data() + (position - state.text.begin());
}

// The memo, made empty if it was not yet.
template <typename Table> Table& made(std::optional<Table>& memo) {
    if (!memo) memo.emplace();
    return *memo;
}

// The state of the parse running on this thread. Every rule of the grammar runs inside one.
inline thread_local ParseState* currentState = nullptr;
inline ParseState& state() { return *currentState; }

}  // namespace syntax
}  // namespace core
}  // namespace mf
