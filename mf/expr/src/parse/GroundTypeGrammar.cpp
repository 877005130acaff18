// Type names: the printed names of the language core's scalar types.
#include <boost/spirit/include/qi.hpp>

#include "mf/expr/parse/impl/GroundTypeGrammar.hpp"
#include "mf/expr/parse/impl/NameTable.hpp"

namespace lang {
namespace core {

GroundTypeGrammar::GroundTypeGrammar() : GroundTypeGrammar::base_type(mTypeId) {
    mf::core::syntax::fill_names<type::Id>(mTypeNames, type::count);
    mTypeId = mTypeNames;
}

}  // namespace core
}  // namespace lang
