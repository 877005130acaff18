/*
 * Parses text into a local tree, then prints it; exceptions pass through.
 */
#include "canonical.hpp"

#include "mf/core/Expression.hpp"
#include "mf/expr/parse/Parse.hpp"

std::string canonical(std::string const& text) {
    mf::core::Expression e;
    mf::core::Parse()(text, e);
    return mf::core::to_string(e);
}
