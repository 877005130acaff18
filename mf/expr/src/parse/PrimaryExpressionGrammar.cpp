// The primary grammar: name tables, shared lists and the ordered dispatch among the forms.
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "mf/expr/parse/impl/ExpressionGrammar.hpp"
#include "mf/expr/parse/impl/FailureMemo.hpp"
#include "mf/expr/parse/impl/NameTable.hpp"
#include "mf/expr/parse/impl/PrimaryExpressionGrammar.hpp"
#include "mf/expr/parse/impl/ToExpression.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

PrimaryExpressionGrammar::PrimaryExpressionGrammar(ExpressionGrammar const& expression)
    : PrimaryExpressionGrammar::base_type(mPrimaryExpression),
      mRoot(expression),
      mExpression(expression.mExpression),
      mAssertLists(expression),
      mAssertList(mAssertLists.mAssertList) {
    using qi::_1;
    using qi::_val;
    using syntax::fill_names;
    using syntax::toExpression;
    qi::uint_parser<unsigned long> const uint;

    fill_names<lang::core::op::Id>(mOpNames, lang::core::op::count);
    fill_names<lang::core::accum::Id>(mAccumNames, lang::core::accum::count);
    fill_names<lang::core::extrema::Id>(mExtremaNames, lang::core::extrema::count);
    fill_names<variability::Id>(mVariabilityNames, variability::count);
    fill_names<FpType>(mFpTypeNames, fp_type_count);

    mArguments = mExpression % ',';
    mOptionalArguments = mArguments | qi::eps;
    mParameters = mValuePaths.mValuePath % ',';
    mOptionalParameters = mParameters | qi::eps;
    mDimensions = uint % ',';
    syntax::define_real(mReal);

    defineArrayForms();
    defineTemporalForms();
    defineCallForms();
    defineTagForms();

    mPrimaryExpression = syntax::memoized(mConstants.mConstant, "[{")[_val = toExpression(_1)]      // 1
                         | mColon[_val = toExpression(_1)]                                    // 2
                         | mEye[_val = toExpression(_1)]                                      // 3
                         | mUniformArray[_val = toExpression(_1)]                             // 4
                         | mConcatenate[_val = toExpression(_1)]                              // 5
                         | mJoin[_val = toExpression(_1)]                                     // 6
                         | mReshape[_val = toExpression(_1)]                                  // 7
                         | mRepmat[_val = toExpression(_1)]                                   // 8
                         | mConversion[_val = toExpression(_1)]                               // 9
                         | mDer[_val = toExpression(_1)]                                      // 10
                         | mDot[_val = toExpression(_1)]                                      // 11
                         | mTime[_val = toExpression(_1)]                                     // 12
                         | mStartTime[_val = toExpression(_1)]                                // 13
                         | mToArray[_val = toExpression(_1)]                                  // 14
                         | mOp[_val = toExpression(_1)]                                       // 15
                         | mAccum[_val = toExpression(_1)]                                    // 16
                         | mExtrema[_val = toExpression(_1)]                                  // 17
                         | mInteg[_val = toExpression(_1)]                                    // 18
                         | mDelay[_val = toExpression(_1)]                                    // 19
                         | mTransferFunction[_val = toExpression(_1)]                         // 20
                         | mEdge[_val = toExpression(_1)]                                     // 21
                         | mLast[_val = toExpression(_1)]                                     // 22
                         | mInitialEvent[_val = toExpression(_1)]                             // 23
                         | mUpdate[_val = toExpression(_1)]                                   // 24
                         | mSample[_val = toExpression(_1)]                                   // 25
                         | mCall[_val = toExpression(_1)]                                     // 26
                         | mAssertion[_val = toExpression(_1)]                                // 27
                         | mValuePaths.mValuePath[_val = toExpression(_1)]                    // 28
                         | mSubsystemValuePaths.mSubsystemValuePath[_val = toExpression(_1)]  // 29
                         | mPathCall[_val = toExpression(_1)]                                 // 30
                         | mParenthesized[_val = _1];                                         // 31, 32
    mPrimaryExpression.name("mPrimaryExpression");
}

}  // namespace core
}  // namespace mf
