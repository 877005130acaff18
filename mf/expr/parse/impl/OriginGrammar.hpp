#pragma once
// Source origins: {a, b, c, [{d, e}, {f, g})} or {null}.
#include "mf/core/Origin.hpp"
#include "mf/expr/parse/impl/Common.hpp"

namespace mf {
namespace core {

struct OriginGrammar : syntax::Grammar<Origin()> {
    OriginGrammar();
    syntax::Rule<unsigned long()> mNumber;
    syntax::Rule<Origin()> mOriginV;
    syntax::Rule<Origin()> mNullOrigin;
    syntax::Rule<Origin()> mOrigin;
};

}  // namespace core
}  // namespace mf
