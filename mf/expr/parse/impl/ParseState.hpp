#pragma once
// Everything one parse keeps while it runs: the text, the nesting depth, the memos that keep
// the work linear, whether the shortcuts beside the rules are on, and where expectations are
// noted (diagnoses only). A ParseState lives on the stack of the parse entry and is reached
// through one thread-local pointer; a parse started inside another (from a conversion, say)
// gets a state of its own, and the outer one is current again when it ends. Nothing in a
// state is seen by another thread.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "mf/core/Expression.hpp"
#include "mf/expr/parse/impl/Expected.hpp"
#include "mf/expr/parse/impl/PositionTable.hpp"

namespace mf {
namespace core {

class SourceMap;

namespace syntax {

// Expectations, each once, in the order first added: a mask says which are in, so that adding
// one again costs a test (there are fewer kinds than bits in the mask).
class ExpectedSet {
public:
    void clear() {
        mMask = 0;
        mSize = 0;
    }
    void add(Expected what) {
        std::uint32_t const bit = std::uint32_t{1} << static_cast<unsigned>(what);
        if (mMask & bit) return;
        mMask |= bit;
        mInOrder[mSize++] = what;
    }
    Expected const* begin() const { return mInOrder.data(); }
    Expected const* end() const { return mInOrder.data() + mSize; }
    bool empty() const { return mSize == 0; }

private:
    static_assert(expected_texts.size() <= 32, "every expectation has a bit of the mask");
    std::uint32_t mMask = 0;
    std::size_t mSize = 0;
    std::array<Expected, expected_texts.size()> mInOrder{};
};

// The furthest position a diagnosed parse reached, and the expectations noted there. Also
// the construct whose node could not be built, [constructBegin, constructEnd), once placed.
struct Furthest {
    // Notes before this offset are left out: for a text whose reading is known to get at least
    // this far, they would all give way to notes further on (0: everything is noted).
    std::size_t floor = 0;
    std::size_t offset = 0;
    ExpectedSet expected;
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
    // reader of matrices, the bracket pre-check and the layers' readers of [x] (which rests
    // on the pre-check) and of a conditional's tail stand aside, so that the notes are the
    // rules' own.
    Furthest* tracker = nullptr;
    // Where to record the range of every node made (SourceRanges.hpp), or none.
    SourceMap* ranges = nullptr;
    // Off: the direct readers of operands stand aside too, with the other shortcuts on (tests
    // compare diagnoses with and without them).
    bool directOperands = true;
    // Off: the operator layers and the direct readers of operands make no nodes, and leave
    // an empty expression where each would be; the rarer forms still make theirs, over those.
    // Only for a read whose tree is dropped and whose reading has been seen to raise nothing:
    // no reading decision depends on a node, so it reads as a read that makes them does, but
    // the checks made while nodes are built are left out with them.
    bool nodes = true;
};

class ParseState {
public:
    // Becomes this thread's current state until it is destroyed. Both are inline: most parses
    // make none of the memos below, whose destruction is then one test.
    ParseState(std::string const& text, ParseOptions const& options);
    ~ParseState() { *mCurrent = mOuter; }
    ParseState(ParseState const&) = delete;
    ParseState& operator=(ParseState const&) = delete;

    std::string const& text;
    std::size_t depth = 0;
    std::uintptr_t stackFloor = 0;  // the lowest address the parse may use (StackCheck.hpp)
    bool const shortcuts;
    Furthest* const tracker;
    // With a tracker, where its floor is in the text: nothing before it is noted.
    std::string::const_iterator const noteFrom;
    // The direct reader of matrices, the bracket pre-check and the layers' readers of [x]
    // and of a conditional's tail: on with the shortcuts, unless noting.
    bool const fastReaders;
    // The direct readers of operands (plain numbers, bare names, operator calls and
    // parentheses): on with the shortcuts, noting or not. Each notes what its rule would note
    // where that can remain at the furthest point (tests/diagnose_rules_test.cpp compares).
    bool const fastOperands;
    SourceMap* const ranges;
    // Whether the operator layers and the direct readers make nodes (ParseOptions::nodes).
    bool const buildsNodes;

