// Array, reduction and conversion forms: colon, eye, uniform, concat, join, reshape, repmat,
// cast, toarray, accumulations and extrema.
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "lang/core/Exceptions.hpp"
#include "lang/core/Keyword.hpp"
#include "mf/expr/parse/impl/PrimaryExpressionGrammar.hpp"
#include "mf/expr/parse/impl/Punctuation.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

using namespace syntax::punct;

namespace {

using lang::core::ArraySize;
using Expressions = PrimaryExpressionGrammar::Expressions;
using Extents = std::vector<unsigned long>;

// Hands the extents on as a pointer and a count, in the order read. The vector must stay alive
// while the size is being built from its data.
ArraySize size_of(Extents const& extents) { return ArraySize(extents.data(), extents.size()); }

// The node exists with two or three bounds only; other counts are an error, not a guess.
struct MakeColonImpl {
    // The count is checked here because the list in mColon takes one number or more. colon<1, 10>
    // arrives as b = {1, 10} and gives Colon(1, 10); colon<1, 2, 10> gives Colon(1, 2, 10);
    // colon<5> matches the list but ends in the exception, which carries the actual count 1. It is
    // thrown from within the semantic action, so it is not an ordinary mismatch.
    lang::core::Colon operator()(Extents const& b) const {
        if (b.size() == 2) return lang::core::Colon(b[0], b[1]);
        if (b.size() == 3) return lang::core::Colon(b[0], b[1], b[2]);
        throw lang::core::InvalidArgumentCount(lang::core::literal_keyword(lang::core::keyword::Colon), "2 or 3",
                                               b.size());
    }
};
struct MakeEyeImpl {
    lang::core::Eye operator()(lang::core::type::Id type, Extents const& d) const {
        return lang::core::Eye(type, size_of(d));
    }
};
struct MakeUniformArrayImpl {
    lang::core::UniformArray operator()(lang::core::ScalarConstant const& value, Extents const& d) const {
        return lang::core::UniformArray(value, size_of(d));
    }
};
// The lists are never empty as read; the check keeps the node's invariant.
struct MakeConcatenateImpl {
    // The values arrive in reading order, dimension first, while the node takes the items first:
    // concat<1>(x, y) comes in as n = 1 and items = {x, y} and leaves as Concatenate({x, y}, 1).
    Concatenate operator()(unsigned long n, Expressions const& items) const {
        if (items.empty()) throw lang::core::InvalidExpressions1();
        return Concatenate(items, n);
    }
};
struct MakeJoinImpl {
    Join operator()(Expressions const& items) const {
        if (items.empty()) throw lang::core::InvalidExpressions1();
        return Join(items);
    }
};
struct MakeReshapeImpl {
    // The extents stand before the operand in the text, but the node wants the operand first, so
    // the two change places here.
    Reshape operator()(Extents const& d, Expression const& e) const { return Reshape(e, size_of(d)); }
};
struct MakeRepmatImpl {
    Repmat operator()(Extents const& d, Expression const& e) const { return Repmat(e, size_of(d)); }
};
struct MakeConversionImpl {
    Conversion operator()(lang::core::type::Id type, Expression const& e) const { return Conversion(e, type); }
};
struct MakeToArrayImpl {
    ToArray operator()(Expression const& e) const { return ToArray(e); }
};
struct MakeAccumImpl {
    // All three values are reversed on the way to the node: the name's id k, the number n and the
    // operand e are read in that order and passed as e, n, k.
    Accum operator()(lang::core::accum::Id k, unsigned long n, Expression const& e) const { return Accum(e, n, k); }
};
struct MakeExtremaImpl {
    Extrema operator()(lang::core::extrema::Id k, unsigned long n, Expression const& e) const {
        return Extrema(e, n, k);
    }
};

// Phoenix wrappers make these calls lazy: makeColon(_1) in a rule builds an action that runs on
// each match, not while the grammar is being set up. The wrapped structs hold no data, so one
// constant object can serve any number of grammars.
boost::phoenix::function<MakeColonImpl> const makeColon;
boost::phoenix::function<MakeEyeImpl> const makeEye;
boost::phoenix::function<MakeUniformArrayImpl> const makeUniformArray;
boost::phoenix::function<MakeConcatenateImpl> const makeConcatenate;
boost::phoenix::function<MakeJoinImpl> const makeJoin;
boost::phoenix::function<MakeReshapeImpl> const makeReshape;
boost::phoenix::function<MakeRepmatImpl> const makeRepmat;
boost::phoenix::function<MakeConversionImpl> const makeConversion;
boost::phoenix::function<MakeToArrayImpl> const makeToArray;
boost::phoenix::function<MakeAccumImpl> const makeAccum;
boost::phoenix::function<MakeExtremaImpl> const makeExtrema;

}  // namespace

