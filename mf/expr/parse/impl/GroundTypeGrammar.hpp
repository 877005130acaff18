#pragma once
// Element type names: the printed names of lang::core::type::Id 0 to 3.
#include "lang/core/Types.hpp"
#include "mf/expr/parse/impl/Common.hpp"

namespace lang {
namespace core {

struct GroundTypeGrammar : mf::core::syntax::Grammar<type::Id()> {
    GroundTypeGrammar();
    mf::core::syntax::Symbols<type::Id> mTypeNames;
    mf::core::syntax::Rule<type::Id()> mTypeId;
};

}  // namespace core
}  // namespace lang
