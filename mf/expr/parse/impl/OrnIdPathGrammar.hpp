#pragma once
// Dotted identifier paths: a.b.c (white space may stand around each ".").
#include <vector>

#include "mf/expr/parse/impl/OrnIdGrammar.hpp"

namespace mf {
namespace core {

struct OrnIdPathGrammar : syntax::Grammar<nuvo::BasicOrnIdPath<1>()> {
    OrnIdPathGrammar();
    OrnIdGrammar mIds;
    syntax::Rule<nuvo::OrnId()>& mOrnId;
    syntax::Rule<std::vector<nuvo::OrnId>()> mOrnIdList;
    syntax::Rule<nuvo::BasicOrnIdPath<1>()> mOrnIdPath;
};

}  // namespace core
}  // namespace mf
