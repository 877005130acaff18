// What a diagnosis keeps of the expectations noted while it reads: the furthest offset noted,
// and there each expectation once, in the order first noted; notes behind it change nothing,
// a note beyond it starts afresh.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "mf/expr/parse/impl/Diagnostics.hpp"

namespace {

namespace syntax = mf::core::syntax;
using syntax::Expected;

struct NotesCase {
    std::vector<std::pair<std::size_t, Expected>> notes;  // offset and expectation, in order
    std::size_t offset;
    std::vector<Expected> expected;
};

TEST(FurthestNotes, KeepTheFurthestOffsetAndEachExpectationThereOnceInOrder) {
    std::vector<NotesCase> const cases = {
        {{}, 0, {}},
        {{{0, Expected::operand}}, 0, {Expected::operand}},
        // Each once, in the order first noted.
        {{{2, Expected::operator_}, {2, Expected::close_paren}, {2, Expected::operator_}, {2, Expected::comma}},
         2,
         {Expected::operator_, Expected::close_paren, Expected::comma}},
        // Behind the furthest offset: dropped.
        {{{4, Expected::comma}, {1, Expected::operand}, {4, Expected::close_paren}},
         4,
         {Expected::comma, Expected::close_paren}},
        // Beyond it: what was noted before is gone.
        {{{1, Expected::operand}, {1, Expected::comma}, {5, Expected::comma}, {5, Expected::operand}},
         5,
         {Expected::comma, Expected::operand}},
        // The last and the first kind of the table, and every kind at one place.
        {{{3, Expected::dot}, {3, Expected::operand}}, 3, {Expected::dot, Expected::operand}},
    };
    std::vector<Expected> every;
    for (auto const& t : syntax::expected_texts) every.push_back(t.what);
    std::vector<std::pair<std::size_t, Expected>> everyNote;
    for (auto it = every.rbegin(); it != every.rend(); ++it) everyNote.emplace_back(6, *it);
    for (Expected e : every) everyNote.emplace_back(6, e);  // again: nothing changes
    std::vector<NotesCase> all = cases;
    all.push_back({everyNote, 6, std::vector<Expected>(every.rbegin(), every.rend())});

    std::string const text = "abcdefgh";
    for (auto const& c : all) {
        syntax::Furthest furthest;
        syntax::ParseState state(text, syntax::ParseOptions{true, &furthest});
        for (auto const& [offset, what] : c.notes)
            syntax::note_expected(state, text.begin() + static_cast<std::ptrdiff_t>(offset), what);
        EXPECT_EQ(furthest.offset, c.offset);
        EXPECT_EQ(std::vector<Expected>(furthest.expected.begin(), furthest.expected.end()), c.expected)
            << "after " << c.notes.size() << " notes";
        EXPECT_EQ(furthest.expected.empty(), c.expected.empty());
    }
}

}  // namespace
