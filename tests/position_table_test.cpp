// The memos' table of positions: what it keeps and finds is what a node-based map keeps and
// finds, through its doublings, for runs of neighbouring positions (the common keys), for
// positions far apart and for positions recorded again.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "mf/expr/parse/impl/PositionTable.hpp"

namespace {

namespace syntax = mf::core::syntax;

TEST(PositionTable, KeepsAndFindsWhatAMapKeepsAndFinds) {
    std::string const text(100000, 'x');
    char const* const begin = text.data();
    std::mt19937 random(7);
    struct Case {
        char const* name;
        std::vector<std::size_t> offsets;  // recorded in this order, with the offset as value
    };
    std::vector<Case> cases = {
        {"a few", {5, 99999, 6, 5, 0}}, {"neighbours in order", {}}, {"neighbours backwards", {}}, {"far apart", {}}};
    for (std::size_t i = 0; i < 3000; ++i) cases[1].offsets.push_back(i);
    for (std::size_t i = 3000; i-- > 0;) cases[2].offsets.push_back(i * 2);
    for (std::size_t i = 0; i < 3000; ++i) cases[3].offsets.push_back(random() % text.size());  // repeats some
    for (Case const& c : cases) {
        syntax::PositionTable<std::size_t> table;
        std::unordered_map<char const*, std::size_t> expected;
        EXPECT_EQ(table.find(begin), nullptr) << c.name;
        for (std::size_t offset : c.offsets) {
            table[begin + offset] += offset + 1;
            expected[begin + offset] += offset + 1;
        }
        EXPECT_EQ(table.size(), expected.size()) << c.name;
        for (std::size_t offset = 0; offset < text.size(); ++offset) {
            auto const found = expected.find(begin + offset);
            std::size_t const* kept = table.find(begin + offset);
            if (found == expected.end()) {
                ASSERT_EQ(kept, nullptr) << c.name << ", offset " << offset;
            } else {
                ASSERT_NE(kept, nullptr) << c.name << ", offset " << offset;
                ASSERT_EQ(*kept, found->second) << c.name << ", offset " << offset;
            }
        }
    }

    syntax::PositionSet set;
    set.insert(begin + 5);
    set.insert(begin + 5);
    EXPECT_EQ(set.size(), 1u);
    EXPECT_TRUE(set.contains(begin + 5));
    EXPECT_FALSE(set.contains(begin + 6));
}

}  // namespace
