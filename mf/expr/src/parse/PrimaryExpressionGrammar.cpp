// The primary grammar: name tables, shared lists and the ordered dispatch among the forms.
#include <boost/phoenix/function.hpp>
#include <boost/phoenix/operator.hpp>
#include <boost/spirit/include/qi.hpp>

#include "lang/core/Keyword.hpp"
#include "mf/expr/parse/impl/Dispatch.hpp"
#include "mf/expr/parse/impl/ExpressionGrammar.hpp"
#include "mf/expr/parse/impl/FailureMemo.hpp"
#include "mf/expr/parse/impl/FirstSets.hpp"
#include "mf/expr/parse/impl/NameTable.hpp"
#include "mf/expr/parse/impl/PrimaryExpressionGrammar.hpp"
#include "mf/expr/parse/impl/Punctuation.hpp"
#include "mf/expr/parse/impl/ToExpression.hpp"

namespace qi = boost::spirit::qi;

namespace mf {
namespace core {

using namespace syntax::punct;

// Sets up the rules of a primary expression and the dispatcher that chooses among them. Name
// tables, shared lists and the rules of the separate forms come first; each form's definition then
// goes into its slot in mForms, in most cases with an action that turns the node into an
// Expression. Last, the slots are listed in the order of form_starts with their start sets, and
// mPrimaryExpression hands its work to the Dispatch built from that list. Nested operands recurse
// through the mExpression of the grammar passed in.
PrimaryExpressionGrammar::PrimaryExpressionGrammar(ExpressionGrammar const& expression)
    : PrimaryExpressionGrammar::base_type(mPrimaryExpression),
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

    mArguments = mExpression % comma;
    // mArguments needs at least one expression; the eps branch accepts none and leaves the list
    // empty.
    mOptionalArguments = mArguments | qi::eps;
    mParameters = mValuePaths.mValuePath % comma;
    mOptionalParameters = mParameters | qi::eps;
    mDimensions = uint % (comma >> syntax::expecting(syntax::Expected::number));  // no place to stop after a comma
    syntax::define_real(mReal);

    define_array_forms();
    define_temporal_forms();
    define_call_forms();
    define_tag_forms();

    // Each form's rule; the table of forms gives their order and where each can start.
    using syntax::Form;
    // The slot is the enum value, so these calls may stand in any order. A form that form_starts
    // lists but no call here defines would keep an empty rule, which in Qi matches nothing.
    auto form = [&](Form which, auto const& definition) { mForms[static_cast<std::size_t>(which)] = definition; };
    form(Form::constant, syntax::memoized(mConstants.mConstant, "[{")[_val = toExpression(_1)]);
    form(Form::colon, mColon[_val = toExpression(_1)]);
    form(Form::eye, mEye[_val = toExpression(_1)]);
    form(Form::uniform_array, mUniformArray[_val = toExpression(_1)]);
    form(Form::concatenate, mConcatenate[_val = toExpression(_1)]);
    form(Form::join, mJoin[_val = toExpression(_1)]);
    form(Form::reshape, mReshape[_val = toExpression(_1)]);
    form(Form::repmat, mRepmat[_val = toExpression(_1)]);
    form(Form::conversion, mConversion[_val = toExpression(_1)]);
    form(Form::der, mDer[_val = toExpression(_1)]);
    form(Form::dot, mDot[_val = toExpression(_1)]);
    form(Form::time, mTime[_val = toExpression(_1)]);
    form(Form::start_time, mStartTime[_val = toExpression(_1)]);
    form(Form::to_array, mToArray[_val = toExpression(_1)]);
    // Without an action, the result of mOp becomes the form's result directly, not through
    // toExpression.
    form(Form::op, mOp);
    form(Form::accum, mAccum[_val = toExpression(_1)]);
    form(Form::extrema, mExtrema[_val = toExpression(_1)]);
    form(Form::integ, mInteg[_val = toExpression(_1)]);
    form(Form::delay, mDelay[_val = toExpression(_1)]);
    form(Form::transfer_function, mTransferFunction[_val = toExpression(_1)]);
    form(Form::edge, mEdge[_val = toExpression(_1)]);
    form(Form::last, mLast[_val = toExpression(_1)]);
    form(Form::initial_event, mInitialEvent[_val = toExpression(_1)]);
    form(Form::update, mUpdate[_val = toExpression(_1)]);
    form(Form::sample, mSample[_val = toExpression(_1)]);
    form(Form::call, mCall[_val = toExpression(_1)]);
    form(Form::assertion, mAssertion[_val = toExpression(_1)]);
    form(Form::value_path, mValuePaths.mValuePath[_val = toExpression(_1)]);
    form(Form::subsystem_value_path, mSubsystemValuePaths.mSubsystemValuePath[_val = toExpression(_1)]);
    form(Form::path_call, mPathCall[_val = toExpression(_1)]);
    // The copy is taken at this point, so mParenthesized must already have its definition; one
    // given later would not reach the form.
    form(Form::parenthesized, mParenthesized);  // a copy of its definition, not a call of it
    std::vector<syntax::Alternative> forms;
    // Each alternative points at its rule in mForms instead of copying it, and takes its place
    // from the table, not from the calls above.
    for (syntax::FormStart const& start : syntax::form_starts)
        forms.push_back({syntax::starts_of(start.form), &mForms[static_cast<std::size_t>(start.form)], start.fast});
    mDispatch = std::make_unique<syntax::Dispatch>(forms);
    // DispatchRef is made from *mDispatch, so the Dispatch must be built first; the proto terminal
    // lets Qi take it as a parser.
    mPrimaryExpression = typename boost::proto::terminal<syntax::DispatchRef>::type{syntax::DispatchRef(*mDispatch)};
    mPrimaryExpression.name("mPrimaryExpression");
}

}  // namespace core
}  // namespace mf
