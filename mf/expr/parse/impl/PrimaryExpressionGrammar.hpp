#pragma once
// Primary expressions: constants, keyword forms, calls, paths, tags and parenthesised
// expressions. The forms are tried in a fixed order and the first that matches in full
// wins:
//    1 constant            9 cast<          17 extremum name<    25 sample(
//    2 colon<             10 der<           18 integ(            26 function literal (
//    3 eye<               11 dot<           19 delay(            27 assert
//    4 uniform<           12 $time          20 tf<               28 value path
//    5 concat<            13 $starttime     21 edge(             29 <container path>:
//    6 { or join(         14 [ or toarray(  22 last(             30 @path(
//    7 reshape<           15 operator name( 23 initevent         31 (expression)$[tag]
//    8 repmat<            16 accumulation<  24 update<           32 (expression)
// (the keyword texts are the language core's).
#include "mf/core/Expression.hpp"
#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/ConstantGrammar.hpp"
#include "mf/expr/parse/impl/GroundTypeGrammar.hpp"
#include "mf/expr/parse/impl/PathGrammars.hpp"
#include "mf/expr/parse/impl/ScalarConstantGrammar.hpp"

namespace mf {
namespace core {

class ExpressionGrammar;

class PrimaryExpressionGrammar : public syntax::Grammar<Expression()> {
public:
    explicit PrimaryExpressionGrammar(ExpressionGrammar const& expression);
    PrimaryExpressionGrammar(PrimaryExpressionGrammar const&) = delete;
    PrimaryExpressionGrammar& operator=(PrimaryExpressionGrammar const&) = delete;

    ExpressionGrammar const& mRoot;
    syntax::Rule<Expression()> const& mExpression;  // the root's start rule

    ConstantGrammar mConstants;
    lang::core::GroundTypeGrammar mTypes;
    lang::core::ScalarConstantGrammar mScalars;
    lang::core::ValuePathGrammar mValuePaths;
    SubsystemValuePathGrammar mSubsystemValuePaths;

    syntax::Rule<std::vector<unsigned long>()> mDimensions;
    syntax::Rule<lang::core::UniformArray()> mUniformArray;
    syntax::Rule<Expression()> mParenthesized;

    syntax::Rule<Vector<Assert>()> mAssertList;
    syntax::Rule<Expression()> mPrimaryExpression;
};

}  // namespace core
}  // namespace mf
