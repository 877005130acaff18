#pragma once
// Random expression trees and assertion lists, limited to what the parser can make, so that
// every one of them must print to a canonical text that reads back to an equal tree. The
// same seed always gives the same sequence of trees.
//
//   mftest::TreeGenerator generate(seed);
//   mf::core::Expression tree = generate.expression(5);
//
// Trees use every node kind, at every position a kind can take, with the values that are
// hard to write back: scalars at their limits, every double class (signed zeros, infinities,
// NaN, denormals), arrays of every shape the parser builds, names that must be quoted (keywords,
// control characters, quotes, backslashes, lone surrogates, non-ASCII text, long and empty
// names), and indexes, origins and counts up to 2^64 - 1.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "lang/core/Constant.hpp"
#include "lang/core/Path.hpp"
#include "mf/core/Assert.hpp"
#include "mf/core/Expression.hpp"
#include "mf/core/Nodes.hpp"

namespace mftest {

class TreeGenerator {
public:
    explicit TreeGenerator(std::uint64_t seed);

    // A tree whose leaves lie at most `depth` levels below its root (0 gives a leaf). A tree
    // holds at most node_budget nodes; past that, the remaining children are leaves.
    mf::core::Expression expression(int depth);
    // An assertion list (possibly empty) whose conditions are trees of at most `depth` levels.
    mf::core::Vector<mf::core::Assert> asserts(int depth);

    // Single values, for callers that need one kind.
    lang::core::ScalarConstant scalar();
    lang::core::ScalarConstant scalar(lang::core::type::Id type);
    lang::core::Constant constant(int depth);
    lang::core::ValuePath value_path();
    std::u16string name();

    static constexpr int node_budget = 160;

private:
    // Random choices.
    std::uint64_t bits() { return mRandom(); }
    unsigned long below(unsigned long n);  // 0 <= result < n
    bool chance(unsigned percent) { return below(100) < percent; }
    template <typename T> T const& pick(std::vector<T> const& items) { return items[below(items.size())]; }

    // Numbers.
    unsigned long count();  // any 64-bit count, often at a limit
    unsigned long small(unsigned long low, unsigned long high) { return low + below(high - low + 1); }
    int int_value();
    unsigned long uint_value();
    double real();
    double positive_real();
    lang::core::type::Id type_id();
    lang::core::ArraySize extents(std::size_t fewest, std::size_t most);

    // Constants.
    lang::core::ScalarConstant negative_scalar();
    lang::core::Constant array();
    lang::core::Constant zero_array();
    lang::core::Constant tuple(int depth);

    // Names, paths and identifiers.
    std::u16string identifier_text(std::size_t fewest, std::size_t most);
    std::u16string odd_text();
    lang::core::PathElementIndex index();
    lang::core::ContainerPathElement container_element();
    lang::core::ValuePath value_path(std::size_t most_elements);
    mf::core::SubsystemValuePath subsystem_path();
    nuvo::OrnId orn_id();
    nuvo::MessageId message_id();

    // Nodes.
    mf::core::Expression node(int depth);
    mf::core::Expression leaf();
    mf::core::Expression suffix_base(int depth);
    std::vector<mf::core::Expression> list(int depth, std::size_t fewest, std::size_t most);
    mf::core::Function function(int depth);
    mf::core::Assert assertion(int depth);
    mf::core::Vector<mf::core::Assert> assertion_list(int depth);
    mf::core::Origin origin();
    mf::core::TagData tag_data();

    std::mt19937_64 mRandom;
    int mBudget = 0;  // nodes the current tree may still take
    int mActive = 0;  // nesting of the public entry points
};

}  // namespace mftest