// Gives the array rules their definitions. The general expression rule is taken by reference,
// since these forms contain expressions and expressions contain these forms; a copy of a Qi rule
// made before its definition would stay empty.
void PrimaryExpressionGrammar::define_array_forms() {
    using lang::core::literal_keyword;
    using qi::_1;
    using qi::_2;
    using qi::_3;
    using qi::_val;
    using qi::lit;
    namespace kw = lang::core::keyword;
    // Reads into unsigned long, the element type of Extents. A number too large for that type
    // fails to match instead of wrapping round.
    qi::uint_parser<unsigned long> const uint;
    auto& e = mExpression;
    auto& type = mTypes.mTypeId;

    // colon<a, b> and colon<a, b, c>
    // After each "," of the numbers one more is expected: a trailing "," is no place to stop.
    auto const nextNumber = qi::copy(comma >> syntax::expecting(syntax::Expected::number));

    // The list collects the numbers alone, so _1 is the vector that makeColon counts. The
    // separator was stored with qi::copy because a Qi expression kept in a plain auto variable
    // would refer to temporaries that are gone after its statement.
    mColon = (lit(literal_keyword(kw::Colon)) >> openAngle >> (uint % nextNumber) >> closeAngle)[_val = makeColon(_1)];
    // eye<type, e1, ...>
    mEye = (lit(literal_keyword(kw::Eye)) >> openAngle >> type >> nextNumber >> mDimensions >>
            closeAngle)[_val = makeEye(_1, _2)];
    // uniform<scalar, e1, ...>
    mUniformArray = (lit(literal_keyword(kw::Uniform)) >> openAngle >> mScalars.mScalarConstant >> nextNumber >>
                     mDimensions >> closeAngle)[_val = makeUniformArray(_1, _2)];
    // concat<n>(x, y, ...)
    mConcatenate = (lit(literal_keyword(kw::Concat)) >> openAngle >> uint >> closeAngle >> openParen >> mArguments >>
                    closeParen)[_val = makeConcatenate(_1, _2)];
    // {x, y, ...} or join(x, y, ...)
    mJoin = (openBrace >> mArguments >> closeBrace)[_val = makeJoin(_1)] |
            (lit(literal_keyword(kw::Join)) >> openParen >> mArguments >> closeParen)[_val = makeJoin(_1)];
    // reshape<e1, ...>(x), repmat<e1, ...>(x)
    mReshape = (lit(literal_keyword(kw::Reshape)) >> openAngle >> mDimensions >> closeAngle >> openParen >> e >>
                closeParen)[_val = makeReshape(_1, _2)];
    // Same shape as reshape: the keyword and punctuation carry no value, which leaves the extents
    // as _1 and the operand as _2.
    mRepmat = (lit(literal_keyword(kw::Repmat)) >> openAngle >> mDimensions >> closeAngle >> openParen >> e >>
               closeParen)[_val = makeRepmat(_1, _2)];
    // cast<type>(x)
    mConversion = (lit(literal_keyword(kw::Cast)) >> openAngle >> type >> closeAngle >> openParen >> e >>
                   closeParen)[_val = makeConversion(_1, _2)];
    // [x] or toarray(x)
    mToArray = (openBracket >> e >> closeBracket)[_val = makeToArray(_1)] |
               (lit(literal_keyword(kw::ToArray)) >> openParen >> e >> closeParen)[_val = makeToArray(_1)];
    // sum<n>(x), max<n>(x), ...
    mAccum = (mAccumNames >> openAngle >> uint >> closeAngle >> openParen >> e >>
              closeParen)[_val = makeAccum(_1, _2, _3)];
    // Unlike a keyword matched with lit, the name table yields a value. The id is therefore _1,
    // which moves the number to _2 and the operand to _3.
    mExtrema = (mExtremaNames >> openAngle >> uint >> closeAngle >> openParen >> e >>
                closeParen)[_val = makeExtrema(_1, _2, _3)];
}

}  // namespace core
}  // namespace mf
