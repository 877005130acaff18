#pragma once
// Constant values: scalars, matrices [1, 2; 3, 4], nested arrays [[1, 2], [3, 4]], typed
// arrays array<double, 2, 3> and tuples {1, [2, 3], {}}.
#include <utility>
#include <vector>

#include "lang/core/Constant.hpp"
#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/GroundTypeGrammar.hpp"
#include "mf/expr/parse/impl/ScalarConstantGrammar.hpp"

namespace mf {
namespace core {

struct ConstantGrammar : syntax::Grammar<lang::core::Constant()> {
    using Row = std::vector<lang::core::ScalarConstant>;
    using TypedArrayParts = std::pair<lang::core::type::Id, std::vector<unsigned long>>;

    ConstantGrammar();

    lang::core::GroundTypeGrammar mTypes;
    lang::core::ScalarConstantGrammar mScalars;

    syntax::Rule<Row()> mConstantRow;
    syntax::Rule<std::vector<Row>()> mConstantRows;
    syntax::Rule<lang::core::Constant()> mMatrixByElements;  // the rule the direct builder stands in for
    syntax::Rule<lang::core::Constant()> mMatrixConstant;
    syntax::Rule<lang::core::Constants()> mArrayConstant;
    syntax::Rule<lang::core::Constants()> mTupleItems;
    syntax::Rule<lang::core::Tuple()> mTupleConstant;
    syntax::Rule<std::vector<unsigned long>()> mDimensions;
    syntax::Rule<TypedArrayParts()> mTypedArrayParts;
    syntax::Rule<lang::core::Constant()> mTypedArrayConstant;
    syntax::Rule<lang::core::Constant()> mConstant;
};

// Concatenates constants along dimension d (counted from 0) into a new array of the first
// one's element type.
lang::core::Constant concatenate(lang::core::Constants const& items, unsigned long d);

}  // namespace core
}  // namespace mf
