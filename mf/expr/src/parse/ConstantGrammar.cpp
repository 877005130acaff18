// Constant arrays and tuples. Every array is made by concatenating smaller constants, except a
// matrix of scalars, which is read into one array directly (DirectMatrix.hpp) with the same result.
#include <algorithm>

#include <boost/fusion/include/std_pair.hpp>
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "lang/core/Indexable.hpp"
#include "lang/core/Keyword.hpp"
#include "mf/expr/parse/impl/ConstantGrammar.hpp"
#include "mf/expr/parse/impl/DirectMatrix.hpp"
#include "mf/expr/parse/impl/Placed.hpp"
#include "mf/expr/parse/impl/FailureMemo.hpp"
#include "mf/expr/parse/impl/Nesting.hpp"
#include "mf/expr/parse/impl/Punctuation.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

using lang::core::Constant;
using lang::core::Constants;

Constant concatenate(Constants const& items, unsigned long d) {
    std::vector<lang::core::ArraySize> sizes;
    sizes.reserve(items.size());
    for (auto const& item : items) sizes.push_back(lang::core::array_type(item).size());
    lang::core::Concatenator plan(d, sizes);
    Constant result = lang::core::indexable::Create<Constant>(
        lang::core::ArrayType(lang::core::array_type(items.front()).base(), plan.size()));
    for (auto const& entry : plan)
        lang::core::indexable::Assign<Constant>(result, lang::core::IndexRange(entry.dstIndexer()), items[entry.src()],
                                                lang::core::IndexRange(entry.srcIndexer()));
    return result;
}

namespace {

using namespace syntax::punct;

// Each row along the second dimension, then the rows along the first.
struct MakeMatrixImpl {
    Constant operator()(std::vector<ConstantGrammar::Row> const& rows) const {
        Constants rowArrays;
        rowArrays.reserve(rows.size());
        for (auto const& row : rows) {
            Constants cells;
            cells.reserve(row.size());
            for (auto const& scalar : row) cells.push_back(lang::core::to_array(lang::core::to_constant(scalar)));
            rowArrays.push_back(concatenate(cells, 1));
        }
        return concatenate(rowArrays, 0);
    }
};

// Nested brackets leave no trace: their matrices go into one flat list.
struct AppendAllImpl {
    void operator()(Constants& into, Constants& items) const {
        std::move(items.begin(), items.end(), std::back_inserter(into));
    }
};

struct AppendImpl {
    void operator()(Constants& into, Constant& item) const { into.push_back(std::move(item)); }
};

// Along the dimension index equal to the largest number of dimensions of the items.
struct StackArraysImpl {
    Constant operator()(Constants const& items) const {
        // One matrix stacks to itself: no copy of its elements.
        if (items.size() == 1 && items.front().is_array() && syntax::direct_matrix_on()) return items.front();
        unsigned long d = 0;
        for (auto const& item : items) d = std::max<unsigned long>(d, lang::core::array_type(item).size().size());
        return concatenate(items, d);
    }
};

struct MakeTypedArrayImpl {
    Constant operator()(ConstantGrammar::TypedArrayParts const& parts) const {
        lang::core::ArraySize size(parts.second.data(), parts.second.size());
        return lang::core::indexable::Create<Constant>(lang::core::ArrayType(parts.first, size));
    }
};

struct MakeTupleImpl {
    lang::core::Tuple operator()(Constants& items) const { return lang::core::Tuple(std::move(items)); }
};

struct ScalarToConstantImpl {
    Constant operator()(lang::core::ScalarConstant const& scalar) const { return lang::core::to_constant(scalar); }
};

struct TupleToConstantImpl {
    Constant operator()(lang::core::Tuple& tuple) const { return Constant(std::move(tuple)); }
};

boost::phoenix::function<MakeMatrixImpl> const makeMatrix;
boost::phoenix::function<AppendAllImpl> const appendAll;
boost::phoenix::function<AppendImpl> const append;
boost::phoenix::function<StackArraysImpl> const stackArrays;
boost::phoenix::function<MakeTypedArrayImpl> const makeTypedArray;
boost::phoenix::function<MakeTupleImpl> const makeTuple;
boost::phoenix::function<ScalarToConstantImpl> const scalarToConstant;
boost::phoenix::function<TupleToConstantImpl> const tupleToConstant;

}  // namespace

ConstantGrammar::ConstantGrammar() : ConstantGrammar::base_type(mConstant) {
    using lang::core::literal_keyword;
    using qi::_1;
    using qi::_val;
    using qi::lit;
    using syntax::nested_memoized;
    namespace kw = lang::core::keyword;

    auto& scalar = mScalars.mScalarConstant;
    qi::uint_parser<unsigned long> const uint;

    // An element missing from a row is noted as an operand, as in any other list.
    auto const element = syntax::placed(scalar, syntax::Expected::operand);
    mConstantRow = element % comma;
    mConstantRows = mConstantRow % semicolon;
    mMatrixByElements = ('[' >> mConstantRows >> closeBracket)[_val = makeMatrix(_1)];
    mMatrixConstant = syntax::direct_matrix(scalar, mMatrixByElements);
    mArrayConstant = mMatrixConstant[append(_val, _1)] |
                     ('[' >> (nested_memoized(mArrayConstant, "[")[appendAll(_val, _1)] %
                              (comma >> syntax::expecting(syntax::Expected::open_bracket))) >>
                      closeBracket);
    mTupleItems = '{' >> ((nested_memoized(mConstant, "[{")[append(_val, _1)] % comma) | qi::eps) >> closeBrace;
    mTupleConstant = mTupleItems[_val = makeTuple(_1)];
    // A number follows every ",": a trailing one is no place to stop.
    mDimensions = uint % (comma >> syntax::expecting(syntax::Expected::number));
    mTypedArrayParts = lit(literal_keyword(kw::Array)) >> openAngle >> mTypes.mTypeId >> comma >>
                       syntax::expecting(syntax::Expected::number) >> mDimensions >> closeAngle;
    mTypedArrayConstant = mTypedArrayParts[_val = makeTypedArray(_1)];
    // clang-format off: one alternative a line
    mConstant = scalar[_val = scalarToConstant(_1)] | mArrayConstant[_val = stackArrays(_1)] |
                mTypedArrayConstant[_val = _1] | mTupleConstant[_val = tupleToConstant(_1)];
    // clang-format on
}

}  // namespace core
}  // namespace mf
