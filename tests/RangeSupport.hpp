#pragma once
// The source ranges of a parsed tree, for the tests of SourceMap and of the two readings.
#include <optional>
#include <string>
#include <vector>

#include "mf/expr/parse/Parse.hpp"

namespace mftest {

// The range of each node of `tree`, in the order of mf::core::walk.
std::vector<std::optional<mf::core::SourceRange>> ranges_in_walk_order(mf::core::Expression const& tree,
                                                                       mf::core::SourceMap const& map);

// "[3, 8)", or "none".
std::string describe(std::optional<mf::core::SourceRange> const& range);

}  // namespace mftest
