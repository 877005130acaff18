#pragma once
// Primary expressions: constants, keyword forms, calls, paths, tags and parenthesised
// expressions. The forms are tried in a fixed order and the first that matches in full
// wins (the keyword texts are the language core's):
//    1 constant            9 cast<          17 extremum name<    25 sample(
//    2 colon<             10 der<           18 integ(            26 function literal (
//    3 eye<               11 dot<           19 delay(            27 assert
//    4 uniform<           12 $time          20 tf<               28 value path
//    5 concat<            13 $starttime     21 edge(             29 <container path>:
//    6 { or join(         14 [ or toarray(  22 last(             30 @path(
//    7 reshape<           15 operator name( 23 initevent         31 (expression)$[tag]
//    8 repmat<            16 accumulation<  24 update<           32 (expression)
//
// The forms are defined in several translation units (one per family of forms), each a
// member function below, so that no single unit has to compile the whole grammar.
#include <array>
#include <memory>
#include <vector>

#include "lang/core/Operator.hpp"
#include "mf/core/Expression.hpp"
#include "mf/core/Variability.hpp"
#include "mf/expr/parse/impl/AssertGrammar.hpp"
#include "mf/expr/parse/impl/Common.hpp"
#include "mf/expr/parse/impl/ConstantGrammar.hpp"
#include "mf/expr/parse/impl/Dispatch.hpp"
#include "mf/expr/parse/impl/FirstSets.hpp"
#include "mf/expr/parse/impl/GroundTypeGrammar.hpp"
#include "mf/expr/parse/impl/OrnIdPathGrammar.hpp"
#include "mf/expr/parse/impl/OriginGrammar.hpp"
#include "mf/expr/parse/impl/PathGrammars.hpp"
#include "mf/expr/parse/impl/RealNumber.hpp"
#include "mf/expr/parse/impl/ScalarConstantGrammar.hpp"

namespace mf {
namespace core {

class ExpressionGrammar;

class PrimaryExpressionGrammar : public syntax::Grammar<Expression()> {
public:
    using Expressions = lang::core::tmpl::Expressions<Expression>;
    using Parameters = lang::core::tmpl::Expressions<lang::core::ValuePath>;
    template <typename T> using Rule = syntax::Rule<T()>;

    explicit PrimaryExpressionGrammar(ExpressionGrammar const& expression);
    PrimaryExpressionGrammar(PrimaryExpressionGrammar const&) = delete;
    PrimaryExpressionGrammar& operator=(PrimaryExpressionGrammar const&) = delete;

    Rule<Expression> const& mExpression;  // the root's start rule

    // Member grammars.
    ConstantGrammar mConstants;
    lang::core::GroundTypeGrammar mTypes;
    lang::core::ScalarConstantGrammar mScalars;
    lang::core::ValuePathGrammar mValuePaths;
    SubsystemValuePathGrammar mSubsystemValuePaths;
    OrnIdPathGrammar mOrnIdPaths;
    OriginGrammar mOrigins;
    AssertListGrammar mAssertLists;

    // Name tables: the printed names of the language core's enumerations.
    syntax::Symbols<lang::core::op::Id> mOpNames;
    syntax::Symbols<lang::core::accum::Id> mAccumNames;
    syntax::Symbols<lang::core::extrema::Id> mExtremaNames;
    syntax::Symbols<variability::Id> mVariabilityNames;
    syntax::Symbols<FpType> mFpTypeNames;

    // Lists shared by several forms.
    Rule<Expressions> mArguments;          // one or more expressions
    Rule<Expressions> mOptionalArguments;  // zero or more
    Rule<Parameters> mParameters;          // one or more value paths
    Rule<Parameters> mOptionalParameters;  // zero or more
    Rule<std::vector<unsigned long>> mDimensions;
    syntax::LexemeRule<double()> mReal;

    // Array, reduction and conversion forms.
    Rule<lang::core::Colon> mColon;
    Rule<lang::core::Eye> mEye;
    Rule<lang::core::UniformArray> mUniformArray;
    Rule<Concatenate> mConcatenate;
    Rule<Join> mJoin;
    Rule<Reshape> mReshape;
    Rule<Repmat> mRepmat;
    Rule<Conversion> mConversion;
    Rule<ToArray> mToArray;
    Rule<Accum> mAccum;
    Rule<Extrema> mExtrema;

    // Temporal forms.
    Rule<Der> mDer;
    Rule<GeneralValuePath> mDotPath;
    Rule<Dot> mDot;
    Rule<Time> mTime;
    Rule<StartTime> mStartTime;
    Rule<Integ> mInteg;
    Rule<Delay> mDelay;
    Rule<Edge> mEdge;
    Rule<Last> mLast;
    Rule<InitialEvent> mInitialEvent;
    Rule<Sample> mSample;

    // Calls, functions, updates, transfer functions and assertions.
    Rule<Expression> mOp;  // the operator node, made as an expression
    Rule<Function> mFunction;
    Rule<FunctionCall> mCall;
    Rule<PathCall> mPathCall;
    Rule<Assertion> mAssertion;
    Rule<Update> mUpdate;
    Rule<TransferFunction> mTransferFunction;

    // Tags and origin lists.
    Rule<std::vector<Origin>> mOriginsV;
    Rule<Origins> mOriginList;
    Rule<TagData> mTagData;
    // "(" expression, then ")$[" tag "]" or ")": the two forms share the expression.
    Rule<Expression> mParenthesized;

    Rule<Vector<Assert>> const& mAssertList;  // the start rule of mAssertLists
    // Each form as an expression, in the order they are tried.
    std::array<Rule<Expression>, syntax::form_count> mForms;
    std::unique_ptr<syntax::Dispatch> mDispatch;  // the ordered choice among the forms
    Rule<Expression> mPrimaryExpression;

private:
    void define_array_forms();
    void define_temporal_forms();
    void define_call_forms();
    void define_tag_forms();
};

}  // namespace core
}  // namespace mf