    // The memos are made when first needed, each on its own: most parses need none, and
    // making and dropping empty tables would cost each parse more than the rest of its
    // set-up. The one the readers of operands test at every operand has a flag of its own;
    // one flag tells whether any of the others was made, so a parse that makes none sets and
    // tests two. Mutable: a memo changes no result, and the readers hold the state as const.
    struct FailedForms {
        std::size_t count;  // the forms, in the dispatch's order, that fail here
        std::size_t depth;  // they fail when started at this nesting depth or above
    };
    // The rules-only conditional: the condition chain read at a position, kept for the
    // alternative that reads the chain alone (see LayeredOperatorGrammar.hpp).
    struct Chain {
        bool matched = false;
        char const* end = nullptr;
        Expression expression;
    };
    struct Memos {
        // Positions where no constant starts (see FailureMemo.hpp).
        std::optional<PositionSet> noConstantAt;
        // Positions where no suffix starts, for the same reason (see known_no_suffix below).
        std::optional<PositionSet> noSuffixAt;
        std::optional<std::unordered_map<char const*, Chain>> chains;
    };
    mutable std::optional<Memos> memos;
    // Positions where the first forms of a primary expression fail, or all of them (see
    // known_failed_forms below).
    mutable std::optional<PositionTable<FailedForms>> failedFormsAt;
    // The memos, none made yet if there were none.
    Memos& made_memos() const;

    // The run of brackets looked through last, and whether a scalar literal ends it.
    char const* runBegin = nullptr;
    char const* runEnd = nullptr;
    bool runEndsInScalar = false;

private:
    ParseState** mCurrent;  // this thread's current-state pointer, looked up once
    ParseState* mOuter;
};

// How many of the forms of a primary expression, in the order the dispatch tries them, are
// known to fail at `position` in this parse (every_form: all of them), and recording that
// the first `count` failed there. A form that reads a sub-expression and then fails gives way
// to a form that reads the same text again: der<1>(x without its ")" to der < 1 > (x, or
// assert x without its list of assertions to the path "assert", after which the operator
// layers read x again. Either way the same failing forms are met again at the same
// positions, and each nesting of them would double the work; passed over where they failed
// before, each is read once.
//
// What a form reads at a position does not depend on how the position was reached: the
// forms see nothing of the layers around them (a prefix operator applies to the node a form
// makes; no form reads differently inside another), and the expectations a diagnosis notes
// while a form fails are noted again, unchanged, at the same places, so the notes that
// passing over it leaves out are there already. Only the nesting depth differs: from deeper
// down the same reading could reach the limit and raise NestingTooDeep. So the memo holds
// only at the depth where the forms were seen to fail or above it, where the reading goes no
// deeper than it went then.
constexpr std::size_t every_form = static_cast<std::size_t>(-1);
std::size_t failed_forms_in_memo(ParseState const& state, char const* position);
inline std::size_t known_failed_forms(ParseState const& state, char const* position) {
    return state.failedFormsAt ? failed_forms_in_memo(state, position) : 0;  // most parses make no memo
}
void remember_failed_forms(ParseState const& state, char const* position, std::size_t count);

// Whether no primary expression starts at `position`, and recording that none does.
inline bool known_no_primary(ParseState const& state, char const* position) {
    return known_failed_forms(state, position) == every_form;
}
inline void remember_no_primary(ParseState const& state, char const* position) {
    remember_failed_forms(state, position, every_form);
}

// The same for suffixes: a form that fails after reading "minus [...]" gives way to the value
// path "assertminus", after which the same suffix is read again.
inline bool known_no_suffix(ParseState const& state, char const* position) {
    return state.memos && state.memos->noSuffixAt && state.memos->noSuffixAt->contains(position);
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

inline ParseState::Memos& ParseState::made_memos() const { return made(memos); }

// The state of the parse running on this thread. Every rule of the grammar runs inside one.
inline thread_local ParseState* currentState = nullptr;
inline ParseState& state() { return *currentState; }

// The state is on the stack, and its address is current only while it lives (the destructor
// puts the outer one back): GCC's dangling-pointer check, which cannot see that, is off here.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
inline ParseState::ParseState(std::string const& input, ParseOptions const& options)
    : text(input),
      shortcuts(options.shortcuts),
      tracker(options.tracker),
      noteFrom(input.begin() + static_cast<std::ptrdiff_t>(tracker ? std::min(tracker->floor, input.size()) : 0)),
      fastReaders(options.shortcuts && !options.tracker),
      fastOperands(options.shortcuts && options.directOperands),
      ranges(options.ranges),
      buildsNodes(options.nodes),
      mCurrent(&currentState),
      mOuter(*mCurrent) {
    *mCurrent = this;
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif

}  // namespace syntax
}  // namespace core
}  // namespace mf
